#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectBase.h"

// The groups of the remote settings document. Each is a record of public fields with the defaults
// a document from the server keeps for every key it leaves out; a group the document leaves out
// is a null pointer, and its reader falls back on its own.
namespace QvGameSettings::GameSettings {

using QvServer::Requests::MappingBuilder;

// Base of one group: the key table comes from the group's static AddMappings.
template <class Self>
using SettingsGroup = QvServer::Requests::ServerObject<Self>;

template <class T>
using Group = std::shared_ptr<T>;

using StringList = std::vector<std::string>;

}  // namespace QvGameSettings::GameSettings
