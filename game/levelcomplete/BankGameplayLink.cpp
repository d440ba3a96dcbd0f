/*
 * Hands the bank a subscribe and unsubscribe pair for the game-started event.
 */
#include "game/levelcomplete/BankGameplayLink.h"

#include "game/events/GameplayEvents.h"
#include "metagame/bank/BaseBank.h"

void LinkBankToGameplay() {
    QvGameplay::BaseBank::SetGameStartedSignal(
        {&GameplayEvents::SubscribeGameStarted, &GameplayEvents::UnsubscribeGameStarted});
}
