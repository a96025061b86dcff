// The console of the run-time library: text written at the cursor into the text
// screen in the current colours, scrolling at the bottom, the cursor moved and
// the screen or the rest of a line cleared, keys read and lines typed with echo.
// Texts are given in UTF-8 and stored in the PC character set.
#pragma once

#include <cstdint>
#include <string>

namespace Crt {

enum Color : uint8_t {
  black = 0, blue, green, cyan, red, magenta, brown, lightGray,
  darkGray, lightBlue, lightGreen, lightCyan, lightRed, lightMagenta, yellow, white,
};

extern uint8_t textAttr;

// Starts the front end and reads the cursor position; called by every routine.
void crtInit();

void textColor(uint8_t color);       // foreground, with 128 for blinking
void textBackground(uint8_t color);  // background 0..7
void textMode80();                   // the 80-column colour text mode; clears the screen

void clrScr();
void clrEol();
void gotoXY(int col, int row);  // 1-based
int whereX();
int whereY();

void write(const std::string& text);
void writeLn(const std::string& text = "");

bool keyPressed();
char readKey();  // an extended key reads as 0, then its scan code

// Reads a line of at most maxLength characters, echoed at the cursor; Backspace
// takes back a character, Enter ends the line (and moves to the next one).
std::string readLine(size_t maxLength);

// The speaker: a tone of `hz` for `ms` milliseconds.
void beep(int hz, int ms);

}  // namespace Crt
