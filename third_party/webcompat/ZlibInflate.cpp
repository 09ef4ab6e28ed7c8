#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>

#include "zlib.h"

namespace {

// Past this a stream is refused rather than grown into (a compressed bomb).
constexpr size_t kMaxInflated = size_t(64) << 20;

uint32_t crc32Of(const unsigned char* p, size_t n) {
    return uint32_t(crc32(0, p, uInt(n)));
}

uint32_t adler32Of(const unsigned char* p, size_t n) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}

// Inflates into `out`, growing the buffer up to the cap; stb cannot tell a
// short buffer from a broken stream, so a broken one costs a few retries.
int inflateAll(const unsigned char* in, size_t size, bool withHeader,
               std::vector<unsigned char>& out) {
    size_t capacity = 65536;
    while (capacity < size * 4 && capacity < kMaxInflated) capacity *= 2;
    for (;;) {
        out.resize(capacity);
        int n = withHeader
                    ? stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), int(capacity),
                                              reinterpret_cast<const char*>(in), int(size))
                    : stbi_zlib_decode_noheader_buffer(
                          reinterpret_cast<char*>(out.data()), int(capacity),
                          reinterpret_cast<const char*>(in), int(size));
        if (n >= 0) {
            out.resize(size_t(n));
            return Z_OK;
        }
        if (capacity >= kMaxInflated) return Z_DATA_ERROR;
        capacity *= 2;
    }
}

// RFC 1952: the header's length, or 0 when it is not a whole gzip header.
size_t gzipHeaderLength(const unsigned char* p, size_t n) {
    if (n < 10 || p[0] != 0x1f || p[1] != 0x8b || p[2] != 8) return 0;
    const unsigned flags = p[3];
    size_t at = 10;
    if (flags & 4) {  // extra field
        if (at + 2 > n) return 0;
        at += 2 + (size_t(p[at]) | size_t(p[at + 1]) << 8);
    }
    for (unsigned bit : {8u, 16u}) {  // file name, comment: zero-terminated
        if (!(flags & bit)) continue;
        while (at < n && p[at] != 0) ++at;
        ++at;
    }
    if (flags & 2) at += 2;  // header checksum
    return at <= n ? at : 0;
}

int decode(const unsigned char* in, size_t size, int windowBits, std::vector<unsigned char>& out) {
    const bool isGzip = size >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    const bool wantGzip = windowBits >= 16 && windowBits < 32;
    const bool wantZlib = windowBits < 16;
    if ((isGzip && wantZlib) || (!isGzip && wantGzip)) return Z_DATA_ERROR;
    if (isGzip) {
        size_t head = gzipHeaderLength(in, size);
        if (head == 0 || size < head + 8) return Z_DATA_ERROR;
        // The trailer goes in too: stb's decoder may look a few bytes past the
        // last block and refuses a stream that ends right there.
        int rc = inflateAll(in + head, size - head, false, out);
        if (rc != Z_OK) return rc;
        const unsigned char* trailer = in + size - 8;
        if (littleEndian32(trailer) != crc32Of(out.data(), out.size()) ||
            littleEndian32(trailer + 4) != uint32_t(out.size()))
            return Z_DATA_ERROR;
        return Z_OK;
    }
    if (size < 6) return Z_DATA_ERROR;
    int rc = inflateAll(in, size, true, out);
    if (rc != Z_OK) return rc;
    if (bigEndian32(in + size - 4) != adler32Of(out.data(), out.size())) return Z_DATA_ERROR;
    return Z_OK;
}

}  // namespace

int inflateInit2(z_stream* strm, int windowBits) {
    if (!strm) return Z_STREAM_ERROR;
    strm->state = new std::vector<unsigned char>();
    strm->handedOut = 0;
    strm->windowBits = windowBits;
    strm->total_in = strm->total_out = 0;
    strm->msg = nullptr;
    return Z_OK;
}

int inflate(z_stream* strm, int /*flush*/) {
    if (!strm || !strm->state) return Z_STREAM_ERROR;
    std::vector<unsigned char>& all = *strm->state;
    if (strm->total_in == 0) {
        // The whole stream is expected in the first call, as the engine gives it.
        if (!strm->next_in || strm->avail_in == 0) return Z_BUF_ERROR;
        int rc = decode(strm->next_in, strm->avail_in, strm->windowBits, all);
        strm->total_in = strm->avail_in;
        strm->next_in += strm->avail_in;
        strm->avail_in = 0;
        if (rc != Z_OK) {
            strm->msg = "invalid compressed data";
            return rc;
        }
    }
    size_t left = all.size() - strm->handedOut;
    size_t n = left < strm->avail_out ? left : strm->avail_out;
    if (n) std::memcpy(strm->next_out, all.data() + strm->handedOut, n);
    strm->handedOut += n;
    strm->next_out += n;
    strm->avail_out -= uInt(n);
    strm->total_out += n;
    return strm->handedOut == all.size() ? Z_STREAM_END : Z_OK;
}

int inflateEnd(z_stream* strm) {
    if (!strm) return Z_STREAM_ERROR;
    delete strm->state;
    strm->state = nullptr;
    return Z_OK;
}

uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    if (!buf) return 0;
    uint32_t c = uint32_t(crc) ^ 0xFFFFFFFFu;
    for (uInt i = 0; i < len; ++i) c = table[(c ^ buf[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
