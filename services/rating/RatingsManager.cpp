/*
 * Runs the checks for the rating prompt, shows it and records that it was shown. The gates come
 * first, then the template lookup, then the pop-up, and each step that fails ends the attempt.
 */
#include "services/rating/RatingsManager.h"

#include "core/facade/Umbrella.h"
#include "engine/log/Log.h"
#include "services/rating/RatePopUp.h"
#include "services/rating/RatingSettings.h"

namespace QvRating::Rating {
namespace {

// Not updated since install, and played often enough; false without use statistics.
bool PlayedEnoughSinceInstall(int showAfterGames) {
    // With showAfterGames at 5, four plays give false and the fifth gives true.
    QvCore::Services::IUseStatsManager* stats = QvCore::Umbrella::Core().GetUseStats();
    return stats && !stats->GetHasBeenUpdated() && stats->GetTotalNumberOfPlays() >= showAfterGames;
}

}  // namespace

std::shared_ptr<RatingsManager> RatingsManager::CreateForStartup(
    engine::Ref<engine::Component> ratingInterface) {
    auto manager = std::make_shared<RatingsManager>();
    manager->Initialise(std::move(ratingInterface));
    return manager;
}

void RatingsManager::Initialise(engine::Ref<engine::Component> delegate) {
    m_delegate = std::move(delegate);
}

engine::GameObject* RatingsManager::PopUpTemplate() const {
    // The stored component is cast across to IDelegate; an empty reference or a component without
    // that interface yields null, and so no template.
    auto* hook = dynamic_cast<IDelegate*>(m_delegate.Get());
    return hook ? hook->GetRatingPrefabObject() : nullptr;
}

void RatingsManager::TryShowRatingsPopUp() {
    const auto settings = CurrentRatingsSettings();
    if (QvCore::Umbrella::Core().GetBool(RATING_SHOWN, false) || !settings->enabled ||
        !PlayedEnoughSinceInstall(settings->showAfterXGames)) {
        return;
    }
    engine::GameObject* popUpTemplate = PopUpTemplate();
    if (!popUpTemplate) {
        return;
    }
    if (!QvCore::UI::PopUpBase::ShowPopup<UI::RatePopUp>(*popUpTemplate)) {
        engine::Log::Warning("rating: the rating pop-up could not be shown");
        return;
    }
    // Set only after the pop-up has appeared, so a missing template or a failed show leaves later
    // calls free to try again.
    QvCore::Umbrella::Core().SetBool(RATING_SHOWN, true);
    QvCore::Umbrella::Core().SaveBucketData();
}

}  // namespace QvRating::Rating
