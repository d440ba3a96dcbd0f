/*
 * Gives the type registry the toolkit's component classes in one call, one Register instantiation
 * per class. It keeps no state of its own: everything goes into the registry passed in, which the
 * caller owns. Adding a component here takes two edits, the include of its header and a line in
 * the function.
 */
#include "toolkit/types/GameplayTypes.h"

#include "toolkit/camera/CameraFitting.h"
#include "toolkit/collision/CollisionHelper.h"
#include "toolkit/components/Deprecated.h"
#include "toolkit/components/EditorData.h"
#include "toolkit/components/EventRelays.h"
#include "toolkit/components/KillMePlease.h"
#include "toolkit/demo/MotionDemo.h"
#include "toolkit/demo/WidgetsDemo.h"
#include "toolkit/flocking/FlockAgent.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/indicators/OnScreenIndicators.h"
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"
#include "toolkit/patterns/Pattern.h"
#include "toolkit/patterns/PatternDrawer.h"
#include "toolkit/patterns/PatternMovement.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplineDrawer.h"
#include "toolkit/splines/SplinePlacer.h"
#include "toolkit/widgets/FadeWidget.h"
#include "toolkit/widgets/PopUpFullScreenFade.h"
#include "toolkit/widgets/SoundToggleWidget.h"
#include "toolkit/widgets/TextWriter.h"
#include "toolkit/widgets/TimeStopper.h"
#include "toolkit/widgets/TimerWidget.h"

namespace QvGameplay {

// The registry is taken by non-const reference because each call below adds to it. Nothing here
// checks whether a type is already present, so what a second call does is up to Register.
void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    registry.Register<CalculateSize>();
    registry.Register<MatchBoxCollider>();
    registry.Register<Spline>();
    registry.Register<SplineDrawer>();
    registry.Register<SplinePlacer>();
    registry.Register<PatternMovement>();
    registry.Register<Pattern>();
    registry.Register<PatternDrawer>();
    registry.Register<FlockLead>();
    registry.Register<FlockAgent>();
    registry.Register<EventPropagator>();
    registry.Register<ExecuteOnTrigger>();
    registry.Register<ExecuteOnTrigger2D>();
    registry.Register<KillMePlease>();
    registry.Register<HideCursor>();
    registry.Register<RotateFlareHolder>();
    registry.Register<PrefabPainter>();
    registry.Register<NavMeshAgentDebug>();
    // This and the next type live in a namespace of their own, so they need the qualifier that
    // their neighbours do without.
    registry.Register<QvGameplayDeprecated::ScenarioManager>();
    registry.Register<QvGameplayDeprecated::Chunk>();
    registry.Register<MotionDemoLeader>();
    registry.Register<MotionDemoFollower>();
    registry.Register<MotionDemoGate>();
    registry.Register<FadeWidget>();
    registry.Register<PopUpFullScreenFade>();
    registry.Register<CameraAutoFit>();
    registry.Register<CameraDebugPageCreator>();
    registry.Register<TextWriter>();
    registry.Register<TimerWidget>();
    registry.Register<SoundToggleWidget>();
    // The leading colons make the lookup start in the global namespace, where this class is
    // declared, unlike the QvGameplay types around it.
    registry.Register<::TimeStopper>();
    registry.Register<OnScreenIndicators>();
    registry.Register<UIFollowWorldSpaceObject>();
    registry.Register<WidgetsDemo>();
}

}  // namespace QvGameplay
