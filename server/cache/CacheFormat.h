#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"
#include "server/Request.h"
#include "server/ResponseObjectHandler.h"
#include "server/objects/ServerObjectDocument.h"

// The content of a server cache file and its forms: the tagged binary serialisation (in the
// compressed files, the uncompressed file and the built-in resource) and the JSON form. Any
// thread.
namespace QvServer::Server::CacheFormat {

// The largest length a compressed file may announce: 64 MiB.
inline constexpr std::size_t kMaxCacheBytes = std::size_t{64} << 20;

struct SavedRequest {
    // "saved_request_" followed by its place in the queue.
    std::string name;
    std::shared_ptr<Request> request;
};

struct Contents {
    // Only documents of registered object types; each knows its id.
    std::vector<std::shared_ptr<Requests::ServerObjectDocument>> documents;
    // Views by queue key.
    std::vector<std::pair<std::string, ResponseObjectHandler::Stored>> views;
    std::vector<SavedRequest> requests;
};

// The serialised contents. Creation keys are left out of everything written.
engine::Bytes Serialise(const Contents& contents);
// Creates only the cache's own record types and documents of registered object types; an
// unknown record tag or a damaged record fails the whole read. Documents of object types no
// longer registered are skipped.
engine::Result<Contents> Deserialise(engine::ByteView serialised);

// A compressed file: the serialised length N (32-bit little-endian), then a gzip stream of N bytes.
engine::Result<engine::Bytes> Pack(engine::ByteView serialised);
// The N bytes of a compressed file; a length <= 0 or above kMaxCacheBytes, a stream that is
// truncated, corrupt or shorter than its length fails.
engine::Result<engine::Bytes> Unpack(engine::ByteView file);

// The JSON form: "cached_objects" (id to object JSON naming its "object_type"), "cached_queue"
// (name to a saved request) and "cached_requests" (queue key to a view's JSON form). Entries
// that do not fit are skipped. The requests' server clock offset is `utcOffset`.
Contents FromJson(const engine::JsonTree& json, std::int64_t utcOffset);

// Removes every "creation_key" member at any depth.
void StripCreationKeys(engine::JsonTree& tree);

}  // namespace QvServer::Server::CacheFormat
