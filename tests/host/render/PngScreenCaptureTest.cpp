/*
 * Drives PngScreenCapture from a scene to the files it leaves on disk. Each test builds a scene,
 * points a capture at a temporary folder, calls Save with a path relative to that folder, then
 * checks the result, the log and the files. A refused or failed Save must return false and log one
 * line, while a good one logs nothing. Failures are provoked with paths that climb out, a base
 * that is a plain file, and a file size limit. The last test saves a changing scene through two
 * long-lived captures, one per way of drawing, and compares them.
 */
#include "host/render/PngScreenCapture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PngFile.h"
#include "RenderTestSupport.h"

namespace residue::test {
namespace {

TEST(PngScreenCapture, SavesTheSceneAtTheGivenSizeUnderTheBaseFolder) {
    TempFolder folder;
    Scene scene;
    BlackBackground(scene);
    // Half of the scene each way and centred, so at 180 x 320 it spans 45 to 135 across and 80 to
    // 240 down: (90, 160) lies inside and (5, 5) outside.
    MakeImage(scene, "box", nullptr, {0, 0}, {720, 1280}, "roundrect:0", kRedColor);
    RecordingLog log;
    PngScreenCapture capture(scene, "/nonexistent", folder.path(), 180, 320, log);
    // The test makes none of these folders itself; Save has to create them on the way to the file.
    ASSERT_TRUE(capture.Save("Screenshots/180x320/English/Screenshot_0.png"));
    const std::string file = folder.path() + "/Screenshots/180x320/English/Screenshot_0.png";
    SDL_Surface* argb = LoadPngFile(file);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 180);
    EXPECT_EQ(argb->h, 320);
    EXPECT_TRUE(PixelIs(argb, 90, 160, kRed));  // the box covers the middle half
    EXPECT_TRUE(PixelIs(argb, 5, 5, kBlack));
    SDL_FreeSurface(argb);

