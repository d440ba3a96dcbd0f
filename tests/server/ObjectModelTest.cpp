/*
 * Checks how server objects are filled from JSON and turned back into it through a table of keys
 * that each class declares in AddMappings. Parsing looks up the keys of the table, converts each
 * value to the field's type and leaves the field alone if that cannot be done. The tests give
 * Sample fields with telling start values, so an untouched field can be told from a written one.
 * Later tests cover the in-place update of nested objects, delayed population, the comparison of a
 * document with a cached one, and the registry that links type strings to classes.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/codec/JsonParse.h"
#include "server/objects/ServerObjectFactory.h"
#include "server/requests/GDPRConsentRecord.h"

namespace {

using engine::JsonTree;
using QvServer::Requests::GDPRConsentRecord;
using QvServer::Requests::MappingBuilder;
using QvServer::Requests::ServerObject;
using QvServer::Requests::ServerObjectDocument;
using QvServer::Requests::ServerObjectFactory;
using QvServer::Requests::ServerObjectMappings;
using testing::ElementsAre;

// Derives from the plain ServerObject, so it has no document keys such as object_id and counts as
// a non-document in the cache comparison.
class Part : public ServerObject<Part> {
public:
    static void AddMappings(MappingBuilder<Part>& m) {
        m.Map("count", &Part::count).Map("label", &Part::label);
    }
    std::int32_t count = 0;
    std::string label;
};

class Sample : public ServerObject<Sample, ServerObjectDocument> {
public:
    // Counts how often the table is built. The table belongs to the class, so the count stays at 1
    // however many objects are created.
    static inline int s_mappingRuns = 0;
    static void AddMappings(MappingBuilder<Sample>& m) {
        ++s_mappingRuns;
        // The base keys are added first, which puts them ahead of the class's own in GetKeys. The
        // key "i32" is mapped twice on purpose: the first mapping wins and the field other is
        // never written.
        m.Base<ServerObjectDocument>()
            .Map("i32", &Sample::i32)
            .Map("i32", &Sample::other)
            .Map("i64", &Sample::i64)
            .Map("f", &Sample::f)
            .Map("text", &Sample::text)
            .Map("flag", &Sample::flag)
            .Map("numbers", &Sample::numbers)
            .Map("grid", &Sample::grid)
            .Map("parts", &Sample::parts)
            .Map("child", &Sample::child)
            .Map("by_name", &Sample::byName)
            .Map("counts", &Sample::counts)
            .Map("tags", &Sample::tags)
            .Map("deep", &Sample::deep);
    }
    // The start values differ from what a default or a conversion to zero would give, so a field
    // that parsing skipped is recognisable.
    std::int32_t i32 = -1;
    std::int32_t other = -1;
    std::int64_t i64 = -1;
    float f = -1.0f;
    std::string text = "unset";
    bool flag = false;
    std::vector<std::int32_t> numbers = {9};
    std::vector<std::vector<std::int32_t>> grid;
    std::vector<std::shared_ptr<Part>> parts;
    std::shared_ptr<Part> child;
    std::map<std::string, std::shared_ptr<Part>> byName;
    std::map<std::string, std::int32_t> counts;
    std::map<std::string, std::vector<std::string>> tags;
    std::map<std::string, std::map<std::string, std::int32_t>> deep;
};

class Keeper : public ServerObject<Keeper, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Keeper>& m) { m.Base<ServerObjectDocument>(); }
    // Seen from a cached object: returning true stops a newer document from replacing this one.
    bool DisableOverwriteCache() const override { return true; }
};

// The parse result is dereferenced unchecked, so the text has to be valid JSON.
JsonTree Json(const char* text) {
    return *engine::ParseJson(text);
}

// Starts from a fresh Sample, so fields missing from the text keep their start values in the
// result.
Sample Parsed(const char* text, bool initEmptyArrays = false) {
    Sample sample;
    sample.ParseResponseInternal(Json(text), initEmptyArrays);
    return sample;
}

TEST(ServerObjectModelTest, EachClassFillsItsTableOnceWithBaseKeysFirstAndTheFirstOfADuplicate) {
    Sample first;
    Sample second;
    EXPECT_EQ(Sample::s_mappingRuns, 1);
    const std::vector<std::string> keys = ServerObjectMappings::TableOf<Sample>().GetKeys();
    // The five document keys come first, followed by the first key of Sample itself.
    EXPECT_THAT(
        std::vector<std::string>(keys.begin(), keys.begin() + 6),
        ElementsAre("object_id", "object_type", "deleted_on", "created_on", "updated_on", "i32"));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "i32"), 1);
    second.ParseResponseInternal(Json(R"({"i32": 4})"), false);
    EXPECT_EQ(second.i32, 4);
    EXPECT_EQ(second.other, -1);
}

TEST(ServerObjectModelTest, ValuesOfAnotherKindConvertByTheTableOrLeaveTheField) {
    struct Case {
        const char* json;
        std::int32_t i32;
        std::int64_t i64;
        float f;
        const char* text;
    };
    // Halves round to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -0.5 becomes 0. Numeric
    // strings convert, and numbers become text. 5000000000 is above the 32-bit maximum of
    // 2147483647, so i32 keeps -1 while i64 takes it. Booleans, lists, objects, null and words
    // leave the field as it was.
    const Case cases[] = {
        {R"({"i32": 2.5, "i64": 3.5, "f": 7, "text": 7})", 2, 4, 7.0f, "7"},
        {R"({"i32": "12", "i64": "-40", "f": "1.5", "text": 2.5})", 12, -40, 1.5f, "2.5"},
        {R"({"i32": 5000000000, "i64": 5000000000, "f": 5000000000})", -1, 5000000000, 5e9f,
         "unset"},
        {R"({"i32": "twelve", "i64": true, "f": [1], "text": {"a": 1}})", -1, -1, -1.0f, "unset"},
        {R"({"i32": null, "i64": -0.5, "text": null})", -1, 0, -1.0f, "unset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Sample sample = Parsed(c.json);
        EXPECT_EQ(sample.i32, c.i32);
        EXPECT_EQ(sample.i64, c.i64);
        EXPECT_FLOAT_EQ(sample.f, c.f);
        EXPECT_EQ(sample.text, c.text);
    }
    EXPECT_TRUE(Parsed(R"({"flag": true})").flag);
    // A bool field takes only a JSON boolean; the number 1 is not converted.
    EXPECT_FALSE(Parsed(R"({"flag": 1})").flag);
}

TEST(ServerObjectModelTest, ListsReplaceTheFieldOnlyWithElementsUnlessEmptyListsAreWanted) {
    // An empty list leaves the old content, here 9, unless the caller asks for empty lists. A
    // value that is not a list leaves it too.
    EXPECT_THAT(Parsed(R"({"numbers": []})").numbers, ElementsAre(9));
    EXPECT_TRUE(Parsed(R"({"numbers": []})", true).numbers.empty());
    EXPECT_THAT(Parsed(R"({"numbers": "not a list"})").numbers, ElementsAre(9));
    // An element that cannot be converted becomes 0 instead of being dropped, so the later
    // elements keep their positions.
    EXPECT_THAT(Parsed(R"({"numbers": [1, 2.5, "x", "3"]})").numbers, ElementsAre(1, 2, 0, 3));

    const Sample nested = Parsed(R"({"grid": [[1, 2], [], [3]],
        "parts": [{"count": 1}, {"count": 2, "label": "b"}], "child": {"label": "c"}})");
    // The rule about empty lists applies to the field itself: an empty inner list is kept even
    // without the flag.
    EXPECT_THAT(nested.grid, ElementsAre(ElementsAre(1, 2), ElementsAre(), ElementsAre(3)));
    ASSERT_EQ(nested.parts.size(), 2u);
    EXPECT_EQ(nested.parts[1]->count, 2);
    EXPECT_EQ(nested.parts[1]->label, "b");
    EXPECT_TRUE(nested.parts[0]->IsPopulated());
    ASSERT_TRUE(nested.child);
    EXPECT_EQ(nested.child->label, "c");
}

TEST(ServerObjectModelTest, DictionariesUpdateTheirEntryObjectsInPlace) {
    Sample sample;
    sample.ParseResponseInternal(Json(R"({"by_name": {"a": {"count": 1}}, "child": {"count": 1}})"),
                                 false);
    // Holding these pointers lets the checks below compare identity. The second parse must write
    // into the existing objects, so code that kept a pointer sees the new values; the unknown key
    // "b" adds an entry.
    const std::shared_ptr<Part> entry = sample.byName.at("a");
    const std::shared_ptr<Part> child = sample.child;
    sample.ParseResponseInternal(
        Json(R"({"by_name": {"a": {"count": 2}, "b": {}}, "child": {"count": 3}})"), false);
    EXPECT_EQ(sample.byName.at("a"), entry);
    EXPECT_EQ(entry->count, 2);
    EXPECT_EQ(sample.byName.size(), 2u);
    EXPECT_EQ(sample.child, child);
    EXPECT_EQ(child->count, 3);

    // In a dictionary an entry that cannot be converted is left out, unlike in a list: "c" and
    // "bad" vanish. The value 1.5 rounds to 2, and an empty list under a key is kept as an empty
    // entry.
    const Sample plain = Parsed(R"({"counts": {"a": 1, "b": "2", "c": "x", "d": 1.5},
        "tags": {"t": ["x", 1], "e": []}, "deep": {"o": {"k": 4, "bad": false}}})");
    EXPECT_EQ(plain.counts, (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 2}, {"d", 2}}));
    EXPECT_THAT(plain.tags.at("t"), ElementsAre("x", "1"));
    EXPECT_TRUE(plain.tags.at("e").empty());
    EXPECT_EQ(plain.deep.at("o"), (std::map<std::string, std::int32_t>{{"k", 4}}));
}

TEST(ServerObjectModelTest, HashTablesHoldEveryKeyOrOnlyTheUploadableOnes) {
    GDPRConsentRecord record;
    record.objectID = "r1";
    record.consents.push_back(
        std::make_shared<GDPRConsentRecord::Element>("device_constent", "consented", 1234));
    // With true the table holds just the uploadable keys, and the record has none of them, not
    // even consents. An element on its own does give its three keys, as the last check of this
    // block shows.
    EXPECT_EQ(record.GenerateHashTable(true), Json(R"({})"));
    EXPECT_EQ(record.GenerateHashTable(false),
              Json(R"({"object_id": "r1", "object_type": "", "deleted_on": 0, "created_on": 0,
                       "updated_on": 0, "consents": [{"consent_id": "device_constent",
                       "status": "consented", "device_time": 1234}]})"));
    EXPECT_EQ(record.consents[0]->GenerateHashTable(true),
              Json(R"({"consent_id": "device_constent", "status": "consented",
                       "device_time": 1234})"));

    Sample copy;
    // The source was parsed with empty lists allowed, so its numbers are empty while the copy
    // starts with 9. The clone has to carry the empty list over rather than skip it as a normal
    // parse would.
    Sample source = Parsed(R"({"numbers": [], "text": "t", "child": {"count": 5}})", true);
    copy.Clone(source);
    EXPECT_TRUE(copy.numbers.empty());
    EXPECT_EQ(copy.text, "t");
    EXPECT_EQ(copy.child->count, 5);
}

TEST(ServerObjectModelTest, AParsedResponseIsPopulatedAtOnceOrOnFirstUse) {
    Sample lazy;
    // With false the object takes document data such as updated_on at once but keeps the rest for
    // later: i32 stays -1 until Populate reads it. A caller that needs the class's own fields has
    // to populate first.
    lazy.ParseResponse(Json(R"({"object_id": "s", "updated_on": 7, "i32": 3})"), false);
    EXPECT_EQ(lazy.updatedOn, 7);
    EXPECT_EQ(lazy.i32, -1);
    EXPECT_FALSE(lazy.IsPopulated());
    lazy.Populate();
    EXPECT_EQ(lazy.i32, 3);
    EXPECT_TRUE(lazy.IsPopulated());
}

// A document at 100 does not replace one at 100, but 101 does. With no cached object, or one that
// is not a document, there is no time to compare and the new one wins. The keeper refuses even 101
// against its own 1.
TEST(ServerObjectModelTest, ADocumentReplacesACachedOneOnlyWhenUpdatedLater) {
    ServerObjectDocument cached;
    cached.updatedOn = 100;
    ServerObjectDocument same;
    same.updatedOn = 100;
    ServerObjectDocument later;
    later.updatedOn = 101;
    Part notADocument;
    Keeper keeper;
    keeper.updatedOn = 1;
    EXPECT_FALSE(same.IsNewer(&cached));
    EXPECT_TRUE(later.IsNewer(&cached));
    EXPECT_TRUE(same.IsNewer(nullptr));
    EXPECT_TRUE(same.IsNewer(&notADocument));
    EXPECT_FALSE(later.IsNewer(&keeper));
}

TEST(ServerObjectModelTest, TheRegistryKeepsTheFirstClassOfATypeString) {
    EXPECT_TRUE(ServerObjectFactory::RegisterType<Sample>("test_sample"));
    // The string is taken, so this call changes nothing. Keeper can then be registered under
    // another string, and the lookup by class further down gives that one.
    EXPECT_FALSE(ServerObjectFactory::RegisterType<Keeper>("test_sample"));
    EXPECT_TRUE(ServerObjectFactory::RegisterType<Keeper>("test_keeper"));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Sample>(ServerObjectFactory::CreateInstance("test_sample")));
    EXPECT_EQ(ServerObjectFactory::CreateInstance("test_unknown"), nullptr);
    EXPECT_EQ(ServerObjectFactory::CreateInstance(""), nullptr);
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(Keeper)), "test_keeper");
    EXPECT_EQ(ServerObjectFactory::GetObjectType(typeid(Part)), "");

    Sample made;
    // A locally made object is marked temporary and takes its type string from the registry, so
    // Sample must be registered before this call.
    made.Initialise("local-1");
    EXPECT_TRUE(made.isTempObject);
    EXPECT_EQ(made.objectID, "local-1");
    EXPECT_EQ(made.objectType, "test_sample");
}

}  // namespace
