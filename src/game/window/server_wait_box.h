// The box the main window shows while the score upload waits for the server: a line saying what
// goes on, a bar that fills towards the request's time limit, and a Cancel button (Esc and the
// close box cancel too). It is a modal dialog owned by the main window: the game takes no input
// while it shows, and every window of the program goes on answering and painting.
#pragma once

#include <windows.h>

#include "records/high_score_window.h"

constexpr char kServerWaitText[] = "Sending your best score to the score server...";
constexpr char kServerWaitCancellingText[] = "Cancelling...";
// The child windows of the box, for code that drives it (tests).
constexpr int kServerWaitTextId = 100;
constexpr int kServerWaitBarId = 101;

enum class TServerWaitEnd {
  Done,       // the request ended by itself
  Cancelled,  // the player cancelled it
  NotShown,   // the box could not be made (the system's reason is on the debug channel)
};

// Shows the box over `owner` until `wait` is done, cancelling the request when the player asks.
// A wait that is done already shows nothing.
TServerWaitEnd ShowServerWaitBox(HWND owner, TServerWait& wait);
