/*
 * Holds the current canvas for CoreUI and announces each SetCanvas call through CoreEvents.
 */
#include "core/ui/CoreUIInterface.h"

#include "core/events/CoreEvents.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

namespace QvCore::UI {

void CoreUIInterface::Reflect(engine::TypeBuilder<CoreUIInterface>& t) {
    t.Field("m_prefabInfoPopUp", &CoreUIInterface::m_prefabInfoPopUp)
        .Field("m_prefabForceConnectionPopUp", &CoreUIInterface::m_prefabForceConnectionPopUp)
        .Field("m_prefabIDFA", &CoreUIInterface::m_prefabIDFA)
        .Field("m_prefabVorlaneIDFA", &CoreUIInterface::m_prefabVorlaneIDFA)
        .Field("m_canvas", &CoreUIInterface::m_canvas);
}

void CoreUIInterface::SetCanvas(engine::Component* canvas) {
    m_canvas = dynamic_cast<engine::Canvas*>(canvas);
    // Sent after the assignment, so a listener that reads the canvas gets the new one. It is also
    // sent when the canvas was cleared or did not change.
    Events::CoreEvents::SendOnCanvasChangedEvent();
}

void CoreUIInterface::SetCanvasToDontDestroy() {
    if (engine::Canvas* canvas = m_canvas.Get()) {
        // Passing the root keeps everything in the canvas's hierarchy together.
        engine::DontDestroyOnLoad(canvas->GetTransform()->GetRoot()->GetGameObject());
    }
}

}  // namespace QvCore::UI
