#pragma once
// Reads the driver's script a line at a time from a file or standard input, and
// tells the end of the script from a script it cannot read: a folder, a read
// error, a line past kMaxLine (a file with no newline, such as /dev/zero), no
// memory for the line. Such a script stops the driver as a malformed line does.

#include <string>

namespace headless {

class ScriptReader {
public:
    // Far beyond any line of the language, small enough to hold at once.
    static constexpr size_t kMaxLine = 64 * 1024;

    enum class Result { Line, End, Error };

    ScriptReader() = default;
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // `path` or "-" for standard input; false, with error(), when it cannot be opened.
    bool open(const std::string& path);
    // The next line, without its newline; on Error, error() says why, and
    // lineNumber() is the line it could not read.
    Result next(std::string& line);
    int lineNumber() const { return lineNumber_; }
    const std::string& error() const { return error_; }

private:
    bool fill();  // false at the end or on an error (error_ set)

    int fd_ = -1;
    bool ownsFd_ = false;
    int lineNumber_ = 0;
    std::string error_;
    char buffer_[8192];
    size_t begin_ = 0, end_ = 0;
};

}  // namespace headless
