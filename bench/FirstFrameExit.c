/* Preloaded into a run of the app (LD_PRELOAD), this ends the process right
 * after its first frame has been handed to the window, and prints on standard
 * error how long after the launch that was, the launch being the moment in
 * RESIDUE_LAUNCH_TIME (seconds since 1970, as bash's $EPOCHREALTIME prints
 * it). bench/start-time.sh times any build of the app with it the same way,
 * one without a --stats line for it among them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static void Finish(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* launch = getenv("RESIDUE_LAUNCH_TIME");
    if (launch) {
        /* Either decimal sign: bash writes the locale's. */
        char text[64];
        snprintf(text, sizeof text, "%s", launch);
        char* comma = strchr(text, ',');
        if (comma) *comma = '.';
        const double launched = strtod(text, NULL);
        const double seconds = (double)now.tv_sec + (double)now.tv_nsec * 1e-9 - launched;
        fprintf(stderr, "first frame after launch: %.1f ms\n", seconds * 1e3);
    }
    _exit(0);
}

/* ISO C has no conversion from dlsym's object pointer to a function pointer;
 * POSIX makes one by storing the result through the function pointer's bytes. */
void SDL_RenderPresent(SDL_Renderer* renderer) {
    void (*present)(SDL_Renderer*);
    *(void**)&present = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (present) present(renderer);
    Finish();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    int (*update)(SDL_Window*);
    *(void**)&update = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (update) update(window);
    Finish();
    return 0;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    int (*update)(SDL_Window*, const SDL_Rect*, int);
    *(void**)&update = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    if (update) update(window, rects, count);
    Finish();
    return 0;
}
