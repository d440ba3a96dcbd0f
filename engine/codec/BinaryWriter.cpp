/*
 * Appends values to a growing byte buffer in little-endian order, whatever the machine's own
 * order. Floating-point values go out as their bit patterns, while strings and byte arrays get a
 * 32-bit length in front. Sizes are checked before the prefix is written, so a refused one adds
 * nothing to the buffer.
 */
#include "engine/codec/BinaryWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Throws instead of cutting the size down, since a shortened prefix would make a reader take the
// remaining data for the next fields.
std::uint32_t CheckedLength(std::size_t size, const char* what) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error(std::string("BinaryWriter: ") + what + " of " +
                                std::to_string(size) + " is past the 32-bit limit");
    }
    return static_cast<std::uint32_t>(size);
}

}  // namespace

void BinaryWriter::WriteUInt8(std::uint8_t value) {
    m_bytes.push_back(value);
}
void BinaryWriter::WriteBool(bool value) {
    m_bytes.push_back(value ? 1 : 0);
}
void BinaryWriter::WriteUInt16(std::uint16_t value) {
    WriteLittleEndian(value, 2);
}
void BinaryWriter::WriteInt32(std::int32_t value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}
void BinaryWriter::WriteUInt32(std::uint32_t value) {
    WriteLittleEndian(value, 4);
}
void BinaryWriter::WriteInt64(std::int64_t value) {
    WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}
void BinaryWriter::WriteUInt64(std::uint64_t value) {
    WriteLittleEndian(value, 8);
}
void BinaryWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}
void BinaryWriter::WriteDouble(double value) {
    WriteUInt64(std::bit_cast<std::uint64_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
    WriteUInt32(CheckedLength(text.size(), "string length"));
    WriteRaw(AsBytes(text));
}

void BinaryWriter::WriteBytes(ByteView bytes) {
    WriteUInt32(CheckedLength(bytes.size(), "byte array length"));
    WriteRaw(bytes);
}

void BinaryWriter::WriteCount(std::size_t count) {
    WriteUInt32(CheckedLength(count, "count"));
}

// Overwrites four bytes already written, such as a placeholder for a size known only later, and
// does not grow the buffer. An offset past the end makes at() throw std::out_of_range.
void BinaryWriter::PatchUInt32(std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        m_bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void BinaryWriter::WriteLittleEndian(std::uint64_t value, std::size_t byteCount) {
    for (std::size_t i = 0; i < byteCount; ++i) {
        // The cast keeps the lowest 8 bits of each shift, so 0x01020304 goes out as 04 03 02 01.
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void BinaryWriter::WriteRaw(ByteView bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace engine
