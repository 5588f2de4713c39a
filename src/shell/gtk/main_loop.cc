/*
 * Queues a task on GLib's default main context as a one-shot idle source at default priority, and
 * that source owns the boxed task.
 */
#include "main_loop.h"

#include <glib.h>

#include <utility>

namespace bulutkus::gtk {

void PostToMainLoop(std::function<void()> task) {
  auto* boxed = new std::function<void()>(std::move(task));
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // The task runs only once; removing the source then calls the destroy notify, which
        // deletes the boxed task.
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
}

}  // namespace bulutkus::gtk
