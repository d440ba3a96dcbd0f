#pragma once

#include <cstddef>
#include <memory>

#include "engine/codec/Bytes.h"
#include "engine/codec/Result.h"

namespace engine {

// zlib's default trade-off between size and speed (level 6).
inline constexpr int kGzipDefaultLevel = -1;
// The largest output GzipDecompress produces unless the caller allows more: 64 MiB.
inline constexpr std::size_t kGzipDefaultMaxOutput = std::size_t{64} << 20;

// One gzip stream (RFC 1952) of the data; level 0 (store) to 9 (smallest), or the default.
Result<Bytes> GzipCompress(ByteView data, int level = kGzipDefaultLevel);

// The data of one gzip stream. A stream that would inflate past maxOutputBytes fails, naming the
// cap, before the output grows past the cap; truncated or corrupt streams and bytes after the end
// of the stream fail too.
Result<Bytes> GzipDecompress(ByteView gzip, std::size_t maxOutputBytes = kGzipDefaultMaxOutput);

// Keeps one deflate stream (about 256 KB of zlib state) for many compressions, for frequent small
// saves. One caller at a time.
class GzipCompressor {
public:
    explicit GzipCompressor(int level = kGzipDefaultLevel);
    ~GzipCompressor();
    GzipCompressor(GzipCompressor&&) noexcept;
    GzipCompressor& operator=(GzipCompressor&&) noexcept;

    // Same result as GzipCompress(data, level).
    Result<Bytes> Compress(ByteView data);

private:
    struct Stream;
    int m_level;
    std::unique_ptr<Stream> m_stream;
};

}  // namespace engine
