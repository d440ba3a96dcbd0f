// gzip: any bytes inflate or fail within the cap, and any bytes deflate and inflate back.
#include "engine/codec/Gzip.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr std::size_t kCap = std::size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ByteView bytes = fuzz::AsBytes(data, size);
    const engine::Result<engine::Bytes> inflated = engine::GzipDecompress(bytes, kCap);
    fuzz::Check(!inflated || inflated->size() <= kCap, "inflated data stays within the cap");

    const engine::Result<engine::Bytes> gzip = engine::GzipCompress(bytes);
    fuzz::Check(gzip.Ok(), "any bytes compress");
    const engine::Result<engine::Bytes> back = engine::GzipDecompress(*gzip);
    fuzz::Check(back.Ok() && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
                "compressed bytes inflate back to themselves");
    return 0;
}
