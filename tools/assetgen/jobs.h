// A job writes one file of the pack; families of pictures and sounds add theirs.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ag {

struct Job {
    Job(std::string path, std::function<void(const std::string& out)> make, std::string base = {})
        : path(std::move(path)), make(std::move(make)), base(std::move(base)) {}
    std::string path;                                  // relative to the pack root
    std::function<void(const std::string& out)> make;  // writes the file at `out`
    // A picture whose stored indices this one borrows where they keep its look
    // (compact.h); made by an earlier job.
    std::string base;
};
using Jobs = std::vector<Job>;

void addUiJobs(Jobs& j);
void addGirlJobs(Jobs& j);
void addHairJobs(Jobs& j);
void addMakeupJobs(Jobs& j);
void addParticleJobs(Jobs& j);
void addSoundJobs(Jobs& j);
void addCreditsJob(Jobs& j);
void addHostJobs(Jobs& j);
void addAlbumJobs(Jobs& j);

// Writes a labelled grid of every picture under `root` to `out`.
void writeContactSheet(const std::string& root, const std::string& out);

}  // namespace ag
