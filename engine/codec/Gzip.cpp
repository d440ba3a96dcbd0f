/*
 * Compresses data into one gzip stream and inflates one back under an output cap, using zlib's
 * streaming calls. Both directions loop: hand zlib a piece of input, let it fill an output buffer,
 * and go on until it reports the end of the stream. The compressor writes straight into the
 * result, while the inflater goes through a scratch buffer so that the cap is tested before the
 * result grows. ZLIB_CONST must be defined before zlib.h is included, since it makes next_in
 * accept const input.
 */
#define ZLIB_CONST
#include "engine/codec/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {
namespace {

// zlib's gzip framing: a 32 KiB window (15) plus 16 for the gzip header and trailer.
constexpr int kGzipWindowBits = 15 + 16;
// With the 15-bit window this gives deflate buffers of about 2^17 + 2^(8+9) bytes, that is 128 KiB
// + 128 KiB.
constexpr int kMemLevel = 8;
// zlib counts in 32-bit units; larger buffers are fed in pieces of this size.
constexpr std::size_t kMaxZlibChunk = std::size_t{1} << 30;
constexpr std::size_t kInflateChunk = std::size_t{64} << 10;
// Deflate never shrinks data by more than about this factor, so a larger size claim is a lie.
constexpr std::size_t kMaxDeflateRatio = 1032;

uInt ChunkOf(std::size_t remaining) {
    return static_cast<uInt>(std::min(remaining, kMaxZlibChunk));
}

Error ZlibError(const char* what, int code, const z_stream& stream) {
    std::string text = std::string("gzip: ") + what + " (zlib " + std::to_string(code);
    if (stream.msg != nullptr) {
        text += ": ";
        text += stream.msg;
    }
    return Error{text + ")"};
}

// The size the gzip trailer claims (modulo 2^32), clamped to what is possible and allowed.
std::size_t InflatedSizeHint(ByteView gzip, std::size_t maxOutputBytes) {
    // A gzip stream has at least a 10-byte header and an 8-byte trailer; anything shorter has no
    // size field to read.
    if (gzip.size() < 18) {
        return 0;
    }
    const std::uint8_t* tail = gzip.data() + gzip.size() - 4;
    // The field is little-endian: bytes 00 00 01 00 mean 65536. The top byte is widened before its
    // shift, as 0x80 or more shifted by 24 would not fit a positive int.
    const std::size_t claimed =
        tail[0] | (tail[1] << 8) | (tail[2] << 16) | (static_cast<std::size_t>(tail[3]) << 24);
    // The result only sizes a reservation, so a false claim cannot change the output. A 100-byte
    // stream claiming 4 GB reserves at most 103,200 bytes.
    return std::min({claimed, maxOutputBytes, gzip.size() * kMaxDeflateRatio});
}

// Appends to out without ever reserving more than maxOutputBytes.
bool AppendCapped(Bytes& out, const std::uint8_t* data, std::size_t size,
                  std::size_t maxOutputBytes) {
    const std::size_t needed = out.size() + size;
    if (needed > maxOutputBytes) {
        return false;
    }
    if (needed > out.capacity()) {
        // Capacity doubles to keep repeated appends cheap, but stops at the cap: with cap 100,
        // capacity 64 and 70 bytes needed, it reserves 100, not 128. Left to itself, insert could
        // pick a capacity above the cap.
        out.reserve(std::min(maxOutputBytes, std::max(needed, out.capacity() * 2)));
    }
    out.insert(out.end(), data, data + size);
    return true;
}

std::string DescribeCap(std::size_t maxOutputBytes) {
    std::string text = std::to_string(maxOutputBytes) + " bytes";
    if (maxOutputBytes % (std::size_t{1} << 20) == 0) {
        text += " (" + std::to_string(maxOutputBytes >> 20) + " MiB)";
    }
    return text;
}

// Gives zlib the next piece of input once it has used up the last one.
void FeedInput(z_stream& z, ByteView data, std::size_t& fed) {
    // fed counts the bytes handed to zlib, not those it has consumed; avail_in holds the
    // difference.
    if (z.avail_in == 0) {
        z.next_in = data.data() + fed;
        z.avail_in = ChunkOf(data.size() - fed);
        fed += z.avail_in;
    }
}

// Deflates all of data to its end into out, which starts at deflateBound's size.
std::optional<Error> DeflateAll(z_stream& z, ByteView data, Bytes& out) {
    z.next_in = data.data();
    // Zero counts make the first pass set up both buffers, whatever an earlier compression left in
    // a reused stream.
    z.avail_in = 0;
    z.avail_out = 0;
    std::size_t fed = 0;
    std::size_t written = 0;
    for (int code = Z_OK; code != Z_STREAM_END;) {
        FeedInput(z, data, fed);
        if (z.avail_out == 0) {
            // The buffer grows only when it is full. The resize may move it, so next_out is worked
            // out again from written; the extra 64 gives growth even from size zero.
            if (written == out.size()) {
                out.resize(out.size() * 2 + 64);
            }
            z.next_out = out.data() + written;
            z.avail_out = ChunkOf(out.size() - written);
        }
        const uInt roomBefore = z.avail_out;
        // Once the last piece is handed over, this and later calls pass Z_FINISH, as zlib requires
        // until the stream ends. Empty data finishes on the first call and still yields a valid
        // gzip stream.
        code = deflate(&z, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        written += roomBefore - z.avail_out;
        // Z_BUF_ERROR only says that no progress was possible with the current buffers, so the
        // loop goes round to refill them.
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
            return ZlibError("compression failed", code, z);
        }
    }
    out.resize(written);
    return std::nullopt;
}

// Inflates one gzip stream into out, which never grows past maxOutputBytes.
std::optional<Error> InflateAll(z_stream& z, ByteView gzip, std::size_t maxOutputBytes,
                                Bytes& out) {
    Bytes chunk(kInflateChunk);
    std::size_t fed = 0;
    for (int code = Z_OK; code != Z_STREAM_END;) {
        FeedInput(z, gzip, fed);
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        code = inflate(&z, Z_NO_FLUSH);
        if (!AppendCapped(out, chunk.data(), chunk.size() - z.avail_out, maxOutputBytes)) {
            return Error{"gzip: data inflates past the cap of " + DescribeCap(maxOutputBytes)};
        }
        // The output chunk is fresh on each pass, so a lack of progress with all input used up
        // means the stream's end is absent. Empty input ends here too.
        if (code == Z_BUF_ERROR && z.avail_in == 0 && fed == gzip.size()) {
            return Error{"gzip: stream truncated after " + std::to_string(gzip.size()) + " bytes"};
        }
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) {
            return ZlibError("corrupt stream", code, z);
        }
    }
    // inflate stops at the end of the first gzip member. If that is at byte 90 of 100, the error
    // reports 10 stray bytes; a second member appended to the first is refused the same way.
    if (z.total_in != gzip.size()) {
        return Error{"gzip: " + std::to_string(gzip.size() - z.total_in) +
                     " stray bytes after the end of the stream"};
    }
    return std::nullopt;
}

