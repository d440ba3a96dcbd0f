/*
 * Decides when the rating prompt may appear, by running the manager against tables of conditions
 * and looking at the open pop-ups and the saved "shown" value. Each attempt uses a fresh manager,
 * so what is remembered between attempts has to come from the saved data. A last test runs the
 * native review request as a coroutine and checks that it ends without calling back.
 */
#include <string>

#include <gtest/gtest.h>

#include "RatingTestSupport.h"
#include "core/utils/CoroutineHelper.h"
#include "core/utils/NativeReviewRequest.h"
#include "engine/object/Objects.h"

namespace rating_test {
namespace {

using QvRating::Rating::RatingsManager;

class RatingsManagerTest : public RatingTest {
protected:
    // A manager on the hook (or none), asked once.
    void TryShow(bool withHook = true) {
        // The manager lives only for this call. A second TryShow therefore acts like a new start
        // of the program, and just the save values can stop it from showing again.
        const auto manager = RatingsManager::CreateForStartup(
            withHook ? engine::Ref<engine::Component>(hook) : nullptr);
        manager->TryShowRatingsPopUp();
    }
};

TEST_F(RatingsManagerTest, ThePromptIsShownOnlyWhenEveryTestPassesAndThenOnlyOnce) {
    struct Case {
        const char* name;
        bool shownBefore;
        bool enabled;
        bool updated;
        int plays;
        bool withDocument;
        bool shown;
    };
    // Each refusing row breaks a single condition of the first one, so a failure names its cause.
    // The play count is a minimum: with two wanted, one is refused while two and three pass.
    const Case cases[] = {
        {"every test passes", false, true, false, 2, true, true},
        {"already shown", true, true, false, 2, true, false},
        {"not enabled", false, false, false, 2, true, false},
        {"updated since install", false, true, true, 2, true, false},
        {"one play of two", false, true, false, 1, true, false},
        {"three plays of two", false, true, false, 3, true, true},
        {"no settings document: not enabled", false, true, false, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the saved value of the round before, which would otherwise refuse the prompt in
        // each later row.
        saveData->values.clear();
        if (c.shownBefore) {
            saveData->values[RatingsManager::RATING_SHOWN] = true;
        }
        settings->document = std::make_shared<QvGameSettings::GameSettings::GameSettings>();
        Ratings().enabled = c.enabled;
        Ratings().showAfterXGames = 2;
        useCounts->updated = c.updated;
        useCounts->plays = c.plays;
        // The document is removed only after Ratings() has been used, because that helper reads
        // through it.
        if (!c.withDocument) {
            settings->document = nullptr;
        }
        TryShow();
        EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), c.shown ? 1 : 0);
        // The value is true after a showing or if it was true before. A refusal must not set it,
        // or the prompt would be lost for good.
        EXPECT_EQ(SavedShown(), c.shown || c.shownBefore);
        if (c.shown) {
            TryShow();
            EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 1) << "once per install";
            // Closed and given its frames, so the next row starts counting from zero pop-ups.
            engine::FindObjectOfType<QvRating::UI::RatePopUp>()->Close(false);
            Frames(30);
        }
    }
}

TEST_F(RatingsManagerTest, WithoutATemplateOrACanvasNothingIsShownAndShownStaysFalse) {
    struct Case {
        const char* name;
        bool withHook;
        const char* templatePath;
        bool withCanvas;
    };
    // Here the conditions of the fixture all allow the prompt, and only the means to show it are
    // missing, one per row.
    const Case cases[] = {
        {"no hook", false, kTemplatePath, true},
        {"a hook without a template", true, "", true},
        {"no canvas", true, kTemplatePath, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook->m_prefabRatingPopUp = engine::AssetRef<engine::GameObject>(c.templatePath);
        engine::Component* canvas = coreUI->canvas;
        if (!c.withCanvas) {
            coreUI->canvas = nullptr;
        }
        TryShow(c.withHook);
        EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 0);
        // The value must be saved only after a prompt really opened, so that a later start can try
        // again.
        EXPECT_FALSE(SavedShown());
        // Puts the canvas back, so that a following row misses only what it names.
        coreUI->canvas = canvas;
    }
}

TEST_F(RatingsManagerTest, TheNativeReviewRequestEndsAfterAFrameWithoutCallingBack) {
    int calls = 0;
    // Both callbacks raise the same counter, so zero at the end means that neither was called.
    const engine::RoutineHandle request = QvCore::Utils::CoroutineHelper::Instance()->Run(
        QvCore::Utils::NativeReviewRequest::RequestReview([&calls] { ++calls; },
                                                          [&calls] { ++calls; }));
    // The request is still running right after its start, and the single frame below is enough to
    // end it.
    EXPECT_TRUE(request.IsRunning());
    Frames(1);
    EXPECT_FALSE(request.IsRunning());
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace rating_test
