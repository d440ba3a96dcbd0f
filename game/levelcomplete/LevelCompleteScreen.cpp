/*
 * Works out the fill, stars and coins of a finished level in Start, then pays and moves on when a
 * button is pressed. Start passes the fill count through the rating functions and stores the coin
 * amount that PayLevelCoins later gives the bank. Both ways on run through TriggerEndFlow, where
 * m_levelCompleteButtonPressed admits one press; m_paid guards the payment separately, because
 * quitting pays as well. Start has to run before any payment, since it sets the amount and clears
 * both flags.
 */
#include "game/levelcomplete/LevelCompleteScreen.h"

#include <string>
#include <utility>

#include "core/facade/CompositeFormat.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/manager/ContainerManager.h"
#include "metagame/bank/BaseBank.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace {

constexpr const char* kAccuracyKey = "LevelComplete.Accuracy";
constexpr const char* kLevelCompleteLevelKey = "LevelComplete.Level";

// A function-local static, so the source can be set at any point of start-up without depending on
// initialisation order.
LevelCompleteScreen::FillSource& FillSourceSlot() {
    static LevelCompleteScreen::FillSource s_source;
    return s_source;
}

FillCount ContainersOnTheShelf() {
    FillCount count;
    if (!ContainerManager::Exist()) {
        return count;
    }
    for (const engine::Ref<Container>& container : ContainerManager::Instance()->ContainersUsed()) {
        // Empty references are skipped. Zones are summed over all containers, so larger ones weigh
        // more: 3 of 4 and 1 of 6 give 4 of 10, not the mean of the two shares.
        if (container) {
            count.filled += container->GetCollidersFilled();
            count.total += container->GetTotalColliders();
        }
    }
    return count;
}

// The localised format filled with value; the built-in English one without localisation.
std::string Label(const char* key, const char* builtIn, const std::string& value) {
    // The key is looked up only with a localisation service registered; otherwise the built-in
    // format is used, where "{0}%" and "60" give "60%".
    const std::string format = QvCore::Umbrella::Localisation().IsRegistered()
                                   ? Vorlane::GetLocalisedText(key)
                                   : std::string(builtIn);
    return QvCore::Facade::FormatComposite(format, {value});
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.Get()) {
        shown->SetText(std::move(text));
    }
}

// BURST_DISTANCE in front of the camera at the pressed button's centre, or at the screen's centre
// when no interface object is selected.
engine::Vector3 BurstStart(const engine::Camera& camera) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::GameObject* selected = events ? events->GetCurrentSelectedGameObject() : nullptr;
    const engine::RectTransform* rect = selected ? engine::RectTransform::Find(*selected) : nullptr;
    if (!rect) {
        // Viewport coordinates run from 0 to 1, so 0.5 is the middle; the third value is the depth
        // from the camera.
        return camera.ViewportToWorldPoint({0.5f, 0.5f, LevelCompleteScreen::BURST_DISTANCE});
    }
    const engine::Rect area = rect->GetWorldRect();
    // The centre is the corner plus half the size: a rect at x 100 that is 40 wide gives 120.
    return camera.ScreenToWorldPoint({area.x + area.width * 0.5f, area.y + area.height * 0.5f,
                                      LevelCompleteScreen::BURST_DISTANCE});
}

// The manager is looked up when the step runs, which for the buttons is after the delay, so no
// pointer is held meanwhile. Without a manager nothing happens.
void ContinueWithGameFlow(void (GameManager::*step)()) {
    if (GameManager* flow = GameManager::Instance()) {
        (flow->*step)();
    }
}

}  // namespace

void LevelCompleteScreen::SetFillSource(FillSource source) {
    FillSourceSlot() = std::move(source);
}

LevelCompleteScreen::LevelCompleteScreen(const LevelCompleteScreen& other)
    : Screen(other),
      m_accuracyText(other.m_accuracyText),
      m_stars(other.m_stars),
      m_moneyEarnedText(other.m_moneyEarnedText),
      m_levelText(other.m_levelText),
      m_moneyVfx(other.m_moneyVfx) {}

