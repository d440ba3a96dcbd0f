#pragma once

// Which of the game screen's buttons show, from the state of the level.
struct GameScreenState {
    // A container is in hand or waiting at the set point.
    bool active = false;
    // Play runs: the first container has been asked for and the level is not complete.
    bool started = false;
    // No cell of the shelf is empty.
    bool full = false;
    // Every container of the level's order has been brought in.
    bool usedAll = false;
    // The active container has no free window left on the shelf (the containers that fell when
    // it was picked up took its room).
    bool activeFitsNowhere = false;
};

struct GameScreenButtons {
    bool undo = false;
    bool brush = false;
    bool done = false;
    bool next = false;
    bool shop = false;
    friend bool operator==(const GameScreenButtons&, const GameScreenButtons&) = default;
};

// Undo with a container in hand; brush while playing with none; done while playing when the
// shelf is full or the order used up and no container is in hand, or when the one in hand fits
// nowhere (so the level can always be finished); next while playing with none in hand and room
// and containers left; the shop whenever no container is in hand.
GameScreenButtons ButtonsFor(const GameScreenState& state);
