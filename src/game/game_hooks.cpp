#include "game/game_hooks.h"

namespace {

UnfilledGameHooks unfilledHooks;
GameHooks* installedHooks = &unfilledHooks;

}  // namespace

GameHooks& Hooks() { return *installedHooks; }

void InstallGameHooks(GameHooks* hooks) { installedHooks = hooks ? hooks : &unfilledHooks; }
