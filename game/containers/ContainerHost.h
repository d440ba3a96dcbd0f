#pragma once

#include "engine/object/Ref.h"

class Container;
class Shelf;

namespace engine {
class Transform;
}

// What containers and the shelf ask of the container manager. The manager (a component)
// implements it and registers itself when it starts; with none registered there is no current
// shelf, no active container, no drag bound and placements go unreported. Main thread.
class ContainerHost {
public:
    virtual ~ContainerHost() = default;

    virtual Shelf* CurrentShelf() = 0;
    // A shelf announces itself when it is created.
    virtual void RegisterShelf(Shelf& shelf) = 0;
    virtual Container* ActiveContainer() = 0;
    // The negative x bound of a dragged container: its x stays within [bound, -bound].
    virtual float ContainerClampX() = 0;
    // Where the active container waits; nullptr when the level gave none.
    virtual engine::Transform* ContainerSetTransform() = 0;
    // A container was put on the shelf (again, after a fall).
    virtual void ContainerPlaced(Container& container) = 0;
    // A container picked up from the shelf becomes the active one again.
    virtual void MoveContainerBackToActive(Container& container) = 0;

    // The registered host, or nullptr (also once its object is destroyed).
    static ContainerHost* Current();
    // The registered host's active container when it stands still at its set point (neither
    // sliding in nor in hand); nullptr otherwise.
    static Container* ActiveContainerAtRest();
    // The host must be an engine object; registering replaces the previous one.
    static void Register(engine::Ref<ContainerHost> host);
};

// What containers and the shelf ask of the first-level tutorial. The tutorial manager implements
// it and registers itself; with none registered the tutorial is not showing. Main thread.
class ContainerTutorial {
public:
    virtual ~ContainerTutorial() = default;

    virtual bool IsShowingFTUE() = 0;
    // While the tutorial shows: whether the player may press the active container yet.
    virtual bool CanClickContainer() = 0;

    static ContainerTutorial* Current();
    static void Register(engine::Ref<ContainerTutorial> tutorial);

    // Shorthands over the registered tutorial.
    static bool IsShowing();
    static bool BlocksContainerPress();
};
