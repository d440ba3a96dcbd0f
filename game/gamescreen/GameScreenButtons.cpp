/*
 * Turns a snapshot of the level into button visibility, using nothing but its argument.
 */
#include "game/gamescreen/GameScreenButtons.h"

GameScreenButtons ButtonsFor(const GameScreenState& state) {
    const bool handFree = !state.active;
    const bool unplaceable = state.active && state.activeFitsNowhere;
    GameScreenButtons buttons;
    buttons.undo = state.active;
    buttons.brush = handFree && state.started;
    // A container that fits nowhere during play shows undo and done together.
    buttons.done = state.started && ((handFree && (state.full || state.usedAll)) || unplaceable);
    buttons.next = handFree && !state.full && !state.usedAll && state.started;
    buttons.shop = handFree;
    return buttons;
}
