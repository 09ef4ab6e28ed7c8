#pragma once
// A small streaming JSON writer for the state dump: objects, arrays, numbers
// printed with %g-like shortest form, escaped strings.

#include <string>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const std::string& k);
    void value(const std::string& s);
    void value(const char* s) { value(std::string(s)); }
    void value(double d);
    void value(int i);
    void value(bool b);
    void null();
    // key + value shorthands
    template <class T>
    void field(const std::string& k, const T& v) {
        key(k);
        value(v);
    }
    void numbers(const std::string& k, std::initializer_list<double> values);
    const std::string& str() const { return out_; }

private:
    void separate();
    void writeString(const std::string& s);
    std::string out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

}  // namespace engine
