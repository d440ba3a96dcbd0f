#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/codec/Bytes.h"

namespace engine {

// Reads what BinaryWriter wrote, from a view of bytes that must outlive the reader.
// The first problem (data too short, a bool that is not 0 or 1, a length past the end) puts the
// reader in a failed state: every later read returns zero or empty, and Error() tells the first
// problem with its offset. Lengths are checked against the bytes left before anything is
// allocated, so a corrupt stream never makes a large allocation.
class BinaryReader {
public:
    explicit BinaryReader(ByteView data) : m_data(data) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Fails the reader (keeps an earlier failure); for callers that find the values wrong.
    void Fail(std::string reason);

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_data.size() - m_position; }

    std::uint8_t ReadUInt8();
    bool ReadBool();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    Bytes ReadBytes();
    // A count written by WriteCount; fails when the elements, each at least
    // minBytesPerElement long, could not fit in the bytes left (so a caller may reserve it).
    std::uint32_t ReadCount(std::size_t minBytesPerElement = 1);
    // The next `size` bytes as a view into the data (empty on failure), and skips them.
    ByteView ReadView(std::size_t size);

private:
    std::uint64_t ReadLittleEndian(std::size_t byteCount);

    ByteView m_data;
    std::size_t m_position = 0;
    std::string m_error;
};

}  // namespace engine
