// How the skin engine tells the user about a skin it refuses. The program shows a message box;
// a test or a tool can take the text instead.
#pragma once

#include <string>

using TSkinMessageHandler = void (*)(const std::string& message);

// Replaces the handler (nullptr restores the message box); returns the previous one.
TSkinMessageHandler SetSkinMessageHandler(TSkinMessageHandler handler);
