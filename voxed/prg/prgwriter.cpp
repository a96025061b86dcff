#include "voxed/prg/prgwriter.h"

#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "voxed/prg/notename.h"

namespace PrgWriter {

std::string sampleLineText(const SampleNode& n) {
  std::string s = NoteName::keyToNoteName(n.lowKey);
  if (n.highKey > n.lowKey) s += "-" + NoteName::keyToNoteName(n.highKey);
  s += " " + n.sampleName + " " + NoteName::keyToNoteName(n.baseKey);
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

bool writePrgRows(const std::string& dosPath, const PrgInstrument& instrument) {
  dos::TextWriter file;
  if (file.create(dosPath) != dos::errNone) return false;
  auto sample = instrument.sampleList.begin();
  auto comment = instrument.commentList.begin();
  // A row is the comment of its number when there is one, else the next sample.
  for (int32_t row = 1; sample != instrument.sampleList.end() ||
                        comment != instrument.commentList.end();
       ++row) {
    if (comment != instrument.commentList.end() && comment->lineNumber == row) {
      dos::check(file.writeLine(comment->text));
      ++comment;
    } else if (sample != instrument.sampleList.end()) {
      dos::check(file.writeLine(sampleLineText(*sample)));
      ++sample;
    } else {
      dos::check(file.writeLine(comment->text));
      ++comment;
    }
  }
  dos::check(file.close());
  return true;
}

}  // namespace PrgWriter
