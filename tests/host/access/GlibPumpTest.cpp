// GLib's main context run from a frame loop: what is ready runs at once and
// nothing waits; a watch wakes the loop when a source becomes ready, from
// another thread or a file descriptor, and stands quietly while none does.

#include "host/access/GlibPump.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace residue::testing {
namespace {

// Counts the wakes the watcher sends, and lets a test wait for one.
struct Wakes {
    std::mutex mutex;
    std::condition_variable came;
    int count = 0;
    std::function<void()> Callback() {
        return [this] {
            std::lock_guard<std::mutex> lock(mutex);
            ++count;
            came.notify_all();
        };
    }
    bool WaitForOne(std::chrono::milliseconds within) {
        std::unique_lock<std::mutex> lock(mutex);
        return came.wait_for(lock, within, [this] { return count > 0; });
    }
};

gboolean CountOnce(gpointer counter) {
    ++*static_cast<int*>(counter);
    return G_SOURCE_REMOVE;
}

TEST(GlibPump, RunsWhatIsReadyWithoutWaiting) {
    GlibPump pump;
    int runs = 0;
    g_idle_add(CountOnce, &runs);
    const auto start = std::chrono::steady_clock::now();
    pump.Dispatch();
    EXPECT_EQ(runs, 1);
    pump.Dispatch();  // nothing left: returns at once
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(GlibPump, AWatchWakesWhenAnotherThreadMakesASourceReady) {
    GlibPump pump;
    Wakes wakes;
    pump.WakeWhenReady(wakes.Callback());
    EXPECT_FALSE(wakes.WaitForOne(std::chrono::milliseconds(100))) << "nothing was due";
    int runs = 0;
    std::thread other([&] { g_main_context_invoke(nullptr, CountOnce, &runs); });
    other.join();
    ASSERT_TRUE(wakes.WaitForOne(std::chrono::seconds(5)));
    EXPECT_EQ(runs, 0) << "sources run on the loop's thread only";
    pump.Dispatch();
    EXPECT_EQ(runs, 1);
}

gboolean ReadAndCount(GIOChannel* channel, GIOCondition, gpointer counter) {
    char byte = 0;
    gsize read = 0;
    g_io_channel_read_chars(channel, &byte, 1, &read, nullptr);
    ++*static_cast<int*>(counter);
    return G_SOURCE_CONTINUE;
}

TEST(GlibPump, AWatchWakesWhenAWatchedDescriptorHasDataAndStandsMeanwhile) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    GIOChannel* channel = g_io_channel_unix_new(ends[0]);
    int reads = 0;
    const guint source = g_io_add_watch(channel, G_IO_IN, ReadAndCount, &reads);
    {
        GlibPump pump;
        Wakes wakes;
        pump.WakeWhenReady(wakes.Callback());
        // Frames go by while nothing comes: the watch stands and runs nothing.
        for (int frame = 0; frame < 3; ++frame) {
            pump.Dispatch();
            pump.WakeWhenReady(wakes.Callback());
        }
        EXPECT_EQ(reads, 0);
        ASSERT_EQ(write(ends[1], "x", 1), 1);
        ASSERT_TRUE(wakes.WaitForOne(std::chrono::seconds(5)));
        pump.Dispatch();
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(wakes.count, 1);
    }
    g_source_remove(source);
    g_io_channel_unref(channel);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace residue::testing
