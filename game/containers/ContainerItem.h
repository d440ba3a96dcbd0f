#pragma once

class Container;
class ItemData;

// What containers need of an item piece: its kind, and to be told which container it is in.
// The piece's component implements it; containers find it on a collider's object or its
// parents and hold it by engine::Ref. Main thread.
class IContainerItem {
public:
    virtual ~IContainerItem() = default;

    // The piece's kind; nullptr when it has none.
    virtual const ItemData* GetItemData() const = 0;
    // The container the piece fell into, or nullptr when it left one.
    virtual void InContainer(Container* container) = 0;
};
