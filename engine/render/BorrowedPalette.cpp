/*
 * Gives one palette PNG the colours of another, and builds the small PNG that asks for this.
 * resolve lets files without a "baSE" chunk through, walks the borrower's chunks with checksums
 * verified, fetches the base through the caller's readBase, compares the two and splices a new
 * file from both. The walk yields views into the file's bytes, not copies, so both buffers must
 * stay unchanged until the result is built. make writes the chunk layout that resolve reads, so
 * the two must change together.
 */
#include "engine/render/BorrowedPalette.h"

#include <zlib.h>

#include <cstring>

namespace engine::BorrowedPalette {

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, checksum
constexpr size_t kHeaderLength = 13;
constexpr unsigned char kPaletteColour = 3;  // the header's colour type
constexpr size_t kMostColours = 256;
constexpr size_t kSizeFields = 8;     // width and height before the base's name
constexpr size_t kLongestName = 512;  // far beyond any asset path

// A view of one chunk: data points into the buffer that was walked and dangles once that buffer
// changes or goes.
struct Chunk {
    char type[5] = {};
    size_t at = 0;  // of its length field
    size_t length = 0;
    const unsigned char* data = nullptr;
    bool is(const char* t) const { return std::memcmp(type, t, 4) == 0; }
};

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}
uint32_t checksum(const unsigned char* typeAndData, size_t n) {
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), typeAndData, uInt(n)));
}
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              size_t n) {
    // The length counts the data alone, while the checksum covers type and data, so start is taken
    // after the length is written. It is an index, not a pointer, because the inserts may
    // reallocate out.
    put32(out, uint32_t(n));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    put32(out, checksum(&out[start], out.size() - start));
}

// The chunks up to IEND, each whole within the file; false for anything else.
// `checked`: every checksum must hold too.
bool chunksOf(const unsigned char* data, size_t size, std::vector<Chunk>& out, bool checked,
              std::string* error) {
    // On failure out keeps the chunks read so far, which borrows relies on.
    out.clear();
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature))
        return fail("not a PNG");
    for (size_t pos = sizeof kSignature;;) {
        if (size - pos < kChunkOverhead) return fail("cut short");
        Chunk c;
        c.at = pos;
        c.length = be32(data + pos);
        // Comparing with what remains, instead of adding to the length, cannot overflow: with 20
        // bytes left, a length up to 8 passes. It also keeps pos at or below size, so size - pos
        // never wraps.
        if (c.length > size - pos - kChunkOverhead) return fail("cut short");
        std::memcpy(c.type, data + pos + 4, 4);
        c.data = data + pos + 8;
        if (checked && checksum(data + pos + 4, c.length + 4) != be32(c.data + c.length))
            return fail("a chunk's checksum is wrong");
        out.push_back(c);
        pos += kChunkOverhead + c.length;
        if (c.is("IEND")) return true;
    }
}

const Chunk* find(const std::vector<Chunk>& chunks, const char* type) {
    for (const Chunk& c : chunks)
        if (c.is(type)) return &c;
    return nullptr;
}

// A plain path inside the pack: relative, no "." or ".." part, no empty part.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name[0] == '/') return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Without the cast, bytes of 128 and up would be negative where char is signed, and names with
    // non-ASCII letters would be refused.
    for (char c : name)
        if (c == '\\' || c == '\0' || (unsigned char)c < 0x20) return false;
    return true;
}

// The colour type follows width (4 bytes), height (4) and bit depth (1), hence index 9; testing
// the length first keeps that read inside the chunk.
bool paletteHeader(const Chunk* header) {
    return header && header->length == kHeaderLength && header->data[9] == kPaletteColour;
}

}  // namespace

// A file cut short after its "baSE" chunk is a broken borrower, not some other
// picture.
bool borrows(const unsigned char* data, size_t size) {
    std::vector<Chunk> chunks;
    chunksOf(data, size, chunks, false, nullptr);
    return find(chunks, "baSE");
}

