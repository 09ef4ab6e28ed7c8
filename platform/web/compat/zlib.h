#pragma once
// The slice of zlib's inflate interface the engine uses, for the browser build,
// where no zlib is packaged for wasm. Inflating is stb_image's decoder (linked in
// with the engine's picture loader); gzip headers are read here. The whole
// stream is inflated on the first call and handed out chunk by chunk.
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
