#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/codec/BinaryReader.h"
#include "engine/codec/BinaryWriter.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/Record.h"
#include "engine/codec/Result.h"

namespace engine {

// A record stream: the magic "CLRS", a 16-bit format version, then one root record. A record is
// its tag (a string), its 16-bit version, a 32-bit payload length, then the payload, in which
// nested records follow the same form.
inline constexpr std::uint16_t kRecordStreamFormatVersion = 1;
// Records nested deeper than this fail to read (the reader recurses once per level).
inline constexpr std::size_t kMaxRecordDepth = 64;
// The fewest bytes a record takes: a one-character tag, version and length.
inline constexpr std::size_t kMinRecordBytes = 4 + 1 + 2 + 4;

// Primitives plus nested records.
class RecordWriter : public BinaryWriter {
public:
    void WriteRecord(const Record& record);
};

// Primitives plus nested records of the registry's types, over a view that must outlive it.
// A failure inside a nested record fails this reader too, naming the record.
class RecordReader : public BinaryReader {
public:
    RecordReader(ByteView data, const RecordRegistry& registry, std::size_t depth = 0)
        : BinaryReader(data), m_registry(registry), m_depth(depth) {}

    // The next record, or null (and the reader failed) when it is unknown, cut off or corrupt.
    std::unique_ptr<Record> ReadRecord();

    // The next record when it is a T; any other type fails the reader.
    template <class T>
    std::unique_ptr<T> ReadRecordAs() {
        std::unique_ptr<Record> record = ReadRecord();
        if (record && dynamic_cast<T*>(record.get()) == nullptr) {
            Fail("record '" + std::string(record->RecordType()) + "' is not of the expected type");
            return nullptr;
        }
        return std::unique_ptr<T>(static_cast<T*>(record.release()));
    }

private:
    const RecordRegistry& m_registry;
    std::size_t m_depth;
};

// The header and the root record.
Bytes WriteRecordStream(const Record& root);

// The root record of a stream; bytes after it are ignored (a container may pad the stream).
Result<std::unique_ptr<Record>> ReadRecordStream(ByteView stream, const RecordRegistry& registry);

// The same, when the root must be a T.
template <class T>
Result<std::unique_ptr<T>> ReadRecordStreamAs(ByteView stream, const RecordRegistry& registry) {
    Result<std::unique_ptr<Record>> root = ReadRecordStream(stream, registry);
    if (!root) {
        return Error{root.ErrorText()};
    }
    if (dynamic_cast<T*>(root->get()) == nullptr) {
        return Error{"record stream: root record '" + std::string((*root)->RecordType()) +
                     "' is not of the expected type"};
    }
    return std::unique_ptr<T>(static_cast<T*>(root->release()));
}

}  // namespace engine
