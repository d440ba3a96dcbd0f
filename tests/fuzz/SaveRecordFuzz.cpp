// A whole save-bucket record as the preferences store gives it back: any text reads as the
// bucket's values or fails with an error.
#include "core/savedata/BucketBase.h"
#include "fuzz/FuzzCheck.h"

using QvCore::SaveData::BucketBase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<BucketBase::Data> values =
        BucketBase::ReadRecord(fuzz::AsText(data, size));
    fuzz::Check(values.Ok() || !values.ErrorText().empty(), "a refused record says why");
    return 0;
}
