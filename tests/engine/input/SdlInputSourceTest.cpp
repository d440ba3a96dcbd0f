/*
 * Builds SDL events by hand, gives them to the input source through Translate and reads the
 * translated events back with Poll, without opening a window. The source remembers the window
 * size, the held buttons and the ids given to fingers, so the result of an event depends on those
 * before it. The first Poll reports the window size, which is why most tests begin by discarding
 * one batch. SDL counts y from the top and the engine from the bottom, so expected heights are the
 * window height minus the SDL value.
 */
#include <SDL.h>

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"

using engine::InputEvent;
using engine::InputEventType;
using engine::KeyCode;
using engine::Vector2;
using testing::ElementsAre;

namespace {

// The sides differ, so a mix-up of width and height would give wrong positions.
constexpr int kWidth = 400;
constexpr int kHeight = 800;

// SDL_Event is a union, and the type says which member is in use. The which value names the
// device, and SDL sets it to SDL_TOUCH_MOUSEID for mouse events it makes from touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// For a size change the two data values are the new width and height.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// A pointer or mouse-button event, compared whole.
struct Pointer {
    InputEventType type;
    int id;
    Vector2 position;
    friend bool operator==(const Pointer&, const Pointer&) = default;
};

class SdlInputSourceTest : public testing::Test {
protected:
    // Returns what has been queued since the last call, so two calls in a row do not see the same
    // event twice.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        source.Poll(0, events);
        return events;
    }
    std::vector<Pointer> TakePointers() {
        std::vector<Pointer> pointers;
        for (const InputEvent& event : Take()) {
            // The comparison relies on the pointer types standing first in the enum, up to
            // PointerCancel. Mouse hover, keys and screen changes are filtered out.
            if (event.type <= InputEventType::PointerCancel ||
                event.type == InputEventType::MouseButtonDown ||
                event.type == InputEventType::MouseButtonUp) {
                pointers.push_back({event.type, event.id, event.position});
            }
        }
        return pointers;
    }

    engine::SdlInputSource source{kWidth, kHeight, 160.0f};
};

TEST_F(SdlInputSourceTest, ReportsTheWindowSizeFirst) {
    const std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::ScreenChanged);
    EXPECT_EQ(events[0].width, kWidth);
    EXPECT_EQ(events[0].height, kHeight);
    EXPECT_EQ(events[0].dpi, 160.0f);
}

TEST_F(SdlInputSourceTest, LeftButtonDragIsPointerZeroWithYUp) {
    // Discards the size report, so that the indexes below start with the test's own events.
    Take();
    EXPECT_TRUE(source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0)));
    source.Translate(MouseMotion(20, 100));
    source.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 100));
    // The same SDL motion event becomes a PointerMove while the left button is held and a
    // MouseMove once it is up.
    source.Translate(MouseMotion(30, 200));
    const std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEventType::MouseButtonDown);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].position, Vector2(10, kHeight));
    EXPECT_EQ(events[1].type, InputEventType::PointerMove);
    EXPECT_EQ(events[1].position, Vector2(20, kHeight - 100));
    EXPECT_EQ(events[2].type, InputEventType::MouseButtonUp);
    EXPECT_EQ(events[3].type, InputEventType::MouseMove);  // hover after the release
    EXPECT_EQ(events[3].position, Vector2(30, kHeight - 200));
}

