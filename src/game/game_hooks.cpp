/*
 * Keeps the pointer to the hooks in use, which is never null, so callers need no check of their
 * own.
 */
#include "game/game_hooks.h"

#include "game/game_timers.h"

namespace {

UnfilledGameHooks unfilledHooks;
GameHooks* installedHooks = &unfilledHooks;

}  // namespace

void GameHooks::ProcessMessages() { ProcessThreadMessages(); }

GameHooks& Hooks() { return *installedHooks; }

void InstallGameHooks(GameHooks* hooks) { installedHooks = hooks ? hooks : &unfilledHooks; }
