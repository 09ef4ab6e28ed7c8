// The one list of every file the game can ask for, relative to the asset root.
#pragma once
#include <string>
#include <vector>

namespace ag {

enum class Kind { Picture, Particle, Sound, Text };

struct Entry {
    std::string path;
    Kind kind;
};

// Numbered sets are expanded to the numbers the game actually loads.
const std::vector<Entry>& manifest();
Kind kindOf(const std::string& path);

// The looping title music; its name is ours to choose.
inline const char* kMusicPath = "music/tressoria theme.mp3";

}  // namespace ag
