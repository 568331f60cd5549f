#pragma once

// GLib's default main context, run from the window's frame loop without ever
// blocking it: a watcher thread waits on the context's own file descriptors
// and timeout and wakes the loop the moment anything is due, and the loop
// then runs what is ready. So the accessibility bus's requests are answered
// at once, and a still window still sleeps: nothing polls, and while nothing
// comes the watch stands from frame to frame at no cost.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <glib.h>

namespace residue {

class GlibPump {
public:
    GlibPump();
    ~GlibPump();
    GlibPump(const GlibPump&) = delete;
    GlibPump& operator=(const GlibPump&) = delete;

    // On the loop's thread: runs whatever of the context is ready, and never
    // waits; nothing when a watch stands and has seen nothing.
    void Dispatch();
    // On the loop's thread: `wake` is called once, from the watcher's thread,
    // as soon as anything of the context is due (a watch that stands already
    // keeps watching).
    void WakeWhenReady(std::function<void()> wake);

private:
    enum class Watch { Idle, Waiting, Ended, Quit };

    void Watcher();
    void EndWatch();

    GMainContext* context_;
    bool owned_ = false;
    int cancel_ = -1;  // an eventfd that ends the watcher's wait
    std::mutex mutex_;
    std::condition_variable changed_;
    Watch watch_ = Watch::Idle;
    bool armed_ = false;
    std::vector<GPollFD> fds_;
    int timeoutMs_ = -1;
    gint maxPriority_ = 0;
    std::function<void()> wake_;
    std::thread watcher_;
};

}  // namespace residue
