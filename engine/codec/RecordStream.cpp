/*
 * Writes a tree of records as bytes and rebuilds it through a registry. Each record's payload is
 * written, and later read, by the record itself, which may call back into WriteRecord or
 * ReadRecord for its children. The stored lengths let a reader confine a record to its own bytes.
 */
#include "engine/codec/RecordStream.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'L', 'R', 'S'};
constexpr std::size_t kHeaderBytes = kMagic.size() + 2;

Error StreamError(const std::string& why) {
    return Error{"record stream: " + why};
}

}  // namespace

void RecordWriter::WriteRecord(const Record& record) {
    WriteString(record.RecordType());
    WriteUInt16(record.RecordVersion());
    // The payload size is unknown until the fields are written, so a zero holds its place and is
    // patched afterwards. With lengthAt 10 and a final size of 34, the length is 34 - 10 - 4 = 20.
    // Nested records patch their own lengths first.
    const std::size_t lengthAt = Size();
    WriteUInt32(0);
    record.WriteFields(*this);
    const std::size_t payloadBytes = Size() - lengthAt - 4;
    if (payloadBytes > UINT32_MAX) {
        throw std::length_error("RecordWriter: record payload past the 32-bit limit");
    }
    PatchUInt32(lengthAt, static_cast<std::uint32_t>(payloadBytes));
}

std::unique_ptr<Record> RecordReader::ReadRecord() {
    const std::size_t at = Position();
    if (m_depth >= kMaxRecordDepth) {
        Fail("records nested deeper than " + std::to_string(kMaxRecordDepth) + " at offset " +
             std::to_string(at));
        return nullptr;
    }
    const std::string tag = ReadString();
    const std::uint16_t version = ReadUInt16();
    // Taking the whole payload moves this reader to the next record, however little of it
    // ReadFields uses.
    const ByteView payload = ReadView(ReadUInt32());
    if (!Ok()) {
        return nullptr;
    }
    std::unique_ptr<Record> record = m_registry.Create(tag);
    if (!record) {
        Fail("unknown record type '" + tag + "' at offset " + std::to_string(at));
        return nullptr;
    }
    RecordReader fields(payload, m_registry, m_depth + 1);
    record->ReadFields(fields, version);
    if (!fields.Ok()) {
        Fail("in record '" + tag + "' at offset " + std::to_string(at) + ": " + fields.Error());
        return nullptr;
    }
    return record;
}

Bytes WriteRecordStream(const Record& root) {
    RecordWriter out;
    for (const std::uint8_t byte : kMagic) {
        out.WriteUInt8(byte);
    }
    out.WriteUInt16(kRecordStreamFormatVersion);
    out.WriteRecord(root);
    return std::move(out).TakeData();
}

Result<std::unique_ptr<Record>> ReadRecordStream(ByteView stream, const RecordRegistry& registry) {
    // The size is tested first, so the comparison and the version bytes below stay inside the
    // stream.
    if (stream.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), stream.begin())) {
        return StreamError("no record stream header");
    }
    // Low byte first: bytes 1 and 0 give 1 | (0 << 8) = 1.
    const std::uint16_t version = stream[4] | (stream[5] << 8);
    if (version != kRecordStreamFormatVersion) {
        return StreamError("format version " + std::to_string(version) + " is not supported");
    }
    RecordReader in(stream.subspan(kHeaderBytes), registry);
    std::unique_ptr<Record> root = in.ReadRecord();
    if (!in.Ok()) {
        return StreamError(in.Error());
    }
    return root;
}

}  // namespace engine
