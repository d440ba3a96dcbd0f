/*
 * Decodes little-endian values from a byte view, with every read going through ReadView, the one
 * place that checks bounds and moves the position. After a failure ReadView gives an empty view
 * and stays put, which the other reads turn into zero or empty. A caller can therefore read a
 * whole record and check Ok() once at the end.
 */
#include "engine/codec/BinaryReader.h"

#include <bit>

namespace engine {

// The reason must not be empty, because Ok() judges by the text.
void BinaryReader::Fail(std::string reason) {
    if (Ok()) {
        m_error = std::move(reason);
    }
}

std::uint8_t BinaryReader::ReadUInt8() {
    return static_cast<std::uint8_t>(ReadLittleEndian(1));
}

bool BinaryReader::ReadBool() {
    // Taken before the read, so the message names the byte itself and not the one after it.
    const std::size_t at = m_position;
    const std::uint8_t byte = ReadUInt8();
    if (byte > 1) {
        Fail("bool byte " + std::to_string(byte) + " at offset " + std::to_string(at));
        return false;
    }
    return byte == 1;
}

std::uint16_t BinaryReader::ReadUInt16() {
    return static_cast<std::uint16_t>(ReadLittleEndian(2));
}
std::int32_t BinaryReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}
std::uint32_t BinaryReader::ReadUInt32() {
    return static_cast<std::uint32_t>(ReadLittleEndian(4));
}
std::int64_t BinaryReader::ReadInt64() {
    return static_cast<std::int64_t>(ReadLittleEndian(8));
}
std::uint64_t BinaryReader::ReadUInt64() {
    return ReadLittleEndian(8);
}
float BinaryReader::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}
double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

std::string BinaryReader::ReadString() {
    // If the length cannot be read, it comes back as 0 and the failed reader yields an empty
    // string.
    return ToText(ReadView(ReadUInt32()));
}

Bytes BinaryReader::ReadBytes() {
    const ByteView bytes = ReadView(ReadUInt32());
    return Bytes(bytes.begin(), bytes.end());
}

std::uint32_t BinaryReader::ReadCount(std::size_t minBytesPerElement) {
    const std::size_t at = m_position;
    const std::uint32_t count = ReadUInt32();
    // Dividing avoids the overflow a multiplication could have: with 10 bytes left and 4 per
    // element, 10 / 4 allows 2, so a count of 3 fails. A minimum of 0 turns the check off.
    if (Ok() && minBytesPerElement > 0 && count > Remaining() / minBytesPerElement) {
        Fail("count " + std::to_string(count) + " at offset " + std::to_string(at) +
             " cannot fit in the " + std::to_string(Remaining()) + " bytes left");
        return 0;
    }
    return Ok() ? count : 0;
}

ByteView BinaryReader::ReadView(std::size_t size) {
    if (!Ok()) {
        return {};
    }
    // Compared with what is left rather than adding to the position, which could overflow for a
    // huge size.
    if (size > Remaining()) {
        Fail("needed " + std::to_string(size) + " bytes at offset " + std::to_string(m_position) +
             ", " + std::to_string(Remaining()) + " left");
        return {};
    }
    const ByteView view = m_data.subspan(m_position, size);
    m_position += size;
    return view;
}

std::uint64_t BinaryReader::ReadLittleEndian(std::size_t byteCount) {
    const ByteView bytes = ReadView(byteCount);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Widened before shifting, as a byte would otherwise shift as an int, too narrow for
        // 8-byte values. Bytes 34 12 (hex) give 0x1234.
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

}  // namespace engine
