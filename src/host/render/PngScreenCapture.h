#pragma once

// Screenshots without a window: the current scene drawn at a chosen size into
// an offscreen surface, saved as PNG under a base folder. Paths are relative
// to that folder and stay inside it.
//
// Drawn by layers (the default), a picture taken after a small change redraws
// only that change. Drawn in full, every picture is composed afresh, with no
// look at what changed: the better choice for pictures taken seconds apart
// with most of the screen changed, as the demonstration takes them. Both draw
// through the same software drawing and give the same pixels.

#include <memory>
#include <string>
#include <string_view>

#include "host/render/IconSets.h"
#include "platform/Services.h"

struct SDL_Surface;

namespace residue {

class Scene;
class LayeredPicture;

enum class CaptureDrawing { Layered, Full };

class PngScreenCapture : public ScreenCapture {
public:
    PngScreenCapture(const Scene& scene, std::string assetRoot, std::string baseFolder, int width, int height, Log& log,
                     CaptureDrawing drawing = CaptureDrawing::Layered);
    ~PngScreenCapture() override;
    PngScreenCapture(const PngScreenCapture&) = delete;
    PngScreenCapture& operator=(const PngScreenCapture&) = delete;

    void SetIconSets(IconSets iconSets);
    // Later pictures are taken at this size.
    void SetSize(int width, int height);

    // Draws the scene and writes baseFolder/relativePath, making folders as
    // needed; false (with one line in the log) when the path is absolute,
    // climbs out with "..", or the file cannot be written.
    bool Save(std::string_view relativePath) override;

    // How many pictures were saved, and how many could not be, since the capture was made.
    int savedCount() const { return saved_; }
    int failedCount() const { return failed_; }

    // The last picture drawn (for tests), or null.
    SDL_Surface* surface() const { return surface_; }

private:
    bool Write(std::string_view relativePath);
    bool Prepare();
    void Release();

    const Scene& scene_;
    std::string assetRoot_;
    std::string baseFolder_;
    int width_;
    int height_;
    Log& log_;
    IconSets iconSets_;
    CaptureDrawing drawing_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<LayeredPicture> picture_;
    int saved_ = 0;
    int failed_ = 0;
};

}  // namespace residue
