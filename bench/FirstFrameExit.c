/* Preloaded into a run of the app (LD_PRELOAD), this ends the process right
 * after its first frame has been handed to the window, so that the run's wall
 * time is the time from exec to the first frame. bench/start-time.sh uses it
 * the same way for any build of the app, one without --stats among them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    void (*present)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (present) present(renderer);
    _exit(0);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    int (*update)(SDL_Window*) = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (update) update(window);
    _exit(0);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    int (*update)(SDL_Window*, const SDL_Rect*, int) =
        (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    if (update) update(window, rects, count);
    _exit(0);
}
