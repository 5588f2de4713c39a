#pragma once

#include "core/app_settings.h"
#include "core/asset_bundle.h"
#include "core/embedded_files.h"
#include "core/result.h"

#include <span>

namespace bulutkus {

// What the run is built from: the fixed settings, the asset bundle and the
// window's icon pictures. Made once at start-up and never changed.
struct AppContext {
  const AppSettings* settings;
  AssetBundle bundle;
  std::span<const EmbeddedFile> icons;  // PNG files
};

// Fails when the bundle has no entry document to show.
Result<AppContext> BuildAppContext(const AppSettings& settings, std::span<const EmbeddedFile> bundle,
                                   std::span<const EmbeddedFile> icons);

}  // namespace bulutkus
