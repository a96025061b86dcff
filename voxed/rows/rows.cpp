/*
 * Holds the instrument being edited and answers questions about its rows, file path and sample
 * positions.
 */
#include "voxed/rows/rows.h"

#include "voxed/prg/prgreader.h"
#include "voxed/settings/settings.h"

namespace Voxed {

PrgInstrument instrument;
std::string prgFileName;
std::string sampleWavPath;

bool instrumentEmpty() { return instrument.sampleList.empty() && instrument.commentList.empty(); }

// The pointers go into the lists' own storage, so they must not be kept across a change that adds
// or removes rows.
RowRecord findRow(int32_t lineNumber) {
  RowRecord r;
  for (CommentNode& c : instrument.commentList)
    if (c.lineNumber == lineNumber) {
      r.comment = &c;
      return r;
    }
  for (SampleNode& s : instrument.sampleList)
    if (s.lineNumber == lineNumber) {
      r.sample = &s;
      return r;
    }
  return r;
}

std::string currentPrgPath() {
  // prgFilePath upper-cases its argument in place, so it gets a copy.
  std::string name = prgFileName;
  return PrgReader::prgFilePath(name, prgDirectory);
}

int32_t rowCount() {
  return int32_t(instrument.sampleList.size() + instrument.commentList.size());
}

int32_t frameSize(const SampleNode& s) {
  // 16 bits in stereo give 4 bytes, so offset 1001 lies in frame 250; the minimum of 1 keeps
  // framesOf from dividing by 0.
  int32_t size = int32_t(s.bits) * s.channels / 8;
  return size > 0 ? size : 1;
}

int32_t framesOf(const SampleNode& s, int32_t offset) {
  return offset < 0 ? offset : offset / frameSize(s);
}

}  // namespace Voxed
