#include "host/access/GlibPump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace residue {

namespace {
// Sources run in one Dispatch at the most: a flood of requests never holds a frame for long.
constexpr int kMostIterations = 64;
}  // namespace

GlibPump::GlibPump() : context_(g_main_context_default()) {
    owned_ = g_main_context_acquire(context_) != FALSE;
    cancel_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    watcher_ = std::thread([this] { Watcher(); });
}

GlibPump::~GlibPump() {
    EndWatch();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        watch_ = Watch::Quit;
    }
    changed_.notify_all();
    watcher_.join();
    if (cancel_ >= 0) close(cancel_);
    if (owned_) g_main_context_release(context_);
}

void GlibPump::Dispatch() {
    if (!owned_) return;
    if (armed_) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (watch_ != Watch::Ended) return;  // the watcher has seen nothing yet
        lock.unlock();
        EndWatch();
    }
    for (int i = 0; i < kMostIterations && g_main_context_iteration(context_, FALSE); ++i) {
    }
}

void GlibPump::WakeWhenReady(std::function<void()> wake) {
    if (!owned_ || cancel_ < 0) return;
    if (armed_) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (watch_ == Watch::Waiting) wake_ = std::move(wake);
        return;
    }
    // The first half of one iteration of the context: what it waits on.
    const bool ready = g_main_context_prepare(context_, &maxPriority_) != FALSE;
    if (fds_.empty()) fds_.resize(8);
    for (;;) {
        const gint needed = g_main_context_query(context_, maxPriority_, &timeoutMs_, fds_.data(),
                                                 static_cast<gint>(fds_.size()));
        if (needed <= static_cast<gint>(fds_.size())) {
            fds_.resize(static_cast<std::size_t>(needed));
            break;
        }
        fds_.resize(static_cast<std::size_t>(needed));
    }
    if (ready) timeoutMs_ = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_ = std::move(wake);
        watch_ = Watch::Waiting;
    }
    armed_ = true;
    changed_.notify_all();
}

void GlibPump::EndWatch() {
    if (!armed_) return;
    const std::uint64_t one = 1;
    if (write(cancel_, &one, sizeof one) < 0) {
        // The eventfd cannot be full with one write at a time; nothing to do.
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return watch_ == Watch::Ended; });
    watch_ = Watch::Idle;
    lock.unlock();
    std::uint64_t count = 0;
    if (read(cancel_, &count, sizeof count) < 0) {
        // Nothing was written: the watch had ended by itself.
    }
    armed_ = false;
    // The second half of the iteration begun in WakeWhenReady.
    if (g_main_context_check(context_, maxPriority_, fds_.data(), static_cast<gint>(fds_.size())))
        g_main_context_dispatch(context_);
}

void GlibPump::Watcher() {
    std::vector<pollfd> polled;
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return watch_ == Watch::Waiting || watch_ == Watch::Quit; });
        if (watch_ == Watch::Quit) return;
        polled.clear();
        for (const GPollFD& fd : fds_) polled.push_back({fd.fd, static_cast<short>(fd.events), 0});
        polled.push_back({cancel_, POLLIN, 0});
        const int timeout = timeoutMs_;
        lock.unlock();

        int result;
        do {
            result = poll(polled.data(), polled.size(), timeout);
        } while (result < 0 && errno == EINTR);
        const bool cancelled = (polled.back().revents & POLLIN) != 0;

        lock.lock();
        for (std::size_t i = 0; i < fds_.size(); ++i) fds_[i].revents = static_cast<gushort>(polled[i].revents);
        std::function<void()> wake = std::move(wake_);
        watch_ = Watch::Ended;
        lock.unlock();
        changed_.notify_all();
        if (!cancelled && wake) wake();
    }
}

}  // namespace residue
