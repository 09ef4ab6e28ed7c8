/*
 * Turns the text of an XML property list into a tree of PlistValue nodes. parse loads the text
 * with pugixml, finds the single value under the plist element and hands it to readValue, which
 * picks a case by element name and calls itself for the children of arrays and dicts. The first
 * failure puts its reason in error and passes false up through the levels; out may then hold a
 * half-built tree. Nothing is kept between calls.
 */
#include "engine/particles/PlistReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {

// The pointer leads into this value's own map, so it must not outlive the value or the entry.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

namespace PlistReader {

namespace {

// The padding sign '=' is no digit and gives -1 too, so decodeBase64 has to deal with it before
// calling this.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The whole string must be one number, with whitespace allowed on both sides: " 12 " gives 12,
// while "12px" fails because strtod stops at the p. Empty or blank text fails as well.
bool parseNumber(const std::string& s, double& out) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(begin, &end);
    // strtod reports a value too large for a double only through errno, which is why errno is
    // zeroed just before the call.
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

// Depth guards against hostile files nesting without end.
bool readValue(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
    // The top value has depth 0, so 65 levels pass and the next one fails.
    if (depth > 64) {
        error = "nested too deeply";
        return false;
    }
    const char* name = node.name();
    std::string text = node.child_value();
    out = PlistValue{};
    if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
        out.type = PlistValue::Type::String;
        out.text = text;
    } else if (!std::strcmp(name, "real") || !std::strcmp(name, "integer")) {
        out.type = name[0] == 'r' ? PlistValue::Type::Real : PlistValue::Type::Integer;
        out.text = text;
        if (!parseNumber(text, out.number)) {
            error = "bad number \"" + text + "\" in <" + name + ">";
            return false;
        }
    } else if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
        out.type = PlistValue::Type::Boolean;
        out.number = name[0] == 't' ? 1 : 0;
    } else if (!std::strcmp(name, "data")) {
        out.type = PlistValue::Type::Data;
        if (!decodeBase64(text, out.bytes)) {
            error = "bad base64 in <data>";
            return false;
        }
    } else if (!std::strcmp(name, "array")) {
        out.type = PlistValue::Type::Array;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue item;
            if (!readValue(child, item, error, depth + 1)) return false;
            out.items.push_back(std::move(item));
        }
    } else if (!std::strcmp(name, "dict")) {
        out.type = PlistValue::Type::Dict;
        std::string key;
        // Keys and values must alternate. haveKey is true between a key and its value, which
        // catches two keys in a row, a value without a key and, after the loop, a last key left
        // alone.
        bool haveKey = false;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!std::strcmp(child.name(), "key")) {
                if (haveKey) {
                    error = "key \"" + key + "\" has no value";
                    return false;
                }
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                error = std::string("<") + child.name() + "> without a key in <dict>";
                return false;
            }
            PlistValue value;
            if (!readValue(child, value, error, depth + 1)) return false;
            // A repeated key replaces the earlier value.
            out.entries[key] = std::move(value);
            haveKey = false;
        }
        if (haveKey) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
    } else {
        error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

}  // namespace

// Digits are shifted into buffer six bits at a time, and a byte is taken off the top once eight
// are waiting. For "TWFu", T and W (19 and 22) make 1238 in 12 bits; shifted right by 4 that is
// 77, 'M', with 4 bits kept for the next byte. On failure out keeps the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int d = base64Digit(c);
        // After the first '=' a further digit is an error.
        if (d < 0 || padding) return false;
        buffer = (buffer << 6) | unsigned(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

bool parse(const char* text, size_t size, PlistValue& out, std::string& error) {
    out = PlistValue{};
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text, size);
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(root.name(), "plist") != 0) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node value;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (value) {
            error = "more than one value in <plist>";
            return false;
        }
        value = child;
    }
    if (!value) {
        error = "empty <plist>";
        return false;
    }
    return readValue(value, out, error, 0);
}

}  // namespace PlistReader

}  // namespace engine
