#pragma once
// Where assets are read from and where the game may write. Paths the game passes
// are relative to the asset root; the writable directory is absolute.

#include <string>
#include <vector>

namespace engine {

namespace FileSystem {
void setAssetRoot(const std::string& dir);
const std::string& assetRoot();
// The asset root joined with a relative path; absolute paths pass through.
std::string fullPath(const std::string& path);
void setWritablePath(const std::string& dir);
// No trailing slash, as the game appends "/name" itself.
const std::string& writablePath();
// Reads a whole file; false when it cannot be opened or read.
bool readFile(const std::string& fullPath, std::vector<unsigned char>& out);
// The same for a path relative to the asset root.
bool readAsset(const std::string& path, std::vector<unsigned char>& out);
bool exists(const std::string& fullPath);
// Replaces the file at `fullPath` with `size` bytes, whole or not at all: they go
// to a temporary file beside it, every write and the close are checked and the
// data synced before the rename, and a failure removes the temporary file and
// leaves `error` (errno's words) set. A reader never sees part of the new file.
bool replaceFile(const std::string& fullPath, const unsigned char* data, size_t size,
                 std::string* error = nullptr);
// Writes a new file at `fullPath`, whole or not at all as replaceFile does, but
// never over anything already named so: it fails ("already there") when the
// name or its temporary name is taken, and then nothing changes.
bool createFile(const std::string& fullPath, const unsigned char* data, size_t size,
                std::string* error = nullptr);
// The name beside `fullPath` that both write to first.
std::string temporaryName(const std::string& fullPath);
}  // namespace FileSystem

}  // namespace engine
