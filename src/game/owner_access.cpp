/*
 * Rebuilds the code from the current game state at each check and accepts only an exact,
 * case-sensitive match.
 */
#include "game/owner_access.h"

#include "game/game_state.h"

static_assert(sizeof(kOwnerCodeText) - 1 == 11, "the owner code's fixed text has 11 characters");

std::string OwnerAccessCode() { return kOwnerCodeText + std::to_string(Game.GameId) + Game.GameName; }

bool IsOwnerAccessCode(const std::string& firstArgument) { return firstArgument == OwnerAccessCode(); }
