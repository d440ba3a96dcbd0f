/*
 * Checks how a reply's resources turn into a view of typed objects, and how that view shares them
 * with the cache. Each test parses a small JSON text, usually through the fixture, which passes
 * its own cache and a fixed creation time. Objects are then looked up by index, id or type and
 * compared with the cache's copies. Types must be registered before a parse, because the object
 * type named in the JSON selects the class.
 */
#include "server/ResponseObjectHandler.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ViewTestTypes.h"
#include "engine/codec/JsonParse.h"
#include "server/cache/ServerCache.h"
#include "server/events/ServerEvents.h"
#include "support/TempFolder.h"

namespace server_test {
namespace {

using engine::JsonTree;
using QvServer::Server::ResponseObjectHandler;
using QvServer::Server::ServerCache;
using testing::ElementsAre;

// Dereferences the parse result unchecked, so the text has to be valid JSON.
JsonTree Json(const char* text) {
    return *engine::ParseJson(text);
}

class ViewTest : public ::testing::Test {
protected:
    // Runs again for every test, so registering a type under a name already taken has to be
    // accepted.
    ViewTest() { RegisterTestTypes(); }

    std::shared_ptr<ResponseObjectHandler> Parse(const char* resources) {
        // All views of one test share this cache, so a later parse can affect what an earlier view
        // returns.
        return ResponseObjectHandler::FromResources(Json(resources), &m_cache, 5000);
    }

    // Declared before the cache, which is built on its path and must be destroyed first.
    testing_support::TempFolder m_folder;
    ServerCache m_cache{m_folder.Path()};
};

TEST_F(ViewTest, HitsFollowTheOrderOrTheHitsTable) {
    const auto view = Parse(R"({"hits": {
        "a": {"object_type": "item", "object_id": "a", "name": "first"},
        "b": {"object_type": "item", "object_id": "b", "name": "second"}},
        "order": ["b", "a", "missing"]})");
    EXPECT_EQ(view->GetHitFromIndex(0)->objectID, "b");
    EXPECT_EQ(view->GetObjectId(), "b");
    EXPECT_EQ(view->GetHit<Item>("a")->name, "first");
    // Index 2 is inside the order but names an object the reply doesn't hold; -1 and 3 lie outside
    // it. All three give null.
    EXPECT_EQ(view->GetHitFromIndex(2), nullptr);
    EXPECT_EQ(view->GetHitFromIndex(-1), nullptr);
    EXPECT_EQ(view->GetHitFromIndex(3), nullptr);
    // The two counts differ on purpose: three ids in the order, two objects in the hits table.
    EXPECT_EQ(view->GetNumHits(), 3);
    EXPECT_EQ(view->GetNumHitIDs(), 2);
    EXPECT_EQ(view->GetCreationTime(), 5000);
    // Compares pointers: the cache and the view hold the same object, not equal copies.
    EXPECT_EQ(m_cache.GetObject("a")->objectData, view->GetHit("a"));

    // Without an order the ids follow the hits table as written, "z" before "y", and the stray
    // number is left out.
    const auto unordered = Parse(R"({"hits": {
        "z": {"object_type": "item", "object_id": "z"},
        "y": {"object_type": "item", "object_id": "y"}}, "extra": 1})");
    EXPECT_THAT(unordered->GetOrder(), ElementsAre("z", "y"));
}

TEST_F(ViewTest, ASingleObjectAndOtherKeysAreNormalised) {
    const auto view = Parse(R"({"object_id": "p1",
        "p1": {"object_type": "item", "object_id": "p1", "name": "me"},
        "thing": {"object_type": "special_item", "object_id": "thing", "power": 3},
        "unknown": {"object_type": "not_registered"}, "number": 4})");
    // The top-level object_id stands in for the missing order, which makes "p1" the only hit.
    EXPECT_THAT(view->GetOrder(), ElementsAre("p1"));
    EXPECT_EQ(view->GetHit<Item>("p1")->name, "me");
    // Other top-level tables of a registered type become helpers. An unregistered type gives null
    // and doesn't spoil the rest, and a helper can't be fetched as a hit.
    EXPECT_EQ(view->GetHelperObject<SpecialItem>("thing")->power, 3);
    EXPECT_EQ(view->GetHelperObject("unknown"), nullptr);
    EXPECT_EQ(view->GetHit("thing"), nullptr);
}

