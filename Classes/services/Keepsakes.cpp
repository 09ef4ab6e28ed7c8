/*
 * Turns the numbered files of one folder into an ordered album. Calls read the folder afresh and
 * keep no list between them, so the disk is the only state. entryOf() sorts names into numbers,
 * keepsakes and leftovers; entriesIn() orders them, and list() and nextName() both work from that
 * order. save() hides nodes, draws the screen off-screen and passes the picture to store(), which
 * clears leftovers, picks a name past the rest, writes, and only then trims old pictures, so a
 * failed write costs no keepsake.
 */
#include "Classes/services/Keepsakes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace fs = std::filesystem;

namespace Keepsakes {

namespace {
constexpr const char* kExtension = ".png";
constexpr size_t kNameDigits = 3;  // 001.png: the width new names start at
// Another process taking the same name meanwhile: a few tries past it.
constexpr int kTries = 8;

// What an entry of the folder is, by its name and kind.
struct Entry {
    std::string number;  // its digits without leading zeros ("0" for zero); "" for no number
    std::string name;
    bool keepsake = false;   // a plain file named NUMBER.png
    bool staleTemp = false;  // a plain file NUMBER.png.saving: a killed save's
};

bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

Entry entryOf(const fs::directory_entry& item) {
    Entry e;
    e.name = item.path().filename().string();
    const std::string temp = engine::FileSystem::temporaryName(kExtension);
    std::string digits;
    bool isTemp = false;
    // The strict size test leaves a bare ".png" without a number. "007.png" yields the digits
    // "007", while "007.png.saving" matches only the longer tail and is marked temporary.
    for (const std::string& tail : {std::string(kExtension), temp}) {
        if (e.name.size() > tail.size() &&
            e.name.compare(e.name.size() - tail.size(), tail.size(), tail) == 0) {
            digits = e.name.substr(0, e.name.size() - tail.size());
            isTemp = tail == temp;
        }
    }
    if (!allDigits(digits)) return e;
    // "007" becomes "7"; "000" has no other digit and becomes "0", so the number is never empty
    // past this point.
    size_t first = digits.find_first_not_of('0');
    e.number = first == std::string::npos ? "0" : digits.substr(first);
    std::error_code ec;
    // symlink_status() does not follow links, so a link to a picture counts as neither keepsake
    // nor leftover, though nextName() still counts its number.
    const bool plain = item.symlink_status(ec).type() == fs::file_type::regular;
    e.keepsake = plain && !isTemp;
    e.staleTemp = plain && isTemp;
    return e;
}

// Numbers of any width, in order; the name settles equal numbers (1.png, 001.png).
bool older(const Entry& a, const Entry& b) {
    // Without leading zeros a longer string is a larger number: "9" comes before "10", which
    // comparing text alone would reverse. Nothing is converted to an integer, so no width can
    // overflow.
    if (a.number.size() != b.number.size()) return a.number.size() < b.number.size();
    if (a.number != b.number) return a.number < b.number;
    return a.name < b.name;
}

// Every numbered entry of `dir`, oldest first; false when it cannot be read
// (no folder at all reads as an empty one).
bool entriesIn(const std::string& dir, std::vector<Entry>& out, std::string* why) {
    out.clear();
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec == std::errc::no_such_file_or_directory) return true;
    // A failed increment sets ec and ends the loop, so an error halfway is reported as a failure,
    // not as a shorter folder.
    for (; !ec && it != end; it.increment(ec)) {
        Entry e = entryOf(*it);
        if (!e.number.empty()) out.push_back(std::move(e));
    }
    if (ec) {
        if (why) *why = ec.message();
        return false;
    }
    std::sort(out.begin(), out.end(), older);
    return true;
}

// Adds one to a decimal string by carrying from the right: "199" becomes "200", and "999" runs out
// of digits as "000" and gains a leading 1.
std::string plusOne(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Past every number but a stale temporary's (the next save removes those).
std::string nextName(const std::vector<Entry>& entries) {
    std::string number = "1";
    // Relies on the order entriesIn() leaves: the first entry from the back that is not a leftover
    // holds the highest number. With 7 highest, the name is "008.png"; with 999 it is "1000.png".
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (!e->staleTemp) {
            number = plusOne(e->number);
            break;
        }
    if (number.size() < kNameDigits) number.insert(0, kNameDigits - number.size(), '0');
    return number + kExtension;
}

bool draw(engine::Node* screen, engine::Image& picture) {
    engine::Size win = engine::Director::instance().winSize();
    engine::RenderTexture* target = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!target) return false;
    target->setPosition(win.width / 2, win.height / 2);  // never added to the screen
    target->beginWithClear(0, 0, 0, 1);
    target->drawNode(screen);
    target->end();
    return target->readPixels(picture);
}
}  // namespace

