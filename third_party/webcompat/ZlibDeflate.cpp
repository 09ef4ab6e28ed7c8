/*
 * Offers zlib's deflate calls on top of stb's one-shot compressor, whose implementation is
 * compiled here. deflateInit allocates a buffer, deflate gathers input in it until Z_FINISH and
 * then compresses everything at once, and deflateEnd frees it, so each init needs its end.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>

#include "zlib.h"

int deflateInit(z_stream* strm, int level) {
    if (!strm) return Z_STREAM_ERROR;
    strm->state = new std::vector<unsigned char>();
    strm->handedOut = 0;
    strm->windowBits = level;  // kept for the one-go compression at Z_FINISH
    strm->total_in = strm->total_out = 0;
    strm->msg = nullptr;
    return Z_OK;
}

uLong deflateBound(z_stream*, uLong sourceLen) {
    // stb's compressor writes at most nine bits a byte, plus its header and trailer.
    return sourceLen + sourceLen / 8 + 64;
}

int deflate(z_stream* strm, int flush) {
    if (!strm || !strm->state) return Z_STREAM_ERROR;
    std::vector<unsigned char>& pending = *strm->state;
    if (strm->avail_in) {
        pending.insert(pending.end(), strm->next_in, strm->next_in + strm->avail_in);
        strm->total_in += strm->avail_in;
        strm->next_in += strm->avail_in;
        strm->avail_in = 0;
    }
    if (flush != Z_FINISH) return Z_OK;
    int size = 0;
    unsigned char* packed =
        stbi_zlib_compress(pending.data(), int(pending.size()), &size, strm->windowBits);
    if (!packed) return Z_MEM_ERROR;
    // The output is copied whole or not at all. On Z_BUF_ERROR the gathered input stays in the
    // buffer, so a further Z_FINISH call with more room compresses it again.
    const bool fits = size_t(size) <= strm->avail_out;
    if (fits) {
        std::memcpy(strm->next_out, packed, size_t(size));
        strm->next_out += size;
        strm->avail_out -= uInt(size);
        strm->total_out += uLong(size);
    }
    std::free(packed);
    return fits ? Z_STREAM_END : Z_BUF_ERROR;
}

int deflateEnd(z_stream* strm) {
    if (!strm) return Z_STREAM_ERROR;
    delete strm->state;
    strm->state = nullptr;
    return Z_OK;
}
