/*
 * Checks that each AutoExtensions call behaves exactly like the CoroutineUtils routine of the same
 * kind started on a component. A table of operations is run twice for each entry, once either way,
 * on two rigs with equal targets; their callbacks and per-frame target values are written to text
 * traces, which must match. Two further tests cover what the extensions do on their own account:
 * their tweens belong to no object in the scene, are stopped through a handle and may share a
 * target.
 */
#include "toolkit/tweens/AutoExtensions.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../routines/RoutineTest.h"
#include "core/utils/CoroutineHelper.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using engine::Vector3;
using QvGameplay::AutoExtensions;
using QvGameplay::CoroutineUtils;
using Ease = QvGameplay::QvEase::Type;
using Curve = CoroutineUtils::Curve;

// One set of targets of every kind, and a trace of what their tweens report.
struct Rig {
    // The parent is raised and turned so that local and world tweens give different results.
    explicit Rig(const char* name) {
        engine::GameObject* parent = engine::GameObject::Create(std::string(name) + "Parent");
        parent->GetTransform()->SetPosition({0, 3, 0});
        parent->GetTransform()->SetRotation(engine::Euler(0, 90, 0));
        transform = engine::GameObject::Create(name, parent->GetTransform())->GetTransform();
        engine::GameObject* panel = engine::GameObject::Create(std::string(name) + "Panel");
        image = panel->AddComponent<engine::Image>();
        group = panel->AddComponent<engine::CanvasGroup>();
        sprite = engine::GameObject::Create(std::string(name) + "Sprite")
                     ->AddComponent<engine::SpriteRenderer>();
        mesh = engine::GameObject::Create(std::string(name) + "Mesh")
                   ->AddComponent<engine::MeshRenderer>();
        // A copy of the default material, so that tweens of this rig colour neither the default
        // one nor the other rig's.
        material = std::make_shared<engine::Material>(*engine::Material::DefaultLit());
    }

    // This callback and the three below hold a pointer to the rig, so it must stay in place until
    // its tweens are over. Each entry ends in a semicolon, which the test looks for.
    CoroutineUtils::VectorCallback Vectors() {
        return [this](Vector3 v) { trace << "v" << v.x << "," << v.y << "," << v.z << ";"; };
    }
    CoroutineUtils::ColourCallback Colours() {
        return [this](Color c) { trace << "c" << c.r << "," << c.g << "," << c.b << c.a << ";"; };
    }
    CoroutineUtils::FloatCallback Floats() {
        return [this](float f) { trace << "f" << f << ";"; };
    }
    CoroutineUtils::Callback Finished() {
        return [this] { trace << "done;"; };
    }
    // What the targets hold now.
    void Snapshot() {
        const Vector3 p = transform->GetLocalPosition();
        const Vector3 s = transform->GetLocalScale();
        const engine::Quaternion q = transform->GetLocalRotation();
        const Color i = image->GetColor();
        const Color r = sprite->GetColor();
        const Color m = material->GetColor();
        const Color o = mesh->material().GetColor();
        // The values run together without separators, which does no harm as the traces are only
        // compared whole. They are written with the stream's default six significant digits.
        trace << "|" << p.x << p.y << p.z << s.x << s.y << s.z << q.w << q.x << q.y << q.z << i.r
              << i.a << r.g << r.a << m.b << m.a << o.r << o.a << group->GetAlpha() << "\n";
    }

    engine::Transform* transform;
    engine::Image* image;
    engine::CanvasGroup* group;
    engine::SpriteRenderer* sprite;
    engine::MeshRenderer* mesh;
    std::shared_ptr<engine::Material> material;
    // Callbacks and snapshots go to the same stream, so their order within a frame is compared as
    // well.
    std::ostringstream trace;
};

// Starts one operation on the rig, through AutoExtensions or, for comparison, the routine itself
// on a component.
using Starter = std::function<void(Rig&, bool viaExtension, toolkit_test::RoutineHost& host)>;

