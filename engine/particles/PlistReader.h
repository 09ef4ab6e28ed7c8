#pragma once
// XML property lists (the format particle designers save): a tree of dicts,
// arrays, strings, numbers, booleans and base64 data. Dates are kept as strings.

#include <map>
#include <string>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { String, Real, Integer, Boolean, Data, Array, Dict };
    Type type = Type::String;
    std::string text;                           // String (and the source text of numbers)
    double number = 0;                          // Real, Integer, Boolean (1 or 0)
    std::vector<unsigned char> bytes;           // Data, decoded
    std::vector<PlistValue> items;              // Array
    std::map<std::string, PlistValue> entries;  // Dict

    bool isNumber() const {
        return type == Type::Real || type == Type::Integer || type == Type::Boolean;
    }
    // A dict entry or null.
    const PlistValue* find(const std::string& key) const;
};

namespace PlistReader {
// Parses a whole document; false with a short reason in `error` when the text is
// not a well-formed property list.
bool parse(const char* text, size_t size, PlistValue& out, std::string& error);
// Standard base64; whitespace is skipped, anything else outside the alphabet fails.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out);
}  // namespace PlistReader

}  // namespace engine
