// KeySlotFile: the text file of title-line/value-line pairs through which the
// programs hand small results to each other (FNDELTA.TXT, <menu>.INI), and the
// ten function-key slots that hold them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace KeySlotFile {

const size_t maxSlotText = 15;  // a slot's title and value hold at most 15 characters
const int slotCount = 10;       // F1..F10

struct KeySlot {
  std::string title;
  std::string value;
};

using KeySlots = std::array<KeySlot, slotCount>;

struct KeySlotPair {
  std::string title;
  std::string value;
};

// Reads the pairs of a key slot file: titles without their leading and trailing
// blanks, values as stored but cut to 15 characters; a last title without a
// value line gets an empty value. Returns false (and no pairs) when the file
// cannot be opened.
bool readPairs(const std::string& dosPath, std::vector<KeySlotPair>& pairs);

// Every slot whose title equals a pair's title exactly takes its value; later
// pairs override earlier ones.
void applyPairs(const std::vector<KeySlotPair>& pairs, KeySlots& slots);

// Reads a key slot file into the slots; a missing file changes nothing.
void readKeySlotFile(const std::string& dosPath, KeySlots& slots);

// Creates the file anew with the pairs, title line then value line. A failing
// create or write is a fatal run-time error, and the file keeps what it held.
void writePairs(const std::string& dosPath, const std::vector<KeySlotPair>& pairs);

// The same for writers that do not report a failure: false when the file could
// not be created or written.
bool tryWritePairs(const std::string& dosPath, const std::vector<KeySlotPair>& pairs);

// All ten slots in order, empty values included.
void writeAllSlots(const std::string& dosPath, const KeySlots& slots);

// Only the slots whose value is not empty, in order.
void writeFilledSlots(const std::string& dosPath, const KeySlots& slots);

}  // namespace KeySlotFile
