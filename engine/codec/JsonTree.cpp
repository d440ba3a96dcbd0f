/*
 * Both writers share one dump call and differ only in the indent: -1 makes the library put
 * everything on one line.
 */
#include "engine/codec/JsonTree.h"

namespace engine {
namespace {

std::string Dump(const JsonTree& tree, int indent) {
    return tree.dump(indent, ' ', false, JsonTree::error_handler_t::replace);
}

}  // namespace

std::string WriteJsonCompact(const JsonTree& tree) {
    return Dump(tree, -1);
}

std::string WriteJsonPretty(const JsonTree& tree, int indent) {
    return Dump(tree, indent);
}

}  // namespace engine
