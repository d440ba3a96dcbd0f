#pragma once

// Lets the bank follow the game's starts (GameplayEvents GameStarted) for the coins earned since
// the current game started. Call once at start-up, before the bank initialises.
void LinkBankToGameplay();
