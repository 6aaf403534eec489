// The program's restart after the run-in-window option changed: its command line, how it is
// started, and what the player is told when it cannot be.
//
// The restarted program reads the restart switch as its first argument; the other arguments this
// run was given (the game's server, the colour depth, the badge picture ...) go with it, each
// exactly as it was given, except "/w" and "/W", which chose window mode for this run alone: the
// player's new choice decides it now. Arguments that only count in the first place (the owner's
// code, "/nowincounter") are second after the switch and so no longer count.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// `restartSwitch` followed by the kept arguments of `given`, separated by blanks, each written
// so that the program's command-line splitter reads it back unchanged.
std::string RestartArguments(const std::string& restartSwitch, const std::vector<std::string>& given);

// Opens `program` with `parameters` in `folder` (the current folder when empty) as the shell
// opens a program, in a normal window, without any message of its own on failure. Answers 0
// when it started, else the system's error code of why not.
DWORD OpenProgram(const std::string& program, const std::string& parameters, const std::string& folder);

// What the player is told when the restart into the chosen mode (`inWindow`) failed with
// `error`: the game could not be started again in that mode and why, and that it carries on as
// it is, the choice taking effect at the next start.
std::string RestartFailedText(bool inWindow, DWORD error);
