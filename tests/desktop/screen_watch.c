// Starts a program and records what the screen shows at some points from the exec on: reads the
// given root-window pixels straight from the X server about once a millisecond, and prints a line
// each time any of them changes colour. So the same record serves any program.
//
// Usage: screen_watch DURATION_MS X Y [X Y ...] -- PROGRAM [ARGS...]
// Prints "pid <pid>", then "<ms since exec> <r> <g> <b> [<r> <g> <b> ...]" for the first sample
// and for every change, then "end" after DURATION_MS (or when the program has ended, or SIGUSR1
// came: enough seen), and waits for the program; SIGTERM and SIGINT are passed on to it.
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

#define MAX_POINTS 16

static pid_t child;
static volatile sig_atomic_t enough;

static void pass_on(int sig) {
  if (child > 0) kill(child, sig);
}

static void stop_watching(int sig) {
  (void)sig;
  enough = 1;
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

// The pixel as 0xRRGGBB, or -1 when it cannot be read.
static long read_pixel(Display* d, Window root, int x, int y) {
  XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return -1;
  unsigned long p = XGetPixel(img, 0, 0);
  long r = (p & img->red_mask) >> shift_of(img->red_mask);
  long g = (p & img->green_mask) >> shift_of(img->green_mask);
  long b = (p & img->blue_mask) >> shift_of(img->blue_mask);
  XDestroyImage(img);
  return (r << 16) | (g << 8) | b;
}

int main(int argc, char** argv) {
  int sep = 0;
  for (int i = 1; i < argc; i++) if (strcmp(argv[i], "--") == 0) { sep = i; break; }
  int points = (sep - 2) / 2;
  if (sep < 4 || (sep - 2) % 2 != 0 || sep + 1 >= argc || points > MAX_POINTS) {
    fprintf(stderr, "usage: screen_watch DURATION_MS X Y [X Y ...] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  double duration = atof(argv[1]);
  int xs[MAX_POINTS], ys[MAX_POINTS];
  long last[MAX_POINTS];
  for (int i = 0; i < points; i++) {
    xs[i] = atoi(argv[2 + 2 * i]);
    ys[i] = atoi(argv[3 + 2 * i]);
    last[i] = -2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) { fprintf(stderr, "screen_watch: cannot open display\n"); return 2; }
  Window root = DefaultRootWindow(d);

  signal(SIGTERM, pass_on);
  signal(SIGINT, pass_on);
  signal(SIGUSR1, stop_watching);
  double start = now_ms();
  child = fork();
  if (child == 0) {
    close(ConnectionNumber(d));
    execvp(argv[sep + 1], argv + sep + 1);
    perror("screen_watch: exec");
    _exit(127);
  }
  printf("pid %d\n", (int)child);
  fflush(stdout);
  while (!enough && now_ms() - start < duration) {
    long now[MAX_POINTS];
    int changed = 0;
    for (int i = 0; i < points; i++) {
      now[i] = read_pixel(d, root, xs[i], ys[i]);
      if (now[i] != last[i]) changed = 1;
    }
    if (changed) {
      printf("%.1f", now_ms() - start);
      for (int i = 0; i < points; i++) {
        printf(" %ld %ld %ld", (now[i] >> 16) & 255, (now[i] >> 8) & 255, now[i] & 255);
        last[i] = now[i];
      }
      printf("\n");
      fflush(stdout);
    }
    if (waitpid(child, NULL, WNOHANG) == child) { child = 0; break; }
    usleep(1000);
  }
  printf("end\n");
  fflush(stdout);
  XCloseDisplay(d);
  if (child > 0) while (waitpid(child, NULL, 0) < 0) {}
  return 0;
}
