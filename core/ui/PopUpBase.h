#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/events/Event.h"
#include "core/services/AnalyticsServices.h"
#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/resource/Resources.h"

namespace QvCore::UI {

// Base of every pop-up. ShowPopup puts a copy of a template on top of the current canvas
// (Umbrella::Core().GetCanvas()) and counts it until it is destroyed; Close plays the "Outro"
// state of its UIAnimator when it can and then runs the closed callback and destroys the
// object, or does both at once when no outro can start. A second Close is ignored. The back
// button closes the pop-up only while it is the one pop-up open. Main thread.
//
// A derived pop-up registers with ENGINE_COMPONENT and, when it overrides OnDestroy, calls
// PopUpBase::OnDestroy.
class PopUpBase : public Utils::BaseBehaviour {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";
    using ClosedCallback = std::function<void()>;

    // A copy of the template (loaded from resources by path) as the canvas's last child, with
    // its T component initialised. nullptr without a current canvas (nothing is made), when the
    // template does not load, or when the copy's root has no T (the copy is destroyed).
    template <class T>
    static T* ShowPopup(std::string_view templatePath, ClosedCallback closedCallback = {});
    template <class T>
    static T* ShowPopup(const engine::GameObject& popupTemplate,
                        ClosedCallback closedCallback = {});

    // Pop-ups shown and not yet destroyed.
    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    // With playAudio the close sound plays first. The outro (or, without one, the closed callback
    // and the destruction) starts now; the analytics event, if any, is closed.
    void Close(bool playAudio = true);
    // The close button: the event's close type becomes "Close" unless set, then Close(true).
    void OnClosedPopUpPressed();
    // Opens this pop-up's analytics event unless it has one.
    void CreateSchema();
    // This pop-up's open analytics event (joined by key, its type set); null without analytics.
    std::shared_ptr<Services::OpenSchema> GetSchema();
    int GetAnalyticSchemaKey() const { return m_analyticSchemaKey; }

    // Whether the back button may close this pop-up.
    virtual bool AllowHardBackButtonPress() const { return true; }

    bool IsClosing() const { return m_closing; }
    UIAnimator* GetUIAnimator() const { return m_uiAnimator.Get(); }

protected:
    PopUpBase() = default;
    // The settings; the copy is not shown, counted or closing.
    PopUpBase(const PopUpBase& other) : Utils::BaseBehaviour(other) {}

    void OnDestroy() override;

private:
    // The copy under the current canvas, or nullptr without a canvas.
    static engine::GameObject* CreateOnCanvas(const engine::GameObject& popupTemplate);
    template <class T>
    static T* InitialisePopup(engine::GameObject* copy, ClosedCallback closedCallback);
    void InitialiseBase(ClosedCallback closedCallback);
    void HandleBackPressed();
    void FinishClose();
    void CloseSchema();

    static inline int s_popupsActive = 0;

    ClosedCallback m_closedcallback;
    engine::Ref<UIAnimator> m_uiAnimator;
    int m_analyticSchemaKey = -1;
    bool m_counted = false;
    bool m_closing = false;
    Events::ScopedSubscription m_backSubscription;
};

template <class T>
T* PopUpBase::ShowPopup(std::string_view templatePath, ClosedCallback closedCallback) {
    const std::shared_ptr<engine::GameObject> popupTemplate =
        engine::Resources::Load<engine::GameObject>(templatePath);
    return popupTemplate ? ShowPopup<T>(*popupTemplate, std::move(closedCallback)) : nullptr;
}

template <class T>
T* PopUpBase::ShowPopup(const engine::GameObject& popupTemplate, ClosedCallback closedCallback) {
    static_assert(std::is_base_of_v<PopUpBase, T>, "ShowPopup makes pop-ups");
    return InitialisePopup<T>(CreateOnCanvas(popupTemplate), std::move(closedCallback));
}

template <class T>
T* PopUpBase::InitialisePopup(engine::GameObject* copy, ClosedCallback closedCallback) {
    if (!copy) {
        return nullptr;
    }
    T* popup = copy->GetComponent<T>();
    if (!popup) {
        engine::Destroy(copy);
        return nullptr;
    }
    popup->InitialiseBase(std::move(closedCallback));
    return popup;
}

}  // namespace QvCore::UI
