// Voxed's message boxes and editing dialogs.
#pragma once

#include <string>

namespace Voxed {

// A centred box titled " WARNING " or " ERROR " with a short beep; it closes on
// a key or a mouse button.
void showWarning(const std::string& text);
void showError(const std::string& text);

// The box for text + "? (Y/N)", titled " Verify "; only Y or N (either case)
// answer it. True for yes.
bool askVerify(const std::string& text);

// A titled one-line dialog box from (left, top) to (right, bottom); the edit
// field takes right - left - 3 characters on the row below the title.
// The text may be longer than the field (up to maxLength characters, when that
// is given): it scrolls in the field.
void inputDialog(int left, int top, int right, int bottom, const std::string& title,
                 const std::string& startValue, std::string& result, bool& escaped,
                 int maxLength = 0);

// The dialog of the file names and settings: the box from column 18, row 11 to
// column 60, row 13, whose 39 columns show up to 255 characters.
void nameDialog(const std::string& title, const std::string& startValue, std::string& result,
                bool& escaped);

// Edits a text on a screen row itself (columns 2..79, up to 254 characters).
void editInPlace(int row, const std::string& startValue, std::string& result, bool& escaped);

// Pushes a page with a small box from column 35 to 45, rows top..top+2, and the
// word (such as "WORKING") in red inside it; the caller pops the page.
void showBusyBox(int top, const std::string& word);

// Reads the waiting key, the scan code of an extended key with it.
void readWholeKey(unsigned char& ch, bool& extended);

}  // namespace Voxed
