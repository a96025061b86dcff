/*
 * Describes how each view lays out the table: its headers, its pointer stops and the cells of a
 * sample row, with text and colour. Nothing is drawn here; the results go to the drawing code in
 * the table and to the pointer movement. The start columns are repeated in viewHeaders, viewStops
 * and sampleRowCells, so a column that moves must be changed in all three.
 */
#include "voxed/table/tableview.h"

#include "voxed/prg/notename.h"
#include "voxed/rows/rows.h"

namespace Voxed {

std::vector<HeaderCell> viewHeaders(int view) {
  // The key column is common to all views; each case appends its own columns after it.
  std::vector<HeaderCell> h = {{1, "Key(s)", ""}};
  switch (view) {
    case viewSample:
      h.insert(h.end(), {{10, "WAV file", ""},
                         {20, "Base key", ""},
                         {30, "Base vol", ""},
                         {40, "Base pan", ""},
                         {50, "Bits per", "sample"},
                         {60, "Sound", "channels"},
                         {70, "Sampling", "rate[Hz]"}});
      break;
    case viewController:
      h.insert(h.end(), {{10, "Velocity", "sens.(%)"},
                         {20, "Pressure", "sens.(%)"},
                         {30, "Express.", "sens.(%)"},
                         {40, "Release", "sens.(%)"},
                         {50, "Bend rng", "[semitn]"},
                         {60, "ModWheel", "sens.(%)"},
                         {70, "Modulation", "rate  [Hz]"}});
      break;
    default:
      h.insert(h.end(), {{10, "Att", ""},
                         {14, "Dec", ""},
                         {18, "Sus", ""},
                         {22, "Rel", ""},
                         {26, "Attack", "endSmpl"},
                         {35, "Decay", "endSmpl"},
                         {44, "Sustain", "endSmpl"},
                         {53, "Release", "endSmpl"},
                         {62, "Loop", "strtSmpl"},
                         {71, "Loop", "endSmpl"}});
      break;
  }
  return h;
}

// The sample and controller views share one list because both place their columns every ten cells.
// The lists are static, so the returned reference stays valid, and they must ascend because the
// pointer search takes the first or last match.
const std::vector<int>& viewStops(int view) {
  static const std::vector<int> wide = {1, 10, 20, 30, 40, 50, 60, 70};
  static const std::vector<int> envelope = {1, 10, 14, 18, 22, 26, 35, 44, 53, 62, 71};
  return view == viewEnvelope ? envelope : wide;
}

const std::vector<int>& menuStops() {
  static const std::vector<int> stops = {3, 10, 17, 24, 33, 43, 57, 68, 75};
  return stops;
}

std::string positionText(const SampleNode& s, int32_t offset) {
  // A negative offset marks a position that is not set; 0 is a real position and is shown as a
  // number.
  return offset < 0 ? "None" : std::to_string(framesOf(s, offset));
}

std::string keyRangeText(const SampleNode& s) {
  std::string t = NoteName::keyToNoteName(s.lowKey);
  // A range of one key shows a single name, without the dash.
  if (s.highKey > s.lowKey) t += "-" + NoteName::keyToNoteName(s.highKey);
  return t;
}

std::vector<TableCell> sampleRowCells(const SampleNode& s, int view, bool current) {
  // The current row is marked by its white pen alone. Bits, channels and sample rate stay black
  // even there, and an adjusted sample's name is red in either case.
  const int pen = current ? white : black;
  std::vector<TableCell> cells = {{1, keyRangeText(s), pen}};
  auto number = [&](int column, long value, int fore) {
    cells.push_back({column, std::to_string(value), fore});
  };
  switch (view) {
    case viewSample:
      cells.push_back({10, s.sampleName, s.adjusted ? red : pen});
      cells.push_back({20, NoteName::keyToNoteName(s.baseKey), pen});
      number(30, s.baseVolume, pen);
      number(40, s.basePanpot, pen);
      number(50, s.bits, black);
      number(60, s.channels, black);
      number(70, s.sampleRate, black);
      break;
    case viewController:
      number(10, s.velocitySens, pen);
      number(20, s.pressureSens, pen);
      number(30, s.expressionSens, pen);
      number(40, s.releaseSens, pen);
      number(50, s.bendRange, pen);
      number(60, s.modSens, pen);
      number(70, s.modRate, pen);
      break;
    default: {
      number(10, s.attackFactor, pen);
      number(14, s.decayFactor, pen);
      number(18, s.sustainFactor, pen);
      number(22, s.releaseFactor, pen);
      // Without an attack end the later positions are greyed, while the attack cell keeps the pen
      // and reads "None". The loop end is also greyed when there is no loop start.
      const int afterAttack = s.attackEnd < 0 ? darkGrey : pen;
      cells.push_back({26, positionText(s, s.attackEnd), pen});
      cells.push_back({35, positionText(s, s.decayEnd), afterAttack});
      cells.push_back({44, positionText(s, s.sustainEnd), afterAttack});
      cells.push_back({53, positionText(s, s.releaseEnd), afterAttack});
      cells.push_back({62, positionText(s, s.loopStart), afterAttack});
      cells.push_back({71, positionText(s, s.loopEnd), s.loopStart < 0 ? darkGrey : afterAttack});
      break;
    }
  }
  return cells;
}

std::string commentRowText(const std::string& text) {
  std::string t = text.substr(0, 80);
  // The padding makes the text cover the whole row, which drawTable does not blank before writing
  // a comment.
  t.resize(80, ' ');
  return t;
}

std::string fittedPath(const std::string& path, int room) {
  if (room < 0) room = 0;
  if (int(path.size()) <= room) return path;
  // Keeps the end of the path, where the file name is. With room 12, "C:\QL\PRG\PIANO.PRG" is cut
  // to "RG\PIANO.PRG" and becomes "...PIANO.PRG". With room 3 or less the dots are left out, as
  // they would replace all that remains.
  std::string cut = path.substr(path.size() - size_t(room));
  if (cut.size() > 3) cut.replace(0, 3, "...");
  return cut;
}

}  // namespace Voxed
