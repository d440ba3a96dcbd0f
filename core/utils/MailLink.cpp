/*
 * Builds a mail link by escaping subject and body separately, so that their own "&" or "=" cannot
 * split the query.
 */
#include "core/utils/MailLink.h"

#include "engine/codec/UrlEscape.h"

namespace QvCore::Utils {

std::string EscapeMailText(const std::string& text) {
    const std::string escaped = engine::UrlEscape(text, engine::UrlEscapeStyle::PlusForSpace);
    std::string result;
    result.reserve(escaped.size());
    for (const char c : escaped) {
        // A typed plus is already "%2B" here, so "a+b c" arrives as "a%2Bb+c" and leaves as
        // "a%2Bb%20c".
        if (c == '+') {
            result += "%20";
        } else {
            result += c;
        }
    }
    return result;
}

std::string MailLink(const std::string& recipient, const std::string& subject,
                     const std::string& body) {
    return "mailto:" + recipient + "?subject=" + EscapeMailText(subject) +
           "&body=" + EscapeMailText(body);
}

}  // namespace QvCore::Utils
