/*
 * Gives text access to static members of several screens through one table of names, kinds and
 * addresses. set() and canSet() share a single parser and differ only in whether the result is
 * stored, so they cannot disagree about a value. A copy of the members' bytes is taken during
 * start-up, and reset() puts it back row by row. dump() walks the same table to write the values
 * as JSON.
 */
#include "Classes/app/SharedStatics.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairSelectionScene.h"
#include "Classes/screens/HairStyleScene.h"
#include "Classes/screens/LoadingScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "engine/base/JsonWriter.h"

namespace SharedStatics {

namespace {
// The kind is the only record of what `ptr` points to. A row with the wrong kind would be read and
// written through the wrong type.
enum class Kind { Int, Float, Flags };
struct Entry {
    const char* name;
    Kind kind;
    void* ptr;
    size_t count;  // flags only
};

// Built at the first call, so the start-up snapshot can already use it. A new row is picked up by
// set, reset, names and dump alike.
const std::vector<Entry>& table() {
    static const std::vector<Entry> t = {
        {"CharacterSelectionScene::charSelected", Kind::Int, &CharacterSelectionScene::charSelected,
         1},
        {"HairSelectionScene::HairSelected", Kind::Int, &HairSelectionScene::HairSelected, 1},
        {"HairStyleScene::diamonds", Kind::Flags, HairStyleScene::diamonds,
         sizeof HairStyleScene::diamonds},
        {"LoadingScene::sceneNum", Kind::Int, &LoadingScene::sceneNum, 1},
        {"LoadingScene::currentTime", Kind::Float, &LoadingScene::currentTime, 1},
        {"MakeUpScene::LipsSelected", Kind::Int, &MakeUpScene::LipsSelected, 1},
        {"MakeUpScene::LensSelected", Kind::Int, &MakeUpScene::LensSelected, 1},
        {"MakeUpScene::CheekShadeSelected", Kind::Int, &MakeUpScene::CheekShadeSelected, 1},
        {"MakeUpScene::EarRingSelected", Kind::Int, &MakeUpScene::EarRingSelected, 1},
        {"MakeUpScene::CheekShadeWorn", Kind::Int, &MakeUpScene::CheekShadeWorn, 1},
        {"MakeUpScene::EarRingWorn", Kind::Int, &MakeUpScene::EarRingWorn, 1},
        {"MakeUpScene::EyeBrowSelected", Kind::Int, &MakeUpScene::EyeBrowSelected, 1},
        {"MakeUpScene::HairSelected", Kind::Int, &MakeUpScene::HairSelected, 1},
        {"MakeUpScene::TatooSelected", Kind::Int, &MakeUpScene::TatooSelected, 1},
        {"MakeUpScene::LashesSelected", Kind::Int, &MakeUpScene::LashesSelected, 1},
        {"MakeUpScene::LinerSelected", Kind::Int, &MakeUpScene::LinerSelected, 1},
        {"MakeUpScene::EyeShadeSelected", Kind::Int, &MakeUpScene::EyeShadeSelected, 1},
    };
    return t;
}

// Takes a decimal number and nothing after it: "12" passes, while "12x" leaves `end` at the x and
// fails. strtol skips leading blanks and takes a sign, so " 7" and "+7" pass too.
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    // The whole word: a NUL byte inside it would end the C string early.
    return errno == 0 && end == s.c_str() + s.size();
}

// A flag is one byte, so the count of a flags row is also its size; the other kinds do not use the
// count.
size_t bytes(const Entry& e) {
    switch (e.kind) {
        case Kind::Int:
            return sizeof(int);
        case Kind::Float:
            return sizeof(float);
        case Kind::Flags:
            break;
    }
    return e.count;
}

// Every member's bytes as the program starts (read during start-up, before any
// screen has run).
std::vector<std::vector<unsigned char>> snapshot() {
    std::vector<std::vector<unsigned char>> out;
    for (const Entry& e : table()) {
        const auto* p = static_cast<const unsigned char*>(e.ptr);
        // Raw bytes are enough, since the rows point at plain ints, floats and unsigned chars.
        out.emplace_back(p, p + bytes(e));
    }
    return out;
}
// Entry i belongs to row i of table(); reset() relies on that.
const std::vector<std::vector<unsigned char>> kLaunchValues = snapshot();

// Parses `value` for `name`; writes it only when `commit`.
bool write(const std::string& name, const std::string& value, bool commit) {
    for (const Entry& e : table()) {
        if (name != e.name) continue;
        switch (e.kind) {
            case Kind::Int: {
                long v;
                // Where long has 64 bits, 3000000000 parses but does not fit an int, so it is
                // refused here before the cast could change it.
                if (!parseLong(value, v) || v < INT32_MIN || v > INT32_MAX) return false;
                if (commit) *static_cast<int*>(e.ptr) = static_cast<int>(v);
                return true;
            }
            case Kind::Float: {
                errno = 0;
                char* end = nullptr;
                float v = std::strtof(value.c_str(), &end);
                // strtof reads "inf" and "nan" without an error, so they need the finite test;
                // "1e50" overflows a float and is caught by errno.
                if (value.empty() || errno != 0 || end != value.c_str() + value.size() ||
                    !std::isfinite(v))
                    return false;
                if (commit) *static_cast<float*>(e.ptr) = v;
                return true;
            }
            case Kind::Flags: {
                // Written as comma-separated flags: "1,0,0,0,0,0".
                std::vector<unsigned char> flags;
                size_t start = 0;
                // The test is <= so that a trailing comma still yields a last, empty part, which
                // parseLong refuses: "1,0," fails at its third part. An empty value fails the same
                // way at its first.
                while (start <= value.size()) {
                    size_t comma = value.find(',', start);
                    std::string part = value.substr(
                        start, comma == std::string::npos ? std::string::npos : comma - start);
                    long v;
                    // Each flag must fit one byte, so 255 passes and 256 is refused.
                    if (!parseLong(part, v) || v < 0 || v > 255) return false;
                    flags.push_back(static_cast<unsigned char>(v));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
                // Too few or too many flags are refused whole: the six-byte `diamonds` takes
                // exactly six parts.
                if (flags.size() != e.count) return false;
                // Copied only after every part has parsed, so a refused list leaves the array
                // untouched.
                if (commit) std::memcpy(e.ptr, flags.data(), e.count);
                return true;
            }
        }
    }
    // Reached when no row has this name.
    return false;
}
}  // namespace

bool set(const std::string& name, const std::string& value) {
    return write(name, value, true);
}

bool canSet(const std::string& name, const std::string& value) {
    return write(name, value, false);
}

void reset() {
    const std::vector<Entry>& t = table();
    // The sizes come from the snapshot, which measured them with bytes(), so each copy covers
    // exactly its member.
    for (size_t i = 0; i < t.size(); ++i)
        std::memcpy(t[i].ptr, kLaunchValues[i].data(), kLaunchValues[i].size());
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Entry& e : table()) out.push_back(e.name);
    return out;
}

// Keys come out in table order, the same order names() gives.
void dump(engine::JsonWriter& json) {
    json.beginObject();
    for (const Entry& e : table()) {
        json.key(e.name);
        switch (e.kind) {
            case Kind::Int:
                json.value(*static_cast<int*>(e.ptr));
                break;
            case Kind::Float:
                json.value(double(*static_cast<float*>(e.ptr)));
                break;
            case Kind::Flags:
                json.beginArray();
                // The cast hands each flag on as a number, not as a character type.
                for (size_t i = 0; i < e.count; ++i)
                    json.value(int(static_cast<unsigned char*>(e.ptr)[i]));
                json.endArray();
                break;
        }
    }
    json.endObject();
}

}  // namespace SharedStatics
