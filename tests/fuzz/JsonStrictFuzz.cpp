// The strict JSON reader with the server's and the content's number rules: any text parses or
// fails with an error, and a parsed tree written compactly parses back to an equal tree.
#include "engine/codec/JsonParse.h"
#include "engine/reflect/JsonConvert.h"
#include "fuzz/FuzzCheck.h"

namespace {

void CheckRoundTrip(const engine::Result<engine::JsonTree>& tree,
                    engine::Result<engine::JsonTree> (*parse)(std::string_view)) {
    if (!tree) {
        fuzz::Check(!tree.ErrorText().empty(), "a failed parse says why");
        return;
    }
    const engine::Result<engine::JsonTree> again = parse(engine::WriteJsonCompact(*tree));
    fuzz::Check(again.Ok(), "written text parses back");
    fuzz::Check(*again == *tree, "written text parses back to an equal tree");
}

engine::Result<engine::JsonTree> ParseServerJson(std::string_view text) {
    return engine::ParseJson(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    CheckRoundTrip(ParseServerJson(text), ParseServerJson);
    CheckRoundTrip(engine::ParseContentJson(text), engine::ParseContentJson);
    return 0;
}
