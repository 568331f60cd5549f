// Time from a press to the first changed pixel on screen, read at the X
// server: the pointer is moved over X Y of the window (its looks settle),
// the pixels around that point are read, a press is sent through XTest and
// the same pixels are read again and again until they change. The pointer
// then leaves with the button held and is released away from where it
// pressed, which presses nothing; after a pause the next sample follows.
// Prints one line: the median, the smallest and the largest, in ms.
//
//   residue_tap_latency WINDOW X Y [SAMPLES]
//
// WINDOW is the X window id (as xdotool search prints it); X Y are pixels
// of the window.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kHalf = 24, kTimeoutMs = 1000 };

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void SleepMs(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

// The square of pixels around (x, y) of the window, copied into `out`.
static int Read(Display* display, Window window, int x, int y, int w, int h, unsigned char* out, size_t size) {
    XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!image) return 0;
    const size_t bytes = (size_t)image->bytes_per_line * (size_t)image->height;
    memcpy(out, image->data, bytes < size ? bytes : size);
    XDestroyImage(image);
    return 1;
}

static int Compare(const void* a, const void* b) {
    const double d = *(const double*)a - *(const double*)b;
    return (d > 0) - (d < 0);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: residue_tap_latency WINDOW X Y [SAMPLES]\n");
        return 2;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    const int samples = argc > 4 ? atoi(argv[4]) : 15;
    Display* display = XOpenDisplay(NULL);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        fprintf(stderr, "residue_tap_latency: no X display with XTest\n");
        return 1;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    const int x0 = x - kHalf < 0 ? 0 : x - kHalf, y0 = y - kHalf < 0 ? 0 : y - kHalf;
    const int w = x0 + 2 * kHalf > attributes.width ? attributes.width - x0 : 2 * kHalf;
    const int h = y0 + 2 * kHalf > attributes.height ? attributes.height - y0 : 2 * kHalf;
    const size_t size = (size_t)w * (size_t)h * 4 + 4096;
    unsigned char* before = malloc(size);
    unsigned char* now = malloc(size);
    double* times = malloc(sizeof(double) * (size_t)(samples > 0 ? samples : 1));
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    int taken = 0;
    for (int i = 0; i < samples; ++i) {
        XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
        XSync(display, False);
        SleepMs(400);  // the hover look comes and the screen settles
        if (!Read(display, window, x0, y0, w, h, before, size)) break;
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        const double pressed = NowMs();
        double changed = -1.0;
        while (NowMs() - pressed < kTimeoutMs) {
            if (!Read(display, window, x0, y0, w, h, now, size)) break;
            if (memcmp(before, now, (size_t)w * (size_t)h * 4) != 0) {
                changed = NowMs();
                break;
            }
        }
        // Away with the button held, released there: no click.
        XTestFakeMotionEvent(display, -1, root_x + attributes.width, root_y, CurrentTime);
        XSync(display, False);
        SleepMs(100);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        SleepMs(300);
        if (changed >= 0.0) times[taken++] = changed - pressed;
    }
    if (taken == 0) {
        fprintf(stderr, "residue_tap_latency: nothing changed on screen within %d ms of a press\n", kTimeoutMs);
        return 1;
    }
    qsort(times, (size_t)taken, sizeof(double), Compare);
    printf("press to first changed pixel: median %.1f ms, min %.1f, max %.1f (%d of %d presses)\n", times[taken / 2],
           times[0], times[taken - 1], taken, samples);
    free(before);
    free(now);
    free(times);
    XCloseDisplay(display);
    return 0;
}
