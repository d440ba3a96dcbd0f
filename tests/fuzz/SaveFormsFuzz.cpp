// The list and key-value save forms: any text reads or is refused, and what reads is written and
// read back unchanged.
#include "core/savedata/PlainRecords.h"
#include "fuzz/FuzzCheck.h"

namespace PlainRecords = QvCore::SaveData::PlainRecords;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    // The same text is tried as both forms, each on its own. ReadList answers with an optional,
    // and the comparison below is between optionals, so a written list that is refused on reading
    // counts as a difference.
    if (const std::optional<engine::JsonTree> items = PlainRecords::ReadList(text)) {
        const std::optional<std::string> written = PlainRecords::WriteList(*items);
        fuzz::Check(written.has_value(), "a read list can be written");
        fuzz::Check(PlainRecords::ReadList(*written) == items, "a written list reads back");
    }
    const auto pairs = PlainRecords::ReadDictionary(text);
    // Keys and values are two parallel lists, so their sizes must agree before anything is written
    // from them.
    fuzz::Check(pairs.keys.size() == pairs.values.size(), "keys and values pair up");
    // Without keys there is nothing to write back, so the round trip is left out.
    if (!pairs.keys.empty()) {
        const std::optional<std::string> written = PlainRecords::WriteDictionary(pairs);
        fuzz::Check(written.has_value(), "read pairs can be written");
        const auto again = PlainRecords::ReadDictionary(*written);
        fuzz::Check(again.keys == pairs.keys && again.values == pairs.values,
                    "written pairs read back");
    }
    return 0;
}
