#include "engine/render/CoreFinder.h"

#include <algorithm>

namespace engine {

namespace {

// Below this many picture pixels a cover hides too little to pay for cutting
// the quads drawn before it.
constexpr long kCoreWorth = 1024;
// What a band costs at first, in points left out: each band is one cover
// more, which may cut a quad below it into two more pieces.
constexpr long kFirstPenalty = 1024;
// Doublings of that before the largest bands are taken as they are.
constexpr int kMostDoublings = 8;
// Rows a band may span: the search for the best bands looks back this far.
constexpr int kMostBandRows = 64;

// Pixels read at once where no run starts or ends.
constexpr int kStride = 8;

using Run = CoreFinder::Run;

// The points in both `a` and `b` (each apart and in order).
std::vector<Run> both(const std::vector<Run>& a, const std::vector<Run>& b) {
    std::vector<Run> out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int x0 = std::max(a[i].x0, b[j].x0), x1 = std::min(a[i].x1, b[j].x1);
        if (x0 < x1) out.push_back(Run{x0, x1});
        if (a[i].x1 < b[j].x1)
            ++i;
        else
            ++j;
    }
    return out;
}

}  // namespace

CoreFinder::CoreFinder(int width, int height)
    : width_(width), height_(height), full_(size_t(std::max(0, height))) {}

void CoreFinder::addRow(int y, const unsigned char* rgba, bool anyFull) {
    if (!anyFull || y < 0 || y >= height_) return;
    std::vector<Run>& runs = full_[size_t(y)];
    const unsigned char* a = rgba + 3;
    int start = -1;  // of the run being read
    auto end = [&](int x) {
        runs.push_back(Run{start, x});
        start = -1;
        if (int(runs.size()) > kRunsPerRow) {
            runs.erase(std::min_element(runs.begin(), runs.end(), [](const Run& p, const Run& q) {
                return p.width() < q.width();
            }));
        }
    };
    for (int x = 0; x < width_;) {
        // Eight pixels at a time while none ends or starts a run.
        if (x + kStride <= width_) {
            int fulls = 0;
            for (int i = 0; i < kStride; ++i) fulls += a[4 * (x + i)] == 255;
            if (fulls == (start >= 0 ? kStride : 0)) {
                x += kStride;
                continue;
            }
        }
        const bool full = a[4 * x] == 255;
        if (full && start < 0) start = x;
        if (!full && start >= 0) end(x);
        ++x;
    }
    if (start >= 0) end(width_);
}

