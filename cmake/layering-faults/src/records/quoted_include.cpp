// Reaches up into the window folder with quotes.
#include "game/game_state.h"
#include "game/window/main_form.h"
