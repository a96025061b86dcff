// The screen saver: after 30 seconds without input the screen is kept in image
// rows 26-50 and blanked, with the menu header shown at a random place that
// moves every 3 seconds.
#pragma once

namespace Runpick {

void seedSaver();
// One step: fall asleep when idle long enough, or move the header on.
void saverStep();
// Brings the screen back (image rows 26-50) and shows the cursor.
void wakeScreen();

// Reads and discards every key waiting.
void discardKeys();

}  // namespace Runpick