std::vector<CoverBox> CoreFinder::bands(const std::vector<std::vector<Run>>& rows, long penalty,
                                        long worth) {
    // Chains of runs, a run a row, each row's run meeting the one above it
    // most (two runs never join one chain's row).
    struct Chain {
        int y0 = 0;
        std::vector<Run> runs;
        bool taken = false;
    };
    std::vector<Chain> chains;
    std::vector<size_t> open, next;
    for (size_t y = 0; y < rows.size(); ++y) {
        next.clear();
        for (const Run& r : rows[y]) {
            size_t best = chains.size();
            int most = 0;
            for (size_t c : open) {
                const Run& last = chains[c].runs.back();
                const int meet = std::min(r.x1, last.x1) - std::max(r.x0, last.x0);
                if (!chains[c].taken && meet > most) best = c, most = meet;
            }
            if (best == chains.size()) {
                chains.push_back(Chain{int(y), {}, false});
            }
            chains[best].runs.push_back(r);
            chains[best].taken = true;
            next.push_back(best);
        }
        for (size_t c : next) chains[c].taken = false;
        open.swap(next);
    }
    // Each chain cut into bands of rows at least cost: the points of its runs
    // a band leaves out, `penalty` a band, and every point of a row left out
    // of all bands (a band worth less than `worth` is none).
    std::vector<CoverBox> done;
    std::vector<long> cost;
    std::vector<int> from;  // where the best ending at a row starts; -1: the row left out
    std::vector<Run> span;  // the points of the band that ends there
    for (const Chain& c : chains) {
        const int n = int(c.runs.size());
        cost.assign(size_t(n) + 1, 0);
        from.assign(size_t(n) + 1, -1);
        span.assign(size_t(n) + 1, Run{});
        for (int j = 1; j <= n; ++j) {
            cost[size_t(j)] = cost[size_t(j - 1)] + c.runs[size_t(j - 1)].width();
            from[size_t(j)] = -1;
            long points = 0;
            int x0 = 0, x1 = 1 << 30;
            for (int i = j - 1; i >= 0 && j - i <= kMostBandRows; --i) {
                const Run& r = c.runs[size_t(i)];
                points += r.width();
                x0 = std::max(x0, r.x0), x1 = std::min(x1, r.x1);
                if (x0 >= x1) break;
                const long kept = long(x1 - x0) * (j - i);
                // A band going on over the same points as the one above it
                // joins it: no band more.
                const bool joins =
                    from[size_t(i)] >= 0 && span[size_t(i)].x0 == x0 && span[size_t(i)].x1 == x1;
                if (kept < worth && !joins) continue;
                const long total = cost[size_t(i)] + (joins ? 0 : penalty) + points - kept;
                if (total < cost[size_t(j)]) {
                    cost[size_t(j)] = total, from[size_t(j)] = i;
                    span[size_t(j)] = Run{x0, x1};
                }
            }
        }
        for (int j = n; j > 0;) {
            const int i = from[size_t(j)];
            if (i < 0) {
                --j;
                continue;
            }
            int x0 = 0, x1 = 1 << 30;
            for (int k = i; k < j; ++k)
                x0 = std::max(x0, c.runs[size_t(k)].x0), x1 = std::min(x1, c.runs[size_t(k)].x1);
            done.push_back(CoverBox{x0, c.y0 + i, x1 - x0, j - i});
            j = i;
        }
    }
    std::sort(done.begin(), done.end(), [](const CoverBox& a, const CoverBox& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Bands of one chain cut apart by the look-back's limit but over the same
    // points are one (a solid picture is one band).
    std::vector<CoverBox> joined;
    for (const CoverBox& b : done) {
        auto above = std::find_if(joined.rbegin(), joined.rend(), [&b](const CoverBox& a) {
            return a.x == b.x && a.w == b.w && a.y + a.h == b.y;
        });
        if (above != joined.rend())
            above->h += b.h;
        else
            joined.push_back(b);
    }
    return joined;
}

std::vector<CoverBox> CoreFinder::cores(int most) const {
    // Where a filter reads only full alpha: full in the row and the rows on
    // either side, one pixel in from each end (the picture's rim clamps).
    std::vector<std::vector<Run>> inner(full_.size());
    long full = 0;
    for (size_t y = 0; y < full_.size(); ++y) {
        const std::vector<Run>& above = full_[y > 0 ? y - 1 : y];
        const std::vector<Run>& below = full_[y + 1 < full_.size() ? y + 1 : y];
        for (Run r : both(both(above, full_[y]), below)) {
            if (r.x0 > 0) ++r.x0;
            if (r.x1 < width_) --r.x1;
            if (r.x0 >= r.x1) continue;
            inner[y].push_back(r);
            full += r.width();
        }
    }
    std::vector<CoverBox> out;
    if (full < kCoreWorth || most <= 0) return out;
    long penalty = kFirstPenalty;
    for (int round = 0;; ++round, penalty *= 2) {
        out = bands(inner, penalty, kCoreWorth);
        if (int(out.size()) <= most || round == kMostDoublings) break;
    }
    std::stable_sort(out.begin(), out.end(), [](const CoverBox& a, const CoverBox& b) {
        return long(a.w) * a.h > long(b.w) * b.h;
    });
    if (int(out.size()) > most) out.resize(size_t(most));
    return out;
}

}  // namespace engine
