// assetgen: draws and synthesises the whole asset pack.
//   assetgen --out DIR [--threads N] [--cache DIR] [--drawn DIR] [--quick]
//                                           write the pack into DIR; pictures stored
//                                           before come from the cache, the pictures
//                                           as drawn go to --drawn (for the tests);
//                                           --quick deflates with zlib, not zopfli
//   assetgen --list                         print the manifest, one path a line
//   assetgen --contact-sheet FILE --pack DIR  write a labelled grid of the pack's pictures
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "cache_prune.h"
#include "compact.h"
#include "jobs.h"
#include "manifest.h"

using namespace ag;

// Returns 2, which main hands on as the exit status, so a wrong command line can be told from a
// run that went wrong (1).
static int usage() {
    std::fprintf(
        stderr,
        "usage: assetgen --out DIR [--threads N] [--cache DIR] [--drawn DIR] [--quick] | --list |\n"
        "       --contact-sheet FILE --pack DIR\n");
    return 2;
}

// Runs in strict stages: read the options, gather the jobs, check them against the manifest, hand
// the settings to the picture code, draw on the threads, then report. Nothing is drawn until the
// checks have passed.
int main(int argc, char** argv) {
    std::string out, sheet, pack;
    bool list = false;
    CompactSettings compact;
    int threads = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value, so the loop does not read it as an option. When the option
        // stands last the value is "", which for --out ends in usage() further down.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out")
            out = next();
        else if (a == "--list")
            list = true;
        else if (a == "--contact-sheet")
            sheet = next();
        else if (a == "--pack")
            pack = next();
        else if (a == "--cache")
            compact.cache = next();
        else if (a == "--drawn")
            compact.drawn = next();
        else if (a == "--quick")
            compact.deflate = Deflate::Quick;
        else if (a == "--threads")
            threads = std::max(1, std::atoi(next().c_str()));
        else
            return usage();
    }
    if (list) {
        for (const Entry& e : manifest()) std::printf("%s\n", e.path.c_str());
        return 0;
    }
    if (!sheet.empty()) {
        if (pack.empty()) return usage();
        writeContactSheet(pack, sheet);
        return 0;
    }
    if (out.empty()) return usage();
    compact.pack = out;

    // The order of these calls is the order of the jobs, and a picture's base has to stand earlier
    // than the picture itself.
    Jobs jobs;
    addUiJobs(jobs);
    addGirlJobs(jobs);
    addHairJobs(jobs);
    addMakeupJobs(jobs);
    addParticleJobs(jobs);
    addSoundJobs(jobs);
    addCreditsJob(jobs);
    addHostJobs(jobs);
    addAlbumJobs(jobs);

    // Every job must write a manifest entry and every entry must have a job.
    std::set<std::string> wanted, made;
    for (const Entry& e : manifest()) wanted.insert(e.path);
    // Problems are counted, not returned at once, so one run names them all.
    int problems = 0;
    for (const Job& j : jobs) {
        if (!wanted.count(j.path)) {
            std::fprintf(stderr, "assetgen: %s is not in the manifest\n", j.path.c_str());
            ++problems;
        }
        if (!made.insert(j.path).second) {
            std::fprintf(stderr, "assetgen: %s is made twice\n", j.path.c_str());
            ++problems;
        }
    }
    for (const std::string& w : wanted)
        if (!made.count(w)) {
            std::fprintf(stderr, "assetgen: nothing makes %s\n", w.c_str());
            ++problems;
        }
    // A picture waits for its base: made earlier, no job waits for a later one.
    std::map<std::string, size_t> order;
    // emplace keeps the first index of a path that is made twice.
    for (size_t i = 0; i < jobs.size(); ++i) order.emplace(jobs[i].path, i);
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].base.empty()) continue;
        auto base = order.find(jobs[i].base);
        // The >= also refuses a picture that names itself: job 7 may borrow from job 3, but not
        // from 7 or 9.
        if (base == order.end() || base->second >= i) {
            std::fprintf(stderr, "assetgen: %s borrows from %s, which is not made before it\n",
                         jobs[i].path.c_str(), jobs[i].base.c_str());
            ++problems;
        }
        compact.bases[jobs[i].path] = jobs[i].base;
    }
    if (problems) return 1;
    // Must come before the threads start, as the jobs run under these settings.
    setCompactSettings(compact);

    auto t0 = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex logLock;
    auto worker = [&] {
        // The atomic counter gives each index to one worker, in rising order. A base has therefore
        // been taken before the picture that borrows from it, and with one thread it has already
        // ended.
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].make(out + "/" + jobs[i].path);
            } catch (const std::exception& e) {
                // An exception that left the thread's function would end the whole program; caught
                // here, it costs one picture and the other jobs go on.
                std::lock_guard<std::mutex> l(logLock);
                std::fprintf(stderr, "assetgen: %s: %s\n", jobs[i].path.c_str(), e.what());
                ++failed;
            }
            // Stands outside the try, so that a failed job is reported as ended too.
            pictureJobEnded(jobs[i].path);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    // The counts and statistics below are read after the last worker has stopped.
    for (auto& t : pool) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu files in %.1f s\n", jobs.size(), secs);
    CompactStats st = compactStats();
    std::printf(
        "assetgen: pictures stored now: %d in 256 colours, %d with few colours, %d lossless; "
        "%d from the cache; %d over another's indices, %d with a base stored whole\n",
        st.palette, st.exact, st.truecolour, st.cached, st.borrowing, st.notBorrowing);
    if (st.palette || st.borrowing)
        std::printf("assetgen: least alike of those in 256 colours or borrowing: %s, SSIM %.4f\n",
                    st.worstPath.c_str(), st.worstSsim);
    // A failed run returns before the pruning and leaves the cache as it is.
    if (failed) return 1;
    if (!compact.cache.empty()) {
        // The limit is counted in hours: 720 would print as 30 days.
        if (int gone = pruneCache(compact.cache, kCacheKeepsUnused))
            std::printf("assetgen: %d stored pictures no run used for %lld days removed\n", gone,
                        static_cast<long long>(kCacheKeepsUnused.count() / 24));
    }
    return 0;
}
