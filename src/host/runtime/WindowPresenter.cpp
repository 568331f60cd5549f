#include "host/runtime/WindowPresenter.h"

#include <SDL.h>

#include <vector>

#include "host/render/LayeredPicture.h"
#include "host/render/SceneRenderer.h"

namespace residue {
namespace {

// Software drawing into the window's own surface (shared memory on X11);
// only the rectangles drawn are sent to the screen.
class SurfacePresenter final : public WindowPresenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    PixelSize OutputSize() const override {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return {w, h};
    }
    void Attach(const std::string& assetRoot, Log& log, const IconSets& iconSets) override {
        picture_ = std::make_unique<LayeredPicture>(assetRoot, log);
        picture_->SetIconSets(iconSets);
    }
    bool Draw(const Scene& scene, bool resend) override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || !picture_) return false;
        const bool direct = DrawableDirectly(surface);
        if (!direct && (!own_ || own_->w != surface->w || own_->h != surface->h)) {
            own_.reset(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!own_) return false;
            SDL_SetSurfaceBlendMode(own_.get(), SDL_BLENDMODE_NONE);  // copied over, not blended
            lastSurface_ = nullptr;  // everything is drawn into the new pixels
        }
        // A new surface (the window was resized) holds nothing yet.
        const bool fresh = surface != lastSurface_;
        lastSurface_ = surface;
        const PixelView view = ViewOf(direct ? surface : own_.get());
        const std::vector<PixelRect>& drawn = fresh ? picture_->DrawAll(scene, view) : picture_->Update(scene, view);
        rects_.clear();
        for (const PixelRect& r : drawn) rects_.push_back({r.x0, r.y0, r.Width(), r.Height()});
        if (!direct)
            for (SDL_Rect& r : rects_) SDL_BlitSurface(own_.get(), &r, surface, &r);
        // Pixels drawn into the surface reach the screen only when sent.
        whole_ = resend || fresh;
        return whole_ || !rects_.empty();
    }
    bool Show() override {
        if (whole_) {
            whole_ = false;
            return SDL_UpdateWindowSurface(window_) == 0;
        }
        if (rects_.empty()) return false;
        return SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) == 0;
    }
    bool PrepareHidden(double budgetSeconds) override { return picture_ && picture_->PrepareHidden(budgetSeconds); }
    std::uint64_t BytesLetGo() const override { return picture_ ? picture_->bytesLetGo() : 0; }
    void LetGoPassing() override {
        if (picture_) picture_->LetGoPassing();
    }

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    SDL_Window* window_;
    std::unique_ptr<LayeredPicture> picture_;
    std::unique_ptr<SDL_Surface, SurfaceFree> own_;  // when the window's pixels are not 32-bit RGB
    const SDL_Surface* lastSurface_ = nullptr;
    std::vector<SDL_Rect> rects_;  // drawn by the last Draw
    bool whole_ = false;           // the last Draw asks for the whole surface to be sent
};

// Full redraws through SDL's renderer, presented with its swap.
class RendererPresenter final : public WindowPresenter {
public:
    explicit RendererPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RendererPresenter() override {
        sceneRenderer_.reset();  // its textures belong to the renderer
        SDL_DestroyRenderer(renderer_);
    }
    PixelSize OutputSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }
    void Attach(const std::string& assetRoot, Log& log, const IconSets& iconSets) override {
        sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, assetRoot, log);
        sceneRenderer_->SetIconSets(iconSets);
    }
    bool Draw(const Scene& scene, bool resend) override {
        drawn_ = sceneRenderer_ && (resend || sceneRenderer_->NeedsRedraw(scene));
        if (drawn_) sceneRenderer_->Draw(scene);
        return drawn_;
    }
    bool Show() override {
        if (!drawn_) return false;
        drawn_ = false;
        SDL_RenderPresent(renderer_);
        return true;
    }
    bool PrepareHidden(double budgetSeconds) override {
        return sceneRenderer_ && sceneRenderer_->PrepareHidden(budgetSeconds);
    }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    bool drawn_ = false;  // the back buffer holds a picture not yet presented
};

// Whether an accelerated renderer draws through a software OpenGL.
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;  // Direct3D, Metal: a real device
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return !name || IsSoftwareOpenGl(reinterpret_cast<const char*>(name));
}

Result<std::unique_ptr<WindowPresenter>> Surface(SDL_Window* window) {
    // SDL would otherwise back the window's surface with an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) return Failure(std::string(SDL_GetError()));
    return std::make_unique<SurfacePresenter>(window);
}

}  // namespace

Result<std::unique_ptr<WindowPresenter>> WindowPresenter::Open(SDL_Window* window, WindowDrawing drawing) {
    if (drawing == WindowDrawing::Software || (drawing == WindowDrawing::Automatic && !MayHaveGraphicsProcessor()))
        return Surface(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (drawing == WindowDrawing::Automatic && (!renderer || DrawsInSoftware(renderer))) {
        if (renderer) SDL_DestroyRenderer(renderer);
        return Surface(window);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return Failure(std::string(SDL_GetError()));
    return std::make_unique<RendererPresenter>(renderer);
}

}  // namespace residue
