/*
 * A pop-up is copied onto the canvas, initialised and counted, and stays counted until OnDestroy.
 * Close either starts the outro, whose end calls FinishClose, or calls FinishClose directly.
 */
#include "core/ui/PopUpBase.h"

#include <utility>

#include "core/events/CoreEvents.h"
#include "core/events/UIEvents.h"
#include "core/facade/Umbrella.h"
#include "core/ui/PopUpReporting.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/Transform.h"

namespace QvCore::UI {

engine::GameObject* PopUpBase::CreateOnCanvas(const engine::GameObject& popupTemplate) {
    engine::Component* canvas = Umbrella::Core().GetCanvas();
    if (!canvas) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(popupTemplate, canvas->GetTransform());
    // The last sibling is drawn on top of the canvas's other children.
    copy->GetTransform()->SetAsLastSibling();
    return copy;
}

void PopUpBase::InitialiseBase(ClosedCallback closedCallback) {
    Events::CoreEvents::SendPopupShownEvent(this);
    m_closedcallback = std::move(closedCallback);
    m_counted = true;
    // The count is raised before the event, so the first pop-up reports 1; OnDestroy lowers it
    // first and reports 0 for the last.
    ++s_popupsActive;
    m_uiAnimator = GetComponent<UIAnimator>();
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    Events::Event<>& back = Events::CoreEvents::SystemBackPressed();
    // The handler holds a Ref instead of a bare pointer, so it does nothing once the pop-up is
    // gone.
    m_backSubscription =
        Events::ScopedSubscription(back, back.Subscribe([self = engine::Ref<PopUpBase>(this)] {
            if (self) {
                self->HandleBackPressed();
            }
        }));
}

void PopUpBase::HandleBackPressed() {
    // Every open pop-up is subscribed, so with two open both get the press and neither closes.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) {
        Close(true);
    }
}

void PopUpBase::Close(bool playAudio) {
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (playAudio) {
        if (const QvAudio::AudioClipReference* sound = PopUpReporting::CloseSound()) {
            Umbrella::Audio().PlaySFX(sound, 0, true, false, {}, Services::CHANNEL_SFX, 1.0f);
        }
    }
    UIAnimator* animator = m_uiAnimator.Get();
    // True only if the outro really started, in which case its callback finishes the close.
    // Otherwise nothing would call FinishClose, so it is called below.
    const bool outroStarted =
        animator && animator->HasAnimationStateWithName(ANIM_OUTRO) &&
        animator->PlayAnimation(ANIM_OUTRO, [self = engine::Ref<PopUpBase>(this)] {
            if (self) {
                self->FinishClose();
            }
        });
    if (!outroStarted) {
        FinishClose();
    }
    CloseSchema();
}

void PopUpBase::FinishClose() {
    // The callback is moved out before it runs, so it cannot run a second time, and it runs before
    // destruction is requested.
    ClosedCallback callback = std::exchange(m_closedcallback, {});
    if (callback) {
        callback();
    }
    engine::Destroy(GetGameObject());
}

void PopUpBase::OnClosedPopUpPressed() {
    IPopUpAnalytics* analytics = PopUpReporting::Analytics();
    // A key of -1 means no analytics event was opened, so there is no close type to set.
    if (analytics && m_analyticSchemaKey != -1) {
        if (std::shared_ptr<Services::OpenSchema> event = GetSchema()) {
            analytics->SetCloseTypeUnlessSet(*event, "Close");
        }
    }
    Close(true);
}

void PopUpBase::CreateSchema() {
    IPopUpAnalytics* analytics = PopUpReporting::Analytics();
    if (analytics && m_analyticSchemaKey == -1) {
        m_analyticSchemaKey = analytics->OpenEvent(std::string(GetTypeName()));
    }
}

std::shared_ptr<Services::OpenSchema> PopUpBase::GetSchema() {
    IPopUpAnalytics* analytics = PopUpReporting::Analytics();
    return analytics ? analytics->JoinEvent(m_analyticSchemaKey, std::string(GetTypeName()))
                     : nullptr;
}

void PopUpBase::CloseSchema() {
    IPopUpAnalytics* analytics = PopUpReporting::Analytics();
    if (analytics && m_analyticSchemaKey != -1) {
        analytics->CloseEvent(m_analyticSchemaKey);
    }
}

void PopUpBase::OnDestroy() {
    Utils::BaseBehaviour::OnDestroy();
    // Copies that InitialiseBase never reached were not counted, so they must not lower the count
    // or send closed events.
    if (!m_counted) {
        return;
    }
    m_counted = false;
    Events::CoreEvents::SendPopupClosedEvent(this);
    --s_popupsActive;
    Events::UIEvents::SendPopUpClosedEvent(s_popupsActive);
    m_backSubscription.Reset();
}

}  // namespace QvCore::UI
