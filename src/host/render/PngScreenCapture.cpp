/*
 * Draws a scene into an offscreen surface and writes it as a PNG below a base folder. Save counts
 * the outcome of Write, which checks the path, has Prepare make the surface and the layered
 * picture if needed, draws, creates the folders and writes the file. Surface and picture live on
 * between calls, so a layered capture can build on the previous one; a new size discards both.
 */
#include "host/render/PngScreenCapture.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "host/render/LayeredPicture.h"
#include "host/render/PngWriter.h"
#include "host/services/AtomicFile.h"
#include "platform/Scene.h"

namespace residue {
namespace {

// Relative, and no part of it climbs out of the base folder.
bool IsSafeRelativePath(std::string_view text) {
    if (text.empty()) return false;
    const std::filesystem::path path{std::string(text)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Any ".." is refused, even in "a/../b.png", which would end up inside the folder. A path such
    // as "shots/" fails below because it names no file.
    for (const auto& part : path)
        if (part == "..") return false;
    return path.has_filename();
}

}  // namespace

PngScreenCapture::PngScreenCapture(const Scene& scene, std::string assetRoot, std::string baseFolder, int width, int height,
                                   Log& log, CaptureDrawing drawing)
    : scene_(scene), assetRoot_(std::move(assetRoot)), baseFolder_(std::move(baseFolder)), width_(width), height_(height),
      log_(log), drawing_(drawing) {}

PngScreenCapture::~PngScreenCapture() { Release(); }

void PngScreenCapture::Release() {
    // Picture and surface go together, because the picture remembers the pixel address it last
    // drew to. A new surface at that same address would otherwise be taken to hold the previous
    // image.
    picture_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void PngScreenCapture::SetIconSets(IconSets iconSets) {
    iconSets_ = std::move(iconSets);
    // The sets are also stored, so a picture made later by Prepare receives them.
    if (picture_) picture_->SetIconSets(iconSets_);
}

void PngScreenCapture::SetSize(int width, int height) {
    // An unchanged size keeps the surface, and with it the chance to redraw only what changed.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Release();
}

bool PngScreenCapture::Prepare() {
    if (picture_) return true;
    if (width_ <= 0 || height_ <= 0) {
        log_.Error("Screenshot size " + std::to_string(width_) + "x" + std::to_string(height_) + " is not a picture size");
        return false;
    }
    Release();  // what an earlier attempt left half made
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log_.Error(std::string("Screenshot surface cannot be made: ") + SDL_GetError());
        return false;
    }
    // Drawn in full, pictures come seconds apart with most of the screen
    // changed: little of what was turned and stretched for one is drawn again,
    // so only a little is kept.
    constexpr std::size_t kFullDrawingTransformBytes = std::size_t{16} << 20;
    auto picture = drawing_ == CaptureDrawing::Full
                       ? std::make_unique<LayeredPicture>(assetRoot_, log_, kFullDrawingTransformBytes)
                       : std::make_unique<LayeredPicture>(assetRoot_, log_);
    picture->SetIconSets(iconSets_);
    // Set last, so a non-null picture_ means that the surface exists too; the early return above
    // relies on this.
    picture_ = std::move(picture);
    return true;
}

bool PngScreenCapture::Save(std::string_view relativePath) {
    const bool saved = Write(relativePath);
    // Each call raises exactly one of the two counts.
    ++(saved ? saved_ : failed_);
    return saved;
}

bool PngScreenCapture::Write(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        log_.Error("Screenshot path \"" + std::string(relativePath) + "\" must be relative and stay inside " + baseFolder_);
        return false;
    }
    if (!Prepare()) return false;
    // The returned rectangles are not needed, since the whole surface is written to the file
    // either way.
    if (drawing_ == CaptureDrawing::Full) picture_->DrawAll(scene_, ViewOf(surface_));
    else picture_->Update(scene_, ViewOf(surface_));

    const std::filesystem::path target = std::filesystem::path(baseFolder_) / std::string(relativePath);
    // The folders must exist before WritePng opens its file there.
    if (const Result<> folder = CreateFoldersDurably(target.parent_path()); !folder) {
        log_.Error("Screenshot " + target.string() + " cannot be written: " + folder.error());
        return false;
    }
    if (const Result<> written = WritePng(ViewOf(surface_), target.string()); !written) {
        log_.Error("Screenshot " + target.string() + " cannot be written: " + written.error());
        return false;
    }
    return true;
}

}  // namespace residue
