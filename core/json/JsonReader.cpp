/*
 * Decodes JSON text into a tree in one forward pass. ReadValue looks at the next token and hands
 * over to the reader for that kind; objects and arrays call it again for their contents. All of
 * them share one cursor and one depth counter, and each leaves the cursor just past what it read.
 * A false result from any reader ends the whole decode, and the public functions then discard the
 * partly built tree.
 */
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/json/JsonNumber.h"
#include "core/json/JsonSerializer.h"
#include "core/utils/Utf8.h"

// The reader of JsonSerializer: a recursive descent over the text, writing each value straight
// into its place in the tree.
namespace QvCore::Utils {
namespace {

using engine::JsonTree;

// TOKEN_NONE stands both for the end of the text and for a character that starts no token, and the
// read fails on either.
enum class Token {
    TOKEN_NONE = 0,
    TOKEN_CURLY_OPEN = 1,
    TOKEN_CURLY_CLOSE = 2,
    TOKEN_SQUARED_OPEN = 3,
    TOKEN_SQUARED_CLOSE = 4,
    TOKEN_COLON = 5,
    TOKEN_COMMA = 6,
    TOKEN_STRING = 7,
    TOKEN_NUMBER = 8,
    TOKEN_TRUE = 9,
    TOKEN_FALSE = 10,
    TOKEN_NULL = 11,
};

// Deeper nesting fails the read, so that corrupt input cannot exhaust the stack.
constexpr std::size_t kMaxDepth = 512;

// Tests single characters, not their order: "1-2" is gathered as one number and refused later by
// ParseJsonNumber.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Below this many members a repeated name is looked for pair by pair.
constexpr std::size_t kSmallObject = 16;

// Up to 16 members take at most 120 comparisons and no allocation; larger objects use a hash set.
// The set holds views of the names, so the members must not change while it is in use.
bool HasRepeatedNames(const JsonTree::object_t& members) {
    if (members.size() <= kSmallObject) {
        for (auto at = members.begin(); at != members.end(); ++at) {
            for (auto earlier = members.begin(); earlier != at; ++earlier) {
                if (earlier->first == at->first) {
                    return true;
                }
            }
        }
        return false;
    }
    std::unordered_set<std::string_view> names;
    names.reserve(members.size());
    for (const auto& member : members) {
        if (!names.insert(member.first).second) {
            return true;
        }
    }
    return false;
}

// Members are appended as read; a name read again keeps its first place and takes the last
// value. Objects are mostly without repeats, so the check comes once, at the end.
void KeepLastOfRepeatedNames(JsonTree::object_t& members) {
    if (!HasRepeatedNames(members)) {
        return;
    }
    // The keys are views of the names inside members, so those names are copied into kept, not
    // moved, and members is replaced only after the loop.
    std::unordered_map<std::string_view, std::size_t> keptIndex;
    JsonTree::object_t kept;
    for (auto& [name, value] : members) {
        // For names a, b, a with values 1, 2, 3, the third emplace finds a at index 0 and its
        // value is overwritten, giving a = 3, b = 2.
        const auto [at, added] = keptIndex.emplace(name, kept.size());
        if (added) {
            kept.emplace_back(name, std::move(value));
        } else {
            (kept.begin() + static_cast<std::ptrdiff_t>(at->second))->second = std::move(value);
        }
    }
    members = std::move(kept);
}

// A cursor for one decode. It only points into the text, so the caller's buffer must outlive it.
class JsonReader {
public:
    explicit JsonReader(std::string_view text)
        : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool ReadValue(JsonTree& out) {
        switch (LookAhead()) {
            case Token::TOKEN_STRING:
                // The node has to hold a string before get_ref can hand out a reference to it; the
                // characters then go straight into the tree.
                out = std::string();
                return ReadString(out.get_ref<std::string&>());
            case Token::TOKEN_NUMBER:
                return ReadNumber(out);
            case Token::TOKEN_CURLY_OPEN:
                return ReadObject(out);
            case Token::TOKEN_SQUARED_OPEN:
                return ReadArray(out);
            case Token::TOKEN_TRUE:
                // LookAhead has already matched all four letters, so the cursor can jump without a
                // bounds check.
                m_at += 4;
                out = true;
                return true;
            case Token::TOKEN_FALSE:
                m_at += 5;
                out = false;
                return true;
            case Token::TOKEN_NULL:
                m_at += 4;
                out = nullptr;
                return true;
            default:
                return false;
        }
    }

private:
    // The token at the next non-blank character, which becomes the current one.
    Token LookAhead() {
        // Only blanks are consumed here; the token itself stays for the caller, which has to step
        // past it.
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r')) {
            ++m_at;
        }
        if (m_at == m_end) {
            return Token::TOKEN_NONE;
        }
        switch (*m_at) {
            case '{':
                return Token::TOKEN_CURLY_OPEN;
            case '}':
                return Token::TOKEN_CURLY_CLOSE;
            case '[':
                return Token::TOKEN_SQUARED_OPEN;
            case ']':
                return Token::TOKEN_SQUARED_CLOSE;
            case ':':
                return Token::TOKEN_COLON;
            case ',':
                return Token::TOKEN_COMMA;
            case '"':
                return Token::TOKEN_STRING;
            // A number starts with a minus or a digit. A leading plus or point is no token here,
            // although ParseJsonNumber would accept the plus.
            case '-':
                return Token::TOKEN_NUMBER;
            default:
                break;
        }
        if (*m_at >= '0' && *m_at <= '9') {
            return Token::TOKEN_NUMBER;
        }
        // Only the beginning is compared: in [nullx] the null is read first, and the x then fails
        // the array.
        const std::string_view rest(m_at, static_cast<std::size_t>(m_end - m_at));
        if (rest.starts_with("false")) {
            return Token::TOKEN_FALSE;
        }
        if (rest.starts_with("true")) {
            return Token::TOKEN_TRUE;
        }
        if (rest.starts_with("null")) {
            return Token::TOKEN_NULL;
        }
        return Token::TOKEN_NONE;
    }

