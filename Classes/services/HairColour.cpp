#include "Classes/services/HairColour.h"

namespace HairColour {

namespace {
// By girl number, the folder her colour's drawings live in (the pack draws the
// same folders, from the hair colours of its palette).
const char* const kFolders[3] = {"girl1/", "", ""};
}  // namespace

std::string picture(const std::string& path, int girl) {
    if (girl < 1 || girl > 3) return path;
    return kFolders[girl - 1] + path;
}

}  // namespace HairColour
