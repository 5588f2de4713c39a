#include "main_window.h"

#include <utility>

namespace bulutkus::gtk {
namespace {

GdkPixbuf* DecodePng(std::string_view png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return nullptr;
  GdkPixbuf* picture = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    picture = gdk_pixbuf_loader_get_pixbuf(loader);
    if (picture != nullptr) g_object_ref(picture);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return picture;
}

}  // namespace

MainWindow::MainWindow(const WindowSettings& settings)
    : window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))), label_(settings.label) {
  g_object_ref_sink(window_);
  gtk_window_set_title(window_, settings.title.c_str());
  gtk_window_set_default_size(window_, settings.width, settings.height);
  gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window_, TRUE);
  GdkGeometry smallest{};
  smallest.min_width = settings.min_width;
  smallest.min_height = settings.min_height;
  gtk_window_set_geometry_hints(window_, nullptr, &smallest, GDK_HINT_MIN_SIZE);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnStateEvent), this);
}

MainWindow::~MainWindow() {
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
  g_list_free_full(icons, g_object_unref);
}

void MainWindow::SetFullscreen(bool wanted, Done done) {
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
  if ((event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) == 0) return FALSE;
  window->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  std::vector<Waiter> settled;
  std::erase_if(window->waiters_, [&](Waiter& waiter) {
    if (waiter.wanted != window->fullscreen_) return false;
    settled.push_back(std::move(waiter));
    return true;
  });
  for (Waiter& waiter : settled) waiter.done();
  return FALSE;
}

}  // namespace bulutkus::gtk
