#include "host/render/PngScreenCapture.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace residue::test {
namespace {

TEST(PngScreenCapture, SavesTheSceneAtTheGivenSizeUnderTheBaseFolder) {
    TempFolder folder;
    Scene scene;
    BlackBackground(scene);
    MakeImage(scene, "box", nullptr, {0, 0}, {720, 1280}, "roundrect:0", kRedColor);
    RecordingLog log;
    PngScreenCapture capture(scene, "/nonexistent", folder.path(), 180, 320, log);
    ASSERT_TRUE(capture.Save("Screenshots/180x320/English/Screenshot_0.png"));
    const std::string file = folder.path() + "/Screenshots/180x320/English/Screenshot_0.png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(argb->w, 180);
    EXPECT_EQ(argb->h, 320);
    EXPECT_TRUE(PixelIs(argb, 90, 160, kRed));  // the box covers the middle half
    EXPECT_TRUE(PixelIs(argb, 5, 5, kBlack));
    SDL_FreeSurface(argb);

    capture.SetSize(90, 160);
    ASSERT_TRUE(capture.Save("small.png"));
    SDL_Surface* small = IMG_Load((folder.path() + "/small.png").c_str());
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 90);
    SDL_FreeSurface(small);
    EXPECT_TRUE(log.lines.empty());
}

TEST(PngScreenCapture, RejectsPathsThatLeaveTheBaseFolder) {
    TempFolder folder;
    Scene scene;
    RecordingLog log;
    const std::string inside = folder.path() + "/inside";
    PngScreenCapture capture(scene, "/nonexistent", inside, 36, 64, log);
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
    explicit FullDisk(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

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
        FullDisk full(64);
        EXPECT_FALSE(capture.Save("shot.png"));
        EXPECT_FALSE(capture.Save("new.png"));
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find(earlier), std::string::npos) << log.lines[0];
    EXPECT_EQ(Contents(earlier), "the picture taken before");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/new.png"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    EXPECT_TRUE(capture.Save("shot.png")) << "with room again the picture replaces the old one";
    EXPECT_NE(Contents(earlier).substr(1, 3), "the");
    EXPECT_EQ(Contents(earlier).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace residue::test
