#pragma once

#include <string>

namespace QvCore::Debug {

// One queued assertion: its text and its identifier (the text's MD5).
struct ErrorContainer {
    std::string message;
    std::string encrypt;
};

}  // namespace QvCore::Debug
