// Compares two PNG pictures of the same size, channel by channel, and prints
// one line: the largest difference, how many pixels differ by more than 1
// and by more than 2 in any channel, and the mean difference.
//
//   residue_png_diff A.png B.png [DIFF.png]
//
// With DIFF.png, writes a picture of where they differ (white: more than 2).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* Load(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

Uint32 At(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: residue_png_diff A.png B.png [DIFF.png]\n");
        return 2;
    }
    SDL_Surface* a = Load(argv[1]);
    SDL_Surface* b = Load(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "residue_png_diff: cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (a->w != b->w || a->h != b->h) {
        std::fprintf(stderr, "residue_png_diff: %dx%d against %dx%d\n", a->w, a->h, b->w, b->h);
        return 2;
    }
    SDL_Surface* diff = argc > 3 ? SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int worst = 0;
    long long over1 = 0, over2 = 0, sum = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = At(a, x, y), q = At(b, x, y);
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += d;
                if (d > most) most = d;
            }
            if (most > worst) worst = most;
            if (most > 1) ++over1;
            if (most > 2) ++over2;
            if (diff) {
                const Uint32 v = most > 2 ? 255u : static_cast<Uint32>(most * 60);
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch)[x] =
                    0xFF000000u | (v << 16) | (v << 8) | v;
            }
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    std::printf("max %d, over 1: %.3f%%, over 2: %.3f%% (%lld px), mean %.3f\n", worst, 100.0 * over1 / pixels,
                100.0 * over2 / pixels, over2, static_cast<double>(sum) / (pixels * 3));
    if (diff) IMG_SavePNG(diff, argv[3]);
    return 0;
}
