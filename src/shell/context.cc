/*
 * Builds the run's context from the settings, the embedded files served under the settings' origin
 * and the icons, and refuses it when the window's page is missing.
 */
#include "context.h"

#include <string>

namespace bulutkus {

Result<AppContext> BuildAppContext(const AppSettings& settings, std::span<const EmbeddedFile> bundle,
                                   std::span<const EmbeddedFile> icons) {
  AppContext context{&settings, AssetBundle(bundle, std::string(settings.origin)), icons};
  std::string entry = "/";  // built by appending: GCC 12 warns falsely on "/" + std::string
  // The page name is taken relative to the bundle root, so a page of index.html is looked up as
  // /index.html.
  entry += settings.window.page;
  if (!context.bundle.Lookup(entry)) return Error{"the asset bundle has no entry document " + entry};
  return context;
}

}  // namespace bulutkus
