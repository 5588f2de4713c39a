// The native save-file dialog, as the export command sees it. The shell implements it.
#pragma once

#include <string>

#include "core/result.h"

namespace bulutkus {

struct SaveDialogRequest {
  std::string suggested_name;  // shown as the file name, exactly as the page sent it
  std::string filter_label;    // the one file type: "Bulutkuş sınıf dosyası"
  std::string extension;       // its one extension, without the dot: "sinif"
};

// What the user chose.
struct SaveDialogChoice {
  enum class Kind { kCancelled, kPath, kUrl };
  Kind kind = Kind::kCancelled;
  std::string location;  // a local path or a URL; empty when cancelled
};

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;

  // Shows the dialog and blocks the calling worker thread until the user has chosen.
  // Never called on the event-loop thread. A dialog that cannot be shown is an error.
  virtual Result<SaveDialogChoice> ShowAndWait(const SaveDialogRequest& request) = 0;
};

}  // namespace bulutkus
