/*
 * Checks the list helpers for index tests, lookup, popping, random choice, shuffling and
 * destroying listed objects. Several of them also take a pointer to the list, and the tests pass
 * null there to show that a missing list is treated like an empty one. Tests that rely on chance
 * use either many draws or a fixed seed.
 */
#include "core/utils/ListExtensions.h"

#include <map>
#include <string>

#include "support/EngineTest.h"

namespace {

namespace List = QvCore::Utils::ListExtensions;
using ListExtensionsTest = testing_support::EngineTest;

TEST_F(ListExtensionsTest, IndexesAreValidFromZeroToBelowTheCount) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_FALSE(List::IsValidIndex(list, -1));
    EXPECT_TRUE(List::IsValidIndex(list, 0));
    EXPECT_TRUE(List::IsValidIndex(list, 2));
    EXPECT_FALSE(List::IsValidIndex(list, 3));
    EXPECT_FALSE(List::IsValidIndex(static_cast<const std::vector<int>*>(nullptr), 0));
}

TEST_F(ListExtensionsTest, ContainsComparesTextsExactly) {
    const std::vector<std::string> list{"Coin", "gem"};
    EXPECT_TRUE(List::Contains(list, std::string("gem")));
    EXPECT_FALSE(List::Contains(list, std::string("coin")));
    EXPECT_FALSE(
        List::Contains(static_cast<const std::vector<std::string>*>(nullptr), std::string("gem")));
}

TEST_F(ListExtensionsTest, PopTakesTheLastElementAndAbsentOrEmptyListsGiveTheDefault) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(List::Pop(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<int> empty;
    // The default is a value-initialised element, so an empty list of int gives 0.
    EXPECT_EQ(List::Pop(empty), 0);
    EXPECT_EQ(List::Pop(static_cast<std::vector<int>*>(nullptr)), 0);
}

TEST_F(ListExtensionsTest, GetRandomDrawsEveryElementAndTheDefaultFromAnEmptyList) {
    const std::vector<char> list{'a', 'b', 'c'};
    std::map<char, int> seen;
    // The chance that 300 even draws miss a given letter is (2/3)^300, which is practically zero.
    for (int i = 0; i < 300; ++i) {
        ++seen[List::GetRandom(list)];
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(List::GetRandom(std::vector<std::string>{}), "");
}

TEST_F(ListExtensionsTest, ShuffleSwapsATwoElementListAboutHalfTheTime) {
    int swapped = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> pair{1, 2};
        List::Shuffle(pair);
        swapped += pair.front() == 2 ? 1 : 0;
    }
    // An even shuffle swaps about 1000 of 2000 pairs with a standard deviation near 22, so the
    // margin of 200 catches a biased shuffle without failing by chance.
    EXPECT_NEAR(swapped, kDraws / 2, kDraws / 10);
}

TEST_F(ListExtensionsTest, ShuffleKeepsTheElementsAndIsTheSameForTheSameSeed) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::InitState(7);
    std::vector<int> first = original;
    List::Shuffle(first);
    // Resetting the generator to the same state makes the second shuffle draw the same numbers.
    engine::Random::InitState(7);
    std::vector<int> second = original;
    List::Shuffle(second);
    EXPECT_EQ(first, second);
    // Sorting undoes the order, so equality shows that no element was lost or repeated.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, original);

    std::vector<int> single{9};
    List::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{9});
}

TEST_F(ListExtensionsTest, DestroyAllAndClearDestroysWhatIsStillThereFromTheLast) {
    testing_support::CallLog log;
    std::vector<engine::Ref<engine::GameObject>> list;
    for (const char* name : {"a", "b", "c"}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<testing_support::Recorder>(&log, name);
        list.emplace_back(object);
    }
    // The entry for b stays in the list after its object is gone, so the helper has to cope with
    // it. Clearing the log keeps b's own destruction out of the checks.
    engine::DestroyImmediate(list[1].Get());
    log.Clear();

    List::DestroyAllAndClear(list);
    EXPECT_TRUE(list.empty());
    // The log is read after a frame, which gives destruction that waits for the frame's end time
    // to happen.
    Frames(1);
    EXPECT_EQ(log.Count("c.OnDestroy"), 1);
    EXPECT_EQ(log.Count("a.OnDestroy"), 1);
    const auto at = [&log](const char* call) {
        return std::find(log.calls.begin(), log.calls.end(), call) - log.calls.begin();
    };
    // The counts above prove that both calls were logged; a missing one would give the end
    // position here.
    EXPECT_LT(at("c.OnDestroy"), at("a.OnDestroy"));
    List::DestroyAllAndClear(static_cast<std::vector<engine::Ref<engine::GameObject>>*>(nullptr));
}

}  // namespace
