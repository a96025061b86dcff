// SetupPrompts: the prompts and screen conventions that the setup and install
// dialogs share: coloured text on the console, the any-key-or-Esc prompt, the
// error beep and the abort.
#pragma once

#include <string>

#include "platform/crt/crt.h"

namespace SetupPrompts {

// Writes text in a foreground colour (the background stays).
void put(uint8_t color, const std::string& text);
void putLn(uint8_t color, const std::string& text);

// The dialog colours: black on light grey, the screen cleared.
void startDialogScreen();
// Back to light grey on black, the screen kept.
void endDialogScreen();

// "   Hit Esc to ABORT, any other key to CONTINUE..."; false for Esc. The line is
// ended; when the answer is true the screen is cleared.
bool anyKeyOrEsc();

void errorBeep();

// The abort text of the program ("Setup aborted!", "Installation aborted!").
void setAbortText(const std::string& text);
// Writes the abort text in white on red, beeps and ends the program with code 1.
[[noreturn]] void abortRun();

// Reads a key: its character, or 0 for an extended key (whose scan code is read
// away), so that no scan code passes for Enter, Esc or a letter.
char readCharKey();

}  // namespace SetupPrompts