    // The new size applies to the next Save of the same capture.
    capture.SetSize(90, 160);
    ASSERT_TRUE(capture.Save("small.png"));
    SDL_Surface* small = LoadPngFile(folder.path() + "/small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 90);
    SDL_FreeSurface(small);
    EXPECT_TRUE(log.lines.empty());
}

TEST(PngScreenCapture, RejectsPathsThatLeaveTheBaseFolder) {
    TempFolder folder;
    Scene scene;
    RecordingLog log;
    // The base is one level below the temporary folder, so a path that climbed out by one would
    // land where the test can look for it.
    const std::string inside = folder.path() + "/inside";
    PngScreenCapture capture(scene, "/nonexistent", inside, 36, 64, log);
    // The second path starts inside and then climbs two levels, for a net of one above the base,
    // so looking only at how a path begins would miss it.
    for (const char* path : {"../escape.png", "a/../../escape.png", "/tmp/absolute.png", ""}) {
        log.lines.clear();
        EXPECT_FALSE(capture.Save(path)) << path;
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.lines[0].find("relative"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/escape.png"));
    EXPECT_TRUE(capture.Save("a/b/ok.png"));
    EXPECT_TRUE(std::filesystem::exists(inside + "/a/b/ok.png"));
}

// A plain file stands where the base folder should be. Nothing can be created beneath it, whatever
// the user's rights, so the test also holds when run as root.
TEST(PngScreenCapture, ReportsAFolderThatCannotBeWritten) {
    TempFolder folder;
    const std::string blocker = folder.path() + "/file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); std::fclose(f); }
    Scene scene;
    RecordingLog log;
    PngScreenCapture capture(scene, "/nonexistent", blocker, 36, 64, log);  // base "folder" is a file
    EXPECT_FALSE(capture.Save("shot.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

// A disk that fills up while the picture is written, played by a file size
// limit: writes past it fail as they would on a full disk.
class FullDisk {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default;
    // ignored, the write fails with an error instead. Only the soft limit is lowered, so it can be
    // raised again without privileges. The limit holds for every file the process writes, so keep
    // the object's scope short.
    explicit FullDisk(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first: with the old handler in place and the limit still low, a write
    // could end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// A file that cannot be opened reads as an empty string.
std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngScreenCapture, FailedWriteIsReportedAndLeavesNoTruncatedFile) {
    TempFolder folder;
    Scene scene;
    BlackBackground(scene);
    MakeImage(scene, "box", nullptr, {0, 0}, {720, 1280}, "circle", kRedColor);
    RecordingLog log;
    PngScreenCapture capture(scene, "/nonexistent", folder.path(), 360, 640, log);
    const std::string earlier = folder.path() + "/shot.png";
    { std::ofstream(earlier) << "the picture taken before"; }
    {
        // The PNG signature and header chunk take 33 bytes and fit in 64, but the picture data
        // does not, so writing fails partway and not at opening.
        FullDisk full(64);
        EXPECT_FALSE(capture.Save("shot.png"));
        EXPECT_FALSE(capture.Save("new.png"));
    }
    ASSERT_EQ(log.lines.size(), 2u);
    // The message must name the file asked for, not a temporary one.
    EXPECT_NE(log.lines[0].find(earlier), std::string::npos) << log.lines[0];
    EXPECT_EQ(Contents(earlier), "the picture taken before");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/new.png"));
    // Only shot.png may remain, so a leftover under any name raises the count.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    EXPECT_TRUE(capture.Save("shot.png")) << "with room again the picture replaces the old one";
    EXPECT_NE(Contents(earlier).substr(1, 3), "the");
    // A PNG begins with the byte 0x89, followed by the letters P, N, G.
    EXPECT_EQ(Contents(earlier).substr(1, 3), "PNG");
}

// Drawn in full or by layers, a series of pictures of a changing scene is the same.
TEST(PngScreenCapture, FullAndLayeredDrawingSaveTheSamePictures) {
    TempFolder folder;
    Scene scene;
    BlackBackground(scene);
    SceneObject& box = MakeImage(scene, "box", nullptr, {0, 0}, {720, 640}, "roundrect:40", kRedColor).owner();
    SceneObject& tilted = MakeImage(scene, "tilted", nullptr, {200, -600}, {500, 300}, "circle", kRedColor).owner();
    RecordingLog log;
    // Both captures live through all the shots, so whatever the layered one keeps from an earlier
    // picture is put to the test by the later ones.
    PngScreenCapture layered(scene, "/nonexistent", folder.path() + "/layered", 180, 320, log);
    PngScreenCapture full(scene, "/nonexistent", folder.path() + "/full", 180, 320, log, CaptureDrawing::Full);
    const auto pixels = [&](const std::string& file) {
        SDL_Surface* argb = LoadPngFile(file);
        std::vector<std::uint32_t> out;
        if (!argb) return out;
        for (int y = 0; y < argb->h; ++y) {
            // The pitch is in bytes and may exceed the width's worth of pixels, so rows are
            // stepped on a byte pointer.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     y * argb->pitch);
            out.insert(out.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        return out;
    };
    for (int shot = 0; shot < 3; ++shot) {
        const std::string name = "shot" + std::to_string(shot) + ".png";
        ASSERT_TRUE(layered.Save(name));
        ASSERT_TRUE(full.Save(name));
        const std::vector<std::uint32_t> a = pixels(folder.path() + "/layered/" + name);
        // An unreadable file gives an empty list; without this check two of them would compare as
        // equal.
        ASSERT_EQ(a.size(), 180u * 320u);
        EXPECT_TRUE(a == pixels(folder.path() + "/full/" + name)) << name;
        // Changes come after the saves: shot 0 shows the scene as built, shot 1 the box at -150
        // and a tilt of 25 degrees, shot 2 -300 and 50.
        box.SetAnchoredPosition({-150.0f * static_cast<float>(shot + 1), 100.0f});
        tilted.SetLocalEulerAngles({0, 0, 25.0f * static_cast<float>(shot + 1)});
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace residue::test
