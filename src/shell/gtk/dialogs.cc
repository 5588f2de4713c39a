/*
 * Notices run on the main loop only: each box stays in notices_ until its response, which removes
 * it, destroys it and then runs the caller's callback. The save dialog crosses threads:
 * ShowAndWait registers a Waiting record under mutex_, posts OpenSaveDialog to the main loop and
 * blocks on the record's condition variable, and the dialog's response fills in the choice and
 * wakes it. Close marks the object closed and wakes every registered waiter with whatever choice
 * it holds, the empty one meaning cancelled.
 */
#include "dialogs.h"

#include "main_loop.h"

#include <algorithm>
#include <condition_variable>
#include <utility>

namespace bulutkus::gtk {

struct Dialogs::Waiting {
  std::condition_variable ready_signal;
  bool ready = false;
  SaveDialogChoice choice;
};

namespace {

// A local path when the chosen file has one, else its URI.
SaveDialogChoice ChoiceOf(GtkFileChooser* chooser) {
  GFile* file = gtk_file_chooser_get_file(chooser);
  // No file gives the empty choice, the same answer as cancelling.
  if (file == nullptr) return {};
  SaveDialogChoice choice;
  if (char* path = g_file_get_path(file)) {
    choice = {SaveDialogChoice::Kind::kPath, path};
    g_free(path);
  } else {
    char* uri = g_file_get_uri(file);
    choice = {SaveDialogChoice::Kind::kUrl, uri};
    g_free(uri);
  }
  g_object_unref(file);
  return choice;
}

}  // namespace

Dialogs::~Dialogs() { Close(); }

void Dialogs::ShowNotice(const std::string& text, std::function<void()> closed) {
  GtkWidget* box = gtk_message_dialog_new(owner_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption_.c_str());
  struct Open {
    Dialogs* dialogs;
    std::function<void()> closed;
  };
  g_signal_connect_data(
      box, "response",
      G_CALLBACK(+[](GtkDialog* dialog, int, gpointer data) {
        auto* open = static_cast<Open*>(data);
        // Removed first so notices_ holds only live boxes; CloseAll loops over a copy because this
        // erase runs during its loop.
        std::erase(open->dialogs->notices_, GTK_WIDGET(dialog));
        // Moved out before the destroy frees `open`, so the callback can still run afterwards.
        std::function<void()> closed = std::move(open->closed);
        gtk_widget_destroy(GTK_WIDGET(dialog));  // frees `open`
        closed();
      }),
      new Open{this, std::move(closed)}, [](gpointer data, GClosure*) { delete static_cast<Open*>(data); },
      GConnectFlags{});
  notices_.push_back(box);
  gtk_widget_show(box);
}

Result<SaveDialogChoice> Dialogs::ShowAndWait(const SaveDialogRequest& request) {
  auto waiting = std::make_shared<Waiting>();
  std::unique_lock lock(mutex_);
  // Checked before registering, so no dialog opens once closed.
  if (closed_) return SaveDialogChoice{};
  waiting_.push_back(waiting);
  PostToMainLoop([this, waiting, request] { OpenSaveDialog(waiting, request); });
  // The wait releases mutex_, letting the response handler on the main loop take it to set ready.
  waiting->ready_signal.wait(lock, [&] { return waiting->ready; });
  std::erase(waiting_, waiting);
  return std::move(waiting->choice);
}

void Dialogs::OpenSaveDialog(const std::shared_ptr<Waiting>& waiting, const SaveDialogRequest& request) {
  // No owner window: the main window stays usable while the dialog is open.
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(nullptr, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), request.suggested_name.c_str());
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, request.filter_label.c_str());
  // An extension of pdf gives the pattern *.pdf.
  gtk_file_filter_add_pattern(filter, ("*." + request.extension).c_str());
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);  // takes the filter

  struct Pending {
    Dialogs* dialogs;
    std::shared_ptr<Waiting> waiting;
  };
  g_signal_connect_data(
      chooser, "response",
      G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        SaveDialogChoice choice =
            response == GTK_RESPONSE_ACCEPT ? ChoiceOf(GTK_FILE_CHOOSER(dialog)) : SaveDialogChoice{};
        {
          std::lock_guard lock(pending->dialogs->mutex_);
          pending->waiting->choice = std::move(choice);
          pending->waiting->ready = true;
        }
        // Ready was set under the lock, so the waiter cannot miss it; the notify follows after
        // unlocking.
        pending->waiting->ready_signal.notify_all();
        std::erase(pending->dialogs->save_dialogs_, dialog);
        // Drops the reference taken when the chooser was made.
        g_object_unref(dialog);
      }),
      new Pending{this, waiting}, [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); },
      GConnectFlags{});
  save_dialogs_.push_back(GTK_NATIVE_DIALOG(chooser));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void Dialogs::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (const auto& waiting : waiting_) {
    waiting->ready = true;
    // Ready is set without filling in the choice, so the waiter wakes with its empty choice.
    waiting->ready_signal.notify_all();
  }
}

void Dialogs::CloseAll() {
  for (GtkWidget* notice : std::vector<GtkWidget*>(notices_)) gtk_dialog_response(GTK_DIALOG(notice), GTK_RESPONSE_CLOSE);
  for (GtkNativeDialog* chooser : save_dialogs_) gtk_native_dialog_hide(chooser);
  // Close then wakes any export whose dialog has not answered, as cancelled.
  Close();
}

}  // namespace bulutkus::gtk
