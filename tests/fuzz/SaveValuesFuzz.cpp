// A save record's inner JSON: the input is gzipped and encoded into a compressed record, which
// reads exactly when the input reads as a JSON object of at most the cap's size.
#include "core/json/JsonSerializer.h"
#include "core/savedata/BucketBase.h"
#include "core/utils/Compression.h"
#include "fuzz/FuzzCheck.h"

using QvCore::SaveData::BucketBase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json = fuzz::AsText(data, size);
    const engine::Result<std::string> compressed =
        QvCore::Utils::Compression::CompressStringGZip(json);
    fuzz::Check(compressed.Ok(), "any text compresses");
    const std::string record =
        R"({"version":"1.0.0.1", "compressed":true, "data":")" + *compressed + R"("})";
    const engine::Result<BucketBase::Data> values = BucketBase::ReadRecord(record);

    const std::optional<engine::JsonTree> direct = QvCore::Utils::JsonSerializer::JsonDecode(json);
    const bool readable =
        direct && direct->is_object() && size <= BucketBase::MAX_VALUES_JSON_BYTES;
    fuzz::Check(values.Ok() == readable, "the record reads exactly when its values' JSON does");
    fuzz::Check(!values || values->size() == direct->size(), "the record holds every value");
    return 0;
}