    bool ReadObject(JsonTree& out) {
        // Objects and arrays share this counter, so 512 nested levels pass and the 513th fails.
        // Failing paths need not lower it, since they end the decode.
        if (++m_depth > kMaxDepth) {
            return false;
        }
        ++m_at;
        out = JsonTree::object();
        auto& members = out.get_ref<JsonTree::object_t&>();
        for (;;) {
            switch (LookAhead()) {
                case Token::TOKEN_NONE:
                    return false;
                // Commas are skipped wherever a name could start, so repeated, trailing and absent
                // commas between members are all accepted.
                case Token::TOKEN_COMMA:
                    ++m_at;
                    continue;
                case Token::TOKEN_CURLY_CLOSE:
                    ++m_at;
                    --m_depth;
                    // Done once per object, after its last member, so the loop can append without
                    // searching.
                    KeepLastOfRepeatedNames(members);
                    return true;
                case Token::TOKEN_STRING:
                    break;
                default:
                    return false;
            }
            std::string name;
            // LookAhead steps over blanks between the name and the colon but leaves the colon
            // itself, which is passed below.
            if (!ReadString(name) || LookAhead() != Token::TOKEN_COLON) {
                return false;
            }
            ++m_at;
            // The member is appended with a null value and then filled in place, which avoids
            // copying subtrees. The reference stays valid because this object does not grow until
            // the nested read returns.
            if (!ReadValue(members.emplace_back(std::move(name), nullptr).second)) {
                return false;
            }
        }
    }

    bool ReadArray(JsonTree& out) {
        if (++m_depth > kMaxDepth) {
            return false;
        }
        ++m_at;
        out = JsonTree::array();
        auto& items = out.get_ref<JsonTree::array_t&>();
        for (;;) {
            switch (LookAhead()) {
                case Token::TOKEN_NONE:
                    return false;
                // As in objects, commas only separate and do not count: [1,,2] gives two items.
                case Token::TOKEN_COMMA:
                    ++m_at;
                    continue;
                case Token::TOKEN_SQUARED_CLOSE:
                    ++m_at;
                    --m_depth;
                    return true;
                // A stray closing brace or colon also arrives here and is refused by ReadValue.
                default:
                    break;
            }
            if (!ReadValue(items.emplace_back())) {
                return false;
            }
        }
    }

