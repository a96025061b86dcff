// The function-key slots on Scopix's screen: the assignment of the crosshair's
// position to a slot, the slot status at the right of row 1, and the window that
// lists all ten slots.
#pragma once

namespace Scopix {

// Enter or a left click in the plot area: shows the readout number and waits for
// F1..F10 (which assigns it to that slot), Enter, Esc or a click.
void handleSlotEnter();

void showSlotStatus(int k);

// On a unit change with the window open: the slot status erased and the empty
// slots' titles set to the new unit's defaults.
void resetSlotTitles();

void toggleKeyWindow();

}  // namespace Scopix
