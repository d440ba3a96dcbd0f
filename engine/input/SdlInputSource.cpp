/*
 * Translates SDL events into InputEvents and queues them until the next Poll. It remembers held
 * fingers and mouse buttons, so that fingers get small pointer ids, the mouse and a finger never
 * share pointer 0, and a loss of focus can end what is held. Translate returns whether the event
 * was an input event it handles, even when nothing was queued for it.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/SdlKeys.h"

namespace engine {

SdlInputSource::SdlInputSource(int windowWidth, int windowHeight, float dpi)
    : m_width(windowWidth), m_height(windowHeight), m_dpi(dpi) {
    // Queued at once, so the first Poll reports the real screen size before any other event.
    m_pending.push_back(InputEvent::Screen(m_width, m_height, m_dpi));
}

bool SdlInputSource::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; taking both would count one finger
            // twice. The finger branch below drops the reverse case.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                MouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                MouseMotion(event);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                FingerEvent(event);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyEvent(event);
        case SDL_WINDOWEVENT:
            return WindowEvent(event);
        default:
            return false;
    }
}

void SdlInputSource::Poll(std::uint64_t, std::vector<InputEvent>& events) {
    events.insert(events.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

void SdlInputSource::MouseButton(const SDL_Event& event, bool down) {
    m_mousePosition = FromWindow(event.button.x, event.button.y);
    int button = -1;
    switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            // Pointer 0 belongs to a finger now, so the left button is ignored until that finger
            // lifts; its release would otherwise end the finger's touch.
            if (FingerHolds(0)) {
                return;
            }
            button = 0;
            m_leftHeld = down;
            break;
        case SDL_BUTTON_RIGHT:
            button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 2;
            break;
        default:
            // Further buttons have no number here and queue nothing, though the mouse position is
            // already updated.
            return;
    }
    if (button > 0) {
        // Right is stored at index 0 and middle at 1; the left button has m_leftHeld.
        m_otherButtonsHeld[button - 1] = down;
    }
    m_pending.push_back(InputEvent::MouseButton(down, button, m_mousePosition));
}

void SdlInputSource::MouseMotion(const SDL_Event& event) {
    m_mousePosition = FromWindow(event.motion.x, event.motion.y);
    // With the left button held the motion is a drag of pointer 0; otherwise it is a hover, which
    // presses nothing.
    if (m_leftHeld) {
        m_pending.push_back(InputEvent::Pointer(InputEventType::PointerMove, 0, m_mousePosition));
    } else {
        m_pending.push_back(InputEvent::MouseMove(m_mousePosition));
    }
}

void SdlInputSource::FingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Vector2 position = FromNormalized(finger.x, finger.y);
    // The touch device and the finger id are compared together, because a finger id alone need not
    // be unique across devices.
    auto known = std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) {
        return f.touchId == finger.touchId && f.fingerId == finger.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        if (known != m_fingers.end()) {
            return;
        }
        const int id = FreePointerId();
        m_fingers.push_back({finger.touchId, finger.fingerId, id});
        m_pending.push_back(InputEvent::Pointer(InputEventType::PointerDown, id, position));
        return;
    }
    // Also drops the motion and release of fingers that CancelAll has already ended.
    if (known == m_fingers.end()) {
        return;
    }
    // Copied before the erase below, which invalidates the iterator.
    const int id = known->pointerId;
    if (event.type == SDL_FINGERUP) {
        m_fingers.erase(known);
        m_pending.push_back(InputEvent::Pointer(InputEventType::PointerUp, id, position));
    } else {
        m_pending.push_back(InputEvent::Pointer(InputEventType::PointerMove, id, position));
    }
}

bool SdlInputSource::KeyEvent(const SDL_Event& event) {
    const KeyCode key = KeyFromSdl(event.key.keysym.sym);
    // Reported as not handled, so the caller may still use a key that has no KeyCode.
    if (key == KeyCode::None) {
        return false;
    }
    // Auto-repeat queues nothing but still counts as handled.
    if (event.key.repeat == 0) {
        m_pending.push_back(InputEvent::Key(event.type == SDL_KEYDOWN, key));
    }
    return true;
}

bool SdlInputSource::WindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Stored as well as queued, because the conversions below scale and flip by the
            // current size.
            m_width = event.window.data1;
            m_height = event.window.data2;
            m_pending.push_back(InputEvent::Screen(m_width, m_height, m_dpi));
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases may go to another window after this, which would leave pointers and buttons
            // held.
            CancelAll();
            return true;
        default:
            return false;
    }
}

void SdlInputSource::CancelAll() {
    for (const Finger& finger : m_fingers) {
        // A Finger keeps no position, so the last mouse position is sent in its place.
        m_pending.push_back(
            InputEvent::Pointer(InputEventType::PointerCancel, finger.pointerId, m_mousePosition));
    }
    m_fingers.clear();
    if (m_leftHeld) {
        m_pending.push_back(InputEvent::Pointer(InputEventType::PointerCancel, 0, m_mousePosition));
        m_leftHeld = false;
    }
    for (std::size_t i = 0; i < m_otherButtonsHeld.size(); ++i) {
        if (m_otherButtonsHeld[i]) {
            const int button = static_cast<int>(i) + 1;
            // Cancel exists only for pointers, so the right and middle buttons get a plain
            // release.
            m_pending.push_back(InputEvent::MouseButton(false, button, m_mousePosition));
            m_otherButtonsHeld[i] = false;
        }
    }
}

bool SdlInputSource::FingerHolds(int pointerId) const {
    return std::any_of(m_fingers.begin(), m_fingers.end(),
                       [pointerId](const Finger& f) { return f.pointerId == pointerId; });
}

int SdlInputSource::FreePointerId() const {
    // Gives the lowest free id, skipping 0 while the left button owns it. With the left button
    // held and a finger on 1, the next finger gets 2; an id is reused once its finger lifts.
    int id = m_leftHeld ? 1 : 0;
    while (FingerHolds(id)) {
        ++id;
    }
    return id;
}

Vector2 SdlInputSource::FromWindow(int x, int y) const {
    // SDL counts y down from the top, the engine up from the bottom: in a window 1920 high, y 20
    // becomes 1900.
    return {static_cast<float>(x), static_cast<float>(m_height - y)};
}

Vector2 SdlInputSource::FromNormalized(float x, float y) const {
    // Finger coordinates run from 0 to 1: (0.25, 0.75) in a 1080 by 1920 window gives (270, 480).
    return {x * static_cast<float>(m_width), (1.0f - y) * static_cast<float>(m_height)};
}

}  // namespace engine
