#pragma once

// An entry of a touch carousel that a tap can choose: the carousel finds it on a tapped
// collider's object or its parents (a component implements it). Main thread.
class ISelectable {
public:
    virtual ~ISelectable() = default;

    // The player tapped the entry (pressed and released without dragging).
    virtual void Select() = 0;
};
