// The rows of an instrument as the PRG reader fills them and the writer walks
// them: sample rows and comment rows, numbered 1..N without gaps across both
// lists, each list in row order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleNode {
  int32_t lineNumber = 0;
  int16_t lowKey = 0;
  int16_t highKey = 0;
  std::string sampleName;  // upper case, at most 8 characters
  int16_t baseKey = 0;
  int16_t baseVolume = 0;
  int16_t basePanpot = 0;
  int16_t bits = 0;
  int16_t channels = 0;
  int32_t sampleRate = 0;
  int16_t velocitySens = 0;
  int16_t pressureSens = 0;
  int16_t expressionSens = 0;
  int16_t releaseSens = 0;
  int16_t bendRange = 0;
  int16_t modSens = 0;
  int16_t modRate = 0;
  int16_t attackFactor = 0;
  int16_t decayFactor = 0;
  int16_t sustainFactor = 0;
  int16_t releaseFactor = 0;
  int32_t attackEnd = -1;
  int32_t decayEnd = -1;
  int32_t sustainEnd = -1;
  int32_t releaseEnd = -1;
  int32_t loopStart = -1;
  int32_t loopEnd = -1;
  int32_t dataLength = 0;  // from the sample's WAV header; never written
  bool adjusted = false;   // loading changed the sample to fit its WAV file
};

struct CommentNode {
  int32_t lineNumber = 0;
  std::string text;  // the whole line, leading blanks and "#" included
};

struct PrgInstrument {
  std::vector<SampleNode> sampleList;
  std::vector<CommentNode> commentList;
  bool unsavedChanges = false;        // the instrument differs from its file
  bool sampleParamsModified = false;  // the last load adjusted a sample

  void clear() { *this = PrgInstrument(); }
};
