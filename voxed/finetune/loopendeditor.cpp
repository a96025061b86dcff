/*
 * Stores a typed loop end and, if the user agrees, replaces it with the one fineTuneSearch picks
 * from the sample's WAV file. The search knows nothing of files: it gets a copy of the sample's
 * fields and two callbacks on ByteFile's input channel, which must stay open until it returns.
 */
#include "voxed/finetune/loopendeditor.h"

#include <cstdint>
#include <limits>
#include <string>

#include "scopix/bytefile/bytefile.h"
#include "voxed/cellrules/cellrules.h"
#include "voxed/finetune/finetunesearch.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/table/table.h"

namespace Voxed {

namespace {

// Bits other than 8 become 16 and channels other than 1 become 2, so the search meets only frames
// of 1, 2 or 4 bytes.
FineTuneSample searchSample(const SampleNode& s) {
  FineTuneSample f;
  f.lowKey = s.lowKey;
  f.baseKey = s.baseKey;
  f.bits = s.bits == 8 ? 8 : 16;
  f.channels = s.channels == 1 ? 1 : 2;
  f.sampleRate = s.sampleRate;
  f.decayEnd = s.decayEnd;
  f.sustainEnd = s.sustainEnd;
  f.loopStart = s.loopStart;
  f.loopEnd = s.loopEnd;
  return f;
}

// The input channel as the search reads it; a read past the end leaves the
// sample as it was.
SampleReader inputChannelReader(int bits) {
  SampleReader r;
  r.seek = [](int64_t offset) {
    // The cap comes before the cast, as a larger 64-bit offset would not fit in int32_t.
    ByteFile::seekInput(int32_t(std::min<int64_t>(offset, std::numeric_limits<int32_t>::max())));
  };
  if (bits == 8)
    r.readSample = [](int32_t& v) {
      // Loading the present value first is what preserves it when no byte arrives. Raw 0 stands
      // for -128 and raw 128 for 0.
      uint8_t raw = uint8_t(v + 128);
      ByteFile::readInputByte(raw);
      v = int32_t(raw) - 128;
      return true;
    };
  else
    r.readSample = [](int32_t& v) {
      uint16_t raw = uint16_t(v);
      ByteFile::readInputWord(raw);
      // The cast through int16_t brings back the sign: 0xFFFF becomes -1.
      v = int16_t(raw);
      return true;
    };
  return r;
}

}  // namespace

int32_t fineTuneLoopEnd(const SampleNode& s) {
  if (!ByteFile::openInputFile(wavDirectory + s.sampleName + ".WAV", false)) return s.loopEnd;
  const FineTuneSample sample = searchSample(s);
  const int32_t best = fineTuneSearch(sample, inputChannelReader(sample.bits));
  ByteFile::closeInputFile();
  return best;
}

void editLoopEndFineTune(SampleNode& s) {
  // The search compares with the frames at the loop start, so without one there is nothing to
  // match.
  if (s.loopStart < 0) return;
  const std::string title = positionEditorTitle(s, loopEndField);
  int left = 0, right = 0;
  positionDialogColumns(positionStartColumn(loopEndField), title, left, right);
  std::string typed;
  bool escaped = false;
  inputDialog(left, textRow - 1, right, textRow + 1, title, positionStartText(s, loopEndField),
              typed, escaped);
  if (escaped) return;
  const PositionEntry entry = applyPositionEntry(s, loopEndField, typed);
  if (entry == PositionEntry::outOfRange) {
    showError(positionRangeMessage(loopEndField));
    return;
  }
  // The typed entry is already applied here, so it stays and counts as a change even when the
  // search is declined.
  instrument.unsavedChanges = true;
  drawTable(false);
  if (entry == PositionEntry::cleared || !askVerify("Fine-tune this")) return;
  showBusyBox(11, "WORKING");
  const int32_t best = fineTuneLoopEnd(s);
  popPage();
  s.loopEnd = best;
  drawTable(false);
}

}  // namespace Voxed
