// Scopix's ten function-key slots: their default titles per unit, the exchange
// file FNDELTA.TXT in the temporary directory (read at start, written at the end),
// the start values of slots 3 and 4 and the assignment of a position to a slot.
#pragma once

#include <string>

#include "scopix/state/scopixstate.h"

namespace Scopix {

// The default title of slot k (1..10) in a unit mode.
std::string defaultSlotTitle(int k, UnitMode mode);

// Every slot gets its default title and no value; then, with a temporary
// directory, the pairs of FNDELTA.TXT whose titles match a slot's title.
void readSlotsAtStart();

// Slots 3 and 4 without a value get the view's start and end.
void giveStartValues();

// Slot k gets its default title and the readout number followed by a blank.
void assignSlot(int k, const std::string& readout);

// Slots without a value take the default titles of the current unit mode.
void resetEmptySlotTitles();

// The slot status text of slot k for row 1.
std::string slotStatusText(int k);

// With a temporary directory: FNDELTA.TXT anew with the file's name and the
// slots that hold a value.
void writeSlotsAtEnd();

}  // namespace Scopix
