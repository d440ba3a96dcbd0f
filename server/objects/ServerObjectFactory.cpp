/*
 * Keeps one list of type strings, classes and makers, and searches it from the front in both
 * directions. Creating a document looks up the string and calls its maker; naming a class's type
 * compares the type_index. CreateFromTable reads the string from the data itself, then has the new
 * document parse that same table.
 */
#include "server/objects/ServerObjectFactory.h"

#include <vector>

namespace QvServer::Requests {
namespace {

struct Registration {
    std::string objectType;
    std::type_index documentClass;
    ServerObjectFactory::Maker maker;
};

// The list is built on first use, so it exists however early the first registration runs.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

// The result points into the vector, so it must not be kept across a Register call, which may move
// the entries.
const Registration* Find(std::string_view objectType) {
    for (const Registration& registration : Registrations()) {
        if (registration.objectType == objectType) {
            return &registration;
        }
    }
    return nullptr;
}

}  // namespace

bool ServerObjectFactory::Register(std::string objectType, std::type_index documentClass,
                                   Maker maker) {
    if (objectType.empty() || Find(objectType)) {
        return false;
    }
    Registrations().push_back({std::move(objectType), documentClass, std::move(maker)});
    return true;
}

std::shared_ptr<ServerObjectDocument> ServerObjectFactory::CreateInstance(
    std::string_view objectType) {
    const Registration* registration = objectType.empty() ? nullptr : Find(objectType);
    return registration ? registration->maker() : nullptr;
}

std::shared_ptr<ServerObjectDocument> ServerObjectFactory::CreateFromTable(
    const engine::JsonTree& table) {
    // Anything but an object takes end() here, and so fails the next test just as a missing key
    // does.
    const auto type = table.is_object() ? table.find("object_type") : table.end();
    if (type == table.end() || !type->is_string()) {
        return nullptr;
    }
    std::shared_ptr<ServerObjectDocument> document =
        CreateInstance(type->get_ref<const std::string&>());
    if (document) {
        document->ParseResponse(table, true);
    }
    return document;
}

bool ServerObjectFactory::IsRegistered(std::string_view objectType) {
    return !objectType.empty() && Find(objectType) != nullptr;
}

std::string ServerObjectFactory::GetObjectType(std::type_index documentClass) {
    for (const Registration& registration : Registrations()) {
        // The match is exact: a class derived from a registered one is not found through its base.
        if (registration.documentClass == documentClass) {
            return registration.objectType;
        }
    }
    return {};
}

}  // namespace QvServer::Requests
