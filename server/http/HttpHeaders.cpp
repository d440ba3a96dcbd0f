/*
 * Keeps header values in lists under a normalised name, so lookups ignore case and surrounding
 * blanks.
 */
#include "server/http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

#include "core/utils/StringUtils.h"

namespace QvServer::HTTP {
namespace {

std::string NameKey(std::string_view name) {
    std::string key(QvCore::Utils::StringUtils::Trim(name));
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

void HttpHeaders::AddHeader(std::string_view name, std::string_view value) {
    m_values[NameKey(name)].emplace_back(QvCore::Utils::StringUtils::Trim(value));
}

void HttpHeaders::SetHeader(std::string_view name, std::string_view value) {
    // Replaces the whole list: adding "a" and "b", then setting "c", leaves only "c".
    m_values[NameKey(name)] = {std::string(QvCore::Utils::StringUtils::Trim(value))};
}

std::vector<std::string> HttpHeaders::GetHeaders() const {
    std::vector<std::string> lines;
    for (const auto& [name, values] : m_values) {
        for (const std::string& value : values) {
            // Names come out in lower case, with one line per value rather than a joined list.
            lines.push_back(name + ": " + value);
        }
    }
    return lines;
}

std::vector<std::string>& HttpHeaders::GetHeaders(std::string_view name) {
    // An unknown name gets an empty list inserted, which the caller can fill through the
    // reference.
    return m_values[NameKey(name)];
}

const std::vector<std::string>* HttpHeaders::Find(std::string_view name) const {
    const auto found = m_values.find(NameKey(name));
    // An empty list counts as absent, so front() and back() in the callers have an element to
    // return.
    return found == m_values.end() || found->second.empty() ? nullptr : &found->second;
}

std::string HttpHeaders::FirstValue(std::string_view name) const {
    const std::vector<std::string>* values = Find(name);
    return values ? values->front() : std::string();
}

std::string HttpHeaders::LastValue(std::string_view name) const {
    const std::vector<std::string>* values = Find(name);
    return values ? values->back() : std::string();
}

}  // namespace QvServer::HTTP
