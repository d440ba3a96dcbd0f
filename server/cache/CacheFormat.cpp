/*
 * Converts the cache contents between memory, a stream of tagged records, a length-prefixed gzip
 * file and a JSON form. Serialise copies documents, views and requests into records under one root
 * record; Deserialise reads that root back and has the object factory rebuild the documents. Pack
 * and Unpack only wrap and unwrap the serialised bytes, so a compressed file is Serialise then
 * Pack, and reading it is Unpack then Deserialise. Fields are written without names, so each
 * WriteFields and its ReadFields must handle the same fields in the same order.
 */
#include "server/cache/CacheFormat.h"

#include <cstdint>
#include <stdexcept>

#include "engine/codec/Gzip.h"
#include "engine/codec/JsonParse.h"
#include "engine/codec/JsonRead.h"
#include "engine/codec/RecordStream.h"
#include "server/ServerJson.h"
#include "server/objects/ServerObjectFactory.h"

namespace QvServer::Server::CacheFormat {
namespace {

using engine::JsonTree;
using engine::RecordReader;
using engine::RecordWriter;
using Requests::ServerObjectDocument;

void WriteStrings(RecordWriter& out, const std::vector<std::string>& texts) {
    out.WriteCount(texts.size());
    for (const std::string& text : texts) {
        out.WriteString(text);
    }
}

std::vector<std::string> ReadStrings(RecordReader& in) {
    const std::uint32_t count = in.ReadCount(4);
    std::vector<std::string> texts;
    texts.reserve(count);
    // The loop ends once the reader has failed, so a damaged stream does not run through the rest
    // of its announced count. The partial list is returned as it is; the failure stays with the
    // reader.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        texts.push_back(in.ReadString());
    }
    return texts;
}

// The tree is taken by value, so stripping the keys changes this copy only and the document or
// request in memory keeps its own.
void WriteJson(RecordWriter& out, JsonTree tree) {
    StripCreationKeys(tree);
    out.WriteString(WriteServerJson(tree));
}

JsonTree ReadJson(RecordReader& in) {
    const std::string text = in.ReadString();
    engine::Result<JsonTree> tree = ReadServerJson(text);
    if (!tree) {
        // The failure is recorded on the reader, which makes the whole read fail; the empty object
        // only lets the calling ReadFields run to its end.
        in.Fail("a stored table does not read: " + tree.ErrorText());
        return JsonTree::object();
    }
    return std::move(*tree);
}

// One document: its object type, its temporary flag and its full table.
class DocumentRecord final : public engine::Record {
public:
    static constexpr std::string_view kTag = "ServerCache.Document";
    std::string_view RecordType() const override { return kTag; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteString(objectType);
        out.WriteBool(isTempObject);
        WriteJson(out, table);
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        objectType = in.ReadString();
        isTempObject = in.ReadBool();
        table = ReadJson(in);
    }

    std::string objectType;
    bool isTempObject = false;
    JsonTree table = JsonTree::object();
};

// The three id lists follow one another, each with its own count, so they may differ in length.
class ViewRecord final : public engine::Record {
public:
    static constexpr std::string_view kTag = "ServerCache.View";
    std::string_view RecordType() const override { return kTag; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteString(key);
        out.WriteInt64(view.creationTime);
        WriteStrings(out, view.order);
        WriteStrings(out, view.hitIDs);
        WriteStrings(out, view.helperIDs);
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        key = in.ReadString();
        view.creationTime = in.ReadInt64();
        view.order = ReadStrings(in);
        view.hitIDs = ReadStrings(in);
        view.helperIDs = ReadStrings(in);
    }

    std::string key;
    ResponseObjectHandler::Stored view;
};

// The fields of a request kept for retry, with its request data.
class RequestRecord final : public engine::Record {
public:
    static constexpr std::string_view kTag = "ServerCache.Request";
    std::string_view RecordType() const override { return kTag; }
    void WriteFields(RecordWriter& out) const override {
        const Request& r = *request;
        out.WriteString(name);
        // Six strings in a fixed order. ReadFields lists the same six; a change to one list alone
        // would put the values into the wrong members.
        for (const std::string* text :
             {&r.method, &r.endpoint, &r.uriObject, &r.action, &r.requestHash, &r.urlOverride}) {
            out.WriteString(*text);
        }
        out.WriteInt64(r.utcOffset);
        out.WriteBool(r.saveRequestOnExit);
        out.WriteBool(r.forceDoRequest);
        out.WriteBool(r.ignoreFrozenRequestsFlag);
        WriteJson(out, r.requestData.args);
        out.WriteInt64(r.requestData.time);
        out.WriteString(r.requestData.uri);
        out.WriteString(r.requestData.argsString);
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        // A newly read record has a null request, so the target must be created before its fields
        // are filled.
        request = std::make_shared<Request>();
        Request& r = *request;
        name = in.ReadString();
        for (std::string* text :
             {&r.method, &r.endpoint, &r.uriObject, &r.action, &r.requestHash, &r.urlOverride}) {
            *text = in.ReadString();
        }
        r.utcOffset = in.ReadInt64();
        r.saveRequestOnExit = in.ReadBool();
        r.forceDoRequest = in.ReadBool();
        r.ignoreFrozenRequestsFlag = in.ReadBool();
        r.requestData.args = ReadJson(in);
        r.requestData.time = in.ReadInt64();
        r.requestData.uri = in.ReadString();
        r.requestData.argsString = in.ReadString();
        // This flag is not in the stream. Setting it keeps a reloaded request eligible for the
        // next cache file, since ServerCache::Collect takes only requests that carry it.
        r.retryRequestFromDisk = true;
    }

