// The owner menu `Menu51` shows only when the program is started with the owner's access code as
// its first argument: a fixed text, the game id in decimal and the game name.
#pragma once

#include <string>

constexpr char kOwnerCodeText[] = "/zl-owner-7";  // 11 characters

// The access code of the game now loaded (game id and name from the game definition).
std::string OwnerAccessCode();
bool IsOwnerAccessCode(const std::string& firstArgument);
