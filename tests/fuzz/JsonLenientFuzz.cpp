// The framework's lenient JSON reader and its writer: any text reads or fails, and what the
// writer makes of a tree reads back to an equal tree (numbers compare by value: 2.0 is written
// "2" and reads back as an integer), except that infinities are written as 0.
#include <cmath>

#include "core/json/JsonSerializer.h"
#include "fuzz/FuzzCheck.h"

using QvCore::Utils::JsonSerializer;

namespace {

bool HoldsInfinity(const engine::JsonTree& tree) {
    if (tree.is_number_float()) {
        return std::isinf(tree.get<double>());
    }
    if (tree.is_structured()) {
        for (const engine::JsonTree& item : tree) {
            if (HoldsInfinity(item)) {
                return true;
            }
        }
    }
    return false;
}

void CheckRoundTrip(const engine::JsonTree& tree, bool pretty) {
    const std::optional<std::string> text = JsonSerializer::JsonEncode(tree, pretty);
    fuzz::Check(text.has_value(), "a read tree can be written");
    const std::optional<engine::JsonTree> again = JsonSerializer::JsonDecode(*text);
    fuzz::Check(again.has_value(), "written text reads back");
    // The pretty form sorts member names: compare without member order.
    fuzz::Check(nlohmann::json(*again) == nlohmann::json(tree) || HoldsInfinity(tree),
                "written text reads back to an equal tree");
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
