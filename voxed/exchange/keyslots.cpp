/*
 * Fills the shared keySlots from a sample and trades positions with Scopix through a text file of
 * title and value lines. The way out is viewPairs, then writeExchangeFile; readViewPairs brings
 * values back into the slots, not into the sample. Positions are converted to frames on the way
 * out and come back as plain text.
 */
#include "voxed/exchange/keyslots.h"

#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "voxed/rows/rows.h"

namespace Voxed {

KeySlotFile::KeySlots keySlots;

namespace {

const char* const slotTitles[KeySlotFile::slotCount] = {
    "Attack end", "Decay end", "Sustain end", "Release end", "Loop start",
    "Loop end",   "Att",       "Dec",         "Sus",         "Rel"};

// The order must match slotTitles and the "Sample #" numbers, since only the index links them.
std::vector<int32_t> positions(const SampleNode& s) {
  return {s.attackEnd, s.decayEnd, s.sustainEnd, s.releaseEnd, s.loopStart, s.loopEnd};
}

}  // namespace

void resetKeySlots() {
  for (size_t k = 0; k < keySlots.size(); ++k) {
    keySlots[k].title = slotTitles[k];
    keySlots[k].value = k < 6 ? "" : "1";
  }
}

// A negative position is skipped, so its slot keeps the title and value it had before.
void captureFunctionKeys(const SampleNode& s) {
  std::vector<int32_t> p = positions(s);
  for (size_t k = 0; k < p.size(); ++k)
    if (p[k] >= 0) keySlots[k] = {slotTitles[k], std::to_string(framesOf(s, p[k]))};
  const int factors[] = {s.attackFactor, s.decayFactor, s.sustainFactor, s.releaseFactor};
  for (size_t k = 0; k < 4; ++k) keySlots[6 + k] = {slotTitles[6 + k], std::to_string(factors[k])};
}

std::vector<KeySlotFile::KeySlotPair> viewPairs(const SampleNode& s) {
  std::vector<KeySlotFile::KeySlotPair> pairs;
  std::vector<int32_t> p = positions(s);
  // The number follows the position, not the count of pairs: with only the loop set, the titles
  // are "Sample #5" and "Sample #6".
  for (size_t k = 0; k < p.size(); ++k)
    if (p[k] >= 0) pairs.push_back({"Sample #" + std::to_string(k + 1), std::to_string(framesOf(s, p[k]))});
  return pairs;
}

std::string viewCommandLine(const std::string& tempDir, const std::string& wavDirectory,
                            const SampleNode& s) {
  // Without a release end above 0 the whole data counts: 88200 bytes at 4 per frame give end frame
  // 22050.
  const int32_t endFrame = s.releaseEnd > 0 ? framesOf(s, s.releaseEnd) : s.dataLength / frameSize(s);
  const std::string prefix = tempDir.empty() ? "" : "/TD " + dos::quotedWord(tempDir);
  return prefix + " " + dos::quotedWord(wavDirectory + s.sampleName) + " /es " +
         std::to_string(endFrame);
}

dos::ResultWrite writeExchangeFile(const std::string& dosPath,
                              const std::vector<KeySlotFile::KeySlotPair>& pairs) {
  std::vector<std::string> lines;
  for (const KeySlotFile::KeySlotPair& pair : pairs) {
    lines.push_back(pair.title);
    lines.push_back(pair.value);
  }
  return dos::writeResultLines(dosPath, lines);
}

void readViewPairs(const std::string& dosPath) {
  dos::TextReader file;
  if (file.open(dosPath) != dos::errNone) return;
  std::string title, value;
  for (int titles = 0; titles < 10 && file.readLine(title); ++titles) {
    // When the file ends right after a title, the slot of that title is emptied.
    bool gotValue = file.readLine(value);
    for (int k = 1; k <= 6; ++k)
      if (title == "Sample #" + std::to_string(k))
        keySlots[size_t(k - 1)].value = gotValue ? dos::shortString(value, KeySlotFile::maxSlotText) : "";
  }
  file.close();
}

}  // namespace Voxed
