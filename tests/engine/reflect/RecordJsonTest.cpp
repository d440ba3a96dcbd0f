/*
 * Checks that reflected records survive the trip to JSON text and back, and that bad input is
 * reported by field. The record types list their members in Reflect, and ToJson and FromJson work
 * from that list. FromJson returns a result that holds either the record or an error text, so
 * tests that may fail look at Ok before they read the record.
 */
#include "engine/reflect/JsonConvert.h"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/fixtures/ContentTypes.h"

using content_fixtures::Entry;
using content_fixtures::Pace;
using engine::FromJson;
using engine::ToJson;
using testing::ElementsAre;

namespace {

// Wraps a list in an object with the one member savedList, for any element type the converter
// knows.
template <class T>
struct ListHolder {
    std::vector<T> savedList;
    static void Reflect(engine::TypeBuilder<ListHolder>& t) {
        t.Field("savedList", &ListHolder::savedList);
    }
};

// Holds a dictionary as two parallel lists: key[i] belongs to value[i]. Whoever fills it must add
// to both lists in step, or the pairs shift.
template <class K, class V>
struct DictionaryHolder {
    std::vector<K> key;
    std::vector<V> value;
    static void Reflect(engine::TypeBuilder<DictionaryHolder>& t) {
        t.Field("key", &DictionaryHolder::key).Field("value", &DictionaryHolder::value);
    }
};

// Has fields of many kinds for one round trip. Several defaults differ from zero or empty (count
// 1, ratio 0.25, text "default"), so a member that kept its default can be told from one that was
// cleared.
struct SampleRecord {
    int count = 1;
    std::int64_t big = 0;
    float ratio = 0.25f;
    bool on = false;
    std::string text = "default";
    Pace pace = Pace::Slow;
    engine::Vector3 position{};
    engine::Vector2Int cell{};
    engine::Quaternion rotation{};
    engine::Color tint{};
    engine::AnimationCurve curve;
    std::vector<Entry> entries;
    static void Reflect(engine::TypeBuilder<SampleRecord>& t) {
        // These names are the keys in the JSON and also the paths in error messages, so a renamed
        // field changes the texts the tests below expect.
        t.Field("count", &SampleRecord::count)
            .Field("big", &SampleRecord::big)
            .Field("ratio", &SampleRecord::ratio)
            .Field("on", &SampleRecord::on)
            .Field("text", &SampleRecord::text)
            .Field("pace", &SampleRecord::pace)
            .Field("position", &SampleRecord::position)
            .Field("cell", &SampleRecord::cell)
            .Field("rotation", &SampleRecord::rotation)
            .Field("tint", &SampleRecord::tint)
            .Field("curve", &SampleRecord::curve)
            .Field("entries", &SampleRecord::entries);
    }
};

TEST(RecordJsonTest, ListsAndDictionariesRoundTripInTheSaveDataForms) {
    const ListHolder<int> numbers{{1, 2}};
    EXPECT_EQ(ToJson(numbers), R"({"savedList":[1,2]})");
    EXPECT_THAT(FromJson<ListHolder<int>>(R"({"savedList":[1,2]})")->savedList, ElementsAre(1, 2));

    // The quote inside the second name has to be escaped when written and restored when read.
    const ListHolder<std::string> names{{"a", "b\"c"}};
    EXPECT_THAT(FromJson<ListHolder<std::string>>(ToJson(names))->savedList,
                ElementsAre("a", "b\"c"));

    // A std::map is walked in key order, which puts coins before gems and makes the expected text
    // below fixed.
    const std::map<std::string, int> counts{{"coins", 3}, {"gems", 0}};
    DictionaryHolder<std::string, int> holder;
    for (const auto& [name, count] : counts) {
        holder.key.push_back(name);
        holder.value.push_back(count);
    }
    EXPECT_EQ(ToJson(holder), R"({"key":["coins","gems"],"value":[3,0]})");
    const auto back = FromJson<DictionaryHolder<std::string, int>>(ToJson(holder));
    EXPECT_THAT(back->key, ElementsAre("coins", "gems"));
    EXPECT_THAT(back->value, ElementsAre(3, 0));
}

TEST(RecordJsonTest, EveryValueKindRoundTripsAndAbsentMembersKeepDefaults) {
    SampleRecord sample;
    sample.count = -7;
    // Too large for 32 bits, so a reader that went through int would lose it.
    sample.big = 1234567890123;
    sample.ratio = 0.1f;
    sample.on = true;
    sample.text = "caf\u00e9";
    sample.pace = Pace::Fast;
    sample.position = {1.5f, -2.0f, 3.25f};
    sample.cell = {4, -5};
    // Four halves have length 1 (4 x 0.25 = 1), so this is a proper rotation.
    sample.rotation = engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    sample.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    sample.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    sample.curve.SetPostWrapMode(engine::WrapMode::PingPong);
    sample.entries = {{"Level", 3}, {"Other", 1}};

    const std::string json = ToJson(sample);
    // 0.1f is not exactly one tenth, yet it must be written in its short form and not as
    // 0.100000001. The comma in the pattern makes sure the digits end there.
    EXPECT_THAT(json, testing::HasSubstr(R"("ratio":0.1,)"));
    const engine::Result<SampleRecord> back = FromJson<SampleRecord>(json);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_EQ(back->count, -7);
    EXPECT_EQ(back->big, 1234567890123);
    // Compared exactly and not with a tolerance: the short text must read back as the very same
    // float.
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->text, "caf\u00e9");
    EXPECT_EQ(back->pace, Pace::Fast);
    EXPECT_EQ(back->position, sample.position);
    EXPECT_EQ(back->cell, sample.cell);
    EXPECT_EQ(back->rotation, sample.rotation);
    EXPECT_EQ(back->tint, sample.tint);
    EXPECT_EQ(back->curve, sample.curve);
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->entries[0].scene, "Level");
    EXPECT_EQ(back->entries[0].weight, 3);

    // The unknown member "someday" is passed over without an error, whatever its value, and
    // members that are not in the text keep their defaults.
    const engine::Result<SampleRecord> sparse =
        FromJson<SampleRecord>(R"({"count": 4, "someday": [1]})");
    ASSERT_TRUE(sparse.Ok());
    EXPECT_EQ(sparse->count, 4);
    EXPECT_EQ(sparse->text, "default");
    EXPECT_EQ(sparse->ratio, 0.25f);
}

