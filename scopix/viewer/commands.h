// Scopix's commands besides navigation: the marks, Write (the marked range into
// the temporary WAV file), Play (the external player on that file), Help, Goto,
// and the row 1 question and error line that they use.
#pragma once

#include <string>

namespace Scopix {

// The refusal signal: a 110 Hz tone for 100 ms.
void beep();

void setMark();
void clearMark();
void writeRangeToTempWav();
void playTempWav();
void showHelp();
void gotoPosition();
void toggleUnitMode();

// The message after "ERROR: " on row 1, until Esc or the right button.
void showErrorLine(const std::string& message);

// The question after "WARNING: " on row 1; true for Y or y, false for N or n.
bool askYesNo(const std::string& question);

}  // namespace Scopix
