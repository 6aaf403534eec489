// The command line of the program's restart after the run-in-window option changed. The
// restarted program reads the restart switch as its first argument; the other arguments this
// run was given (the game's server, the colour depth, the badge picture ...) go with it, except
// "/w" and "/W", which chose window mode for this run alone: the player's new choice decides it
// now. Arguments that only count in the first place (the owner's code, "/nowincounter") are
// second after the switch and so no longer count.
#pragma once

#include <string>
#include <vector>

// `restartSwitch` followed by the kept arguments of `given`, separated by blanks; an argument
// with blanks in it is put in double quotes (the way the program splits its command line).
std::string RestartArguments(const std::string& restartSwitch, const std::vector<std::string>& given);

// The arguments this run was given, after the program's name.
std::vector<std::string> GivenArguments();
