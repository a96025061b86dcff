/*
 * Keeps the ten function-key slots in the shared keySlots state and carries them between programs
 * through the exchange file. readSlotsAtStart sets default titles and takes over matching values,
 * giveStartValues then fills slots 3 and 4 if they are still empty, assignSlot changes a slot
 * during the run, and writeSlotsAtEnd stores the result.
 */
#include "scopix/keyslots/slots.h"

#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "scopix/state/positions.h"

namespace Scopix {

namespace {

using KeySlotFile::maxSlotText;

KeySlotFile::KeySlot& slot(int k) { return keySlots.slots[k - 1]; }

// No separator is added, so tempDir has to end with one.
std::string exchangeFile() { return program.tempDir + "FNDELTA.TXT"; }

// A value read from the file, in the form Scopix keeps: a time under "Start time"
// loses its colon to a blank, every other value gets a blank when it has room.
std::string keptValue(int k, std::string value) {
  if (value.empty()) return value;
  if (program.unitMode == UnitMode::milliseconds && k == 3 && value.back() == ':') {
    value.back() = ' ';
  } else if (value.back() != ' ' && value.size() < maxSlotText) {
    value += ' ';
  }
  return value;
}

// A value that is already there wins, so this has to run after the exchange file has been read.
void startValue(int k, int32_t offset) {
  if (!slot(k).value.empty()) return;
  slot(k).title = defaultSlotTitle(k, program.unitMode);
  slot(k).value = (positionText(offset) + " ").substr(0, maxSlotText);
}

}  // namespace

std::string defaultSlotTitle(int k, UnitMode mode) {
  // In samples mode slot 6 is "Sample #6" and slot 7 starts the second group as "Auxiliary #1".
  if (mode == UnitMode::samples) return k <= 6 ? "Sample #" + std::to_string(k) : "Auxiliary #" + std::to_string(k - 6);
  static const char* const titles[10] = {"Auxiliary #1", "Auxiliary #2", "Start time",   "End time",
                                         "Parameter #1", "Parameter #2", "Parameter #3", "Parameter #4",
                                         "Parameter #5", "Parameter #6"};
  return titles[k - 1];
}

void readSlotsAtStart() {
  // The defaults must be in place before the file is read, because its titles are matched against
  // them.
  for (int k = 1; k <= KeySlotFile::slotCount; ++k) slot(k) = {defaultSlotTitle(k, program.unitMode), ""};
  if (program.tempDir.empty()) return;
  dos::TextReader in;
  if (in.open(exchangeFile()) != dos::errNone) return;
  std::string title, value;
  for (int titles = 0; titles < KeySlotFile::slotCount && in.readLine(title); ++titles) {
    title = dos::shortString(title);
    int k = 1;
    while (k <= KeySlotFile::slotCount && slot(k).title != title) ++k;
    if (k > KeySlotFile::slotCount) {
      // The value line of an unknown title is read and dropped; otherwise it would be taken for
      // the next title.
      in.readLine(value);
      continue;
    }
    if (!in.readLine(value)) break;
    slot(k).value = keptValue(k, value.substr(0, maxSlotText));
  }
  in.close();
}

void giveStartValues() {
  startValue(3, view.viewStart);
  startValue(4, view.viewEnd);
}

void assignSlot(int k, const std::string& readout) {
  // The title is set again because the slot may still carry one from another unit mode.
  slot(k).title = defaultSlotTitle(k, program.unitMode);
  slot(k).value = (readout + " ").substr(0, maxSlotText);
}

// A filled slot keeps its title, which belongs to the unit its value was taken in.
void resetEmptySlotTitles() {
  for (int k = 1; k <= KeySlotFile::slotCount; ++k)
    if (slot(k).value.empty()) slot(k).title = defaultSlotTitle(k, program.unitMode);
}

std::string slotStatusText(int k) {
  const KeySlotFile::KeySlot& s = slot(k);
  if (!s.value.empty()) return " " + s.title + ": " + s.value;
  return " F" + std::to_string(k) + ": Unassigned (" + s.title + ") ";
}

void writeSlotsAtEnd() {
  if (program.tempDir.empty()) return;
  std::vector<KeySlotFile::KeySlotPair> pairs;
  // This title equals no default title, so readSlotsAtStart passes over the pair.
  pairs.push_back({"File #1", dos::splitPath(program.wavName).name + " "});
  for (int k = 1; k <= KeySlotFile::slotCount; ++k) {
    KeySlotFile::KeySlotPair pair{slot(k).title, slot(k).value};
    if (pair.value.empty()) continue;
    // The reverse of keptValue: "1200 " goes out as "1200:" and comes back as "1200 ". Empty
    // values were skipped above, so back() has a character to work on.
    if (k == 3 && pair.title == "Start time" && pair.value.back() != ':') pair.value.back() = ':';
    pairs.push_back(pair);
  }
  KeySlotFile::writePairs(exchangeFile(), pairs);
}

}  // namespace Scopix