std::string folder() {
    return engine::FileSystem::writablePath() + "/keepsakes";
}

std::vector<std::string> list() {
    const std::string dir = folder();
    std::vector<Entry> entries;
    std::vector<std::string> paths;
    if (entriesIn(dir, entries, nullptr))
        for (const Entry& e : entries)
            if (e.keepsake) paths.push_back(dir + "/" + e.name);
    return paths;
}

std::string nextPath() {
    const std::string dir = folder();
    std::vector<Entry> entries;
    std::string why;
    if (!entriesIn(dir, entries, &why)) {
        engine::log("keepsake: cannot read the folder %s (%s)", dir.c_str(), why.c_str());
        return "";
    }
    return dir + "/" + nextName(entries);
}

bool remove(const std::string& path) {
    const std::vector<std::string> kept = list();
    if (std::find(kept.begin(), kept.end(), path) == kept.end()) {
        engine::log("keepsake: cannot remove %s (not a keepsake)", path.c_str());
        return false;
    }
    std::error_code ec;
    if (!fs::remove(path, ec) || ec) {
        engine::log("keepsake: cannot remove %s (%s)", path.c_str(),
                    ec ? ec.message().c_str() : "already gone");
        return false;
    }
    return true;
}

std::string save(engine::Node* screen, const std::vector<engine::Node*>& leaveOut) {
    std::vector<engine::Node*> hidden;
    // Only nodes visible now are recorded, so one that was already hidden stays hidden, and a node
    // named twice is restored once.
    for (engine::Node* n : leaveOut)
        if (n && n->isVisible()) {
            n->setVisible(false);
            hidden.push_back(n);
        }
    engine::Image picture;
    bool drawn = draw(screen, picture);
    for (engine::Node* n : hidden) n->setVisible(true);
    return store(drawn ? picture : engine::Image{});
}

std::string store(const engine::Image& picture) {
    const std::string dir = folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        engine::log("keepsake: cannot make the folder %s (%s)", dir.c_str(), ec.message().c_str());
        return "";
    }
    std::vector<Entry> entries;
    std::string why;
    if (!entriesIn(dir, entries, &why)) {
        engine::log("keepsake: cannot read the folder %s (%s)", dir.c_str(), why.c_str());
        return "";
    }
    for (const Entry& e : entries)
        if (e.staleTemp) fs::remove(dir + "/" + e.name, ec);
    std::string path = dir + "/" + nextName(entries);
    why = "the picture could not be drawn";
    bool saved = !picture.empty() && picture.createPng(path, &why);
    // Only a name taken since the folder was read is tried past.
    for (int tries = 1; !saved && !picture.empty() && tries < kTries; ++tries) {
        std::vector<Entry> now;
        // If the folder still offers the same name, the name was not the trouble and the attempts
        // stop. If 005.png was taken meanwhile, the next attempt uses 006.png.
        if (!entriesIn(dir, now, nullptr) || dir + "/" + nextName(now) == path) break;
        path = dir + "/" + nextName(now);
        saved = picture.createPng(path, &why);
    }
    if (!saved) {
        engine::log("keepsake: cannot save %s (%s)", path.c_str(), why.c_str());
        return "";
    }
    const std::vector<std::string> kept = list();
    // The oldest come first: with 32 keepsakes, indexes 0 and 1 go. Adding kKept to i, instead of
    // subtracting it from the size, avoids unsigned wraparound when there are fewer than 30.
    for (size_t i = 0; i + kKept < kept.size(); ++i)
        if (!fs::remove(kept[i], ec) || ec)
            engine::log("keepsake: cannot remove %s (%s)", kept[i].c_str(), ec.message().c_str());
    engine::log("keepsake saved: %s", path.c_str());
    return path;
}

}  // namespace Keepsakes
