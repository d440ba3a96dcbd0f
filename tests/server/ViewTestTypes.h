#pragma once

#include <string>
#include <vector>

#include "server/objects/ServerObjectFactory.h"

// Document types of the view and cache tests, registered under the object types a reply names.
namespace server_test {

using QvServer::Requests::MappingBuilder;
using QvServer::Requests::ServerObject;
using QvServer::Requests::ServerObjectDocument;

class Item : public ServerObject<Item, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Item>& m) {
        m.Base<ServerObjectDocument>().Map("name", &Item::name);
    }
    std::string name;
};

class SpecialItem : public ServerObject<SpecialItem, Item> {
public:
    static void AddMappings(MappingBuilder<SpecialItem>& m) {
        m.Base<Item>().Map("power", &SpecialItem::power);
    }
    int power = 0;
};

// Names other cached documents that a cache answer must carry along.
class Bundle : public ServerObject<Bundle, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Bundle>& m) {
        m.Base<ServerObjectDocument>().Map("parts", &Bundle::parts);
    }
    std::vector<std::string> GetCacheDependecies() override {
        Populate();
        return parts;
    }
    std::vector<std::string> parts;
};

// Stands for the remote settings document until its class exists.
class StubSettings : public ServerObject<StubSettings, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<StubSettings>& m) {
        m.Base<ServerObjectDocument>().Map("gameID", &StubSettings::gameID);
    }
    std::string gameID;
};

// The shop's kept types, as documents of their own.
class StubBank : public ServerObject<StubBank, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<StubBank>& m) { m.Base<ServerObjectDocument>(); }
};

inline void RegisterTestTypes() {
    QvServer::Requests::ServerObjectFactory::RegisterType<Item>("item");
    QvServer::Requests::ServerObjectFactory::RegisterType<SpecialItem>("special_item");
    QvServer::Requests::ServerObjectFactory::RegisterType<StubSettings>("game");
    QvServer::Requests::ServerObjectFactory::RegisterType<StubBank>("bank");
    QvServer::Requests::ServerObjectFactory::RegisterType<Bundle>("bundle");
}

}  // namespace server_test
