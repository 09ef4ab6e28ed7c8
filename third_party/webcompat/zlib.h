#pragma once
// The slice of zlib's interface the engine uses, for the browser build, where no
// zlib is packaged for wasm. Inflating is stb_image's decoder (linked in with the
// engine's picture loader); gzip headers are read here. The whole stream is
// inflated on the first call and handed out chunk by chunk. Deflating is
// stb_image_write's compressor: input is gathered until Z_FINISH, then the
// stream is made in one go.
//
// C++ linkage on purpose: a native test can link this beside the real zlib.

#include <cstddef>
#include <vector>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;

constexpr int Z_OK = 0;
constexpr int Z_STREAM_END = 1;
constexpr int Z_STREAM_ERROR = -2;
constexpr int Z_DATA_ERROR = -3;
constexpr int Z_MEM_ERROR = -4;
constexpr int Z_BUF_ERROR = -5;
constexpr int Z_NO_FLUSH = 0;
constexpr int Z_FINISH = 4;
constexpr int Z_BEST_SPEED = 1;
#define Z_NULL nullptr

struct z_stream {
    const Bytef* next_in = nullptr;
    uInt avail_in = 0;
    uLong total_in = 0;
    Bytef* next_out = nullptr;
    uInt avail_out = 0;
    uLong total_out = 0;
    const char* msg = nullptr;
    // Private: the inflated stream and how much of it was handed out.
    std::vector<unsigned char>* state = nullptr;
    size_t handedOut = 0;
    int windowBits = 15;
};

// windowBits as zlib's: 8..15 zlib, 16+ gzip, 32+ either (detected).
int inflateInit2(z_stream* strm, int windowBits);
int inflate(z_stream* strm, int flush);
int inflateEnd(z_stream* strm);

// Deflating: `level` is zlib's (stb's compressor takes it as its quality).
int deflateInit(z_stream* strm, int level);
uLong deflateBound(z_stream* strm, uLong sourceLen);
int deflate(z_stream* strm, int flush);
int deflateEnd(z_stream* strm);

// zlib's running CRC: crc32(0, Z_NULL, 0) starts it.
uLong crc32(uLong crc, const Bytef* buf, uInt len);
