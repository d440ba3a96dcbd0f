/*
 * Builds a full-screen dialog in code and holds game time at zero while it shows. Initialise fills
 * in an entry and may be called again while one is up; Ignore and Close both put the time scale
 * back and then tell the owner through a callback. Neither hides the object, which is left to that
 * callback. The flag m_showing says whether a kept time scale is still waiting to be restored, and
 * each of these paths depends on it.
 */
#include "core/debug/AssertDialog.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace QvCore::Debug {
namespace {

// High, so that the dialog lies above canvases with ordinary sorting orders.
constexpr int kAssertCanvasSortingOrder = 32000;
const engine::Color kAssertBoxColour{0.5f, 0.5f, 0.5f, 0.95f};
const engine::Color kAssertButtonColour{0.3f, 0.3f, 0.3f, 1.0f};

// A child stretched over the fraction [min, max] of its parent.
engine::GameObject* AddAssertPanel(engine::Transform* parent, const char* name, engine::Vector2 min,
                                   engine::Vector2 max) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Of(*object);
    rect.SetAnchors(min, max);
    // With both offsets at zero the edges sit exactly on the anchors, so the size follows the
    // parent's.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return object;
}

engine::Text* AddAssertText(engine::GameObject& object, std::string text, int fontSize) {
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White);
    return label;
}

// A button covers 0.4 of the box's width from anchorX: 0.05 gives 0.05 to 0.45, and 0.55 gives
// 0.55 to 0.95, so the two do not overlap.
engine::Button* AddAssertButton(engine::Transform* box, const char* label, float anchorX) {
    engine::GameObject* object =
        AddAssertPanel(box, label, {anchorX, 0.05f}, {anchorX + 0.4f, 0.25f});
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor(kAssertButtonColour);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    AddAssertText(*AddAssertPanel(object->GetTransform(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}),
                  label, AssertDialog::BUTTON_FONT_SIZE);
    return button;
}

}  // namespace

void AssertDialog::Initialise(ErrorContainer errorContainer, std::function<void()> closedCallback,
                              std::function<void(const std::string&)> ignoreCallback) {
    // The message label doubles as the sign that the interface exists, so a reused dialog does not
    // get a second canvas and a second set of buttons.
    if (!m_messageText) {
        BuildInterface();
    }
    m_error = std::move(errorContainer);
    m_closedCallback = std::move(closedCallback);
    m_ignoreCallback = std::move(ignoreCallback);
    m_messageText->SetText(m_error.message);
    // Only the first call of a showing keeps the time scale. A further call would read the 0 set
    // below, and closing would then leave the game frozen.
    if (!m_showing) {
        m_keptTimeScale = engine::Time::TimeScale();
        m_showing = true;
    }
    engine::Time::SetTimeScale(0.0f);
}

void AssertDialog::BuildInterface() {
    engine::GameObject& self = *GetGameObject();
    auto* canvas = self.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kAssertCanvasSortingOrder);
    engine::GameObject* box = AddAssertPanel(GetTransform(), "Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    box->AddComponent<engine::Image>()->SetColor(kAssertBoxColour);
    AddAssertText(*AddAssertPanel(box->GetTransform(), "Title", {0.05f, 0.8f}, {0.95f, 0.95f}),
                  "ASSERT", TITLE_FONT_SIZE);
    m_messageText =
        AddAssertText(*AddAssertPanel(box->GetTransform(), "Message", {0.05f, 0.3f}, {0.95f, 0.8f}),
                      "", MESSAGE_FONT_SIZE);
    m_ignoreButton = AddAssertButton(box->GetTransform(), "IGNORE", 0.05f);
    m_closeButton = AddAssertButton(box->GetTransform(), "CLOSE", 0.55f);
    m_ignoreButton->OnClick().AddListener([this] { Ignore(); });
    m_closeButton->OnClick().AddListener([this] { Close(); });
}

void AssertDialog::Update() {
    // Other code may change the time scale while the dialog is up. That value is overwritten and
    // not kept, so closing still returns to the scale found at the start.
    if (m_showing && engine::Time::TimeScale() != 0.0f) {
        engine::Time::SetTimeScale(0.0f);
    }
}

void AssertDialog::OnDestroy() {
    RestoreTimeScale();
}

void AssertDialog::RestoreTimeScale() {
    if (m_showing) {
        m_showing = false;
        engine::Time::SetTimeScale(m_keptTimeScale);
    }
}

void AssertDialog::Ignore() {
    // A click that arrives after the showing has ended does nothing.
    if (!m_showing) {
        return;
    }
    // Must come before the callback, which may call Initialise for the next entry: that call has
    // to find m_showing false and the game's own time scale, not 0.
    RestoreTimeScale();
    if (m_ignoreCallback) {
        m_ignoreCallback(m_error.encrypt);
    }
}

void AssertDialog::Close() {
    if (!m_showing) {
        return;
    }
    RestoreTimeScale();
    if (m_closedCallback) {
        m_closedCallback();
    }
}

}  // namespace QvCore::Debug
