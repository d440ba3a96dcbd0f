#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/codec/JsonTree.h"
#include "server/objects/ServerObjectTypes.h"
#include "settings/DocumentTypes.h"
#include "support/SourcePath.h"

namespace settings_test {

// Registers the shop, economy and cross-promotion types with the object-type registry, once per
// process.
inline void RegisterShopAndPromotionTypesOnce() {
    static const bool registered = [] {
        QvGameSettings::RegisterShopAndPromotionTypes();
        QvServer::Requests::ServerObjectTypes::RegisterAll();
        return true;
    }();
    static_cast<void>(registered);
}

// One document of every shop, economy and cross-promotion type, by object type, every key
// filled in its table's order.
inline engine::JsonTree KitchenSinkDocuments() {
    std::ifstream file(testing_support::SourcePath(__FILE__).parent_path() / "fixtures" /
                       "server_documents.json");
    std::stringstream text;
    text << file.rdbuf();
    return engine::JsonTree::parse(text.str());
}

}  // namespace settings_test
