/*
 * Gives the rating manager its pop-up template through a scene component. Reflect binds the
 * template to the field name "m_prefabRatingPopUp", and the manager reaches GetRatingPrefabObject
 * through the IDelegate base, so both base classes are needed for the hook to be found.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "services/rating/RatingsManager.h"

namespace QvRating::Rating {

// The start-up object's rating hook: the rating pop-up's template.
class RatingInterface final : public engine::Behaviour, public RatingsManager::IDelegate {
    ENGINE_COMPONENT(RatingInterface, "QvRating.Rating.RatingInterface")
public:
    RatingInterface() = default;
    RatingInterface(const RatingInterface&) = default;

    static void Reflect(engine::TypeBuilder<RatingInterface>& t) {
        t.Field("m_prefabRatingPopUp", &RatingInterface::m_prefabRatingPopUp);
    }

    engine::GameObject* GetRatingPrefabObject() override { return m_prefabRatingPopUp.Get(); }

    engine::AssetRef<engine::GameObject> m_prefabRatingPopUp;
};

}  // namespace QvRating::Rating
