// The framework's lenient JSON reader and its writer: any text reads or fails, and what the
// writer makes of a tree reads back to an equal tree (numbers compare by value: 2.0 is written
// "2" and reads back as an integer), but for what the writer replaces (infinities by 0, text
// that is not UTF-8 by U+FFFD), after which a second round trip changes nothing.
#include <cmath>

#include "core/json/JsonSerializer.h"
#include "fuzz/FuzzCheck.h"

using engine::JsonTree;
using QvCore::Utils::JsonSerializer;

namespace {

bool HoldsInfinity(const JsonTree& tree) {
    if (tree.is_number_float()) {
        return std::isinf(tree.get<double>());
    }
    if (tree.is_structured()) {
        for (const JsonTree& item : tree) {
            if (HoldsInfinity(item)) {
                return true;
            }
        }
    }
    return false;
}

bool IsWrittenWithReplacements(const JsonTree& tree) {
    if (HoldsInfinity(tree)) {
        return true;
    }
    try {
        (void)tree.dump();
        return false;
    } catch (const JsonTree::exception&) {
        return true;
    }
}

// Written and read back. The pretty form sorts member names, so the result has no member order.
nlohmann::json RoundTrip(const JsonTree& tree, bool pretty) {
    const std::optional<std::string> text = JsonSerializer::JsonEncode(tree, pretty);
    fuzz::Check(text.has_value(), "a read tree can be written");
    const std::optional<JsonTree> again = JsonSerializer::JsonDecode(*text);
    fuzz::Check(again.has_value(), "written text reads back");
    return nlohmann::json(*again);
}

void CheckRoundTrip(const JsonTree& tree, bool pretty) {
    const nlohmann::json once = RoundTrip(tree, pretty);
    fuzz::Check(once == nlohmann::json(tree) || IsWrittenWithReplacements(tree),
                "written text reads back to an equal tree");
    fuzz::Check(RoundTrip(JsonTree(once), pretty) == once, "a second round trip changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::JsonTree> tree =
        JsonSerializer::JsonDecode(fuzz::AsText(data, size));
    JsonSerializer::JsonDecode(fuzz::AsBytes(data, size));
    if (tree) {
        CheckRoundTrip(*tree, false);
        CheckRoundTrip(*tree, true);
    }
    return 0;
}
