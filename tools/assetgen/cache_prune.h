// The picture cache lives beside the tree and outlives every build folder, so
// entries for pictures that no longer exist would pile up with each art change.
// Every run marks what it used (markUsed), and a run that ends well removes what
// no run has used for a while.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace ag {

// Long enough that a pack built less often (the page's) keeps its entries.
inline constexpr std::chrono::hours kCacheKeepsUnused{24 * 30};

void markUsed(const std::filesystem::path& entry);
// Removes the cache's pictures and left-over partial writes not used within
// `keep` of `now`; anything else in the folder stays. Returns how many went.
int pruneCache(const std::string& dir, std::chrono::hours keep,
               std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now());

}  // namespace ag
