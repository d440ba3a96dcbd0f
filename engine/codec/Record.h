#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RecordReader;
class RecordWriter;

// A value the record layer stores: a type tag that names it in a RecordRegistry, a version of
// its layout, and its fields. Written as tag, version and payload length, then the payload.
class Record {
public:
    virtual ~Record() = default;

    virtual std::string_view RecordType() const = 0;
    // Raise when the fields change; ReadFields is told the version a stored record was written in.
    virtual std::uint16_t RecordVersion() const { return 1; }
    virtual void WriteFields(RecordWriter& out) const = 0;
    // Reads the fields WriteFields wrote in `version`; bad values are reported with in.Fail().
    // Payload bytes left unread (fields a newer version appended) are skipped.
    virtual void ReadFields(RecordReader& in, std::uint16_t version) = 0;
};

// The record types a reader may create, by tag. Fill it before reading; reading from several
// threads at once is safe while nobody registers.
class RecordRegistry {
public:
    using Factory = std::function<std::unique_ptr<Record>()>;

    // False, and nothing changes, when the tag is empty or already registered.
    bool Register(std::string tag, Factory factory);

    // A default-constructible record type, under the tag its instances report.
    template <class T>
    bool Register() {
        const T probe{};
        return Register(std::string(probe.RecordType()), [] { return std::make_unique<T>(); });
    }

    // A new record of the tag's type, or null for an unknown tag.
    std::unique_ptr<Record> Create(std::string_view tag) const;
    bool Contains(std::string_view tag) const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace engine
