/*
 * Hands out a stream of bytes as lines, copying each from a fixed buffer that is refilled once all
 * its bytes are used. A line may span several refills, so next() appends piece by piece until it
 * meets a newline or the input ends. open() has to succeed first, then next() is called until it
 * returns something other than Line.
 */
#include "platform/headless/ScriptReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace headless {

ScriptReader::~ScriptReader() {
    // Standard input was not opened here, so it stays open.
    if (ownsFd_) ::close(fd_);
}

bool ScriptReader::open(const std::string& path) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        return true;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "cannot open script " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    ownsFd_ = true;
    return true;
}

bool ScriptReader::fill() {
    for (;;) {
        ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            begin_ = 0;
            end_ = size_t(n);
            return true;
        }
        if (n == 0) return false;
        // A signal that arrives before any data is no failure, so the read is tried again.
        if (errno == EINTR) continue;
        error_ = std::string("cannot read the script (") + std::strerror(errno) + ")";
        return false;
    }
}

ScriptReader::Result ScriptReader::next(std::string& line) {
    line.clear();
    ++lineNumber_;
    bool any = false;
    try {
        for (;;) {
            if (begin_ == end_ && !fill()) {
                if (!error_.empty()) return Result::Error;
                return any ? Result::Line : Result::End;  // a last line without its newline
            }
            any = true;
            const char* start = buffer_ + begin_;
            const void* newline = std::memchr(start, '\n', end_ - begin_);
            size_t take =
                newline ? size_t(static_cast<const char*>(newline) - start) : end_ - begin_;
            // Tested before the append, so the line never grows past kMaxLine; the newline is not
            // counted.
            if (line.size() + take > kMaxLine) {
                error_ = "line longer than " + std::to_string(kMaxLine) + " bytes";
                return Result::Error;
            }
            line.append(start, take);
            begin_ += take;
            if (newline) {
                // Steps over the newline; an empty line has a take of 0 and still counts as a
                // Line.
                ++begin_;
                return Result::Line;
            }
        }
    } catch (const std::bad_alloc&) {
        error_ = "no memory for the line";
        return Result::Error;
    }
}

}  // namespace headless
