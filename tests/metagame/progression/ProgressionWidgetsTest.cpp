/*
 * Checks the score and experience widgets against the real managers in a booted program. The
 * game-over widget acts once its object is woken and a frame has run: it shows the score, picks
 * the tags, plays the record sound and ends the play. The experience bar follows a gain over
 * several frames and then announces that its animation has ended. The order of setup matters in
 * both: first the stored best or the XP table, then the manager, then the widget.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "core/facade/Umbrella.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/progression/ExperienceManager.h"
#include "metagame/progression/ExperienceWidget.h"
#include "metagame/progression/ProgressionTypes.h"
#include "metagame/progression/ScoreManager.h"
#include "metagame/progression/ScoreWidget.h"
#include "metagame/support/ProgramRuns.h"

namespace {

using QvGameplay::ExpData;
using QvGameplay::Experience;
using QvGameplay::ExperienceManager;
using QvGameplay::ExperienceWidget;
using QvGameplay::ScoreManager;
using QvGameplay::ScoreWidget;

// A booted program with the recording audio manager behind the facade; each table row boots
// again, so that the run best is its own.
class ProgressionWidgetsTest : public metagame_test::ProgramRunsTest {
protected:
    void SetUp() override {
        Boot();
        // Needed after each boot, so that the record sound of every table row reaches the
        // recording fake.
        QvCore::Umbrella::InitialiseAudioUmbrella(audio);
    }

    // A component of type T on a new object, woken once its fields are set.
    template <class T, class Setup>
    T* Make(const std::string& name, Setup setup) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Inactive while the component is added and filled; on an active object it would wake
        // before its fields are set.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        setup(*component);
        object->SetActive(true);
        return component;
    }
    engine::Text* MakeText(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    engine::GameObject* MakeTag(const std::string& name) {
        return engine::GameObject::Create(name);
    }

    // Declared ahead of audio, which is built from it, because members are initialised in this
    // order.
    testing_support::CallLog log;
    std::shared_ptr<bank_test::FakeAudio> audio = std::make_shared<bank_test::FakeAudio>(log);
};

// Score s after a stored best b and a run best sb: which tags and objects the game-over widget
// shows and whether the new-record sound plays.
struct GameOverRow {
    int score;
    int best;
    int runBest;
    bool bestTag;
    bool dailyTag;
    bool onBestShown;
    // False for a new stored best too: 60 against 50 and 30 hides both groups of objects.
    bool onRunBestShown;
};

TEST_F(ProgressionWidgetsTest, TheGameOverWidgetTagsAndEndsThePlay) {
    // A tie is no record: 50 against a best of 50 gets only the daily tag, and 30 against a run
    // best of 30 gets none. The best tag keeps the daily one away.
    const GameOverRow rows[] = {
        {60, 50, 30, true, false, false, false}, {50, 50, 30, false, true, true, false},
        {40, 50, 30, false, true, true, false},  {30, 50, 30, false, false, true, true},
        {10, 50, 30, false, false, true, true},
    };
    for (const GameOverRow& row : rows) {
        SCOPED_TRACE(row.score);
        // Ends the boot that SetUp or the previous row left running, so that the run best starts
        // from nothing.
        End();
        SetUp();
        // Written before this boot first asks for the manager, so that the value is there to be
        // read.
        engine::Preferences::SetInt("bestScoreDetaulf", row.best);
        ScoreManager* scores = ScoreManager::Instance();
        // One finished score sets the run best. It lies below the stored best in every row, so the
        // stored one stays as it was.
        scores->AddScore(row.runBest);
        scores->UpdateScores();
        ASSERT_EQ(scores->BestScore(), row.best);
        scores->SetScore(row.score);
        // Drops earlier calls, so that the sound counted below is the widget's own.
        log.Clear();

        engine::Text* scoreText = MakeText("Score");
        engine::GameObject* bestTag = MakeTag("Best");
        engine::GameObject* dailyTag = MakeTag("Daily");
        engine::GameObject* onBest = MakeTag("OnBest");
        engine::GameObject* onRunBest = MakeTag("OnRunBest");
        Make<ScoreWidget>("GameOver", [&](ScoreWidget& widget) {
            widget.m_where = ScoreWidget::TYPE::GAMEOVER;
            widget.m_score = scoreText;
            widget.m_suffix = " pts";
            widget.m_bestTag = bestTag;
            widget.m_dailyBestTag = dailyTag;
            widget.m_toDisableOnBest = {onBest};
            widget.m_toDisableOnSessionBest = {onRunBest};
        });
        m_engine->RunFrames(1);

        EXPECT_EQ(scoreText->GetText(), std::to_string(row.score) + " pts");
        EXPECT_EQ(bestTag->IsActiveSelf(), row.bestTag);
        EXPECT_EQ(dailyTag->IsActiveSelf(), row.dailyTag);
        EXPECT_EQ(onBest->IsActiveSelf(), row.onBestShown);
        EXPECT_EQ(onRunBest->IsActiveSelf(), row.onRunBestShown);
        EXPECT_EQ(log.Count("Play(NewRecord,2,force)"), row.bestTag ? 1 : 0);
        // The play is over: the score is back at 0 and the higher value is stored, 60 in the first
        // row and 50 in the others.
        EXPECT_EQ(scores->Score(), 0);
        EXPECT_EQ(engine::Preferences::GetInt("bestScoreDetaulf"), std::max(row.score, row.best));
    }
}

TEST_F(ProgressionWidgetsTest, TheExperienceBarFillsToTheEndBeforeShowingTheNewLevel) {
    testing_support::TempFolder resources;
    QvGameplay::RegisterProgressionTypes(engine::TypeRegistry::Global());
    engine::Resources::SetRootFolder(resources.Path());
    std::filesystem::create_directories(resources / "Xp");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // table is loaded.
    std::ofstream(resources / "Xp/Table.asset.json")
        << R"({"type": "QvGameplay.ExpData", "levelData": [{"nextLevelXP": 100},)"
        << R"( {"nextLevelXP": 200}]})";
    engine::GameObject* managerObject = engine::GameObject::Create("Experience");
    managerObject->SetActive(false);
    managerObject->AddComponent<Experience>()->m_xpData = engine::AssetRef<ExpData>("Xp/Table");
    managerObject->AddComponent<ExperienceManager>();
    managerObject->SetActive(true);

    engine::Text* level = MakeText("Level");
    engine::Image* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    ExperienceWidget* widget = Make<ExperienceWidget>("XpBar", [&](ExperienceWidget& w) {
        w.m_levelText = level;
        w.m_progressImage = bar;
        w.m_prefix = "Level";
        w.m_valueDelay = 0.02f;
    });
    int ended = 0;
    widget->ProgressAnimationEnded().Subscribe([&ended] { ++ended; });
    // Levels count from 0 in the manager and are shown from 1.
    EXPECT_EQ(level->GetText(), "Level 1 ");

    // 150 passes the first target, 100, and lies halfway to the second. The bar therefore has to
    // fill to 1 and then settle at (150 - 100) / (200 - 100) = 0.5.
    ExperienceManager::Instance()->GiveXP(150);
    std::vector<float> fills;
    // The limit of 40 frames ends the loop if the event never comes; ended is then 0 and the check
    // below fails.
    for (int frame = 0; frame < 40 && ended == 0; ++frame) {
        m_engine->RunFrames(1);
        fills.push_back(bar->GetFillAmount());
    }
    EXPECT_EQ(ended, 1);
    ASSERT_GE(fills.size(), 3u);
    // The last sample belongs to the frame in which the bar dropped to 0.5, so it is left out of
    // the order check; the one before it is the full bar.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end() - 1));
    EXPECT_FLOAT_EQ(fills[fills.size() - 2], 1.0f);
    EXPECT_EQ(level->GetText(), "Level 2 ");
    EXPECT_NEAR(bar->GetFillAmount(), 0.5f, 1e-5f);
}

}  // namespace
