/*
 * Turns the save dialog's answer into a local path and writes the class text there.
 * ExportClassFile asks the dialog and waits, takes a plain path as it is, converts a URL through
 * PathFromFileUrl, and writes without forcing the data to disk. A cancel returns false before
 * anything is touched, and a dialog, URL or write failure becomes the error.
 */
#include "core/class_file.h"

#include <algorithm>
#include <cctype>

#include "core/url.h"

namespace bulutkus {

Result<std::string> PathFromFileUrl(std::string_view url) {
  const Error not_a_path{"URL is not a valid path"};
  constexpr std::string_view kScheme = "file://";
  if (url.size() < kScheme.size() ||
      !std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                  [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
    return not_a_path;
  std::string_view rest = url.substr(kScheme.size());
  const std::size_t path_start = rest.find('/');
  if (path_start == std::string_view::npos) return not_a_path;
  const std::string_view host = rest.substr(0, path_start);
  if (!host.empty() && host != "localhost") return not_a_path;
  rest = rest.substr(path_start);
  // The query and fragment are cut before decoding, so an escaped "%3F" stays part of the path
  // instead of cutting it.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path = PercentDecode(rest);
  // A NUL byte can't be carried in a C string path, so a decoded "%00" refuses the URL.
  if (path.find('\0') != std::string::npos) return not_a_path;
  return path;
}

Result<bool> ExportClassFile(const App& app, std::string_view suggested_name,
                             std::string_view contents) {
  const SaveDialogRequest request{std::string(suggested_name),
                                  std::string(app.settings.save_filter_label),
                                  std::string(app.settings.save_extension)};
  auto choice = app.save_dialog.ShowAndWait(request);
  if (!choice) return Error{choice.error()};
  std::string path;
  switch (choice.value().kind) {
    case SaveDialogChoice::Kind::kCancelled:
      return false;
    case SaveDialogChoice::Kind::kPath:
      path = choice.value().location;
      break;
    case SaveDialogChoice::Kind::kUrl: {
      auto from_url = PathFromFileUrl(choice.value().location);
      if (!from_url) return Error{from_url.error()};
      path = std::move(from_url).value();
      break;
    }
  }
  if (auto written = app.disk.WriteFile(path, contents, Flush::kNo); !written)
    return Error{written.error()};
  return true;
}

}  // namespace bulutkus
