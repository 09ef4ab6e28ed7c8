#pragma once
// The engine log: one formatted line per call, handed to the host's sink.

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// The host installs its sink once at start; without one lines go to stderr.
void setLogSink(LogSink sink);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// An assertion that failed: one error line naming the message, the source file,
// the function and the line. It never stops the program; the caller goes on.
void reportAssertion(const char* message, const char* file, const char* function, int line);

}  // namespace engine