void LevelCompleteScreen::Reflect(engine::TypeBuilder<LevelCompleteScreen>& t) {
    t.Field("m_accuracyText", &LevelCompleteScreen::m_accuracyText)
        .Field("m_stars", &LevelCompleteScreen::m_stars)
        .Field("m_moneyEarnedText", &LevelCompleteScreen::m_moneyEarnedText)
        .Field("m_levelText", &LevelCompleteScreen::m_levelText)
        .Field("m_moneyVfx", &LevelCompleteScreen::m_moneyVfx)
        .Method("NextLevelPressed", &LevelCompleteScreen::NextLevelPressed)
        .Method("CleanUpPressed", &LevelCompleteScreen::CleanUpPressed)
        .Method("ResetGame", &LevelCompleteScreen::ResetGame);
}

FillCount LevelCompleteScreen::ReadFill() {
    const FillSource& source = FillSourceSlot();
    return source ? source() : ContainersOnTheShelf();
}

void LevelCompleteScreen::Start() {
    const FillCount fill = ReadFill();
    // The stars use this unrounded share while the label rounds up: 2 of 3 shows 67%, yet a tier
    // of 0.67 is not reached.
    const float rating = FillRatio(fill);
    SetText(m_accuracyText, Label(kAccuracyKey, "{0}%", std::to_string(FillPercentage(fill))));

    // The shared pointer keeps the loaded configuration alive while config refers to it; the
    // default values serve when none is loaded.
    const std::shared_ptr<const ConfigParams> loaded = ConfigParams::Instance();
    const ConfigParams defaults;
    const ConfigParams& config = loaded ? *loaded : defaults;
    const int levelIndex = QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel();
    // Kept for the payment, so the bank receives exactly the amount shown.
    m_moneyEarned = LevelCoins(config.economy, levelIndex);
    SetText(m_moneyEarnedText, std::to_string(m_moneyEarned));
    SetText(m_levelText, Label(kLevelCompleteLevelKey, "Level {0}", std::to_string(levelIndex)));

    // The result has one entry per star, so indexing it with the star's position below stays in
    // range even with fewer tiers.
    const std::vector<bool> shown =
        StarsReached(config.levelCompleteSettings.tiers, m_stars.size(), rating);
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (engine::GameObject* star = m_stars[i].Get()) {
            // Called for unreached stars too, which hides those the template left active.
            star->SetActive(shown[i]);
        }
    }
    m_levelCompleteButtonPressed = false;
    m_paid = false;
}

void LevelCompleteScreen::NextLevelPressed() {
    TriggerEndFlow([] { ContinueWithGameFlow(&GameManager::ResetGame); });
}

void LevelCompleteScreen::CleanUpPressed() {
    TriggerEndFlow([] { ContinueWithGameFlow(&GameManager::BrushingLevelCompleteFlow); });
}

void LevelCompleteScreen::TriggerEndFlow(std::function<void()> finishedCallback) {
    if (m_levelCompleteButtonPressed) {
        return;
    }
    // Set before the effects, the payment and the delay start, so a second press on either button
    // is dropped for the rest of the page's life.
    m_levelCompleteButtonPressed = true;
    PlayMoneyVfx();
    PayLevelCoins();
    StartRoutine(QvGameplay::CoroutineUtils::Delay(COLLECT_DELAY, std::move(finishedCallback)));
}

void LevelCompleteScreen::PayLevelCoins() {
    // Marks the page as paid and reads the old value in one step. A quit during the collect delay
    // therefore finds it paid and adds nothing.
    if (std::exchange(m_paid, true)) {
        return;
    }
    if (QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance()) {
        bank->AddMoney(m_moneyEarned, "none", "collect");
    }
    // Saves even when there is no bank to pay into.
    Vorlane::Save();
}

void LevelCompleteScreen::PlayMoneyVfx() {
    engine::ParticleSystem* burst = m_moneyVfx.Get();
    if (!burst) {
        return;
    }
    if (const engine::Camera* camera = engine::Camera::Main()) {
        burst->GetTransform()->SetPosition(BurstStart(*camera));
    }
    burst->Play();
}

// Goes past TriggerEndFlow, so there is no delay and neither flag changes.
void LevelCompleteScreen::ResetGame() {
    ContinueWithGameFlow(&GameManager::ResetGame);
}
