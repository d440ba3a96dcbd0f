// Base64: a text decodes or fails, a decoded text encodes to a text of the same data, and any
// bytes encode and decode back.
#include "engine/codec/Base64.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const engine::Result<engine::Bytes> decoded = engine::Base64Decode(text);
    if (decoded) {
        const std::string encoded = engine::Base64Encode(*decoded);
        fuzz::Check(encoded.size() == text.size(), "a decoded text encodes to the same length");
        fuzz::Check(engine::Base64Decode(encoded).Value() == *decoded,
                    "a decoded text encodes to a text of the same data");
    }
    const engine::ByteView bytes = fuzz::AsBytes(data, size);
    const engine::Result<engine::Bytes> back = engine::Base64Decode(engine::Base64Encode(bytes));
    fuzz::Check(back.Ok() && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
                "encoded bytes decode back to themselves");
    return 0;
}
