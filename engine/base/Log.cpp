/*
 * Formats messages and passes each one to the installed sink, or to stderr with a newline when the
 * sink is empty. logLine does no formatting, so a % in its text stays as it is.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and args remains for the real
    // pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra byte for the terminator, which is left out of the line.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(line);
}

void reportAssertion(const char* message, const char* file, const char* function, int line) {
    log("error: assertion failed: %s (%s, %s, line %d)", message, file, function, line);
}

}  // namespace engine
