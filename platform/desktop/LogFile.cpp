/*
 * Appends lines to a file and counts its bytes in size_, so that write() can rotate before the
 * bound is passed.
 */
#include "platform/desktop/LogFile.h"

#include <utility>

namespace desktop {

LogFile::LogFile(std::string path, long mostBytes) : path_(std::move(path)), mostBytes_(mostBytes) {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return;
    // Where an appending stream starts is not fixed until the first write, so seek before asking
    // for the size.
    std::fseek(file_, 0, SEEK_END);
    size_ = std::ftell(file_);
    if (size_ < 0) size_ = 0;
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

void LogFile::rotate() {
    std::fclose(file_);
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    file_ = std::fopen(path_.c_str(), "w");
    size_ = 0;
}

void LogFile::write(const std::string& line) {
    if (!file_) return;
    const long bytes = long(line.size()) + 1;
    // With a bound of 100 and 90 bytes written, a 10-character line needs 11 and rotates. An empty
    // file never does.
    if (size_ > 0 && size_ + bytes > mostBytes_) rotate();
    // rotate() may have failed to reopen the file.
    if (!file_) return;
    // One line longer than the bound is cut, so the bound holds.
    const size_t kept = bytes > mostBytes_ ? size_t(mostBytes_ - 1) : line.size();
    std::fwrite(line.data(), 1, kept, file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    size_ += long(kept) + 1;
}

}  // namespace desktop
