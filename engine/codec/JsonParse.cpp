#include "engine/codec/JsonParse.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// "~" and "/" inside a key are written "~0" and "~1" (RFC 6901).
void AppendPointerToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (const char c : token) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

// The part of a library message after its "[json.exception.parse_error.101] " prefix.
std::string_view WithoutExceptionPrefix(std::string_view message) {
    const std::size_t end = message.find("] ");
    return end == std::string_view::npos ? message : message.substr(end + 2);
}

// Builds the tree from parser events, passing every number's text through the number rule.
class TreeBuilder {
public:
    explicit TreeBuilder(const JsonParseOptions& options) : m_options(options) {}

    Result<JsonTree> TakeResult() && {
        if (!m_error.empty()) {
            return Error{std::move(m_error)};
        }
        return std::move(m_root);
    }

    bool null() { return AddValue(nullptr); }
    bool boolean(bool value) { return AddValue(value); }
    bool number_integer(std::int64_t value) { return AddIntegerText(value); }
    bool number_unsigned(std::uint64_t value) { return AddIntegerText(value); }
    bool number_float(double, const std::string& text) { return AddNumber(text); }
    bool string(std::string& value) { return AddValue(std::move(value)); }
    bool binary(JsonTree::binary_t& value) { return AddValue(JsonTree::binary(value)); }

    bool start_object(std::size_t) { return OpenContainer(JsonTree::object()); }
    // A new name is appended; a repeated one keeps its place and takes the value read next.
    bool key(std::string& name) {
        auto& members = m_open.back()->get_ref<JsonTree::object_t&>();
        const auto [at, added] = m_memberIndex.back().try_emplace(name, members.size());
        if (added) {
            members.emplace_back(std::move(name), nullptr);
        }
        m_memberSlot = &(members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
        return true;
    }
    bool end_object() { return CloseContainer(); }
    bool start_array(std::size_t) { return OpenContainer(JsonTree::array()); }
    bool end_array() { return CloseContainer(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        m_error = "JSON syntax error at byte " + std::to_string(position) + ": " +
                  std::string(WithoutExceptionPrefix(error.what()));
        return false;
    }

private:
    // Where the next value goes: the root, the member named last, or the end of an array.
    JsonTree* Place(JsonTree&& value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        JsonTree& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_memberSlot = std::move(value);
        return m_memberSlot;
    }

    bool AddValue(JsonTree&& value) {
        Place(std::move(value));
        return true;
    }

    template <class Integer>
    bool AddIntegerText(Integer value) {
        char text[24];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value);
        return AddNumber(std::string_view(text, static_cast<std::size_t>(end - text)));
    }

    bool AddNumber(std::string_view text) {
        Result<JsonTree> number = m_options.numberRule(text);
        if (!number) {
            m_error = "JSON number at \"" + PointerOfNextValue() + "\": " + number.ErrorText();
            return false;
        }
        return AddValue(std::move(number).Value());
    }

    bool OpenContainer(JsonTree&& container) {
        if (m_open.size() >= m_options.maxDepth) {
            m_error = "JSON nested deeper than " + std::to_string(m_options.maxDepth) +
                      " levels at \"" + PointerOfNextValue() + "\"";
            return false;
        }
        m_open.push_back(Place(std::move(container)));
        m_memberIndex.emplace_back();
        return true;
    }

    bool CloseContainer() {
        m_open.pop_back();
        m_memberIndex.pop_back();
        return true;
    }

    // The JSON pointer of the value about to be placed; built only for error texts.
    std::string PointerOfNextValue() const {
        std::string pointer;
        for (std::size_t level = 0; level < m_open.size(); ++level) {
            const JsonTree& container = *m_open[level];
            const JsonTree* child = level + 1 < m_open.size() ? m_open[level + 1] : m_memberSlot;
            if (container.is_array()) {
                const std::size_t index =
                    level + 1 < m_open.size() ? container.size() - 1 : container.size();
                pointer += '/' + std::to_string(index);
                continue;
            }
            for (auto member = container.begin(); member != container.end(); ++member) {
                if (&*member == child) {
                    AppendPointerToken(pointer, member.key());
                }
            }
        }
        return pointer;
    }

    const JsonParseOptions& m_options;
    JsonTree m_root;
    std::vector<JsonTree*> m_open;
    // Position of each member by name, for every open container (empty for arrays).
    std::vector<std::unordered_map<std::string, std::size_t>> m_memberIndex;
    JsonTree* m_memberSlot = nullptr;
    std::string m_error;
};

}  // namespace

Result<JsonTree> ParseJson(std::string_view text, const JsonParseOptions& options) {
    try {
        TreeBuilder builder(options);
        JsonTree::sax_parse(text.begin(), text.end(), &builder);
        Result<JsonTree> tree = std::move(builder).TakeResult();
        // The library's reader stops at a NUL byte as if the text ended there; valid JSON holds
        // none (not even inside a string), so a document that parsed up to one has a tail.
        const std::size_t nul = text.find('\0');
        if (tree && nul != std::string_view::npos) {
            return Error{"JSON syntax error at byte " + std::to_string(nul + 1) +
                         ": NUL byte after the value; expected end of input"};
        }
        return tree;
    } catch (const std::exception& error) {
        return Error{std::string("JSON parse failed: ") + error.what()};
    }
}

}  // namespace engine
