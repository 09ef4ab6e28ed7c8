#pragma once
// A palette picture that borrows its pixels from another picture of the same
// pack: two colourings of one drawing cost one drawing and a palette.
//
// The borrowing file is a valid PNG of 1 x 1 (any viewer opens it) holding its
// own palette (PLTE, and tRNS when it has see-through colours) and a private
// chunk "baSE": the base picture's width and height (4 bytes each, big-endian)
// and its path relative to the pack's root. Read, it stands for the base file
// with this palette in place of the base's: the base's indices shown in these
// colours. The base must be a palette picture of the stated size with as many
// colours, named by a plain relative path, and borrow nothing itself.
//
// Only bytes in and out: reading the base is the caller's (see `ReadBase`), so
// the engine, the asset generator and its tests read one format through one
// implementation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::BorrowedPalette {

using Colour = std::array<uint8_t, 4>;  // straight-alpha RGBA
// Reads the base picture named by its path relative to the pack's root; false
// when it cannot.
using ReadBase = std::function<bool(const std::string& base, std::vector<unsigned char>& out)>;

// Whether `data` is a borrowing picture (a PNG with a "baSE" chunk).
bool borrows(const unsigned char* data, size_t size);

// When `bytes` are a borrowing picture, replaces them with the picture it
// stands for; the bytes of any other file stay as they are. False, with the
// reason in `error` and `bytes` untouched, when the borrower is broken or its
// base is unsafe to name (absolute, "..", empty), cannot be read, borrows in
// turn, or does not fit (not a palette picture, another size, another number
// of colours).
bool resolve(std::vector<unsigned char>& bytes, const ReadBase& readBase, std::string* error);

// The borrowing picture of `base` (a palette picture of width x height) that
// shows it in `palette`, one colour for each of the base's.
std::vector<unsigned char> make(const std::string& base, int width, int height,
                                const std::vector<Colour>& palette);

}  // namespace engine::BorrowedPalette
