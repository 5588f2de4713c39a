/*
 * Builds and drives the program's top-level GTK window. The constructor applies size, place,
 * resizability, smallest size, full screen and a CSS background, then hooks the state and delete
 * signals to static handlers that get the MainWindow back from their user data. Closing is left to
 * the owner's callback. Full-screen requests queue waiters, and OnStateEvent settles them once the
 * window reports the matching state. Present shows the window on its first call and raises it on
 * later ones.
 */
#include "main_window.h"

#include <gdk/gdkx.h>

#include <utility>

namespace bulutkus::gtk {
namespace {

// Returns a new reference that the caller owns, or null when no PNG loader can be made or the data
// does not decode.
GdkPixbuf* DecodePng(std::string_view png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* picture = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    picture = gdk_pixbuf_loader_get_pixbuf(loader);
    // The pixbuf belongs to the loader, which is released below, so the extra reference keeps the
    // picture alive.
    if (picture != nullptr) g_object_ref(picture);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return picture;
}

// The window's own background, painted by GTK from its first frame on, before
// the web view has drawn anything.
void PaintBackground(GtkWindow* window, std::string_view colour) {
  if (colour.empty()) return;
  GtkCssProvider* css = gtk_css_provider_new();
  // The rule matches only windows with the bulutkus class, which is added below only when the CSS
  // parses; a colour that GTK cannot parse leaves the window unstyled.
  const std::string rule = "window.bulutkus { background-color: " + std::string(colour) + "; }";
  if (gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr)) {
    GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    gtk_style_context_add_class(style, "bulutkus");
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  g_object_unref(css);
}

}  // namespace

MainWindow::MainWindow(const WindowSettings& settings, std::string_view title)
    : window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))), label_(settings.label) {
  // Holds a reference of its own, which the destructor releases after gtk_widget_destroy.
  g_object_ref_sink(window_);
  gtk_window_set_title(window_, std::string(title).c_str());
  gtk_window_set_default_size(window_, settings.inner_width, settings.inner_height);
  gtk_window_set_position(window_, settings.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_resizable(window_, settings.resizable);
  GdkGeometry smallest{};
  smallest.min_width = settings.min_inner_width;
  smallest.min_height = settings.min_inner_height;
  gtk_window_set_geometry_hints(window_, nullptr, &smallest, GDK_HINT_MIN_SIZE);
  if (settings.fullscreen_at_start) gtk_window_fullscreen(window_);
  PaintBackground(window_, settings.background);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnStateEvent), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
}

MainWindow::~MainWindow() {
  // Disconnected first, so no handler reaches this object while the window is being destroyed.
  g_signal_handlers_disconnect_by_data(window_, this);
  gtk_widget_destroy(GTK_WIDGET(window_));
  g_object_unref(window_);
}

void MainWindow::SetIcons(const std::vector<std::string_view>& pngs) {
  GList* icons = nullptr;
  for (std::string_view png : pngs) {
    if (GdkPixbuf* picture = DecodePng(png)) icons = g_list_append(icons, picture);
  }
  gtk_window_set_icon_list(window_, icons);
  // The window keeps its own references to the icons, so the list's references are dropped here.
  g_list_free_full(icons, g_object_unref);
}

void MainWindow::Present() {
  if (!shown_) {
    shown_ = true;
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_window_present(window_);
    return;
  }
  // Asked by another process, so there is no input event of ours to date the request with; window
  // managers that guard the focus take the X server's present time as a fresh one.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_));
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) {
    gtk_window_present_with_time(window_, gdk_x11_get_server_time(surface));
  } else {
    gtk_window_present(window_);
  }
}

gboolean MainWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (window->on_close_request_) window->on_close_request_();
  // TRUE stops GTK's default handling, so the window is not destroyed here; only the owner's
  // callback decides what happens.
  return TRUE;
}

void MainWindow::SetFullscreen(bool wanted, Done done) {
  // Answered at once only when nothing is pending. With waiters queued the state may be about to
  // change, so this request waits too: with fullscreen_ false, a pending true waiter and a new
  // false request, both wait, and each is settled by the event that reports its state.
  if (wanted == fullscreen_ && waiters_.empty()) {
    done();
    return;
  }
  waiters_.push_back({wanted, std::move(done)});
  if (wanted) {
    gtk_window_fullscreen(window_);
  } else {
    gtk_window_unfullscreen(window_);
  }
}

gboolean MainWindow::OnStateEvent(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  // Events that do not touch full screen leave fullscreen_ and the waiters alone.
  if ((event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) == 0) return FALSE;
  window->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  // Settled waiters are moved out before any of them runs, so a callback that calls SetFullscreen
  // again does not change waiters_ during erase_if.
  std::vector<Waiter> settled;
  std::erase_if(window->waiters_, [&](Waiter& waiter) {
    if (waiter.wanted != window->fullscreen_) return false;
    settled.push_back(std::move(waiter));
    return true;
  });
  for (Waiter& waiter : settled) waiter.done();
  // FALSE lets other handlers see the event as well.
  return FALSE;
}

}  // namespace bulutkus::gtk
