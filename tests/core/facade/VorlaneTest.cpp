/*
 * Tests the short static calls that game code uses in place of the full facade, from save data and
 * adverts to texts and sounds. Each call is followed to the fake service behind it, or to the
 * default answer when nothing is registered. The last test takes the placeholder formatter by
 * itself, which fills the localised texts.
 */
#include "core/facade/Vorlane.h"

#include <set>

#include "core/facade/CompositeFormat.h"
#include "core/facade/ServiceTypes.h"
#include "core/startup/FakeServices.h"

namespace {

using core_test::CallLog;
using core_test::FakeServices;
using QvCore::Umbrella;

class VorlaneTest : public core_test::CoreTest {
protected:
    // The save data tests call this themselves, so that the others can run with nothing
    // registered.
    void RegisterSaveData() {
        Umbrella::InitialiseCoreUmbrella(m_fakes.saveData, m_fakes.useStats, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    CallLog m_log;
    FakeServices m_fakes{&m_log};
};

TEST_F(VorlaneTest, IncrementAndSetIntStartsFromTheDefault) {
    RegisterSaveData();
    // The key is absent, so the default 5 is raised by 2 and the 7 is stored. The later call
    // starts from the stored 7 and gives 9; the default no longer plays a part.
    EXPECT_EQ(Vorlane::IncrementAndSetInt("total_number_of_plays", 5, "", 2), 7);
    EXPECT_EQ(Vorlane::GetInt("total_number_of_plays"), 7);
    EXPECT_EQ(Vorlane::IncrementAndSetInt("total_number_of_plays", 5, "", 2), 9);
}

TEST_F(VorlaneTest, SaveDataCallsBeforeTheServiceExistsAnswerDefaults) {
    Vorlane::SetString("name", "Ann");
    EXPECT_EQ(Vorlane::GetString("name", "nobody"), "nobody");
    EXPECT_TRUE(Vorlane::GetList<int>("unlocked_items", "shop").empty());
    // The sum 5 + 2 is still returned, but there is nowhere to store it, so the read below falls
    // back to its own default 5.
    EXPECT_EQ(Vorlane::IncrementAndSetInt("count", 5, "", 2), 7);
    EXPECT_EQ(Vorlane::GetInt("count", 5), 5);
}

TEST_F(VorlaneTest, ListsAndDictionariesGoThroughTheSaveData) {
    RegisterSaveData();
    Vorlane::SetList<std::string>("seen_cosmetics", {"hat", "cape"}, "main");
    Vorlane::SetDictionary<std::string, int>("scores", {{"level1", 10}});
    EXPECT_EQ(Vorlane::GetList<std::string>("seen_cosmetics", "main"),
              (std::vector<std::string>{"hat", "cape"}));
    // The list was stored under the key with "main" appended, so a read without that suffix finds
    // nothing.
    EXPECT_TRUE(Vorlane::GetList<std::string>("seen_cosmetics").empty());
    EXPECT_EQ((Vorlane::GetDictionary<std::string, int>("scores")),
              (std::map<std::string, int>{{"level1", 10}}));
}

TEST_F(VorlaneTest, TheAdvertCallsCallBackBeforeReturning) {
    std::vector<std::string> calls;
    // With no advert service the reward counts as earned: the success callback runs and the fail
    // callback does not. Both adverts call back before the line that adds "returned", so callers
    // must be ready for their callback to run inside the call.
    Vorlane::ShowRewardAd(
        "shop", [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    Vorlane::ShowInterstitialAd("level", [&] { calls.push_back("finished"); });
    calls.push_back("returned");
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "finished", "returned"}));
}

TEST_F(VorlaneTest, FormattedTextsFillTheLocalisedFormat) {
    m_fakes.text->texts["Shop.Price"] = "{0} coins for {1}";
    Umbrella::InitialiseLocalisationUmbrella(m_fakes.text);
    EXPECT_EQ(Vorlane::GetLocalisedText("Shop.Price", {"250", "the hat"}), "250 coins for the hat");
    EXPECT_EQ(Vorlane::GetLocalisedText("Missing"), "-KEY NOT FOUND-");
}

TEST_F(VorlaneTest, ARandomOneShotPlaysOneOfTheClipsOnItsChannel) {
    Umbrella::InitialiseAudioUmbrella(m_fakes.audio);
    const std::vector<QvAudio::AudioClipReference> clips(3);
    std::set<const QvAudio::AudioClipReference*> played;
    // If the three clips are equally likely, 30 draws miss one of them about once in 60,000 runs,
    // so the check that all were played is practically stable.
    for (int i = 0; i < 30; ++i) {
        Vorlane::PlayRandomOneShotSFX(clips, 1.0f, QvCore::Services::CHANNEL_SFX);
        played.insert(m_fakes.audio->lastOneShot);
    }
    // With an empty list there is nothing to pick from, and the call has to return all the same.
    Vorlane::PlayRandomOneShotSFX(std::vector<QvAudio::AudioClipReference>{});

    EXPECT_EQ(played.size(), 3u);
    // The set holds addresses, so this also demands that the service gets the clips of this very
    // vector and not copies. The first and the last are named because a wrong range in the pick
    // would lose one of them.
    EXPECT_TRUE(played.contains(&clips.front()) && played.contains(&clips.back()));
    EXPECT_EQ(m_log.Count("AudioManager.PlayOneShot(2)"), 30);
}

TEST_F(VorlaneTest, TheShortFormsReachTheirServices) {
    RegisterSaveData();
    Umbrella::InitialiseAudioUmbrella(m_fakes.audio);
    Umbrella::InitialiseRatingUmbrella(m_fakes.ratings);
    Umbrella::InitialiseAnalyticsUmbrella(m_fakes.analytics);
    Vorlane::SetChannelVolume(1, 0.5f);
    Vorlane::StopSFX(2);
    Vorlane::PlayMusic(nullptr);
    Vorlane::RecordNewPlay();
    Vorlane::ShowRateUs();
    Vorlane::IncreaseRewardAdOfferedCount();
    Vorlane::Save();
    // The whole log is compared, so a call that reached a service twice, in another order or in
    // addition would fail the test too.
    EXPECT_EQ(m_log.calls,
              (std::vector<std::string>{
                  "AudioManager.SetChannelVolumeInTime(1,0)", "AudioManager.Stop(2)",
                  "AudioManager.Play(1)", "UseStatsManager.RecordANewPlay",
                  "RatingsManager.TryShowRatingsPopUp",
                  "AnalyticsManager.IncreaseRewardAdOfferedCount", "SaveDataManager.Save"}));
}

struct FormatCase {
    const char* format;
    const char* expected;
};

// Doubled braces stand for single ones, so "{{0}} is {0}" gives "{0} is A". One bad placeholder
// makes the entire text come back untouched: "{0} of {2}" with two values is not turned into "A of
// {2}", and in "{0} } {{" even the doubled brace stays doubled.
TEST(CompositeFormatTest, FillsNumberedPlaceholdersOrGivesAMalformedTextWhole) {
    const std::vector<std::string> values{"A", "B"};
    const FormatCase cases[] = {
        {"{0} and {1}", "A and B"},
        {"{1}{0}{1}", "BAB"},
        {"{{0}} is {0}", "{0} is A"},
        {"}} and {0}", "} and A"},
        {"no placeholders", "no placeholders"},
        {"{0} of {2}", "{0} of {2}"},
        {"{0} {x}", "{0} {x}"},
        {"{0} {}", "{0} {}"},
        {"{0} {", "{0} {"},
        {"{0} } {{", "{0} } {{"},
        {"{-1} {0}", "{-1} {0}"},
    };
    for (const FormatCase& c : cases) {
        // The format is printed on failure because all rows share this one line.
        EXPECT_EQ(QvCore::Facade::FormatComposite(c.format, values), c.expected) << c.format;
    }
}

}  // namespace
