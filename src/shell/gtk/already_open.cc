/*
 * Shows a parentless information box in Turkish saying the product is already open and that its
 * open window should be used, then returns that box as a window.
 */
#include "already_open.h"

namespace bulutkus::gtk {

GtkWindow* ShowAlreadyOpen(const std::string& product_name) {
  GtkWidget* box = gtk_message_dialog_new(nullptr, GtkDialogFlags{}, GTK_MESSAGE_INFO, GTK_BUTTONS_OK,
                                          "%s zaten açık.", product_name.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "Açık olan %s penceresini kullanın.",
                                           product_name.c_str());
  gtk_window_set_title(GTK_WINDOW(box), product_name.c_str());
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  // Any response, whether the OK button or closing the box, destroys it.
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
  return GTK_WINDOW(box);
}

}  // namespace bulutkus::gtk
