/*
 * Builds JSON text by appending to one string, with commas placed automatically. Keys and values
 * call separate before writing, and it decides from the innermost open container and from whether
 * a key was just written. Begin and end calls must balance, as each end pops the entry its begin
 * pushed.
 */
#include "engine/base/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace engine {

void JsonWriter::separate() {
    // A value right after its key takes no comma. For {"a":1,"b":2} the key "a" clears the first
    // flag, 1 skips the check, and "b" gets the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_.push_back(true);
}
void JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
}
void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
}
void JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
}

void JsonWriter::key(const std::string& k) {
    separate();
    writeString(k);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::value(const std::string& s) {
    separate();
    writeString(s);
}

void JsonWriter::writeString(const std::string& s) {
    out_ += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative and do not fall under the
    // 0x20 test; they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\r':
                out_ += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += static_cast<char>(c);
                }
        }
    }
    out_ += '"';
}

void JsonWriter::value(double d) {
    separate();
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(d)) {
        out_ += "null";
        return;
    }
    if (d == 0) d = 0;  // no "-0"
    char buf[32];
    // Nine significant digits are enough to restore any float exactly; a double may lose its last
    // digits.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    out_ += buf;
}

void JsonWriter::value(int i) {
    separate();
    out_ += std::to_string(i);
}

void JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

void JsonWriter::numbers(const std::string& k, std::initializer_list<double> values) {
    key(k);
    beginArray();
    for (double v : values) value(v);
    endArray();
}

}  // namespace engine
