#include "engine/crypto/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

namespace {

constexpr int kMaxWindowBits = 15;
constexpr int kGzipWrapper = 16;  // added to the window bits: gzip header and trailer
constexpr size_t kOutChunk = 64 * 1024;
// zlib counts input in uInt; larger inputs are fed in pieces of this size.
constexpr size_t kMaxInChunk = std::numeric_limits<uInt>::max();

bool IsGzip(ByteView data) { return data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b; }

// RFC 1950: deflate method, a window of at most 32 KiB, and a header check that is a multiple of 31.
bool IsZlib(ByteView data) {
    return data.size() >= 2 && (data[0] & 0x0f) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

// Hands zlib the next piece of input once it has used the last one.
void Feed(z_stream& stream, ByteView data, size_t& fed) {
    if (stream.avail_in != 0 || fed == data.size()) return;
    size_t n = std::min(kMaxInChunk, data.size() - fed);
    stream.next_in = const_cast<Bytef*>(data.data() + fed);  // zlib does not write through it
    stream.avail_in = uInt(n);
    fed += n;
}

std::string ZlibMessage(const z_stream& stream, int code) { return stream.msg ? stream.msg : zError(code); }

}  // namespace

Result<Bytes> Gzip::Compress(ByteView data) {
    z_stream stream{};
    int code =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kMaxWindowBits + kGzipWrapper, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) return Result<Bytes>::Fail("Gzip::Compress: deflateInit2 failed: " + ZlibMessage(stream, code));

    Bytes out;
    out.reserve(deflateBound(&stream, uLong(data.size())));
    size_t fed = 0;
    do {
        Feed(stream, data, fed);
        int flush = fed == data.size() ? Z_FINISH : Z_NO_FLUSH;
        size_t produced = out.size();
        out.resize(produced + kOutChunk);
        stream.next_out = out.data() + produced;
        stream.avail_out = uInt(kOutChunk);
        code = deflate(&stream, flush);
        out.resize(out.size() - stream.avail_out);
    } while (code == Z_OK || code == Z_BUF_ERROR);  // Z_BUF_ERROR: no progress this round, not fatal
    deflateEnd(&stream);
    if (code != Z_STREAM_END)
        return Result<Bytes>::Fail("Gzip::Compress: deflate failed: " + ZlibMessage(stream, code));
    return out;
}

Result<Bytes> Gzip::Decompress(ByteView data, size_t maxSize) {
    if (data.empty()) return Result<Bytes>::Fail("Gzip::Decompress: empty input");
    int windowBits = IsGzip(data) ? kMaxWindowBits + kGzipWrapper : IsZlib(data) ? kMaxWindowBits : -kMaxWindowBits;
    z_stream stream{};
    int code = inflateInit2(&stream, windowBits);
    if (code != Z_OK) return Result<Bytes>::Fail("Gzip::Decompress: inflateInit2 failed: " + ZlibMessage(stream, code));

    // One byte more than the cap may be produced: that byte is the proof of going over.
    const size_t limit = maxSize == std::numeric_limits<size_t>::max() ? maxSize : maxSize + 1;
    Bytes out;
    size_t fed = 0;
    std::string error;
    while (true) {
        Feed(stream, data, fed);
        size_t produced = out.size();
        size_t room = std::min(kOutChunk, limit - produced);  // at least 1: out.size() <= maxSize here
        out.resize(produced + room);
        stream.next_out = out.data() + produced;
        stream.avail_out = uInt(room);
        code = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
        if (out.size() > maxSize) {
            error = "inflates to more than the cap of " + std::to_string(maxSize) + " bytes";
            break;
        }
        if (code == Z_STREAM_END) {
            if (stream.avail_in != 0 || fed != data.size()) error = "bytes after the end of the compressed stream";
            break;
        }
        // With room to write, no progress means the input ran out before the stream ended.
        if (code == Z_BUF_ERROR) {
            error = "truncated input";
            break;
        }
        if (code != Z_OK) {
            error = "corrupt data: " + ZlibMessage(stream, code);
            break;
        }
    }
    inflateEnd(&stream);
    if (!error.empty()) return Result<Bytes>::Fail("Gzip::Decompress: " + error);
    return out;
}

}  // namespace engine
