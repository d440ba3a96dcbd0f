#include "server/http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace QvServer::HTTP {
namespace {

std::string Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string NameKey(std::string_view name) {
    std::string key = Trimmed(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

void HttpHeaders::AddHeader(std::string_view name, std::string_view value) {
    m_values[NameKey(name)].push_back(Trimmed(value));
}

void HttpHeaders::SetHeader(std::string_view name, std::string_view value) {
    m_values[NameKey(name)] = {Trimmed(value)};
}

std::vector<std::string> HttpHeaders::GetHeaders() const {
    std::vector<std::string> lines;
    for (const auto& [name, values] : m_values) {
        for (const std::string& value : values) {
            lines.push_back(name + ": " + value);
        }
    }
    return lines;
}

std::vector<std::string>& HttpHeaders::GetHeaders(std::string_view name) {
    return m_values[NameKey(name)];
}

const std::vector<std::string>* HttpHeaders::Find(std::string_view name) const {
    const auto found = m_values.find(NameKey(name));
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
