// Starts a program and reports how long after the exec the screen shows the
// page: every given root-window point holds the page's sky colour (blue well
// above red). Polls the X server directly, about once a millisecond, so the
// same measure applies to any program that shows the page.
//
// Usage: first_paint TIMEOUT_MS X Y [X Y ...] -- PROGRAM [ARGS...]
// Prints "<pid> <milliseconds>" (or "<pid> timeout") on stdout, then waits for
// the program; SIGTERM and SIGINT are passed on to it.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t child;

static void pass_on(int sig) {
  if (child > 0) kill(child, sig);
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int shift_of(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) { mask >>= 1; s++; }
  return s;
}

static int is_sky(Display* d, Window root, int x, int y) {
  XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return 0;
  unsigned long p = XGetPixel(img, 0, 0);
  int r = (p & img->red_mask) >> shift_of(img->red_mask);
  int b = (p & img->blue_mask) >> shift_of(img->blue_mask);
  XDestroyImage(img);
  return b > r + 8 && b > 96;
}

int main(int argc, char** argv) {
  int sep = 0;
  for (int i = 1; i < argc; i++) if (strcmp(argv[i], "--") == 0) { sep = i; break; }
  if (argc < 5 || sep < 4 || (sep - 2) % 2 != 0 || sep + 1 >= argc) {
    fprintf(stderr, "usage: first_paint TIMEOUT_MS X Y [X Y ...] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  double timeout = atof(argv[1]);
  int points = (sep - 2) / 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) { fprintf(stderr, "first_paint: cannot open display\n"); return 2; }
  Window root = DefaultRootWindow(d);

  signal(SIGTERM, pass_on);
  signal(SIGINT, pass_on);
  double start = now_ms();
  child = fork();
  if (child == 0) {
    close(ConnectionNumber(d));
    execvp(argv[sep + 1], argv + sep + 1);
    perror("first_paint: exec");
    _exit(127);
  }
  int found = 0;
  double at = 0;
  while (now_ms() - start < timeout) {
    int all = 1;
    for (int i = 0; i < points && all; i++) {
      all = is_sky(d, root, atoi(argv[2 + 2 * i]), atoi(argv[3 + 2 * i]));
    }
    if (all) { at = now_ms() - start; found = 1; break; }
    if (waitpid(child, NULL, WNOHANG) == child) { child = 0; break; }
    usleep(1000);
  }
  if (found) printf("%d %.1f\n", (int)child, at);
  else printf("%d timeout\n", (int)child);
  fflush(stdout);
  XCloseDisplay(d);
  if (child > 0) while (waitpid(child, NULL, 0) < 0) {}
  return 0;
}