// One row of the table: a label for test output and the function that starts the tween.
struct Operation {
    const char* name;
    Starter start;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Operation. It prints the label where the raw bytes would otherwise appear.
void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

// All four channels differ between the two colours, so a swapped or skipped one changes the trace.
constexpr Color kFrom{1.0f, 0.2f, 0.0f, 1.0f};
constexpr Color kTo{0.0f, 0.6f, 1.0f, 0.5f};
const Curve kCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

// A sprite renderer is also a renderer: the sprite form is asked for by its type.
engine::Ref<engine::SpriteRenderer> SpriteOf(Rig& rig) {
    return rig.sprite;
}

// The routine started directly on a component.
void Direct(toolkit_test::RoutineHost& host, engine::Routine routine) {
    // Takes the routine by value and moves it on to the host.
    host.StartRoutine(std::move(routine));
}

// Makes a Starter that holds both calls. The arguments are pasted in as text, so they are
// evaluated anew on each run and must name the rig r, as the lambda's parameter does. The host is
// used only for the direct start.
#define BOTH(extension, routine)                                     \
    [](Rig& r, bool viaExtension, toolkit_test::RoutineHost& host) { \
        if (viaExtension) {                                          \
            AutoExtensions::extension;                               \
        } else {                                                     \
            Direct(host, CoroutineUtils::routine);                   \
        }                                                            \
    }

// The argument list is passed in its own parentheses, which keeps its commas from splitting it,
// and is pasted behind both names. Both calls thus get the same arguments by construction.
// SAME(AutoScaleTo, ScaleTo, (r.transform, kA)) would call
// AutoExtensions::AutoScaleTo(r.transform, kA) or CoroutineUtils::ScaleTo(r.transform, kA),
// labelled "AutoScaleTo/ScaleTo".
#define SAME(extension, routine, args) \
    { #extension "/" #routine, BOTH(extension args, routine args) }

const Vector3 kA{1, 2, 3};
const Vector3 kB{-2, 0, 5};
const Vector3 kTurn{0, 120, 30};

// Most operations appear twice, with a named ease and with a curve, as these are separate
// overloads. Some rows leave out the finish callback or add the trailing flags, so default
// arguments and flags are compared too. A new extension needs its own row here to be covered.
const Operation kOperations[] = {
    SAME(AutoMoveTo, MoveTo,
         (r.transform, kA, kB, 0.7f, Ease::IN_OUT_QUAD, r.Vectors(), r.Finished())),
    SAME(AutoMoveTo, MoveTo, (r.transform, kA, kB, 0.7f, kCurve, r.Vectors(), r.Finished())),
    SAME(AutoMoveToLocal, MoveToLocal,
         (r.transform, kA, kB, 0.7f, Ease::OUT_BACK, r.Vectors(), r.Finished(), false)),
    SAME(AutoMoveToLocal, MoveToLocal,
         (r.transform, kA, kB, 0.7f, kCurve, r.Vectors(), r.Finished(), true, true)),
    SAME(AutoScaleTo, ScaleTo, (r.transform, kA, kB, 0.5f, Ease::IN_CUBIC, r.Vectors())),
    SAME(AutoScaleTo, ScaleTo, (r.transform, kA, kB, 0.5f, kCurve, r.Vectors(), r.Finished())),
    SAME(AutoRotate, Rotate, (r.transform, kTurn, 2.0f, Ease::LINEAR, r.Vectors(), r.Finished())),
    SAME(AutoRotate, Rotate, (r.transform, kTurn, 2.0f, kCurve, r.Vectors(), r.Finished(), true)),
    SAME(AutoRotateTo, RotateTo,
         (r.transform, kTurn, 0.6f, Ease::OUT_SINE, r.Vectors(), r.Finished())),
    SAME(AutoRotateTo, RotateTo, (r.transform, kTurn, 0.6f, kCurve, r.Vectors(), r.Finished())),
    SAME(AutoRotateToLocal, RotateToLocal,
         (r.transform, kTurn, 0.6f, Ease::IN_EXPO, r.Vectors(), r.Finished())),
    SAME(AutoRotateToLocal, RotateToLocal,
         (r.transform, kTurn, 0.6f, kCurve, r.Vectors(), r.Finished())),
    SAME(AutoLerpColourTo, LerpGraphicColour,
         (r.image, kFrom, kTo, 0.5f, Ease::IN_QUAD, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpGraphicColour,
         (r.image, kFrom, kTo, 0.5f, kCurve, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpSpriteColour,
         (SpriteOf(r), kFrom, kTo, 0.5f, Ease::OUT_QUAD, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpSpriteColour,
         (SpriteOf(r), kFrom, kTo, 0.5f, kCurve, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpMaterialColour,
         (r.material, kFrom, kTo, 0.5f, Ease::IN_OUT_SINE, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpMaterialColour,
         (r.material, kFrom, kTo, 0.5f, kCurve, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpRendererColour,
         (r.mesh, kFrom, kTo, 0.5f, Ease::LINEAR, r.Colours(), r.Finished())),
    SAME(AutoLerpColourTo, LerpRendererColour,
         (r.mesh, kFrom, kTo, 0.5f, kCurve, r.Colours(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.image, 1.0f, 0.2f, 0.5f, Ease::IN_QUART, r.Floats(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha, (r.image, 1.0f, 0.2f, 0.5f, kCurve, r.Floats())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.material, 0.0f, 1.0f, 0.5f, Ease::OUT_CUBIC, r.Floats(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.material, 0.0f, 1.0f, 0.5f, kCurve, r.Floats(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.mesh, 1.0f, 0.0f, 0.5f, Ease::IN_OUT_BACK, r.Floats(), r.Finished(), false)),
    SAME(AutoLerpAlphaTo, LerpAlpha, (r.mesh, 1.0f, 0.0f, 0.5f, kCurve, r.Floats(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.group, 0.0f, 1.0f, 0.5f, Ease::LINEAR, r.Floats(), r.Finished())),
    SAME(AutoLerpAlphaTo, LerpAlpha,
         (r.group, 0.0f, 1.0f, 0.5f, kCurve, r.Floats(), r.Finished(), true, true)),
    SAME(AutoLerpTo, LerpFloat,
         (2.0f, 8.0f, 0.5f, r.Floats(), r.Finished(), Ease::OUT_ELASTIC, false)),
};

#undef SAME
#undef BOTH

// Frames of 0.2 s, so that a tween takes a few of them.
class AutoExtensionsTest : public toolkit_test::RoutineTest {};

// WithParamInterface adds the table row to a fixture that is already a test class, which is what
// TEST_P and GetParam need.
class AutoExtensionsOperationTest : public AutoExtensionsTest,
                                    public testing::WithParamInterface<Operation> {};

TEST_P(AutoExtensionsOperationTest, GivesTheSameValuesFrameByFrameAsTheRoutineStartedDirectly) {
    Rig viaExtension("Extension");
    Rig direct("Direct");
    GetParam().start(viaExtension, true, *m_host);
    GetParam().start(direct, false, *m_host);
    // Six frames are 1.2 s and outlast the longest tween of 0.7 s, so the finish is in the trace.
    // The rotations given 2.0 turn at that rate and take half a second. The first snapshot comes
    // before any frame and shows the step taken at the start.
    for (int frame = 0; frame < 6; ++frame) {
        viaExtension.Snapshot();
        direct.Snapshot();
        Frames(1);
    }
    // Two silent tweens would have equal traces, so at least one callback must have written its
    // semicolon. Snapshot writes none.
    EXPECT_NE(viaExtension.trace.str().find(';'), std::string::npos) << "values were reported";
    EXPECT_EQ(viaExtension.trace.str(), direct.trace.str());
}

// Runs the comparison once for each row of the table.
INSTANTIATE_TEST_SUITE_P(All, AutoExtensionsOperationTest, testing::ValuesIn(kOperations));

TEST_F(AutoExtensionsTest, ATweenOutlivesASceneLoadAndStopsByItsHandle) {
    engine::RegisterSceneBuilder("Next", [] { return engine::SceneContent{}; });
    // The scene has to be registered and in the build list before it can be loaded by name.
    ASSERT_TRUE(engine::SceneManager::SetBuildList({"Next"}));
    std::vector<float> values;
    const engine::RoutineHandle handle = AutoExtensions::AutoLerpTo(
        0.0f, 10.0f, 2.0f, [&values](float value) { values.push_back(value); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Frames(3);
    // One value from the start and one for each of the three frames, so the scene load cost no
    // step. At 0.2 s a frame the 2 s tween is still far from its end.
    EXPECT_EQ(values.size(), 4u);
    ASSERT_TRUE(handle.IsRunning());
    // The tween runs on this helper, so it is stopped there and not through m_host.
    QvCore::Utils::CoroutineHelper::Instance()->Stop(handle);
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    // No value has come in since the stop.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(AutoExtensionsTest, LerpToStandsStillAtTimeScaleZeroAndTwoTweensOnOneTransformBothRun) {
    std::vector<float> values;
    engine::Time::SetTimeScale(0.0f);
    // Lets a frame pass at scale zero; the tween's first step would otherwise still see the
    // earlier frame time.
    Frames(1);
    AutoExtensions::AutoLerpTo(0.0f, 1.0f, 0.4f,
                               [&values](float value) { values.push_back(value); });
    Frames(3);
    // The tween goes on stepping and reporting on every frame, but its progress stays at zero.
    EXPECT_EQ(values.size(), 4u);
    EXPECT_THAT(values, testing::Each(0.0f));
    engine::Time::SetTimeScale(1.0f);

    AutoExtensions::AutoMoveTo(TweenedTransform(), {}, {4, 0, 0}, 0.4f);
    // Started while the move is under way on the same transform; neither replaces the other, and
    // both reach their targets.
    AutoExtensions::AutoScaleTo(TweenedTransform(), {1, 1, 1}, {3, 3, 3}, 0.4f);
    Frames(3);
    EXPECT_EQ(TweenedTransform()->GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(TweenedTransform()->GetLocalScale(), Vector3(3, 3, 3));
}

}  // namespace
