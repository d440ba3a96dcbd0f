/*
 * Pins down the built-in opponent name lists and the manager that hands them out. The lists are
 * checked as data: their sizes, duplicates, script order and permitted spelling. The manager is
 * checked as process-wide static state, in which one cursor serves both the main and the
 * restricted list, so any read in one test would shift the names seen by the next. The fixture
 * therefore resets it around each test, and expected names are compared with the built-in lists by
 * index.
 */
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "metagame/tournaments/RandomAINameManager.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::Tournaments::BuiltInOpponentNames;
using QvGameplay::Tournaments::BuiltInRestrictedOpponentNames;
using QvGameplay::Tournaments::RandomAINameManager;

// The script of a name's first character.
enum class Script { Latin, Han, Hiragana, Hangul, Other };

// Classifies by the first UTF-8 character alone, so a name of mixed scripts counts as the script
// it starts with. An empty name reads the string's terminating zero byte and comes out as Latin.
Script ScriptOf(const std::string& name) {
    const auto byte = [&name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
    if (byte(0) < 0x80) {
        return Script::Latin;
    }
    // Han, Hiragana and Hangul as tested below all take three bytes in UTF-8, with a lead byte of
    // the form 1110xxxx. Checking the size first keeps byte(1) and byte(2) inside the string.
    if (name.size() < 3 || (byte(0) & 0xF0) != 0xE0) {
        return Script::Other;
    }
    // Joins the 4 + 6 + 6 payload bits. For example, bytes E4 B8 80 give 0x4000 | 0xE00 | 0 =
    // 0x4E00, the first code point of the Han range.
    const unsigned codePoint =
        ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    if (codePoint >= 0x4E00 && codePoint <= 0x9FFF) {
        return Script::Han;
    }
    if (codePoint >= 0x3040 && codePoint <= 0x309F) {
        return Script::Hiragana;
    }
    if (codePoint >= 0xAC00 && codePoint <= 0xD7A3) {
        return Script::Hangul;
    }
    return Script::Other;
}

class RandomAINameManagerTest : public testing_support::EngineTest {
protected:
    RandomAINameManagerTest() { RandomAINameManager::Reset(); }
    ~RandomAINameManagerTest() override { RandomAINameManager::Reset(); }
};

TEST_F(RandomAINameManagerTest, TheMainListRunsInNineScriptSegments) {
    const std::vector<std::string>& names = BuiltInOpponentNames();
    EXPECT_EQ(names.size(), 455u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 386u);

    // Run-length encodes the scripts: a new segment opens only when the script changes, so the
    // same script can appear in several segments. The nine counts expected below add up to the 455
    // names.
    std::vector<std::pair<Script, int>> segments;
    for (const std::string& name : names) {
        const Script script = ScriptOf(name);
        if (segments.empty() || segments.back().first != script) {
            segments.emplace_back(script, 0);
        }
        ++segments.back().second;
    }
    using P = std::pair<Script, int>;
    EXPECT_THAT(segments, testing::ElementsAre(P{Script::Latin, 62}, P{Script::Han, 20},
                                               P{Script::Hiragana, 11}, P{Script::Hangul, 10},
                                               P{Script::Latin, 85}, P{Script::Han, 20},
                                               P{Script::Hiragana, 11}, P{Script::Hangul, 10},
                                               P{Script::Latin, 226}));
    const std::regex word("[A-Z][a-z]{2,8}");
    for (const std::string& name : names) {
        if (ScriptOf(name) == Script::Latin) {
            EXPECT_TRUE(std::regex_match(name, word)) << name;
        }
    }
}

TEST_F(RandomAINameManagerTest, TheRestrictedListIsPlainAsciiAndSharesTheHead) {
    const std::vector<std::string>& restricted = BuiltInRestrictedOpponentNames();
    const std::vector<std::string>& names = BuiltInOpponentNames();
    EXPECT_EQ(restricted.size(), 271u);
    EXPECT_EQ(std::set<std::string>(restricted.begin(), restricted.end()).size(), 270u);
    // 62 is the length of the main list's opening Latin segment, so the two lists agree exactly up
    // to the first Han name.
    EXPECT_TRUE(std::equal(names.begin(), names.begin() + 62, restricted.begin()));
    const std::set<std::string> main(names.begin(), names.end());
    const std::regex ascii("[A-Za-z0-9., ]{1,13}");
    int notInMain = 0;
    for (const std::string& name : restricted) {
        EXPECT_TRUE(std::regex_match(name, ascii)) << name;
        // Counts entries rather than distinct names: a name repeated in the restricted list and
        // absent from the main one would add two.
        notInMain += main.count(name) == 0;
    }
    EXPECT_EQ(notInMain, 99);
}

TEST_F(RandomAINameManagerTest, OneCursorWalksTheListsAndWraps) {
    const std::vector<std::string>& names = BuiltInOpponentNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(RandomAINameManager::GetRandomName(), names[i]);
    }
    // After 455 reads the cursor is past the end, so this read wraps to index 0 and leaves it at
    // 1. The restricted read then takes index 1, which shows that the cursor is shared, and leaves
    // it at 2.
    EXPECT_EQ(RandomAINameManager::GetRandomName(), names[0]);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), BuiltInRestrictedOpponentNames()[1]);

    for (int i = 0; i < 300; ++i) {
        RandomAINameManager::GetRandomName();
    }
    // The cursor (302) is past the restricted list's end: it reads from 0.
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), BuiltInRestrictedOpponentNames()[0]);

    RandomAINameManager::ClearNonRestriced();
    EXPECT_EQ(RandomAINameManager::GetRandomName(), "");
    // With true the names go to the restricted list as well, which is why its last entry becomes
    // "Pod".
    RandomAINameManager::AddNames({"Pip", "Pod"}, true);
    EXPECT_EQ(RandomAINameManager::GetNames(), (std::vector<std::string>{"Pip", "Pod"}));
    EXPECT_EQ(RandomAINameManager::GetRestrictedNames().back(), "Pod");
}

TEST_F(RandomAINameManagerTest, OneSeedGivesOneOrder) {
    RandomAINameManager::ShuffleList(42);
    const std::vector<std::string> first = RandomAINameManager::GetNames();
    EXPECT_NE(first, BuiltInOpponentNames());
    // A shuffle works on the current order, so the built-in order has to be restored before the
    // same seed can give the same result.
    RandomAINameManager::Reset();
    RandomAINameManager::ShuffleList(42);
    EXPECT_EQ(RandomAINameManager::GetNames(), first);
    RandomAINameManager::ShuffleList(7);
    EXPECT_NE(RandomAINameManager::GetNames(), first);
}

}  // namespace