TEST_F(ViewTest, TheSettingsHelperBecomesTheGameDocumentAndHelpersKeepTheirTypes) {
    const auto view = Parse(R"({"hits": {}, "order": [], "helper_objects": {
        "settings": {"gameID": "crateloft"},
        "i1": {"object_type": "item", "object_id": "i1"},
        "s1": {"object_type": "special_item", "object_id": "s1"},
        "text": "not a table"}})");
    // The settings entry carries neither type nor id; its key alone makes it a "game" document,
    // cached under "settings".
    const auto settings = view->GetHelperObject<StubSettings>("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->gameID, "crateloft");
    EXPECT_EQ(settings->objectType, "game");
    EXPECT_EQ(m_cache.GetObject("settings")->objectData, settings);
    EXPECT_EQ(view->GetHelperObject<StubSettings>(), settings);
    // The list takes derived types too, so "s1" counts as an Item and the size is 2. The
    // dictionary takes the exact type only, which leaves "i1".
    EXPECT_EQ(view->GetHelperObjects<Item>().size(), 2u);
    EXPECT_THAT(view->GetHelperObjectsDictionary<Item>(), testing::SizeIs(1));
    EXPECT_TRUE(view->GetHelperObjectsDictionary<Item>().contains("i1"));
    EXPECT_EQ(view->GetHelperObject("text"), nullptr);
}

TEST_F(ViewTest, AnOlderOrEqualCopyKeepsTheCachedDocumentAndItsImportance) {
    const auto first = Parse(R"({"hits": {"a": {"object_type": "item", "object_id": "a",
        "updated_on": 100, "name": "cached"}}, "order": ["a"]})");
    m_cache.SetCacheItemImportant("a", true);
    // Against the cached stamp of 100, replies stamped 100 and 99 both lose, so their views show
    // the cached name; only 101 below replaces it.
    for (const char* reply :
         {R"({"hits": {"a": {"object_type": "item", "object_id": "a", "updated_on": 100,
             "name": "same"}}, "order": ["a"]})",
          R"({"hits": {"a": {"object_type": "item", "object_id": "a", "updated_on": 99,
             "name": "older"}}, "order": ["a"]})"}) {
        EXPECT_EQ(Parse(reply)->GetHit<Item>("a")->name, "cached");
    }
    const auto newer = Parse(R"({"hits": {"a": {"object_type": "item", "object_id": "a",
        "updated_on": 101, "name": "newer"}}, "order": ["a"]})");
    EXPECT_EQ(newer->GetHit<Item>("a")->name, "newer");
    // The view parsed first shows the newer name as well, so a view backed by a cache is no frozen
    // snapshot.
    EXPECT_EQ(first->GetHit<Item>("a")->name, "newer");
    EXPECT_TRUE(m_cache.GetObject("a")->isImportant);
}

TEST_F(ViewTest, ExtraDataGivesTheCreationKeyAndReachesEveryListenerOnce) {
    std::vector<JsonTree> heard;
    auto& event = QvServer::Events::ServerEvents::ExtraData();
    // Both listeners capture a local vector while the event outlives the test, so they have to be
    // unsubscribed before it ends.
    const auto first = event.Subscribe([&heard](const JsonTree& extra) { heard.push_back(extra); });
    const auto second =
        event.Subscribe([&heard](const JsonTree& extra) { heard.push_back(extra); });
    const auto view = Parse(R"({"hits": {}, "order": [], "creation_key": "outer",
        "extra_data": {"creation_key": "inner"}})");
    // The key inside extra_data wins over the outer one, which counts only when there is no inner
    // key.
    EXPECT_EQ(view->GetCreationKey(), "inner");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(Parse(R"({"hits": {}, "order": [], "creation_key": "outer"})")->GetCreationKey(),
              "outer");
    // Still 2: a reply without extra_data doesn't raise the event.
    EXPECT_EQ(heard.size(), 2u);
    event.Unsubscribe(first);
    event.Unsubscribe(second);
}

TEST_F(ViewTest, WithoutACacheTheViewKeepsItsOwnObjects) {
    const auto view = ResponseObjectHandler::FromResources(
        Json(R"({"hits": {"a": {"object_type": "item", "object_id": "a", "name": "kept"}},
                 "order": ["a"]})"),
        nullptr, 0);
    EXPECT_EQ(view->GetHit<Item>("a")->name, "kept");
    // Asking for a type the object doesn't have gives null; an Item is not a SpecialItem.
    EXPECT_EQ(view->GetHit<SpecialItem>("a"), nullptr);
}

}  // namespace
}  // namespace server_test
