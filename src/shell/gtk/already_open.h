#pragma once

#include <gtk/gtk.h>

#include <string>

namespace bulutkus::gtk {

// Said by a second start that could not reach the running program to bring its
// window forward (no session bus between them): a notice with one OK button
// that destroys itself when closed. Nothing else of this run is shown or written.
GtkWindow* ShowAlreadyOpen(const std::string& product_name);

}  // namespace bulutkus::gtk
