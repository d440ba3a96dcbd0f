#pragma once

#include <memory>

#include "core/services/PlayerServices.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvRating::Rating {

// Decides whether the rating prompt is shown: once per install ("RATING_SHOWN" in the rating
// bucket, set when it is shown), only while the remote settings enable it, never after the
// application was updated, and only once the player has played `showAfterXGames` times. The
// prompt is a copy of the hook's template on the current canvas. Main thread only.
class RatingsManager final : public QvCore::Services::IRatingsManager {
public:
    // The scene hook (the start-up object's RatingInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // nullptr without a template.
        virtual engine::GameObject* GetRatingPrefabObject() = 0;
    };

    static constexpr const char* RATING_SHOWN = "RATING_SHOWN";

    // A manager initialised with the hook (a component implementing IDelegate, or empty).
    static std::shared_ptr<RatingsManager> CreateForStartup(
        engine::Ref<engine::Component> ratingInterface);

    void Initialise(engine::Ref<engine::Component> delegate);
    void TryShowRatingsPopUp() override;

private:
    engine::GameObject* PopUpTemplate() const;

    engine::Ref<engine::Component> m_delegate;
};

}  // namespace QvRating::Rating
