/*
 * Copies a picture out of the game under a name that does not displace another file, and finds a
 * folder to put it in. The source is read whole into memory first, because the same bytes serve
 * both to recognise an earlier copy and to write the new one.
 */
#include "platform/common/KeepsakeCopier.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/FileSystem.h"

namespace hostui {

std::string copyKeepsake(const std::string& picture, const std::string& folder,
                         const std::string& name, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!engine::FileSystem::readFile(picture, bytes)) {
        why = "cannot read " + picture;
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A file of that name that holds another picture is the grown-up's: it stays,
    // and the copy takes the next free name ("Tressoria-005-2.png").
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    // The last four characters count as the extension: "Tressoria-005.png" splits into
    // "Tressoria-005" and ".png". A name of four characters or fewer gets its number at the very
    // end.
    const std::string end = name.size() > 4 ? name.substr(name.size() - 4) : "";
    std::string path = folder + "/" + name;
    for (int n = 2;; ++n) {
        std::vector<unsigned char> there;
        if (!engine::FileSystem::exists(path)) break;
        // A file that exists but cannot be read counts as a different picture, so it stays and the
        // next number is tried.
        if (engine::FileSystem::readFile(path, there) && there == bytes) return path;
        path = folder + "/" + stem + "-" + std::to_string(n) + end;
    }
    if (!engine::FileSystem::replaceFile(path, bytes.data(), bytes.size(), &why)) return "";
    return path;
}

std::string picturesFolder() {
    std::string answer;
    // If the command is missing, nothing is read, answer stays empty and the home folder is used.
    if (std::FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, p)) answer = line;
        pclose(p);
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    std::error_code ec;
    // With an error code passed, a failed check gives false instead of throwing.
    if (!answer.empty() && std::filesystem::is_directory(answer, ec)) return answer;
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

}  // namespace hostui
