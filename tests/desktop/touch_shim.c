// Touch for the desktop tests. The virtual display has no touch screen, so this library, preloaded
// into the program (LD_PRELOAD), hands the program's web view touch events as GDK would deliver
// them from one: the real window, web view and gestures of the shipped program, fed with fingers.
//
// Commands come one per line through the FIFO named by $BULUTKUS_TOUCH_FIFO; "done" is written to
// the FIFO "$BULUTKUS_TOUCH_FIFO.done" after each. Coordinates are the web view's.
//   touch MS X1 Y1 X2 Y2 [X1 Y1 X2 Y2 ...]   one finger per group: down at (X1, Y1), moved in 10
//                                             steps to (X2, Y2) over MS milliseconds, then up;
//                                             all fingers together. No finger is marked as
//                                             emulating the pointer, so the view's own touch
//                                             gestures see every one.
//   touch-emulating MS ...                   the same, with the first finger marked as emulating
//                                             the pointer, as X11 delivers a touch screen's first
//                                             finger: GTK turns that finger into mouse events.
//   pinch-touchpad MS SCALE X Y              a two-finger touchpad pinch at (X, Y) growing from
//                                             1 to SCALE over MS milliseconds
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define MAX_FINGERS 4
#define STEPS 10

typedef struct {
  int fingers;
  double from[MAX_FINGERS][2], to[MAX_FINGERS][2];
  int ms, step;
  guint sequence_base;
  gboolean emulating;  // the first finger emulates the pointer
  double scale;        // touchpad pinch: the last scale; 0 for touches
} Gesture;

static int commands = -1, replies = -1;
static guint next_sequence = 1;
static GString* pending;

static GtkWidget* find_view(GtkWidget* widget) {
  if (g_type_name(G_OBJECT_TYPE(widget)) && strcmp(g_type_name(G_OBJECT_TYPE(widget)), "WebKitWebView") == 0) {
    return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return NULL;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = NULL;
  for (GList* l = children; l && !found; l = l->next) found = find_view(l->data);
  g_list_free(children);
  return found;
}

static GtkWidget* the_view(void) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* view = NULL;
  for (GList* l = windows; l && !view; l = l->next) view = find_view(l->data);
  g_list_free(windows);
  return view;
}

static GdkEvent* new_event(GtkWidget* view, GdkEventType type) {
  GdkDevice* device = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(view)));
  GdkEvent* event = gdk_event_new(type);
  gdk_event_set_device(event, device);
  gdk_event_set_source_device(event, device);
  gdk_event_set_screen(event, gtk_widget_get_screen(view));
  return event;
}