    std::string name;
    std::shared_ptr<Request> request;
};

// The root of the stream: three counted sequences of nested records, in the order documents,
// views, requests.
class ContentsRecord final : public engine::Record {
public:
    static constexpr std::string_view kTag = "ServerCache";
    std::string_view RecordType() const override { return kTag; }
    void WriteFields(RecordWriter& out) const override {
        out.WriteCount(documents.size());
        for (const DocumentRecord& document : documents) {
            out.WriteRecord(document);
        }
        out.WriteCount(views.size());
        for (const ViewRecord& view : views) {
            out.WriteRecord(view);
        }
        out.WriteCount(requests.size());
        for (const RequestRecord& request : requests) {
            out.WriteRecord(request);
        }
    }
    void ReadFields(RecordReader& in, std::uint16_t) override {
        ReadAll(in, documents);
        ReadAll(in, views);
        ReadAll(in, requests);
    }

    std::vector<DocumentRecord> documents;
    std::vector<ViewRecord> views;
    std::vector<RequestRecord> requests;

private:
    // Reads a count and then that many nested records. Each arrives as a heap object and is moved
    // into the vector by value; a null one adds nothing, and a failed reader ends the loop.
    template <class T>
    static void ReadAll(RecordReader& in, std::vector<T>& records) {
        const std::uint32_t count = in.ReadCount(engine::kMinRecordBytes);
        for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
            if (std::unique_ptr<T> record = in.ReadRecordAs<T>()) {
                records.push_back(std::move(*record));
            }
        }
    }
};

// The record types that a read may create. A new record type has to be registered here too, or its
// tag is unknown and the read fails. The table is built on first use, and the language guarantees
// a single initialisation even when several threads arrive together.
const engine::RecordRegistry& Registry() {
    static const engine::RecordRegistry registry = [] {
        engine::RecordRegistry built;
        built.Register<ContentsRecord>();
        built.Register<DocumentRecord>();
        built.Register<ViewRecord>();
        built.Register<RequestRecord>();
        return built;
    }();
    return registry;
}

// Marks the document for the disk, so that what came from a cache file goes into the next one as
// well. The result is null when the factory creates nothing, and callers skip such entries.
std::shared_ptr<ServerObjectDocument> MakeDocument(const JsonTree& table) {
    std::shared_ptr<ServerObjectDocument> document =
        Requests::ServerObjectFactory::CreateFromTable(table);
    if (document) {
        document->SetWriteToDisk();
    }
    return document;
}

}  // namespace

// Erases the key of this object before walking its children, so the erase cannot disturb the
// iteration. {"creation_key": "x", "a": [{"creation_key": "y"}]} becomes {"a": [{}]}; a scalar is
// left alone.
void StripCreationKeys(JsonTree& tree) {
    if (tree.is_object()) {
        tree.erase("creation_key");
    }
    if (tree.is_object() || tree.is_array()) {
        for (JsonTree& child : tree) {
            StripCreationKeys(child);
        }
    }
}

// Documents and views are copied into their records, but a request record shares the live Request,
// which must therefore not change until the stream is written.
engine::Bytes Serialise(const Contents& contents) {
    ContentsRecord root;
    for (const std::shared_ptr<ServerObjectDocument>& document : contents.documents) {
        DocumentRecord record;
        record.objectType = document->objectType;
        record.isTempObject = document->isTempObject;
        record.table = document->GenerateHashTable(false);
        root.documents.push_back(std::move(record));
    }
    for (const auto& [key, view] : contents.views) {
        ViewRecord record;
        record.key = key;
        record.view = view;
        root.views.push_back(std::move(record));
    }
    for (const SavedRequest& saved : contents.requests) {
        RequestRecord record;
        record.name = saved.name;
        record.request = saved.request;
        root.requests.push_back(std::move(record));
    }
    return engine::WriteRecordStream(root);
}

engine::Result<Contents> Deserialise(engine::ByteView serialised) {
    engine::Result<std::unique_ptr<ContentsRecord>> root =
        engine::ReadRecordStreamAs<ContentsRecord>(serialised, Registry());
    if (!root) {
        return engine::Error{root.ErrorText()};
    }
    Contents contents;
    for (DocumentRecord& record : (*root)->documents) {
        if (std::shared_ptr<ServerObjectDocument> document = MakeDocument(record.table)) {
            // The factory is given the table alone, so the temporary flag is restored from its own
            // field.
            document->isTempObject = record.isTempObject;
            contents.documents.push_back(std::move(document));
        }
    }
    for (ViewRecord& record : (*root)->views) {
        contents.views.emplace_back(std::move(record.key), std::move(record.view));
    }
    for (RequestRecord& record : (*root)->requests) {
        contents.requests.push_back({std::move(record.name), std::move(record.request)});
    }
    return contents;
}