    // At the opening quote; appends the characters up to the closing one.
    bool ReadString(std::string& out) {
        ++m_at;
        for (;;) {
            // Plain characters are copied as a run up to the next quote or backslash, not one at a
            // time; bytes outside ASCII pass through unchanged.
            const char* runStart = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\') {
                ++m_at;
            }
            out.append(runStart, m_at);
            if (m_at == m_end) {
                return false;
            }
            // The run can only have stopped at a quote or a backslash; the increment steps past
            // either, so what follows is an escape.
            if (*m_at++ == '"') {
                return true;
            }
            // ReadEscape takes its first character without a bounds check, so the end of the text
            // has to be ruled out here.
            if (m_at == m_end || !ReadEscape(out)) {
                return false;
            }
        }
    }

    // After a backslash.
    bool ReadEscape(std::string& out) {
        const char escaped = *m_at++;
        switch (escaped) {
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return ReadUnicodeEscape(out);
            default:
                // Covers the quote, the backslash and the slash, which stand for themselves. An
                // unknown escape is treated the same way: \q gives q.
                out += escaped;
                return true;
        }
    }

    // After "\u": four hex digits; a high surrogate takes an escaped low surrogate with it.
    bool ReadUnicodeEscape(std::string& out) {
        std::uint32_t unit = 0;
        if (!ReadHexUnit(unit)) {
            return false;
        }
        char32_t codePoint = unit;
        // Six characters are needed for a whole second escape, so the two tests that follow stay
        // inside the text.
        if (unit >= 0xD800 && unit <= 0xDBFF && m_end - m_at >= 6 && m_at[0] == '\\' &&
            m_at[1] == 'u') {
            const char* afterHigh = m_at;
            m_at += 2;
            std::uint32_t low = 0;
            if (ReadHexUnit(low) && low >= 0xDC00 && low <= 0xDFFF) {
                // Each half supplies ten bits. For D83D and DE00 this is 0x10000 + 0xF400 + 0x200
                // = 0x1F600.
                codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
                // The second escape is no low surrogate or has bad digits, so the cursor returns
                // to its backslash and the string loop reads it separately.
                m_at = afterHigh;
            }
        }
        AppendUtf8(out, codePoint);
        return true;
    }

    // The caller must pass unit as 0, since digits are shifted in from the right: "0041" builds
    // 0x41. The cursor moves only on success.
    bool ReadHexUnit(std::uint32_t& unit) {
        if (m_end - m_at < 4) {
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(m_at[i]);
            if (digit < 0) {
                return false;
            }
            unit = (unit << 4) | static_cast<std::uint32_t>(digit);
        }
        m_at += 4;
        return true;
    }

    bool ReadNumber(JsonTree& out) {
        const char* start = m_at;
        // Takes the longest run of number characters. It is never empty, because LookAhead saw a
        // digit or a minus at the start.
        while (m_at != m_end && IsNumberCharacter(*m_at)) {
            ++m_at;
        }
        const engine::Result<JsonNumber> number =
            ParseJsonNumber(std::string_view(start, static_cast<std::size_t>(m_at - start)));
        if (!number) {
            return false;
        }
        if (number->kind == JsonNumberKind::Float) {
            // The tree stores a double, but the precision is that of a 32-bit float: 0.1 is kept
            // as about 0.10000000149.
            out = static_cast<double>(number->real);
        } else {
            // Int and Long are stored alike as 64-bit integers, so the tree does not keep which of
            // the two it was.
            out = number->integer;
        }
        return true;
    }

    // The cursor stays between the start of the text and m_end; every dereference relies on an end
    // check made before it.
    const char* m_at;
    const char* m_end;
    std::size_t m_depth = 0;
};

}  // namespace

std::optional<JsonTree> JsonSerializer::JsonDecode(std::string_view json) {
    JsonTree value;
    // Reading stops after the first complete value, and the text behind it is not examined.
    if (!JsonReader(json).ReadValue(value)) {
        return std::nullopt;
    }
    return value;
}

JsonTree JsonSerializer::JsonDecode(std::string_view json, bool& success) {
    std::optional<JsonTree> value = JsonDecode(json);
    success = value.has_value();
    // A failed decode gives a null tree, just as the text null does, so callers need the flag to
    // tell them apart.
    return success ? std::move(*value) : JsonTree();
}

std::optional<JsonTree> JsonSerializer::JsonDecode(engine::ByteView bytes) {
    std::string ascii(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) {
            ascii[i] = static_cast<char>(bytes[i]);
        }
    }
    return JsonDecode(ascii);
}

}  // namespace QvCore::Utils