static void send_touch(GtkWidget* view, GdkEventType type, guint sequence, gboolean emulating, double x, double y) {
  GdkWindow* window = gtk_widget_get_window(view);
  GdkEvent* event = new_event(view, type);
  event->touch.window = g_object_ref(window);
  event->touch.send_event = FALSE;
  event->touch.time = (guint32)(g_get_monotonic_time() / 1000);
  event->touch.x = x;
  event->touch.y = y;
  int root_x, root_y;
  gdk_window_get_root_coords(window, (int)x, (int)y, &root_x, &root_y);
  event->touch.x_root = root_x;
  event->touch.y_root = root_y;
  event->touch.sequence = GUINT_TO_POINTER(sequence);
  event->touch.emulating_pointer = emulating;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

static void send_touchpad_pinch(GtkWidget* view, GdkTouchpadGesturePhase phase, double x, double y, double scale) {
  GdkWindow* window = gtk_widget_get_window(view);
  GdkEvent* event = new_event(view, GDK_TOUCHPAD_PINCH);
  event->touchpad_pinch.window = g_object_ref(window);
  event->touchpad_pinch.phase = phase;
  event->touchpad_pinch.n_fingers = 2;
  event->touchpad_pinch.time = (guint32)(g_get_monotonic_time() / 1000);
  event->touchpad_pinch.x = x;
  event->touchpad_pinch.y = y;
  event->touchpad_pinch.scale = scale;
  int root_x, root_y;
  gdk_window_get_root_coords(window, (int)x, (int)y, &root_x, &root_y);
  event->touchpad_pinch.x_root = root_x;
  event->touchpad_pinch.y_root = root_y;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

static void reply(const char* text) {
  if (replies >= 0 && write(replies, text, strlen(text)) < 0) perror("touch_shim: reply");
}

static gboolean gesture_step(gpointer data) {
  Gesture* g = data;
  GtkWidget* view = the_view();
  if (!view || !gtk_widget_get_window(view)) {
    reply("no view\n");
    g_free(g);
    return G_SOURCE_REMOVE;
  }
  double t = (double)g->step / STEPS;
  gboolean last = g->step == STEPS;
  if (g->scale > 0) {
    GdkTouchpadGesturePhase phase = g->step == 0 ? GDK_TOUCHPAD_GESTURE_PHASE_BEGIN : GDK_TOUCHPAD_GESTURE_PHASE_UPDATE;
    double scale = 1 + (g->scale - 1) * t;
    send_touchpad_pinch(view, phase, g->from[0][0], g->from[0][1], scale);
    if (last) send_touchpad_pinch(view, GDK_TOUCHPAD_GESTURE_PHASE_END, g->from[0][0], g->from[0][1], scale);
  } else {
    for (int f = 0; f < g->fingers; f++) {
      double x = g->from[f][0] + (g->to[f][0] - g->from[f][0]) * t;
      double y = g->from[f][1] + (g->to[f][1] - g->from[f][1]) * t;
      GdkEventType type = g->step == 0 ? GDK_TOUCH_BEGIN : GDK_TOUCH_UPDATE;
      send_touch(view, type, g->sequence_base + f, g->emulating && f == 0, x, y);
    }
    if (last) {
      for (int f = 0; f < g->fingers; f++) {
        send_touch(view, GDK_TOUCH_END, g->sequence_base + f, g->emulating && f == 0, g->to[f][0], g->to[f][1]);
      }
    }
  }
  if (last) {
    reply("done\n");
    g_free(g);
    return G_SOURCE_REMOVE;
  }
  g->step++;
  return G_SOURCE_CONTINUE;
}

static void run_command(const char* line) {
  Gesture* g = g_new0(Gesture, 1);
  int used = 0;
  if (sscanf(line, "pinch-touchpad %d %lf %lf %lf", &g->ms, &g->scale, &g->from[0][0], &g->from[0][1]) == 4) {
    g->fingers = 2;
  } else if (sscanf(line, "touch-emulating %d%n", &g->ms, &used) == 1 || sscanf(line, "touch %d%n", &g->ms, &used) == 1) {
    g->emulating = strncmp(line, "touch-emulating", 15) == 0;
    const char* rest = line + used;
    while (g->fingers < MAX_FINGERS) {
      double* from = g->from[g->fingers];
      double* to = g->to[g->fingers];
      if (sscanf(rest, "%lf %lf %lf %lf%n", &from[0], &from[1], &to[0], &to[1], &used) != 4) break;
      rest += used;
      g->fingers++;
    }
  }
  if (g->fingers == 0) {
    reply("unknown command\n");
    g_free(g);
    return;
  }
  g->sequence_base = next_sequence;
  next_sequence += g->fingers;
  const int every = MAX(1, g->ms / STEPS);
  if (gesture_step(g) == G_SOURCE_CONTINUE) g_timeout_add(every, gesture_step, g);  // down at once, then moving
}

static gboolean on_command(GIOChannel* channel, GIOCondition condition, gpointer data) {
  (void)channel, (void)condition, (void)data;
  char buffer[512];
  ssize_t got;
  while ((got = read(commands, buffer, sizeof buffer)) > 0) g_string_append_len(pending, buffer, got);
  char* newline;
  while ((newline = strchr(pending->str, '\n')) != NULL) {
    *newline = '\0';
    run_command(pending->str);
    g_string_erase(pending, 0, newline - pending->str + 1);
  }
  return G_SOURCE_CONTINUE;
}

static gboolean start_listening(gpointer fifo) {
  commands = open(fifo, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  char* done = g_strconcat(fifo, ".done", NULL);
  replies = open(done, O_RDWR | O_CLOEXEC);
  g_free(done);
  if (commands < 0 || replies < 0) {
    perror("touch_shim: fifo");
    return G_SOURCE_REMOVE;
  }
  pending = g_string_new("");
  GIOChannel* channel = g_io_channel_unix_new(commands);
  g_io_add_watch(channel, G_IO_IN, on_command, NULL);
  g_io_channel_unref(channel);
  return G_SOURCE_REMOVE;
}

__attribute__((constructor)) static void touch_shim_init(void) {
  const char* fifo = getenv("BULUTKUS_TOUCH_FIFO");
  if (!fifo || strncmp(program_invocation_short_name, "bulutkus", 8) != 0) return;  // not the driver that starts it
  // Only the program itself: its web engine's helper processes must not inherit the library.
  unsetenv("LD_PRELOAD");
  g_idle_add(start_listening, g_strdup(fifo));
}
