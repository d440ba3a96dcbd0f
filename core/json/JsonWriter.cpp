/*
 * Turns a JsonTree into JSON text in one recursive walk that appends to a single string. Write
 * picks the form from a value's type, and objects and arrays call back into it for their entries.
 * Layout and depth travel down as arguments, so the output string is the only state shared between
 * the methods. A value without a JSON form makes Write return false, each caller stops at once and
 * passes that up, and JsonEncode then drops the partial text.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/json/JsonSerializer.h"
#include "core/utils/Utf8.h"

// The writer of JsonSerializer.
namespace QvCore::Utils {
namespace {

using engine::JsonTree;

// Bytes written as they are inside a string: 32..126 except '"' and '\\'.
constexpr std::array<bool, 256> kPlainBytes = [] {
    // Starts all false, so control characters, 127 and every byte from 128 up go through the
    // escaping path. With 256 entries, any byte value is a valid index.
    std::array<bool, 256> plain{};
    for (int c = 32; c <= 126; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

// Keeps a reference to the caller's string, which must outlive the writer. Text is only ever
// appended, so whatever the string already holds stays in front.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : m_out(out) {}

    // False when the tree holds a value that JSON cannot carry.
    bool Write(const JsonTree& value, bool pretty, int level) {
        switch (value.type()) {
            case JsonTree::value_t::string:
                WriteString(value.get_ref<const std::string&>());
                return true;
            case JsonTree::value_t::object:
                return WriteObject(value, pretty, level);
            case JsonTree::value_t::array:
                return WriteArray(value);
            // Signed and unsigned integers are read separately so that the whole range of both
            // survives: 18446744073709551615 read as a signed 64-bit value would come out as -1.
            case JsonTree::value_t::number_integer:
                WriteInteger(value.get<std::int64_t>());
                return true;
            case JsonTree::value_t::number_unsigned:
                WriteInteger(value.get<std::uint64_t>());
                return true;
            case JsonTree::value_t::number_float:
                WriteDouble(value.get<double>());
                return true;
            case JsonTree::value_t::null:
                m_out += "null";
                return true;
            case JsonTree::value_t::boolean:
                m_out += value.get<bool>() ? "true" : "false";
                return true;
            default:
                // Text appended before this point stays in the buffer, so a caller must discard
                // the buffer on false.
                return false;
        }
    }

private:
    // `level` is the depth of this object itself: its members are indented one step deeper and its
    // closing brace lines up with `level`. The compact form ignores it.
    bool WriteObject(const JsonTree& object, bool pretty, int level) {
        const auto& members = object.get_ref<const JsonTree::object_t&>();
        m_out += '{';
        if (!pretty) {
            bool first = true;
            // Compact output keeps the order in which the tree iterates its members; only the
            // pretty form sorts.
            for (const auto& [name, value] : members) {
                if (!first) {
                    m_out += ", ";
                }
                first = false;
                if (!WriteMember(name, value, false, level)) {
                    return false;
                }
            }
            m_out += '}';
            return true;
        }
        // Pointers are sorted rather than members, which leaves the const tree untouched and
        // copies no subtree. They stay valid because nothing changes the tree during the walk.
        std::vector<const JsonTree::object_t::value_type*> sorted;
        sorted.reserve(members.size());
        for (const auto& member : members) {
            sorted.push_back(&member);
        }
        // Names compare byte by byte, not by language or number: "Z" comes before "a", and
        // "item10" before "item2".
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        // Both line breaks are written even without members, so an empty pretty object at level 0
        // becomes "{", an empty line and "}".
        m_out += '\n';
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0) {
                m_out += ",\n";
            }
            // At level 0 members get 3 spaces; an object nested in one of them is written at level
            // 1, so its members get 6 and its closing brace 3.
            m_out.append(static_cast<std::size_t>(3 * (level + 1)), ' ');
            if (!WriteMember(sorted[i]->first, sorted[i]->second, true, level)) {
                return false;
            }
        }
        m_out += '\n';
        m_out.append(static_cast<std::size_t>(3 * level), ' ');
        m_out += '}';
        return true;
    }

    bool WriteMember(const std::string& name, const JsonTree& value, bool pretty, int level) {
        WriteString(name);
        m_out += pretty ? ": " : ":";
        // The step to the next depth happens here, once per nested object.
        return Write(value, pretty, level + 1);
    }

    // Items are always compact.
    bool WriteArray(const JsonTree& array) {
        m_out += '[';
        bool first = true;
        for (const JsonTree& item : array.get_ref<const JsonTree::array_t&>()) {
            if (!first) {
                m_out += ", ";
            }
            first = false;
            // Level 0 is harmless because compact output never indents. An object inside an array
            // therefore stays on one line even in a pretty document, as in [1, {"a":2}].
            if (!Write(item, false, 0)) {
                return false;
            }
        }
        m_out += ']';
        return true;
    }

    // Copies runs of plain bytes in one append and decodes only what stops a run. For a"b it
    // appends a, then the escaped quote, then b. The loop relies on DecodeUtf8 to move `index`
    // past what it read, since nothing else here does so after a run ends.
    void WriteString(std::string_view text) {
        m_out += '"';
        std::size_t index = 0;
        while (index < text.size()) {
            const std::size_t runStart = index;
            // The cast matters where char is signed: a byte such as 0xC3 would otherwise be
            // negative and index outside the table.
            while (index < text.size() && kPlainBytes[static_cast<unsigned char>(text[index])]) {
                ++index;
            }
            m_out.append(text.data() + runStart, index - runStart);
            if (index < text.size()) {
                WriteEscaped(DecodeUtf8(text, index));
            }
        }
        m_out += '"';
    }

    void WriteEscaped(char32_t codePoint) {
        switch (codePoint) {
            case '"':
                m_out += "\\\"";
                return;
            case '\\':
                m_out += "\\\\";
                return;
            case '\b':
                m_out += "\\b";
                return;
            case '\f':
                m_out += "\\f";
                return;
            case '\n':
                m_out += "\\n";
                return;
            case '\r':
                m_out += "\\r";
                return;
            case '\t':
                m_out += "\\t";
                return;
            default:
                break;
        }
        if (codePoint > 0xFFFF) {
            const char32_t offset = codePoint - 0x10000;
            WriteUnit(0xD800 + (offset >> 10));
            WriteUnit(0xDC00 + (offset & 0x3FF));
        } else {
            WriteUnit(codePoint);
        }
    }

    void WriteUnit(char32_t unit) {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escape[6] = {'\\',
                                'u',
                                kHex[(unit >> 12) & 0xF],
                                kHex[(unit >> 8) & 0xF],
                                kHex[(unit >> 4) & 0xF],
                                kHex[unit & 0xF]};
        // The array has no terminating zero, so its length must be passed.
        m_out.append(escape, sizeof escape);
    }

    template <class Integer>
    void WriteInteger(Integer value) {
        // The longest 64-bit integers take 20 characters, sign included, so the conversion always
        // fits and `error` needs no check.
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, end);
    }

    // At most 15 significant digits, as %.15G would; an exponent form always gets a "." in its
    // mantissa so that the reader takes it as a float.
    void WriteDouble(double value) {
        // to_chars would spell these values as "inf" or "nan", which are not JSON numbers.
        if (!std::isfinite(value)) {
            m_out += '0';
            return;
        }
        // Fifteen digits plus sign, point and a three-digit exponent stay well under 32
        // characters. Fifteen digits also hide binary rounding, so 0.1 + 0.2 is written as 0.3.
        char text[32];
        const auto [end, error] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        char* exponent = std::find(text, end, 'e');
        // Without an exponent the text goes out unchanged, so a whole value such as 5.0 is written
        // as 5. Exponents appear from 1e15 upwards and below 0.0001.
        if (exponent == end) {
            m_out.append(text, end);
            return;
        }
        // For 1e20 the text is "1e+20": the mantissa "1" is copied, ".0" added, then "E" and
        // "+20", giving 1.0E+20. A mantissa that already has a point, as in 1.5e-07, only gets the
        // capital E.
        m_out.append(text, exponent);
        if (std::find(text, exponent, '.') == exponent) {
            m_out += ".0";
        }
        m_out += 'E';
        m_out.append(exponent + 1, end);
    }

    std::string& m_out;
};

}  // namespace

std::optional<std::string> JsonSerializer::JsonEncode(const JsonTree& value, bool isPretty) {
    std::string text;
    // Only saves early reallocations; longer text still grows the string as usual.
    text.reserve(BUILDER_CAPACITY);
    if (!JsonWriter(text).Write(value, isPretty, 0)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace QvCore::Utils