// The zeroed z_stream selects zlib's default allocators and lets inflateEnd run harmlessly even
// when inflateInit2 failed.
struct InflateStream {
    z_stream z{};
    ~InflateStream() { inflateEnd(&z); }
};

}  // namespace

// Lives on the heap because zlib's state points back to its z_stream: moving a GzipCompressor
// moves the pointer, and the z_stream keeps its address.
struct GzipCompressor::Stream {
    z_stream z{};
    ~Stream() { deflateEnd(&z); }
};

GzipCompressor::GzipCompressor(int level) : m_level(level) {}
// The destructor and moves are defaulted here, where Stream is a complete type that unique_ptr can
// delete.
GzipCompressor::~GzipCompressor() = default;
GzipCompressor::GzipCompressor(GzipCompressor&&) noexcept = default;
GzipCompressor& GzipCompressor::operator=(GzipCompressor&&) noexcept = default;

Result<Bytes> GzipCompressor::Compress(ByteView data) {
    if (!m_stream) {
        auto stream = std::make_unique<Stream>();
        const int code = deflateInit2(&stream->z, m_level, Z_DEFLATED, kGzipWindowBits, kMemLevel,
                                      Z_DEFAULT_STRATEGY);
        if (code != Z_OK) {
            return ZlibError("cannot start compression", code, stream->z);
        }
        // Stored only after a successful start, so a failed one leaves m_stream null and the next
        // call tries again.
        m_stream = std::move(stream);
    } else {
        // Drops the previous stream's progress, even after a failed run, but keeps the allocated
        // memory and the level.
        deflateReset(&m_stream->z);
    }
    // deflateBound depends on the stream's settings, so it comes after the init or reset.
    Bytes out(deflateBound(&m_stream->z, data.size()));
    if (auto error = DeflateAll(m_stream->z, data, out)) {
        return *std::move(error);
    }
    return out;
}

Result<Bytes> GzipCompress(ByteView data, int level) {
    return GzipCompressor(level).Compress(data);
}

Result<Bytes> GzipDecompress(ByteView gzip, std::size_t maxOutputBytes) {
    InflateStream stream;
    const int code = inflateInit2(&stream.z, kGzipWindowBits);
    if (code != Z_OK) {
        return ZlibError("cannot start decompression", code, stream.z);
    }
    Bytes out;
    out.reserve(InflatedSizeHint(gzip, maxOutputBytes));
    if (auto error = InflateAll(stream.z, gzip, maxOutputBytes, out)) {
        return *std::move(error);
    }
    return out;
}

}  // namespace engine
