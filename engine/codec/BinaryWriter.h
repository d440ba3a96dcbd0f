#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/codec/Bytes.h"

namespace engine {

// Appends primitives in a fixed binary form: integers and IEEE 754 floats little-endian, bools
// as one byte 0 or 1, strings and byte arrays as a 32-bit length then the bytes.
// Read back with BinaryReader.
class BinaryWriter {
public:
    void WriteUInt8(std::uint8_t value);
    void WriteBool(bool value);
    void WriteUInt16(std::uint16_t value);
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteInt64(std::int64_t value);
    void WriteUInt64(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    // Texts and byte arrays of 4 GiB or more throw std::length_error.
    void WriteString(std::string_view text);
    void WriteBytes(ByteView bytes);
    // The element count of a list that follows (read it with BinaryReader::ReadCount).
    void WriteCount(std::size_t count);

    // Overwrites four bytes written earlier (e.g. a length known only later).
    void PatchUInt32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return m_bytes.size(); }
    const Bytes& Data() const { return m_bytes; }
    Bytes TakeData() && { return std::move(m_bytes); }

private:
    void WriteLittleEndian(std::uint64_t value, std::size_t byteCount);
    void WriteRaw(ByteView bytes);

    Bytes m_bytes;
};

}  // namespace engine
