/*
 * Reads and writes key slot files, which hold two lines for each slot, the title and then the
 * value. Values find their slots by title, so the order in the file does not matter and unknown
 * titles are passed over. Reading changes values only, never titles, and a file that cannot be
 * opened leaves the slots as they are.
 */
#include "runpick/keyslot/keyslotfile.h"

#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/dos/resultfile.h"

namespace KeySlotFile {

namespace {

std::string trimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

// pairs is emptied first, so nothing old remains in it when the result is false.
bool readPairs(const std::string& dosPath, std::vector<KeySlotPair>& pairs) {
  pairs.clear();
  dos::TextReader in;
  if (in.open(dosPath) != dos::errNone) return false;
  std::string line;
  while (in.readLine(line)) {
    KeySlotPair pair;
    pair.title = trimBlanks(dos::shortString(line));
    // A title on the last line, with no line after it, gets an empty value. Unlike the title, the
    // value keeps its blanks.
    if (in.readLine(line)) pair.value = line.substr(0, maxSlotText);
    pairs.push_back(pair);
  }
  in.close();
  return true;
}

// Of several pairs with one title the last wins, and slots that share a title all get the value.
// An empty value clears the slot.
void applyPairs(const std::vector<KeySlotPair>& pairs, KeySlots& slots) {
  for (const KeySlotPair& pair : pairs)
    for (KeySlot& slot : slots)
      if (slot.title == pair.title) slot.value = pair.value;
}

void readKeySlotFile(const std::string& dosPath, KeySlots& slots) {
  std::vector<KeySlotPair> pairs;
  if (readPairs(dosPath, pairs)) applyPairs(pairs, slots);
}

namespace {

// Writes the file beside its old one and puts it in its place when complete, so
// that a failure leaves the old one; the DOS error code of the first step that
// fails, 0 on success.
int writePairsFile(const std::string& dosPath, const std::vector<KeySlotPair>& pairs) {
  dos::ResultTextWriter out;
  const int err = out.create(dosPath);
  if (err != dos::errNone) return err;
  for (const KeySlotPair& pair : pairs) {
    out.writeLine(pair.title);
    out.writeLine(pair.value);
  }
  return out.commit();
}

}  // namespace

void writePairs(const std::string& dosPath, const std::vector<KeySlotPair>& pairs) {
  dos::check(writePairsFile(dosPath, pairs));
}

bool tryWritePairs(const std::string& dosPath, const std::vector<KeySlotPair>& pairs) {
  return writePairsFile(dosPath, pairs) == 0;
}

// Empty slots are written too, so the reader finds every title and an empty value replaces an
// older one.
void writeAllSlots(const std::string& dosPath, const KeySlots& slots) {
  std::vector<KeySlotPair> pairs;
  for (const KeySlot& s : slots) pairs.push_back({s.title, s.value});
  writePairs(dosPath, pairs);
}

// Slots left out here keep the value they already have when the file is read.
void writeFilledSlots(const std::string& dosPath, const KeySlots& slots) {
  std::vector<KeySlotPair> pairs;
  for (const KeySlot& s : slots)
    if (!s.value.empty()) pairs.push_back({s.title, s.value});
  writePairs(dosPath, pairs);
}

}  // namespace KeySlotFile
