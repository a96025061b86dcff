#include "voxed/celledit/celledit.h"

#include <cstdint>
#include <string>

#include "voxed/cellrules/cellrules.h"
#include "voxed/finetune/loopendeditor.h"
#include "voxed/prg/notename.h"
#include "voxed/prg/prgwavcheck.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settings/settings.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"

namespace Voxed {

namespace {

struct NumberEditor {
  int view, firstColumn, lastColumn;  // the cells that open it
  int left, right;                    // its dialog's columns
  const char* title;
  int low, high;
  const char* message;
  int16_t SampleNode::*field;
};

const NumberEditor numberEditors[] = {
    {viewSample, 30, 39, 30, 53, "Base volume [1-1023]", 1, 1023, "Invalid base volume!",
     &SampleNode::baseVolume},
    {viewSample, 40, 49, 40, 62, "Base panpot [0-127]", 0, 127, "Invalid base panpot!",
     &SampleNode::basePanpot},
    {viewController, 10, 19, 10, 35, "Velocity sens. [0-100]", 0, 100,
     "Invalid velocity sensitivity!", &SampleNode::velocitySens},
    {viewController, 20, 29, 20, 45, "Pressure sens. [0-100]", 0, 100,
     "Invalid pressure sensitivity!", &SampleNode::pressureSens},
    {viewController, 30, 39, 30, 55, "Express. sens. [0-100]", 0, 100,
     "Invalid expression sensitivity!", &SampleNode::expressionSens},
    {viewController, 40, 49, 40, 64, "Release sens. [0-100]", 0, 100,
     "Invalid release sensitivity!", &SampleNode::releaseSens},
    {viewController, 50, 59, 50, 71, "Bend range [0-127]", 0, 127, "Invalid bend range!",
     &SampleNode::bendRange},
    {viewController, 60, 69, 57, 78, "Mod. sens. [0-100]", 0, 100,
     "Invalid modulation sensitivity!", &SampleNode::modSens},
    {viewController, 70, 80, 58, 78, "Mod. rate [0-100]", 0, 100, "Invalid modulation rate!",
     &SampleNode::modRate},
    {viewEnvelope, 10, 13, 10, 34, "Attack factor [0-999]", 0, 999, "Invalid attack factor!",
     &SampleNode::attackFactor},
    {viewEnvelope, 14, 17, 14, 37, "Decay factor [0-999]", 0, 999, "Invalid deacy factor!",
     &SampleNode::decayFactor},
    {viewEnvelope, 18, 21, 18, 43, "Sustain factor [0-999]", 0, 999, "Invalid sustain factor!",
     &SampleNode::sustainFactor},
    {viewEnvelope, 22, 25, 22, 47, "Release factor [0-999]", 0, 999, "Invalid release factor!",
     &SampleNode::releaseFactor},
};

// The first column of each position's cells in the Envelope view.
const int positionColumns[] = {26, 35, 44, 53, 62, 71};

void changed() {
  instrument.unsavedChanges = true;
  drawTable(false);
}

// The dialog over the clicked cell; false on Esc.
bool cellDialog(int left, int right, const std::string& title, const std::string& start,
                std::string& typed) {
  bool escaped = false;
  inputDialog(left, textRow - 1, right, textRow + 1, title, start, typed, escaped);
  return !escaped;
}

void editNumber(SampleNode& s, const NumberEditor& e) {
  std::string typed;
  if (!cellDialog(e.left, e.right, e.title, std::to_string(s.*e.field), typed)) return;
  int32_t value = 0;
  if (!parseBoundedNumber(typed, e.low, e.high, value)) {
    showError(e.message);
    return;
  }
  s.*e.field = int16_t(value);
  changed();
}

void editKeyRange(SampleNode& s) {
  std::string start = NoteName::keyToNoteName(s.lowKey);
  if (s.lowKey < s.highKey) start += "-" + NoteName::keyToNoteName(s.highKey);
  std::string typed;
  if (!cellDialog(2, 14, "Key range", start, typed)) return;
  int low = 0, high = 0;
  if (!parseKeyRange(typed, low, high)) {
    showError("Invalid key range!");
    return;
  }
  s.lowKey = int16_t(low);
  s.highKey = int16_t(high);
  changed();
}

void editBaseKey(SampleNode& s) {
  std::string typed;
  if (!cellDialog(20, 32, "Base key", NoteName::keyToNoteName(s.baseKey), typed)) return;
  int key = 0;
  if (!parseBaseKey(typed, key)) {
    showError("Invalid base key!");
    return;
  }
  s.baseKey = int16_t(key);
  changed();
}

// The WAV file editor's message for a failed header check of the reader's kind.
std::string wavFileMessage(int code, const std::string& path) {
  switch (code) {
    case 33: return "Can not open " + path + "!";
    case 34: return "Premature termination reading " + path + "!";
    case 35: return path + " is not a WAV file!";
    case 36: return "Data format of " + path + " not supported!";
    case 37: return "Channel assignment of " + path + " is undefined!";
    case 38: return "Sample frequency of " + path + " not supported!";
    default: return "Sample size of " + path + " not supported!";
  }
}

void editWavFile(SampleNode& s) {
  std::string typed;
  if (!cellDialog(10, 21, "WAV file", s.sampleName, typed)) return;
  const std::string name = typedSampleName(typed);
  const std::string path = wavDirectory + name + ".WAV";
  // A sample name is one token of the PRG line: it can be neither empty nor
  // hold a blank, whatever files the WAV directory has.
  if (name.empty() || name.find(' ') != std::string::npos) {
    showError(wavFileMessage(33, path));
    return;
  }
  WavHeader::Fields header;  // the sample takes the file's format; its positions stay
  if (int code = PrgWavCheck::readSampleWavHeader(path, header)) {
    showError(wavFileMessage(code, path));
    return;
  }
  s.sampleName = name.substr(0, 8);
  s.bits = int16_t(header.bitsPerSample);
  s.channels = int16_t(header.channels);
  s.sampleRate = int32_t(header.sampleRate);
  s.dataLength = int32_t(header.dataSize);
  s.adjusted = false;
  changed();
}

void editPosition(SampleNode& s, int field) {
  if (!positionEditorOffered(s, field)) return;
  const std::string title = positionEditorTitle(s, field);
  int left = 0, right = 0;
  positionDialogColumns(positionStartColumn(field), title, left, right);
  std::string typed;
  if (!cellDialog(left, right, title, positionStartText(s, field), typed)) return;
  if (applyPositionEntry(s, field, typed) == PositionEntry::outOfRange) {
    showError(positionRangeMessage(field));
    return;
  }
  changed();
}

void editComment(CommentNode& c) {
  std::string edited;
  bool escaped = false;
  editInPlace(textRow, c.text.empty() ? c.text : c.text.substr(1), edited, escaped);
  if (!escaped) {
    c.text = "#" + edited;
    instrument.unsavedChanges = true;
  }
  drawTable(false);
}

void editSampleCell(SampleNode& s, int column) {
  if (column <= 9) {
    editKeyRange(s);
    return;
  }
  for (const NumberEditor& e : numberEditors)
    if (e.view == currentView && column >= e.firstColumn && column <= e.lastColumn) {
      editNumber(s, e);
      return;
    }
  if (currentView == viewSample) {
    if (column <= 19)
      editWavFile(s);
    else if (column <= 29)
      editBaseKey(s);
    return;  // bits, channels and rate change only with the WAV file
  }
  if (currentView != viewEnvelope) return;
  for (int field = loopEndField; field >= attackEndField; --field)
    if (column >= positionColumns[field]) {
      if (field == loopEndField)
        editLoopEndFineTune(s);
      else
        editPosition(s, field);
      return;
    }
}

}  // namespace

void editCurrentCell() {
  RowRecord row = findRow(currentLine);
  if (row.comment)
    editComment(*row.comment);
  else if (row.sample)
    editSampleCell(*row.sample, textCol);
}

}  // namespace Voxed
