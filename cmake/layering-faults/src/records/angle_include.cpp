// Reaches up into the window folder with angle brackets.
#include <game/game_state.h>
#include <game/window/main_form.h>
#include <vector>
