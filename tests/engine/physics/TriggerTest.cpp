/*
 * Follows trigger contacts from the first enter to the last exit, and checks that each enter is
 * matched by one exit however the contact ends. Two kinds of listener are used: one writes every
 * callback to the shared log, which is compared as a sequence, the other keeps a running count,
 * which goes wrong on a lost or doubled event. The later tests destroy or switch off objects from
 * inside the callbacks, while other contacts of the same step may still be waiting. A last test
 * does a crossing with 2D colliders, which have callbacks of their own.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/Collider2D.h"

namespace physics_test {
namespace {

using engine::Collider;
using testing::ElementsAre;
using testing_support::CallLog;

// Counts the objects inside it by their enters and exits, as a fill zone does.
class Occupancy : public engine::Behaviour {
    ENGINE_COMPONENT(Occupancy, "Tests.Occupancy")
public:
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
    // Back at 0 when enters and exits balance; a missed exit leaves it above, a doubled one takes
    // it below.
    int inside = 0;
};

class TriggerTest : public PhysicsTest {
protected:
    // Events of `name` only, stays collapsed into one "name.TriggerStay*(...)" per run.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> events;
        for (const std::string& call : log.calls) {
            // Matches at the start only, with the dot included, so a name that merely begins with
            // `name` is not taken for it.
            if (call.rfind(name + ".", 0) != 0) {
                continue;
            }
            const bool stay = call.find("Stay") != std::string::npos;
            // Cuts after "Stay", which drops the other object's name: "zone.TriggerStay(ball)"
            // becomes "zone.TriggerStay*".
            const std::string entry = stay ? call.substr(0, call.find("Stay") + 4) + "*" : call;
            // Only a repeated stay is dropped. A second enter or exit in a row is kept, so that a
            // duplicate makes the comparison fail.
            if (events.empty() || events.back() != entry || !stay) {
                events.push_back(entry);
            }
        }
        return events;
    }

    CallLog log;
};

TEST_F(TriggerTest, FallingBallEntersStaysAndLeavesOnce) {
    StaticBox("zone", {0, 0, 0}, {4, 1, 4}, true)->AddComponent<ContactLog>(&log, "zone");
    // The ball overlaps the zone while its centre is between 0.75 and -0.75. It gets there after
    // about 0.68 s and is out after 0.87 s, which is some nine or ten steps of stays.
    Ball("ball", {0, 3, 0}, 0.25f)->AddComponent<ContactLog>(&log, "ball");
    Seconds(2.0f);
    EXPECT_THAT(Events("zone"), ElementsAre("zone.TriggerEnter(ball)", "zone.TriggerStay*",
                                            "zone.TriggerExit(ball)"));
    EXPECT_THAT(Events("ball"), ElementsAre("ball.TriggerEnter(zone)", "ball.TriggerStay*",
                                            "ball.TriggerExit(zone)"));
    EXPECT_GT(log.Count("zone.TriggerStay(ball)"), 3);
}

// A body resting inside a zone leaves it once, whichever way it goes; it comes back in when
// it is switched on again.
struct Departure {
    const char* name;
    // Ends the contact in one particular way; it runs between frames, not inside a callback.
    std::function<void(GameObject&)> leave;
    std::function<void(GameObject&)> comeBack;  // empty when it is gone for good
};

class TriggerDepartureTest : public TriggerTest, public testing::WithParamInterface<Departure> {};

TEST_P(TriggerDepartureTest, ExitsOnceAndEntersAgainOnReturn) {
    auto* zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<Occupancy>();
    GameObject* piece = Ball("piece", {0, 0, 0});
    // With gravity the piece would sink out of the zone by itself and hide what the departure
    // does.
    piece->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    Frames(3);
    // Without a first enter the zero expected after leaving would hold for the wrong reason.
    ASSERT_EQ(zone->inside, 1);

    GetParam().leave(*piece);
    Frames(3);
    // A second exit for the same departure would show as -1 here.
    EXPECT_EQ(zone->inside, 0);
    // An empty function marks a departure that cannot be undone, and the return is skipped.
    if (GetParam().comeBack) {
        GetParam().comeBack(*piece);
        Frames(3);
        EXPECT_EQ(zone->inside, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerDepartureTest,
    testing::Values(
        Departure{"Destroyed", [](GameObject& o) { engine::Destroy(&o); }, {}},
        Departure{"DestroyedAtOnce", [](GameObject& o) { engine::DestroyImmediate(&o); }, {}},
        Departure{"ColliderDestroyed",
                  [](GameObject& o) { engine::DestroyImmediate(o.GetComponent<Collider>()); },
                  {}},
        Departure{"ColliderDisabled",
                  [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
        Departure{"Deactivated", [](GameObject& o) { o.SetActive(false); },
                  [](GameObject& o) { o.SetActive(true); }},
        Departure{"MovedAway",
                  [](GameObject& o) {
                      // A jump far outside, as the zone reaches only to 2: the exit has to come
                      // although the piece never crossed the border step by step.
                      o.GetTransform()->SetPosition({10, 0, 0});
                  },
                  [](GameObject& o) {
                      o.GetTransform()->SetPosition({0, 0, 0});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TriggerOnAMovedObjectSeesWhatItPasses) {
    // Three resting bodies in a row; a trigger on a child of a plain object sweeps along them.
    for (int i = 0; i < 3; ++i) {
        // The pieces stand at x = 0, 2 and 4. The sensor touches one while their centres are less
        // than 0.25 + 0.3 = 0.55 apart along x, so it is clear of one piece for 0.9 before it
        // meets the next, and the events cannot interleave.
        GameObject* piece = Ball("piece" + std::to_string(i), {2.0f * i, 0, 0}, 0.3f);
        auto* body = piece->GetComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // The pieces are put to sleep and the sensor has no rigidbody, so nothing but the moved
        // transform can bring the contacts about.
        body->Sleep();
    }
    GameObject* carrier = GameObject::Create("carrier");
    carrier->GetTransform()->SetPosition({-3, 0, 0});
    GameObject* sensor = StaticBox("sensor", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    sensor->GetTransform()->SetParent(carrier->GetTransform());
    sensor->AddComponent<ContactLog>(&log, "sensor");
    for (int frame = 0; frame < 100; ++frame) {
        // 100 moves of 0.1 take the sensor from -3 to 7, past the last piece, so that its exit is
        // seen as well.
        carrier->GetTransform()->Translate({0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_THAT(Events("sensor"),
                ElementsAre("sensor.TriggerEnter(piece0)", "sensor.TriggerStay*",
                            "sensor.TriggerExit(piece0)", "sensor.TriggerEnter(piece1)",
                            "sensor.TriggerStay*", "sensor.TriggerExit(piece1)",
                            "sensor.TriggerEnter(piece2)", "sensor.TriggerStay*",
                            "sensor.TriggerExit(piece2)"));
}

TEST_F(TriggerTest, SensorRidingAFallingBodyReportsToTheBodyToo) {
    StaticBox("marker", {0, -3, 0}, {2, 0.2f, 2});
    GameObject* ball = Ball("ball", {0, 0, 0}, 0.1f);
    ball->AddComponent<ContactLog>(&log, "ball");
    // With its own collider off, the ball can meet the marker only through the sensor. The log
    // sits on the ball, so what it hears has been passed up to the object with the rigidbody.
    ball->GetComponent<Collider>()->SetEnabled(false);
    GameObject* sensor = StaticBox("sensor", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    sensor->GetTransform()->SetParent(ball->GetTransform());
    Seconds(1.5f);
    EXPECT_THAT(Events("ball"), ElementsAre("ball.TriggerEnter(marker)", "ball.TriggerStay*",
                                            "ball.TriggerExit(marker)"));
    // The marker is solid, but a trigger does not stop on it: the sensor must have gone on falling
    // with the ball.
    EXPECT_LT(sensor->GetTransform()->GetPosition().y, -4.0f);
}

TEST_F(TriggerTest, TwoStaticCollidersNeverReportEachOther) {
    StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactLog>(&log, "zone");
    // It lies wholly inside the zone, so the lack of a rigidbody on both is the only reason for
    // silence.
    StaticBox("wall", {0, 0, 0}, {1, 1, 1});
    Frames(5);
    EXPECT_TRUE(log.calls.empty());
}

// Callbacks that destroy or switch off objects while contacts are being delivered.
struct Mischief {
    const char* name;
    // Here self is the piece whose callback runs and other is the object it met.
    std::function<void(GameObject& self, GameObject& other)> act;
};

class TriggerMischiefTest : public TriggerTest, public testing::WithParamInterface<Mischief> {};

TEST_P(TriggerMischiefTest, ZoneStaysConsistent) {
    // The counter and the log sit on the same object, so both see the deliveries to the zone, once
    // as a sum and once by name.
    auto* zone = StaticBox("zone", {0, 0, 0}, {6, 2, 6}, true)->AddComponent<Occupancy>();
    zone->GetGameObject()->AddComponent<ContactLog>(&log, "zone");
    // Several pieces enter in the same step; each acts when it enters.
    for (int i = 0; i < 4; ++i) {
        // Centres at -2, -0.8, 0.4 and 1.6 with radius 0.3 keep the pieces apart from each other
        // and inside the zone, so the zone is the one thing each of them enters.
        GameObject* piece = Ball("piece" + std::to_string(i), {-2.0f + i * 1.2f, 0, 0}, 0.3f);
        piece->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        piece->AddComponent<ContactLog>(
            &log, piece->GetName(),
            [act = GetParam().act](ContactLog& self, const std::string& event, GameObject& other) {
                // Acts on the enter alone; the exits that the act itself causes must not set it
                // off again.
                if (event == "TriggerEnter") {
                    act(*self.GetGameObject(), other);
                }
            });
    }
    Frames(5);
    // Each act takes its piece out of the zone for good, so the count must come back to 0, whether
    // the zone heard the enter before or after the piece acted.
    EXPECT_EQ(zone->inside, 0);
    // Only the balance is required. If a piece is gone before the zone is told of it, no enter and
    // no exit is as good as one of each.
    EXPECT_EQ(log.Count("zone.TriggerEnter(piece0)"), log.Count("zone.TriggerExit(piece0)"));
}

INSTANTIATE_TEST_SUITE_P(
    Acts, TriggerMischiefTest,
    testing::Values(
        Mischief{"DestroysItself", [](GameObject& self, GameObject&) { engine::Destroy(&self); }},
        Mischief{"DestroysItselfAtOnce",
                 [](GameObject& self, GameObject&) { engine::DestroyImmediate(&self); }},
        Mischief{"DeactivatesItself", [](GameObject& self, GameObject&) { self.SetActive(false); }},
        Mischief{"DisablesItsCollider",
                 [](GameObject& self, GameObject&) {
                     self.GetComponent<Collider>()->SetEnabled(false);
                 }},
        Mischief{"DestroysAllPiecesAtOnce",
                 [](GameObject&, GameObject&) {
                     // The first piece to get here takes down all four, itself included, while
                     // enters for the others may still be due.
                     for (int i = 0; i < 4; ++i) {
                         engine::DestroyImmediate(GameObject::Find("piece" + std::to_string(i)));
                     }
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DestroyingTheZoneInItsOwnCallbackIsSafe) {
    GameObject* zone = StaticBox("zone", {0, 0, 0}, {4, 4, 4}, true);
    zone->AddComponent<ContactLog>(&log, "zone",
                                   [](ContactLog& self, const std::string&, GameObject&) {
                                       // The hook runs on the first event of any kind. Record has
                                       // written the entry by then, so the enter is in the log
                                       // although the zone is gone.
                                       engine::DestroyImmediate(self.GetGameObject());
                                   });
    for (int i = 0; i < 3; ++i) {
        Ball("piece" + std::to_string(i), {i - 1.0f, 0, 0}, 0.3f)
            ->AddComponent<ContactLog>(&log, "piece" + std::to_string(i));
    }
    Frames(3);
    // The enter of piece0 must be delivered before the zone disappears, and only once.
    EXPECT_EQ(log.Count("zone.TriggerEnter(piece0)"), 1);
    // Every piece told of the zone is told it left; none hears of it after.
    for (int i = 0; i < 3; ++i) {
        const std::string piece = "piece" + std::to_string(i);
        EXPECT_EQ(log.Count(piece + ".TriggerEnter(zone)"), log.Count(piece + ".TriggerExit(zone)"))
            << piece;
    }
}

// Logs only enters and exits of the 2D callbacks, so a crossing leaves exactly two entries and no
// stays to filter out.
class Watch2D : public engine::Behaviour {
    ENGINE_COMPONENT(Watch2D, "Tests.Watch2D")
public:
    explicit Watch2D(CallLog* log) : m_log(log) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override { Add("Enter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Add("Exit", other); }

private:
    void Add(const char* event, engine::Collider2D& other) {
        m_log->Add(std::string(event) + "(" + other.GetGameObject()->GetName() + ")");
    }
    CallLog* m_log;
};

TEST_F(TriggerTest, CircleCrossingATurnedBoxTrigger2D) {
    GameObject* zone = GameObject::Create("zone");
    zone->GetTransform()->SetEulerAngles({0, 0, 45});
    zone->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    zone->AddComponent<Watch2D>(&log);
    GameObject* coin = GameObject::Create("coin");
    coin->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    // Turned by 45 degrees the unit box reaches 0.707 along x (0.5 unturned): the circle first
    // overlaps it at x = -0.8.
    float enteredAt = 0;
    // Moves the coin from -2 to 2 in steps of 0.1, with a frame after each so that the overlap is
    // judged at every place.
    for (int step = 0; step <= 40; ++step) {
        coin->GetTransform()->SetPosition({-2.0f + 0.1f * step, 0, 0});
        Frames(1);
        // Zero stands for "not entered yet". That works because the enter is due at a negative x,
        // well before the coin gets to 0.
        if (enteredAt == 0 && log.Count("Enter(coin)") == 1) {
            enteredAt = coin->GetTransform()->GetPosition().x;
        }
    }
    EXPECT_THAT(log.calls, ElementsAre("Enter(coin)", "Exit(coin)"));
    // At -0.9 the coin reaches -0.8, short of the corner at -0.707; at -0.8 it reaches -0.7, just
    // past it. An unturned box would be met only some steps later.
    EXPECT_NEAR(enteredAt, -0.8f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
