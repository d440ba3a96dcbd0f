/*
 * Keeps breadcrumb lines and exception descriptions in two lists in memory. Log and
 * RecordException append copies, so the text viewed need not outlive the call.
 */
#include "engine/sdk/CrashReporter.h"

namespace engine {
namespace {

struct Records {
    std::vector<std::string> lines;
    std::vector<std::string> exceptions;
};

Records& Recorded() {
    static Records records;
    return records;
}

}  // namespace

void CrashReporter::Log(std::string_view line) {
    Recorded().lines.emplace_back(line);
}

void CrashReporter::RecordException(std::string_view description) {
    Recorded().exceptions.emplace_back(description);
}

const std::vector<std::string>& CrashReporter::Lines() {
    return Recorded().lines;
}

const std::vector<std::string>& CrashReporter::Exceptions() {
    return Recorded().exceptions;
}

// References obtained from Lines and Exceptions stay valid and now show empty lists.
void CrashReporter::Clear() {
    Recorded() = {};
}

}  // namespace engine
