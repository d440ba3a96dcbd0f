/*
 * Exposes the consent data and pop-up template set on a scene object to GDPRManager, which sees
 * the component only through the IDelegate interface. The manager takes the data once, when
 * initialised, and asks for the template again at each pop-up check.
 */
#pragma once

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPRManager.h"

namespace QvGDPR::GDPR {

// The start-up object's consent hook: the consent data and the consent pop-up's template.
class GDPRInterface final : public engine::Behaviour, public GDPRManager::IDelegate {
    ENGINE_COMPONENT(GDPRInterface, "QvGDPR.GDPR.GDPRInterface")
public:
    static constexpr const char* DATA_PATH = "Configs/GDPRData";

    GDPRInterface() = default;
    GDPRInterface(const GDPRInterface&) = default;

    static void Reflect(engine::TypeBuilder<GDPRInterface>& t) {
        t.Field("m_gdprData", &GDPRInterface::m_gdprData)
            .Field("m_prefabGDPR", &GDPRInterface::m_prefabGDPR);
    }

    // Null when Lock yields no asset; the manager then has no pop-up consent to read or ask for.
    std::shared_ptr<GDPRData> GetGDPRData() override { return m_gdprData.Lock(); }
    engine::GameObject* GetGDPRPopUpPrefab() override { return m_prefabGDPR.Get(); }

    engine::AssetRef<GDPRData> m_gdprData;
    engine::AssetRef<engine::GameObject> m_prefabGDPR;
};

}  // namespace QvGDPR::GDPR
