// What a screen capture is called and what it says: the file name in the data folder's
// "Screenshots" folder and the line written into the picture.
#pragma once

#include <string>

constexpr char kScreenShotFolder[] = "Screenshots";
constexpr int kScreenShotQuality = 45;

// `text` with every character that a file name cannot hold (\ / : * ? " < > | and control
// characters) replaced by "_"; trailing dots and blanks too, which Windows drops.
std::string SafeFileNamePart(const std::string& text);
// "S_" + game name + "_" + games played, then during a feature "F" + free games left, and
// ".jpg".
std::string ScreenShotFileName();
// The data folder + "\Screenshots".
std::string ScreenShotFolderPath();
std::string ScreenShotPath();
// "Screenshot of <game> after <n> spins. Win from spin was <win> credits. ", followed during a
// feature by "(Feature was current)".
std::string ScreenShotLine(double win);
