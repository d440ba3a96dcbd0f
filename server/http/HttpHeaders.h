#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace QvServer::HTTP {

// Header values by name. Names are lower-cased and trimmed before every use, values trimmed.
class HttpHeaders {
public:
    // Appends a value to the name's list.
    void AddHeader(std::string_view name, std::string_view value);
    // The name's list becomes exactly [value].
    void SetHeader(std::string_view name, std::string_view value);
    // "name: value" for every stored value.
    std::vector<std::string> GetHeaders() const;
    // The name's list, stored empty when missing.
    std::vector<std::string>& GetHeaders(std::string_view name);
    // The name's first value, or "".
    std::string FirstValue(std::string_view name) const;
    // The name's last value, or "".
    std::string LastValue(std::string_view name) const;

    const std::map<std::string, std::vector<std::string>>& All() const { return m_values; }

private:
    const std::vector<std::string>* Find(std::string_view name) const;
    std::map<std::string, std::vector<std::string>> m_values;
};

}  // namespace QvServer::HTTP
