#pragma once
// The desktop game's log: one line a call, appended to a file in the writable
// directory and flushed at once, so the lines before a crash are there. A line
// that would take the file past `mostBytes` first moves it aside to PATH.1
// (replacing the one there), so the last two files are kept and neither grows
// past the bound. A file that cannot be written loses its lines, never the
// game.

#include <cstdio>
#include <string>

namespace desktop {

class LogFile {
public:
    static constexpr long kMostBytes = 1L << 20;

    explicit LogFile(std::string path, long mostBytes = kMostBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const std::string& line);
    const std::string& path() const { return path_; }
    // False when the file could not be opened.
    bool isOpen() const { return file_ != nullptr; }

private:
    void rotate();

    std::string path_;
    long mostBytes_;
    std::FILE* file_ = nullptr;
    long size_ = 0;
};

}  // namespace desktop
