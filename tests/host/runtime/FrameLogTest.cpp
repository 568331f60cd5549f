// The frame log says in one line when it cannot be written, whether the
// failure shows while frames are logged or only when the last lines go out,
// and writes every line where it can.

#include "host/runtime/FrameLog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "../services/TempFolder.h"
#include "TestHost.h"

namespace residue {
namespace {

using testing::RecordingLog;

struct FrameLogVariable {
    explicit FrameLogVariable(const std::string& path) { setenv(kFrameLogVariable, path.c_str(), 1); }
    ~FrameLogVariable() { unsetenv(kFrameLogVariable); }
};

TEST(FrameLog, AFullDiskIsSaidInOneLineAndTheLinesStop) {
    // Many frames (the failure shows while they are logged) and few (only when the last lines go out).
    for (const int frames : {2000, 3}) {
        RecordingLog log;
        {
            FrameLogVariable variable("/dev/full");
            std::unique_ptr<FrameLog> frameLog = FrameLog::FromEnvironment(log);
            ASSERT_TRUE(frameLog);
            for (int i = 0; i < frames; ++i) frameLog->Write(i, i / 30.0, true, 0.001, 0.002, 0);
            if (frames > 1000) {
                EXPECT_EQ(log.records.size(), 1u) << "said while the frames are logged";
            }
        }
        ASSERT_EQ(log.records.size(), 1u) << frames << " frames";
        EXPECT_EQ(log.records[0].message,
                  "RESIDUE_FRAME_LOG=/dev/full cannot be written: No space left on device; the frame log stops here");
    }
}

TEST(FrameLog, AWritableLogHasAHeaderAndALinePerFrameAndSaysNothing) {
    testing::TempFolder folder;
    const std::string path = (folder / "frames.log").string();
    RecordingLog log;
    {
        FrameLogVariable variable(path);
        std::unique_ptr<FrameLog> frameLog = FrameLog::FromEnvironment(log);
        ASSERT_TRUE(frameLog);
        frameLog->Write(0, 0.0, true, 0.001, 0.002, 1);
        frameLog->Write(1, 0.0333, false, 0.001, 0.0, 0);
    }
    EXPECT_TRUE(log.records.empty());
    EXPECT_EQ(testing::ReadBytes(path),
              "frame seconds presented update_ms draw_ms presses\n0 0.0000 1 1.000 2.000 1\n1 0.0333 0 1.000 0.000 0\n");
}

TEST(FrameLog, AnUnopenablePathIsOneLineAndNoLog) {
    RecordingLog log;
    FrameLogVariable variable("/no/such/folder/frames.log");
    EXPECT_FALSE(FrameLog::FromEnvironment(log));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].message,
              "RESIDUE_FRAME_LOG=/no/such/folder/frames.log cannot be written: No such file or directory");
}

}  // namespace
}  // namespace residue
