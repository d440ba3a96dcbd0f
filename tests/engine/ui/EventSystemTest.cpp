/*
 * Checks how scripted touches become presses, clicks, drags, hover events and selection. A test
 * queues input for numbered frames, runs those frames and compares the text records left by
 * buttons, recorder components or a probe. The frame counter stands at 1 when a test begins, so
 * the first frame that can be scripted is 2. Positions of images are relative to the centre of the
 * screen at (500, 1000), while touches are in screen pixels. Expected lists include the order of
 * events, which is part of what is tested.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/object/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using engine::Button;
using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using testing::ElementsAre;

namespace {

// Writes what the event system has selected when its Update runs.
class SelectionProbe : public engine::Behaviour {
    ENGINE_COMPONENT(SelectionProbe, "Tests.SelectionProbe")
public:
    // The component does not own the vector; it belongs to the test, which reads it after the
    // frames have run.
    explicit SelectionProbe(std::vector<std::string>* seen) : m_seen(seen) {}
    void Update() override {
        GameObject* selected = EventSystem::Current()->GetCurrentSelectedGameObject();
        // "none" is stored as an entry of its own, so that each update leaves exactly one.
        m_seen->push_back(selected ? selected->GetName() : "none");
    }

private:
    std::vector<std::string>* m_seen;
};

// Records pointer events as "name.Event(x,y)".
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
    ENGINE_COMPONENT(PointerRecorder, "Tests.PointerRecorder")
public:
    explicit PointerRecorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData& data) override { Record("Down", data.position); }
    void OnPointerUp(PointerEventData& data) override { Record("Up", data.position); }
    void OnPointerClick(PointerEventData& data) override { Record("Click", data.position); }
    void OnPointerEnter(PointerEventData&) override { m_log->push_back(Name() + ".Enter"); }
    void OnPointerExit(PointerEventData&) override { m_log->push_back(Name() + ".Exit"); }

protected:
    std::string Name() const { return GetGameObject()->GetName(); }
    // Coordinates are cut to whole numbers, which keeps the expected strings short; the scripted
    // positions are whole anyway.
    void Record(const char* event, Vector2 at) {
        m_log->push_back(Name() + "." + event + "(" + std::to_string(static_cast<int>(at.x)) + "," +
                         std::to_string(static_cast<int>(at.y)) + ")");
    }

private:
    std::vector<std::string>* m_log;
};

// Also records drags (the delta for each drag step).
class DragRecorder : public PointerRecorder,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
    ENGINE_COMPONENT(DragRecorder, "Tests.DragRecorder")
public:
    using PointerRecorder::PointerRecorder;
    void OnBeginDrag(PointerEventData& data) override { Record("BeginDrag", data.position); }
    // Stores the movement since the last step, where the other drag events store a position.
    void OnDrag(PointerEventData& data) override { Record("Drag", data.delta); }
    void OnEndDrag(PointerEventData& data) override { Record("EndDrag", data.position); }
};

class EventSystemTest : public ui_test::UiTest {
protected:
    // Presses and releases at a point on the next frame and runs it.
    void Tap(Vector2 at) {
        // Input is scripted by frame number, so it is set for the frame that Frames(1) is about to
        // run. Press and release share that frame, which is enough for a full click.
        const auto frame = engine::Time::FrameCount() + 1;
        script->Press(frame, 0, at).Release(frame, 0, at);
        Frames(1);
    }

    Button* MakeButton(const std::string& name, engine::Component* parent, Vector2 position,
                       Vector2 size) {
        engine::Image* image = MakeImage(name, parent, position, size);
        Button* button = image->GetGameObject()->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClicksReachTheTopMostGraphicAndBlockingGroupsStopThem) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // "Back" covers x from 300 to 700 and "Front" from 500 to 700. The touches at 600 therefore
    // hit both, and those at 350 only "Back".
    MakeButton("Back", canvas, {0, 0}, {400, 400});
    Button* front = MakeButton("Front", canvas, {100, 0}, {200, 200});
    // A higher canvas, created first, is on top of everything below it.
    engine::Canvas* overlay = MakeCanvas("Overlay", 10);
    engine::Image* veil = MakeImage("Veil", overlay, {100, 0}, {200, 200});
    auto* veilGroup = veil->GetGameObject()->AddComponent<engine::CanvasGroup>();
    veil->GetTransform()->SetAsFirstSibling();

    Tap({600, 1000});  // the veil covers the front button: it takes the touch
    Tap({350, 1000});  // only the back button is here
    veilGroup->SetBlocksRaycasts(false);
    Tap({600, 1000});  // the touch passes the veil and reaches the front button
    auto* group = front->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({600, 1000});  // hit, but not interactable: no click, no selection

    // Of the four taps only two click: the first stops at the veil, and the last finds a button
    // that is not interactable. It does not fall through to "Back" either.
    EXPECT_THAT(clicks, ElementsAre("Back", "Front"));
    // The third tap had selected "Front"; the last one cleared that.
    EXPECT_EQ(EventSystem::Current()->GetCurrentSelectedGameObject(), nullptr);
    // A group that is not interactable still takes part in raycasts.
    EXPECT_EQ(EventSystem::Current()->RaycastTop({600, 1000}), front->GetGameObject());
}

TEST_F(EventSystemTest, APressSelectsBeforeUpdateAndAnyOtherPressClears) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, {0, 0}, {200, 200});
    MakeImage("Backdrop", canvas, {0, 400}, {200, 200});
    std::vector<std::string> seen;
    GameObject::Create("Probe")->AddComponent<SelectionProbe>(&seen);
    // Lets the probe start and drops its first entries, so that the list begins with frame 3, the
    // first one scripted below.
    Frames(1);
    seen.clear();

    script->Press(3, 0, {500, 1000});  // the button
    script->Release(4, 0, {500, 1000});
    script->Press(5, 0, {500, 1400});  // a plain image
    script->Release(5, 0, {500, 1400});
    script->Press(6, 0, {500, 1000});  // the button again
    script->Release(6, 0, {500, 1000});
    script->Press(7, 0, {10, 10});  // the world: no interface there
    Frames(5);

    // One entry for each of the frames 3 to 7. The release in frame 4 keeps the selection, and the
    // presses on the image and on empty space clear it. The new selection is seen in the frame of
    // the press itself, so events are handled before Update.
    EXPECT_THAT(seen, ElementsAre("Play", "Play", "none", "Play", "none"));
    // The first click spans two frames (3 and 4), the second begins and ends in frame 6.
    EXPECT_THAT(clicks, ElementsAre("Play", "Play"));
}

TEST_F(EventSystemTest, DestroyedOrInactiveObjectsAreNeverSelected) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    Button* first = MakeButton("First", canvas, {0, 0}, {200, 200});
    Button* second = MakeButton("Second", canvas, {0, 400}, {200, 200});
    EventSystem& events = *EventSystem::Current();

    Tap({500, 1000});
    // An assertion that stops the test: without a selection to lose, the checks for null below
    // would prove nothing.
    ASSERT_EQ(events.GetCurrentSelectedGameObject(), first->GetGameObject());
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(events.GetCurrentSelectedGameObject(), nullptr);
    first->GetGameObject()->SetActive(true);
    // Switching the object on again does not bring the selection back, so it was dropped and not
    // just hidden.
    EXPECT_EQ(events.GetCurrentSelectedGameObject(), nullptr);

    Tap({500, 1400});
    ASSERT_EQ(events.GetCurrentSelectedGameObject(), second->GetGameObject());
    engine::Destroy(second->GetGameObject());
    // Runs a frame after the destruction before the selection is read.
    Frames(1);
    EXPECT_EQ(events.GetCurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, PressingASelectableAnnouncesItWithItsTag) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    Button* quiet = MakeButton("Quiet", canvas, {0, 0}, {200, 200});
    quiet->GetGameObject()->SetTag("DontTriggerHaptic");
    MakeButton("Loud", canvas, {0, 400}, {200, 200});
    std::vector<std::string> presses;
    // The signal is reached without an event system object and the listener writes to a local
    // vector, so the connection is cut before the test returns.
    const auto connection =
        EventSystem::SelectablePressed().Connect([&presses](const engine::SelectablePress& press) {
            presses.push_back(press.object->GetName() + ":" + press.tag + ":" +
                              std::to_string(press.pointerId));
        });

    Tap({500, 1000});
    Tap({500, 1400});
    Tap({10, 10});
    EventSystem::SelectablePressed().Disconnect(connection);

    // The tag is passed on as it is, and it does not hold back the announcement: "Quiet" is
    // reported like "Loud". The tap at (10, 10) meets no selectable and adds nothing.
    EXPECT_THAT(presses, ElementsAre("Quiet:DontTriggerHaptic:0", "Loud:Untagged:0"));
}

TEST_F(EventSystemTest, DragsPassTheThresholdAndTakeThePressFromTheButtonBelow) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
    engine::Image* strip = MakeImage("Strip", canvas, {0, 0}, {800, 300});
    strip->GetGameObject()->AddComponent<DragRecorder>(&log);
    // The button lies inside the strip and has no drag handler, so the press belongs to the item
    // while a drag goes to the strip, its parent.
    Button* item = MakeButton("Item", strip, {0, 0}, {200, 200});
    item->GetGameObject()->AddComponent<PointerRecorder>(&log);

    script->Press(2, 0, {500, 1000})
        .Move(3, 0, {505, 1000})  // under the 10 pixel threshold
        .Move(4, 0, {530, 1000})  // a drag now
        .Move(5, 0, {560, 1010})
        .Release(6, 0, {560, 1010});
    Frames(5);

    // The move to 505 is only 5 pixels and records nothing. At 530 the strip begins the drag and
    // the item gets its Up at once, long before the real release, which is why no click follows.
    // The first delta is counted from the last position, 530 - 505 = 25, and not from the press.
    // The exits at the end come from the lifted touch, as the pointer is still over the item.
    EXPECT_THAT(log, ElementsAre("Item.Enter", "Strip.Enter", "Item.Down(500,1000)",
                                 "Strip.BeginDrag(530,1000)", "Item.Up(530,1000)",
                                 "Strip.Drag(25,0)", "Strip.Drag(30,10)", "Strip.EndDrag(560,1010)",
                                 "Item.Exit", "Strip.Exit"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ThePointerEntersAndLeavesAlongTheHierarchy) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
    engine::Image* left = MakeImage("Left", canvas, {-200, 0}, {200, 200});
    engine::Image* right = MakeImage("Right", canvas, {200, 0}, {200, 200});
    left->GetGameObject()->AddComponent<PointerRecorder>(&log);
    right->GetGameObject()->AddComponent<PointerRecorder>(&log);
    // The shared parent listens as well, to show that it is entered once and not left while the
    // pointer moves between its children.
    canvas->GetGameObject()->AddComponent<PointerRecorder>(&log);

    script->Press(2, 0, {300, 1000}).Move(3, 0, {700, 1000}).Release(4, 0, {700, 1000});
    Frames(3);

    // Left gets the Up although the pointer is over Right by then: a release goes to the object
    // that was pressed. As the two differ, no click is recorded. Enter and exit both run from the
    // child to its parent.
    EXPECT_THAT(log, ElementsAre("Left.Enter", "Canvas.Enter", "Left.Down(300,1000)", "Left.Exit",
                                 "Right.Enter", "Left.Up(700,1000)", "Right.Exit", "Canvas.Exit"));
}

}  // namespace