TEST_F(SdlInputSourceTest, FingersGetSmallIdsAndPixelPositions) {
    Take();
    // The held left button has id 0, and the fingers are numbered from 1 beside it.
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    // In pixels this is x = 0.25 * 400 = 100 and y = 800 - 0.25 * 800 = 600. The large SDL id 901
    // becomes 1.
    source.Translate(Finger(SDL_FINGERDOWN, 901, 0.25f, 0.25f));
    source.Translate(Finger(SDL_FINGERDOWN, 902, 0.5f, 1.0f));
    source.Translate(Finger(SDL_FINGERMOTION, 901, 0.5f, 0.5f));
    source.Translate(Finger(SDL_FINGERUP, 901, 0.5f, 0.5f));
    // Finger 902 still holds id 2, so the new finger gets the lowest free one, which is 1.
    source.Translate(Finger(SDL_FINGERDOWN, 903, 0.0f, 0.0f));  // takes the freed id
    EXPECT_THAT(TakePointers(),
                ElementsAre(Pointer{InputEventType::MouseButtonDown, 0, {0, kHeight}},
                            Pointer{InputEventType::PointerDown, 1, {100, 600}},
                            Pointer{InputEventType::PointerDown, 2, {200, 0}},
                            Pointer{InputEventType::PointerMove, 1, {200, 400}},
                            Pointer{InputEventType::PointerUp, 1, {200, 400}},
                            Pointer{InputEventType::PointerDown, 1, {0, kHeight}}));
}

TEST_F(SdlInputSourceTest, SkipsEventsMadeUpFromTheOtherDevice) {
    Take();
    // SDL can report one touch as a mouse event too, and one click as a finger too. Translate
    // returns true for such copies but queues nothing, or a single press would count twice.
    EXPECT_TRUE(source.Translate(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_TRUE(Take().empty());
}

TEST_F(SdlInputSourceTest, KeysWithoutRepeatsAndTheBackKeyAsEscape) {
    Take();
    EXPECT_TRUE(source.Translate(Key(SDL_KEYDOWN, SDLK_d)));
    // A key repeat is recognised, so the result is true, but it adds no event.
    EXPECT_TRUE(source.Translate(Key(SDL_KEYDOWN, SDLK_d, 1)));
    EXPECT_TRUE(source.Translate(Key(SDL_KEYUP, SDLK_d)));
    EXPECT_TRUE(source.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK)));
    EXPECT_TRUE(source.Translate(Key(SDL_KEYDOWN, SDLK_F12)));
    // False means that the source has no use for the event: this key is not mapped and leaves
    // nothing in the queue.
    EXPECT_FALSE(source.Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    std::vector<KeyCode> keys;
    std::vector<bool> downs;
    for (const InputEvent& event : Take()) {
        keys.push_back(event.key);
        downs.push_back(event.type == InputEventType::KeyDown);
    }
    // Five calls returned true, but the repeat is missing, which leaves four events: D down, D up,
    // Escape down and F12 down.
    EXPECT_THAT(keys, ElementsAre(KeyCode::D, KeyCode::D, KeyCode::Escape, KeyCode::F12));
    EXPECT_THAT(downs, ElementsAre(true, false, true, true));
}

TEST_F(SdlInputSourceTest, ResizeReportsTheScreenAndFocusLossCancelsHeldPointers) {
    Take();
    source.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500));
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100));
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 100));
    source.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // Once focus is gone the real releases may never arrive, so the source ends everything that is
    // held by itself.
    source.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    const std::vector<InputEvent> events = Take();
    // One size report, three presses, and one ending for each press.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, InputEventType::ScreenChanged);
    EXPECT_EQ(events[0].width, 1000);
    EXPECT_EQ(events[1].position, Vector2(0, 400));  // y flipped in the new height
    // The finger, with id 1, is cancelled first and then the left button as pointer 0. The right
    // button is not a pointer, so it ends with a MouseButtonUp. Its id is also 1, but this is a
    // button number, unrelated to the finger.
    EXPECT_EQ(events[4].type, InputEventType::PointerCancel);
    EXPECT_EQ(events[4].id, 1);
    EXPECT_EQ(events[5].type, InputEventType::PointerCancel);
    EXPECT_EQ(events[5].id, 0);
    EXPECT_EQ(events[6].type, InputEventType::MouseButtonUp);
    EXPECT_EQ(events[6].id, 1);
}

}  // namespace
