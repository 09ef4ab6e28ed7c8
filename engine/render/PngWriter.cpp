/*
 * Filters and compresses RGBA rows into a PNG. encodePng runs the rows through one zlib stream
 * into a buffer of its own, and appends to the caller's vector only after compression has
 * succeeded, which is what leaves that vector unchanged on failure. Each chunk is then framed by
 * the same helper.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Most significant byte first, the order PNG uses for its integers: 13 goes out as 0, 0, 0, 13.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.insert(out.end(), b, b + 4);
}

// Length, type, data, and the CRC of type and data.
void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
           size_t size) {
    put32(out, static_cast<uint32_t>(size));
    // An index, since the inserts below may move the vector's storage; taken after the length,
    // which the CRC leaves out.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, &out[start], static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool encodePng(int width, int height, const std::vector<unsigned char>& rgba,
               std::vector<unsigned char>& out) {
    // Widening before multiplying keeps the product from overflowing int. Past this check a row
    // holds at least one pixel, which the 4-byte copy below relies on.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    const size_t rowBytes = size_t(width) * 4;

    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
    // Room for the whole result at once: 2 × 3 pixels are (8 + 1) × 3 = 27 bytes going in. The
    // loop never supplies more output space.
    std::vector<unsigned char> idat(deflateBound(&z, uLong((rowBytes + 1) * height)));
    z.next_out = idat.data();
    z.avail_out = static_cast<uInt>(idat.size());

    // One filtered row at a time: a filter byte, then each byte less the one
    // four to its left.
    std::vector<unsigned char> row(rowBytes + 1);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const unsigned char* src = &rgba[size_t(y) * rowBytes];
        row[0] = 1;  // sub
        // The first pixel has no left neighbour, so it is stored unchanged.
        std::memcpy(&row[1], src, 4);
        // Differences wrap modulo 256: a 10 after a 250 is stored as 16.
        for (size_t i = 4; i < rowBytes; ++i)
            row[1 + i] = static_cast<unsigned char>(src[i] - src[i - 4]);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        const int r = deflate(&z, flush);
        // Each row must be consumed whole, because the next one overwrites the same buffer; the
        // last must also end the stream.
        ok = flush == Z_FINISH ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0;
    }
    const size_t idatSize = z.total_out;
    // Comes before the failure return, so zlib's state is released either way.
    deflateEnd(&z);
    if (!ok) return false;

    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    unsigned char header[13];
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering (each row says its filter)
    header[12] = 0;  // no interlacing
    chunk(out, "IHDR", header, sizeof header);
    chunk(out, "IDAT", idat.data(), idatSize);
    chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace engine
