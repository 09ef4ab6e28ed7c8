#pragma once
// The album's view of the keepsake folder: which keepsakes there are (newest
// first), a small picture of each kept beside it as NNN.thumb.png, and letting a
// keepsake go in a way that can be taken back while the album is open.
//
// Everything here works on files only and logs nothing itself: thumbnails are
// made on the album's worker thread, which hands its words back for the frame
// thread to log.

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace KeepsakeAlbum {

// A thumbnail is the keepsake shrunk by kThumbnailShrink on each side: 160 × 240
// for the 640 × 960 showcase.
constexpr int kThumbnailShrink = 4;

struct Keepsake {
    long number = 0;
    std::string picture;    // the keepsake's full path
    std::string thumbnail;  // its thumbnail's full path, whether it exists or not
};

// Every keepsake picture in the folder, newest (highest number) first; files
// are not opened. Thumbnails without their keepsake are removed. `foreign` gets
// the path of every other file found (not temporary files of a write in
// progress), for the caller to name once.
std::vector<Keepsake> list(std::vector<std::string>* foreign = nullptr);

std::string thumbnailPathOf(const std::string& picture);

struct Thumbnail {
    engine::Image image;  // empty when the keepsake cannot be read
    std::string problem;  // what went wrong, for one log line ("" when all went well)
};
// The keepsake's thumbnail: the one on disk when it decodes and is no older than
// the keepsake, otherwise made again from the keepsake and written whole (a
// failed write leaves no file behind and still gives the picture).
Thumbnail thumbnailOf(const Keepsake& keepsake);

// The picture shrunk by whole blocks of `shrink` pixels, each block averaged
// (by premultiplied colour, so clear pixels lend no colour).
engine::Image shrink(const engine::Image& picture, int shrink);

// A keepsake that was let go, with its bytes, so it can come back.
struct Removed {
    Keepsake keepsake;
    std::vector<unsigned char> picture, thumbnail;
};
// Removes the keepsake and its thumbnail from disk; false (with `why`) when the
// keepsake could not be read or removed, and then it and `out` stay as they were.
bool remove(const Keepsake& keepsake, Removed& out, std::string* why);
// Writes both files back under their old number; false (with `why`) when the
// keepsake could not be written.
bool restore(const Removed& removed, std::string* why);

}  // namespace KeepsakeAlbum