engine::Result<engine::Bytes> Pack(engine::ByteView serialised) {
    // Applies the same limits as Unpack, so a file written here is not refused there for its
    // length. Checking the size first also means that the cast to 32 bits below loses nothing, as
    // the cap is 2^26.
    if (serialised.empty() || serialised.size() > kMaxCacheBytes) {
        return engine::Error{"the cache is empty or larger than the cap"};
    }
    engine::Result<engine::Bytes> compressed = engine::GzipCompress(serialised);
    if (!compressed) {
        return engine::Error{compressed.ErrorText()};
    }
    const auto length = static_cast<std::uint32_t>(serialised.size());
    // Lowest byte first: a length of 1000 (0x3E8) is written as E8 03 00 00.
    engine::Bytes file = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                          static_cast<std::uint8_t>(length >> 16),
                          static_cast<std::uint8_t>(length >> 24)};
    file.insert(file.end(), compressed->begin(), compressed->end());
    return file;
}

engine::Result<engine::Bytes> Unpack(engine::ByteView file) {
    if (file.size() < 4) {
        return engine::Error{"the file is shorter than its length field"};
    }
    // Each byte is widened to unsigned before its shift, so a large top byte is not shifted into
    // the sign of an int. The joined value is then taken as signed: FF FF FF FF becomes -1 and
    // fails the range check.
    const std::int32_t length = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(file[0]) | (static_cast<std::uint32_t>(file[1]) << 8) |
        (static_cast<std::uint32_t>(file[2]) << 16) | (static_cast<std::uint32_t>(file[3]) << 24));
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxCacheBytes) {
        return engine::Error{"the length field " + std::to_string(length) + " is out of range"};
    }
    engine::Result<engine::Bytes> data =
        engine::GzipDecompress(file.subspan(4), static_cast<std::size_t>(length));
    if (!data) {
        return engine::Error{data.ErrorText()};
    }
    // The sizes must be equal, so a stream that yields 90 bytes under an announced length of 100
    // is refused and does not reach Deserialise cut short.
    if (data->size() != static_cast<std::size_t>(length)) {
        return engine::Error{"the stream holds " + std::to_string(data->size()) + " bytes of the " +
                             std::to_string(length) + " announced"};
    }
    return data;
}

// Reads the three sections independently: one that is absent or not an object leaves its list
// empty and does not affect the others. There is no error result, so a tree that is not an object
// gives empty contents.
Contents FromJson(const JsonTree& json, std::int64_t utcOffset) {
    Contents contents;
    if (!json.is_object()) {
        return contents;
    }
    if (const JsonTree* objects = engine::FindMember(json, "cached_objects");
        objects && objects->is_object()) {
        for (const auto& [id, table] : objects->items()) {
            if (!table.is_object()) {
                continue;
            }
            if (std::shared_ptr<ServerObjectDocument> document = MakeDocument(table)) {
                // The member name is only a fallback. An id that the table itself supplied is
                // kept, even if it differs from the name.
                if (document->objectID.empty()) {
                    document->objectID = id;
                }
                contents.documents.push_back(std::move(document));
            }
        }
    }
    if (const JsonTree* queue = engine::FindMember(json, "cached_queue");
        queue && queue->is_object()) {
        for (const auto& [name, saved] : queue->items()) {
            if (!saved.is_object()) {
                continue;
            }
            auto request = std::make_shared<Request>();
            const auto text = [&saved](const char* key) {
                return std::string(engine::TryGetString(saved, key).value_or(""));
            };
            // Only a method that cannot be read as text becomes "GET"; one that is present but
            // empty stays empty.
            request->method = engine::TryGetString(saved, "method") ? text("method") : "GET";
            request->endpoint = text("endpoint");
            request->uriObject = text("uri_object");
            request->action = text("action");
            request->requestHash = text("request_hash");
            if (const JsonTree* data = engine::FindMember(saved, "request_data")) {
                request->requestData = RequestData::FromHashtable(*data);
            }
            request->utcOffset = utcOffset;
            request->retryRequestFromDisk = true;
            contents.requests.push_back({name, std::move(request)});
        }
    }
    if (const JsonTree* views = engine::FindMember(json, "cached_requests");
        views && views->is_object()) {
        for (const auto& [key, table] : views->items()) {
            if (!table.is_object()) {
                continue;
            }
            // The handler serves only as a parser here. Its stored data is handed on, and
            // ServerCache::Apply later builds the lasting handler, tied to the cache, from it.
            ResponseObjectHandler view;
            view.LoadFromHashtable(table);
            contents.views.emplace_back(key, view.ToStored());
        }
    }
    return contents;
}

}  // namespace QvServer::Server::CacheFormat
