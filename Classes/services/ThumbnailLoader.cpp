/*
 * Moves keepsakes from waiting_ through the thumbnail maker to ready_, from which poll() and
 * next() take them in order. With threads, one worker per loader does the making and mutex_ guards
 * the queues and flags; without them, poll() makes one thumbnail and finish() makes the rest on
 * the caller's thread. done() is true only once nothing is ready, in hand or still wanted.
 * makeSoon() keeps its own list of one-keepsake loaders, whose results are dropped.
 */
#include "Classes/services/ThumbnailLoader.h"

#include <algorithm>
#include <utility>

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// No lock guards this list, so makeSoon() and waitForSoon() must be called from one thread.
std::vector<std::unique_ptr<ThumbnailLoader>>& soon() {
    static std::vector<std::unique_ptr<ThumbnailLoader>> loaders;
    return loaders;
}
}  // namespace

bool ThumbnailLoader::makesSoon = true;

void ThumbnailLoader::makeSoon(const std::string& picture) {
    if (!makesSoon) return;
    auto& loaders = soon();
    loaders.erase(std::remove_if(loaders.begin(), loaders.end(),
                                 [](const std::unique_ptr<ThumbnailLoader>& l) {
                                     // Nobody else collects these results, and done() stays false
                                     // while any is ready, so they are drained before a finished
                                     // loader can be erased.
                                     Ready dropped;
                                     while (l->poll(dropped)) {
                                     }
                                     return l->done();
                                 }),
                  loaders.end());
    KeepsakeAlbum::Keepsake k;
    k.picture = picture;
    k.thumbnail = KeepsakeAlbum::thumbnailPathOf(picture);
    loaders.push_back(std::make_unique<ThumbnailLoader>(std::vector<KeepsakeAlbum::Keepsake>{k}));
    // Without threads it is made now, in the frame that saved the keepsake.
    if (!kThreads) loaders.back()->finish();
}

void ThumbnailLoader::waitForSoon() {
    for (auto& l : soon()) l->finish();
    soon().clear();
}

ThumbnailLoader::ThumbnailLoader(std::vector<KeepsakeAlbum::Keepsake> order)
    : waiting_(order.begin(), order.end()) {
    if (kThreads && !waiting_.empty()) worker_ = std::thread([this] { work(); });
}

ThumbnailLoader::~ThumbnailLoader() {
    // Emptying the queue first means the join waits for at most the one thumbnail in hand.
    stop();
    if (worker_.joinable()) worker_.join();
}

void ThumbnailLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_ && !waiting_.empty()) {
        KeepsakeAlbum::Keepsake next = std::move(waiting_.front());
        waiting_.pop_front();
        // Marks the one taken from the queue but not yet ready, so done() and finish() do not take
        // an empty queue for the end while the lock is off.
        working_ = true;
        lock.unlock();
        Ready r{next, KeepsakeAlbum::thumbnailOf(next)};
        lock.lock();
        working_ = false;
        ready_.push_back(std::move(r));
        changed_.notify_all();
    }
    // stop() notifies nobody itself; this wakes the waiters when the worker leaves.
    changed_.notify_all();
}

bool ThumbnailLoader::poll(Ready& out) {
    if (!kThreads) {
        if (ready_.empty() && !waiting_.empty() && !stop_) {
            KeepsakeAlbum::Keepsake next = std::move(waiting_.front());
            waiting_.pop_front();
            ready_.push_back({next, KeepsakeAlbum::thumbnailOf(next)});
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

bool ThumbnailLoader::next(Ready& out) {
    if (!kThreads) return poll(out);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock,
                  [this] { return !ready_.empty() || (!working_ && (waiting_.empty() || stop_)); });
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

bool ThumbnailLoader::done() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_.empty() && !working_ && (waiting_.empty() || stop_);
}

void ThumbnailLoader::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    waiting_.clear();
}

void ThumbnailLoader::finish() {
    if (!kThreads) {
        while (!waiting_.empty()) {
            KeepsakeAlbum::Keepsake next = std::move(waiting_.front());
            waiting_.pop_front();
            ready_.push_back({next, KeepsakeAlbum::thumbnailOf(next)});
        }
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !working_ && (waiting_.empty() || stop_); });
}