TEST(RecordJsonTest, WrongValuesNameTheField) {
    // Paths count list entries from 0, so entries[1] is the second one; the first entry passes
    // although it has no weight. 3000000000 is a whole number but above the 32-bit limit of
    // 2147483647. The colour has five digits after the #, and 1 is not taken for true. The
    // trailing comma breaks the text itself, so that message names no field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"entries": [{"scene": "A"}, {"weight": "x"}]})",
         "field entries[1].weight: expected an integer, got \"x\""},
        {R"({"count": 3000000000})", "field count: 3000000000 is out of range"},
        {R"({"pace": "Warp"})", "field pace: no value named \"Warp\""},
        {R"({"position": [1, 2]})", "field position: expected a list of 3 numbers, got a list"},
        {R"({"tint": "#12345"})", "field tint: expected a colour"},
        {R"({"on": 1})", "field on: expected true or false, got 1"},
        {R"({"count": 1,})", "syntax error"},
    };
    for (const auto& [json, error] : cases) {
        const engine::Result<SampleRecord> read = FromJson<SampleRecord>(json);
        // Stops at a case that was read without error, since there would be no error text to
        // compare.
        ASSERT_FALSE(read.Ok()) << json;
        EXPECT_THAT(read.ErrorText(), testing::HasSubstr(error)) << json;
    }
}

}  // namespace
