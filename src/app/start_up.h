// The program's life from its first instruction to its last: the single-instance guard, the
// main window, its first frame, the windows the first screen does not show, the message loop
// and the teardown.
//
// A start-up that fails (a window that cannot be built: an unreadable stored form, a missing
// resource) is told to the player in an error box with what failed, and the program ends with
// exit code 1; a main window already shown closes first, paying and saving as at any end. A
// failure that escapes the message loop closes the main window (which pays the pending win and
// saves the profile), is told the same way, and ends with exit code 1.
//
// A close that comes while the game is still starting (sent to the main window or to the
// application window, at any point of the start) ends the start where it is: the closing routine
// runs once (it pays the pending win and saves only when the player's profile has been loaded;
// before that the profile stays as last saved), the rest is not built, and the program ends with
// exit code 0. Each stage of the start is written to the debug channel.
#pragma once

#include <string>

// Runs the program and answers its exit code: 0 after a normal end (or a second start that
// handed over to the running instance), 1 after a failure.
int RunProgram();

// The message of a start-up that failed with `error`, and of a failure that stopped the game.
std::string StartUpFailureText(const std::string& error);
std::string StoppedGameText(const std::string& error);
