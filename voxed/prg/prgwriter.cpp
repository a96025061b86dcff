/*
 * Turns an instrument back into the text lines of its file. prgRowLines merges the two row lists,
 * sampleLineText formats a sample row, and writePrgRows hands over the finished lines in a single
 * call.
 */
#include "voxed/prg/prgwriter.h"

#include "voxed/prg/notename.h"
#include "platform/dos/resultfile.h"

namespace PrgWriter {

std::string sampleLineText(const SampleNode& n) {
  std::string s = NoteName::keyToNoteName(n.lowKey);
  if (n.highKey > n.lowKey) s += "-" + NoteName::keyToNoteName(n.highKey);
  s += " " + n.sampleName + " " + NoteName::keyToNoteName(n.baseKey);
  // This order is the file's, not the struct's: bits, channels and rate come last. The casts give
  // the braced list one element type for both field widths.
  for (long v : {long(n.baseVolume), long(n.basePanpot), long(n.velocitySens),
                 long(n.pressureSens), long(n.expressionSens), long(n.releaseSens),
                 long(n.bendRange), long(n.modSens), long(n.modRate), long(n.attackFactor),
                 long(n.decayFactor), long(n.sustainFactor), long(n.releaseFactor),
                 long(n.attackEnd), long(n.decayEnd), long(n.sustainEnd), long(n.releaseEnd),
                 long(n.loopStart), long(n.loopEnd), long(n.bits), long(n.channels),
                 long(n.sampleRate)})
    s += " " + std::to_string(v);
  return s;
}

std::vector<std::string> prgRowLines(const PrgInstrument& instrument) {
  std::vector<std::string> lines;
  auto sample = instrument.sampleList.begin();
  auto comment = instrument.commentList.begin();
  // A row is the comment of its number when there is one, else the next sample.
  for (int32_t row = 1; sample != instrument.sampleList.end() ||
                        comment != instrument.commentList.end();
       ++row) {
    // Sample numbers are not looked at: with comments 1 and 3 and one sample, row 2 matches no
    // comment and takes the sample. Once the samples run out, the remaining comments follow
    // whatever their numbers.
    if (comment != instrument.commentList.end() &&
        (comment->lineNumber == row || sample == instrument.sampleList.end())) {
      lines.push_back(comment->text);
      ++comment;
    } else {
      lines.push_back(sampleLineText(*sample));
      ++sample;
    }
  }
  return lines;
}

bool writePrgRows(const std::string& dosPath, const PrgInstrument& instrument) {
  return dos::writeResultLines(dosPath, prgRowLines(instrument)) == dos::ResultWrite::written;
}

}  // namespace PrgWriter
