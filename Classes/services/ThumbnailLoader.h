#pragma once
// Makes the album's thumbnails away from the frame thread, one after the other in
// the order they are shown, and hands each over as it is ready. A build for a
// browser without threads makes one a poll instead.
//
// The worker only reads and writes files and fills its results; the frame thread
// takes them through poll(). Destroying the loader waits for the thumbnail in
// hand and drops the rest.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/services/KeepsakeAlbum.h"

class ThumbnailLoader {
public:
    struct Ready {
        KeepsakeAlbum::Keepsake keepsake;
        KeepsakeAlbum::Thumbnail thumbnail;
    };

    explicit ThumbnailLoader(std::vector<KeepsakeAlbum::Keepsake> order);
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    // The next thumbnail in order, if it is ready.
    bool poll(Ready& out);
    // The next thumbnail in order, waiting for it if the worker is still at it;
    // false when none is left.
    bool next(Ready& out);
    // Whether every thumbnail has been handed over.
    bool done();
    // No more thumbnails are wanted than those already asked for.
    void stop();
    // Waits for every thumbnail (for tests and benchmarks that need them all).
    void finish();

    // Makes the thumbnail of a keepsake just saved, away from the frame thread,
    // so the album finds it ready; nothing is handed over.
    static void makeSoon(const std::string& picture);
    // Whether makeSoon makes them (on; off only to measure what making them costs).
    static bool makesSoon;
    // Waits for those still being made (before the app stops; tests that look).
    static void waitForSoon();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<KeepsakeAlbum::Keepsake> waiting_;
    std::deque<Ready> ready_;
    bool working_ = false;  // the worker holds one in hand
    bool stop_ = false;
    std::thread worker_;
};
