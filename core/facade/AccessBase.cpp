/*
 * Warns about a facade operation lacking its service, remembering each operation name in
 * m_reported so that repeats on the same object stay silent.
 */
#include "core/facade/AccessBase.h"

#include "engine/log/Log.h"

namespace QvCore::Facade {

void AccessBase::ReportMissing(std::string_view operation) {
    if (m_reported.contains(operation)) {
        return;
    }
    m_reported.emplace(operation);
    engine::Log::Warning("Umbrella." + m_name + "." + std::string(operation) +
                         " needs its service, which is not registered: ignored");
}

}  // namespace QvCore::Facade
