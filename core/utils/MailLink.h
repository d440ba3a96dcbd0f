#pragma once

#include <string>

namespace QvCore::Utils {

// A subject or body for a mail link: the engine's web escaping with every "+" (a space) written
// "%20", which mail programs read as a space.
std::string EscapeMailText(const std::string& text);

// "mailto:" + recipient + "?subject=" + the escaped subject + "&body=" + the escaped body.
std::string MailLink(const std::string& recipient, const std::string& subject,
                     const std::string& body);

}  // namespace QvCore::Utils