bool resolve(std::vector<unsigned char>& bytes, const ReadBase& readBase, std::string* error) {
    if (!borrows(bytes.data(), bytes.size())) return true;  // decoded as it is
    std::vector<Chunk> own;
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string why;
    if (!chunksOf(bytes.data(), bytes.size(), own, true, &why))
        return fail("a borrowing picture, " + why);
    const Chunk* named = find(own, "baSE");
    const Chunk* palette = find(own, "PLTE");
    const Chunk* clear = find(own, "tRNS");
    // front() has an element because a successful walk has stored at least IEND. tRNS holds one
    // byte per colour and may be shorter than the palette but not longer: 48 palette bytes are 16
    // colours, so at most 16 alphas.
    if (!paletteHeader(&own.front()) || !own.front().is("IHDR") || !palette ||
        named->length <= kSizeFields || palette->length % 3 || palette->length / 3 > kMostColours ||
        (clear && clear->length > palette->length / 3))
        return fail("a borrowing picture without its palette or base");
    const uint32_t width = be32(named->data), height = be32(named->data + 4);
    const std::string base(reinterpret_cast<const char*>(named->data + kSizeFields),
                           named->length - kSizeFields);
    if (!safeName(base)) return fail("its base is not a path inside the pack: " + base);

    std::vector<unsigned char> from;
    if (!readBase || !readBase(base, from)) return fail("its base " + base + " is missing");
    std::vector<Chunk> theirs;
    if (!chunksOf(from.data(), from.size(), theirs, false, &why))
        return fail("its base " + base + " is broken: " + why);
    if (find(theirs, "baSE")) return fail("its base " + base + " borrows in turn");
    const Chunk* header = &theirs.front();
    const Chunk* basePalette = find(theirs, "PLTE");
    if (!header->is("IHDR") || !paletteHeader(header) || !basePalette)
        return fail("its base " + base + " is not a palette picture");
    if (be32(header->data) != width || be32(header->data + 4) != height)
        return fail("its base " + base + " is not " + std::to_string(width) + "x" +
                    std::to_string(height));
    // The base's pixels are indices into its palette, so an equal count gives each of its colours
    // a counterpart in ours.
    if (basePalette->length != palette->length)
        return fail("its base " + base + " has another number of colours");

    // The base whole, its palette swapped for ours; every other chunk as it is.
    std::vector<unsigned char> out(kSignature, kSignature + sizeof kSignature);
    for (const Chunk& c : theirs) {
        // The base's transparency is dropped even when the borrower has none, which leaves every
        // colour opaque. Ours goes right after PLTE, ahead of the pixel data as PNG requires.
        if (c.is("tRNS")) continue;
        if (c.is("PLTE")) {
            putChunk(out, "PLTE", palette->data, palette->length);
            if (clear) putChunk(out, "tRNS", clear->data, clear->length);
            continue;
        }
        out.insert(out.end(), from.begin() + c.at, from.begin() + c.at + kChunkOverhead + c.length);
    }
    // Replaced only at the end: palette and clear point into the old bytes, and a failure above
    // must leave those untouched.
    bytes = std::move(out);
    return true;
}

std::vector<unsigned char> make(const std::string& base, int width, int height,
                                const std::vector<Colour>& palette) {
    std::vector<unsigned char> out(kSignature, kSignature + sizeof kSignature);
    const unsigned char header[kHeaderLength] = {0, 0, 0, 1, 0, 0, 0, 1, 8, kPaletteColour,
                                                 0, 0, 0};
    putChunk(out, "IHDR", header, sizeof header);
    std::vector<unsigned char> named;
    put32(named, uint32_t(width));
    put32(named, uint32_t(height));
    named.insert(named.end(), base.begin(), base.end());
    putChunk(out, "baSE", named.data(), named.size());
    std::vector<unsigned char> rgb, alpha;
    for (const Colour& c : palette) {
        rgb.insert(rgb.end(), c.begin(), c.begin() + 3);
        alpha.push_back(c[3]);
    }
    while (!alpha.empty() && alpha.back() == 255) alpha.pop_back();  // opaque by default
    putChunk(out, "PLTE", rgb.data(), rgb.size());
    // Alphas 0, 128, 255, 255 leave two bytes here; a fully opaque palette writes no chunk.
    if (!alpha.empty()) putChunk(out, "tRNS", alpha.data(), alpha.size());
    // The one pixel: a row of filter 0 and index 0, in one stored deflate block.
    const unsigned char row[2] = {0, 0};
    // Two zero bytes keep sum at 1 and take sums to 1, then 2, so adler is 0x00020001. The
    // checksum's usual modulo 65521 can be left out for values this small.
    uint32_t sum = 1, sums = 0;  // Adler-32 of the row
    for (unsigned char b : row) {
        sum += b;
        sums += sum;
    }
    const uint32_t adler = (sums << 16) | sum;
    // The stored block states its length, 2, and that length's complement, both low byte first, so
    // a longer row would need both changed; the Adler-32 goes high byte first.
    const unsigned char zlibStream[] = {0x78,
                                        0x01,
                                        0x01,
                                        0x02,
                                        0x00,
                                        0xfd,
                                        0xff,
                                        row[0],
                                        row[1],
                                        (unsigned char)(adler >> 24),
                                        (unsigned char)(adler >> 16),
                                        (unsigned char)(adler >> 8),
                                        (unsigned char)adler};
    putChunk(out, "IDAT", zlibStream, sizeof zlibStream);
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace engine::BorrowedPalette
