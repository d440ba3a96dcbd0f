#pragma once

class Container;
class ItemData;

// What containers need of an item piece: its kind, whether it lies at rest, and to be told which
// container it is in.
// The piece's component implements it; containers find it on a collider's object or its
// parents and hold it by engine::Ref. Main thread.
class IContainerItem {
public:
    virtual ~IContainerItem() = default;

    // The piece's kind; nullptr when it has none.
    virtual const ItemData* GetItemData() const = 0;
    // Lying still: its body asleep, kinematic or frozen (or it has none). Only pieces at rest
    // fill a fill zone.
    virtual bool IsAtRest() const = 0;
    // The container the piece fell into, or nullptr when it left one.
    virtual void InContainer(Container* container) = 0;
};
