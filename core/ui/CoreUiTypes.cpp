/*
 * One call makes the interface components and the controller resource kind known by name, so it
 * has to run before content that uses them is loaded.
 */
#include "core/ui/CoreUiTypes.h"

#include "core/ui/AnimatorControllerFile.h"
#include "core/ui/AnimatorHelper.h"
#include "core/ui/CoreUIInterface.h"
#include "core/ui/LoadingSpinnerWidget.h"
#include "core/ui/NonDrawingGraphic.h"
#include "core/ui/PauseTimeScale.h"
#include "core/ui/PopUpInfo.h"
#include "core/ui/SortingLayerCanvas.h"
#include "core/ui/UIAnimator.h"
#include "core/ui/VorlaneCanvas.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvCore::UI {

void RegisterCoreUiTypes(engine::TypeRegistry& registry) {
    // Animator fields can name controller files by path, so their kind is registered along with
    // the components.
    RegisterAnimatorControllerKind();
    // The leading colons name the global namespace, where AnimatorHelper is declared, unlike the
    // other types here.
    registry.Register<::AnimatorHelper>();
    registry.Register<CoreUIInterface>();
    registry.Register<LoadingSpinnerWidget>();
    registry.Register<NonDrawingGraphic>();
    registry.Register<PauseTimeScale>();
    registry.Register<PopUpInfo>();
    registry.Register<SortingLayerCanvas>();
    registry.Register<UIAnimator>();
    registry.Register<VorlaneCanvas>();
}

}  // namespace QvCore::UI
