#pragma once

#include "core/save_dialog.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bulutkus::gtk {

// Native dialogs of the program: the page's notices and the save dialog of the
// export. Both are shown on the main loop without a nested loop of their own.
class Dialogs : public SaveDialog {
 public:
  Dialogs() = default;
  ~Dialogs() override;
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  // Title of every notice.
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // Notices are modal to and owned by `owner` once it is set.
  void SetOwner(GtkWindow* owner) { owner_ = owner; }

  // Main loop only. `closed` runs when the user has closed the notice.
  void ShowNotice(const std::string& text, std::function<void()> closed);

  // Any thread but the main loop's: opens the save dialog on the main loop and
  // waits for the user's choice. After Close() it answers "cancelled" at once.
  Result<SaveDialogChoice> ShowAndWait(const SaveDialogRequest& request) override;

  // Main loop only, after the run: wakes every waiting export as cancelled.
  void Close();

  // Main loop only, when the window closes: closes every open notice (its
  // caller is answered as if the user had) and every save dialog, whose export
  // is answered as cancelled.
  void CloseAll();

 private:
  struct Waiting;
  void OpenSaveDialog(const std::shared_ptr<Waiting>& waiting, const SaveDialogRequest& request);

  std::string caption_;
  GtkWindow* owner_ = nullptr;
  std::vector<GtkWidget*> notices_;             // open notice boxes, main loop only
  std::vector<GtkNativeDialog*> save_dialogs_;  // open save dialogs, main loop only
  std::mutex mutex_;
  bool closed_ = false;
  std::vector<std::shared_ptr<Waiting>> waiting_;
};

}  // namespace bulutkus::gtk
