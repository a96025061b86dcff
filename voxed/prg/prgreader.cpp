/*
 * Reads a PRG file line by line into an instrument, as comment rows and sample rows, and stops at
 * the first error with its code. A sample line is parsed from left to right by functions that
 * share one position: key range, sample name, base key, then the numbers. Each number is tested
 * and stored by a table entry that may compare it with fields stored before it. The sample's WAV
 * file is then checked, which may adjust the values, and only then does the row join the list. Any
 * error leaves the instrument cleared.
 */
#include "voxed/prg/prgreader.h"

#include <array>
#include <cmath>
#include <new>

#include "common/decimal.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "voxed/prg/prgmessages.h"
#include "voxed/prg/prgtokens.h"
#include "voxed/prg/prgwavcheck.h"

namespace PrgReader {

namespace {

// The largest value an int32_t can hold; a larger one must be refused before storePosition
// converts it.
const long double maxPosition = 2147483647.0L;

// One numeric token of a sample line: the test of the value as read (against
// the fields already stored) and where its value goes.
struct NumberRule {
  // Gets the value before truncation, and the node with the earlier fields filled in. A rule must
  // not look at fields that come later in the line.
  bool (*accepts)(long double v, const SampleNode& n);
  void (*store)(SampleNode& n, long double v);
};

template <int16_t SampleNode::*field>
void storeShort(SampleNode& n, long double v) {
  // The fraction is dropped: 64.9 is stored as 64. The range test has already made sure that the
  // value fits.
  n.*field = int16_t(std::trunc(v));
}

template <int32_t SampleNode::*field>
void storePosition(SampleNode& n, long double v) {
  // Every negative value becomes -1, even -0.5, which truncation alone would turn into 0.
  n.*field = v < 0 ? -1 : int32_t(std::trunc(v));
}

template <int low, int high>
bool inRange(long double v, const SampleNode&) {
  // Both ends are allowed, but the test sees the fraction: 127.5 is refused for a limit of 127
  // although it would be stored as 127.
  return v >= low && v <= high;
}

bool notBelow(long double v, int32_t stored) { return v >= stored && v <= maxPosition; }

// One entry for each number in the order of the line, matched by index with the codes in
// PrgMessages. The positions build on each other: attack may be negative, and decay, sustain and
// release must each be no lower than the one before. With a sustain of 400 after a decay of 500,
// the line fails with code 79.
const std::array<NumberRule, PrgMessages::numberFieldCount> numberRules = {{
    {inRange<1, 1023>, storeShort<&SampleNode::baseVolume>},
    {inRange<0, 127>, storeShort<&SampleNode::basePanpot>},
    {inRange<0, 100>, storeShort<&SampleNode::velocitySens>},
    {inRange<0, 100>, storeShort<&SampleNode::pressureSens>},
    {inRange<0, 100>, storeShort<&SampleNode::expressionSens>},
    {inRange<0, 100>, storeShort<&SampleNode::releaseSens>},
    {inRange<0, 127>, storeShort<&SampleNode::bendRange>},
    {inRange<0, 100>, storeShort<&SampleNode::modSens>},
    {inRange<0, 100>, storeShort<&SampleNode::modRate>},
    {inRange<0, 999>, storeShort<&SampleNode::attackFactor>},
    {inRange<0, 999>, storeShort<&SampleNode::decayFactor>},
    {inRange<0, 999>, storeShort<&SampleNode::sustainFactor>},
    {inRange<0, 999>, storeShort<&SampleNode::releaseFactor>},
    {[](long double v, const SampleNode&) { return v <= maxPosition; },
     storePosition<&SampleNode::attackEnd>},
    {[](long double v, const SampleNode& n) { return notBelow(v, n.attackEnd); },
     storePosition<&SampleNode::decayEnd>},
    {[](long double v, const SampleNode& n) { return notBelow(v, n.decayEnd); },
     storePosition<&SampleNode::sustainEnd>},
    {[](long double v, const SampleNode& n) { return notBelow(v, n.sustainEnd); },
     storePosition<&SampleNode::releaseEnd>},
    {[](long double v, const SampleNode& n) {
       // A negative loop start is accepted whatever the other positions are and is stored as -1.
       // Otherwise it must lie from decay to sustain. The loop end is then measured against the
       // stored start.
       return v < 0 || (v >= n.decayEnd && v <= n.sustainEnd);
     },
     storePosition<&SampleNode::loopStart>},
    {[](long double v, const SampleNode& n) { return v >= n.loopStart && v <= n.sustainEnd; },
     storePosition<&SampleNode::loopEnd>},
    {[](long double v, const SampleNode&) { return v == 8 || v == 16; },
     storeShort<&SampleNode::bits>},
    {[](long double v, const SampleNode&) { return v == 1 || v == 2; },
     storeShort<&SampleNode::channels>},
    {[](long double v, const SampleNode&) { return v == 11025 || v == 22050 || v == 44100; },
     [](SampleNode& n, long double v) { n.sampleRate = int32_t(v); }},
}};

// The key range: one note, or two joined by "-" with the first below the second.
int readKeyRange(const std::string& line, size_t& pos, SampleNode& node) {
  int low = 0;
  switch (PrgTokens::readNote(line, pos, low)) {
    case PrgTokens::NoteResult::unknown: return 17;
    case PrgTokens::NoteResult::outOfRange: return 18;
    case PrgTokens::NoteResult::ok: break;
  }
  // A single note is a range of one key, so high starts out equal to low.
  int high = low;
  if (pos < line.size() && line[pos] == '-') {
    ++pos;
    switch (PrgTokens::readNote(line, pos, high)) {
      case PrgTokens::NoteResult::unknown: return 17;
      case PrgTokens::NoteResult::outOfRange: return 18;
      case PrgTokens::NoteResult::ok: break;
    }
    // Equal notes count as an error too: "c4-c4" gives 40, while "c4" alone is accepted.
    if (low >= high) return 40;
  }
  node.lowKey = int16_t(low);
  node.highKey = int16_t(high);
  return 0;
}

int readSampleName(const std::string& line, size_t& pos, SampleNode& node) {
  std::string name;
  if (!PrgTokens::nextToken(line, pos, name)) return 22;
  // The name becomes a DOS file name with ".WAV" added, so it is limited to 8 characters.
  if (name.size() > 8) return 21;
  node.sampleName = dos::upperCase(name);
  return 0;
}

int readBaseKey(const std::string& line, size_t& pos, SampleNode& node) {
  ++pos;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  // A digit here means that the numbers have begun and the base key was left out, which gets its
  // own code instead of "unknown".
  if (pos >= line.size() || PrgTokens::isDigit(line[pos])) return 29;
  int key = 0;
  switch (PrgTokens::readNote(line, pos, key)) {
    case PrgTokens::NoteResult::unknown: return 23;
    case PrgTokens::NoteResult::outOfRange: return 24;
    case PrgTokens::NoteResult::ok: break;
  }
  node.baseKey = int16_t(key);
  return 0;
}

int readNumbers(const std::string& line, size_t& pos, SampleNode& node) {
  for (size_t i = 0; i < numberRules.size(); ++i) {
    const PrgMessages::FieldCodes codes = PrgMessages::numberFieldCodes(i);
    std::string token;
    // The line ended early, and the code names the first number that is lacking. Tokens after the
    // last number are not looked at.
    if (!PrgTokens::nextToken(line, pos, token)) return codes.missing;
    long double v = 0;
    if (!Decimal::parseReal(token, v)) return codes.notANumber;
    // The test must come before the store: it protects the conversion to a smaller type, and later
    // rules compare against the stored value.
    if (!numberRules[i].accepts(v, node)) return codes.outOfRange;
    numberRules[i].store(node, v);
  }
  return 0;
}

// Reads the rows of an open PRG file; returns 0 or the first code.
int readRows(dos::TextReader& file, const std::string& wavDirectory, PrgInstrument& instrument,
             std::string& sampleWavPath) {
  int32_t rows = 0;
  std::string line;
  while (file.readLine(line)) {
    line = dos::shortString(line);
    // Empty lines get no row number: in a file with a sample, an empty line and a comment, the
    // comment is row 2. A line of blanks is not skipped; it counts as a row and is parsed as an
    // empty sample line.
    if (line.empty()) continue;
    const int32_t row = ++rows;
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line[first] == '#') {
      // The whole line is kept, with any blanks before the "#".
      instrument.commentList.push_back(CommentNode{row, line});
      continue;
    }
    SampleNode node;
    node.lineNumber = row;
    if (int code = parseSampleLine(first == std::string::npos ? "" : line.substr(first), node))
      return code;
    // Set before the check, so that on failure the caller still has the path for its message.
    sampleWavPath = wavDirectory + node.sampleName + ".WAV";
    bool changed = false;
    if (int code = PrgWavCheck::checkSampleWav(sampleWavPath, node, changed)) return code;
    if (changed) {
      // These flags tell the caller that the instrument now differs from the file, so it can warn
      // and ask before the changes are lost.
      instrument.sampleParamsModified = true;
      instrument.unsavedChanges = true;
      node.adjusted = true;
    }
    instrument.sampleList.push_back(node);
  }
  return 0;
}

}  // namespace

// Changes the caller's name to upper case but leaves an extension in it; only the path is built
// from the shortened name. "song.prg" becomes "SONG.PRG", and the path ends in the same
// "SONG.PRG", not in a doubled extension.
std::string prgFilePath(std::string& prgFileName, const std::string& prgDirectory) {
  prgFileName = dos::upperCase(prgFileName);
  const size_t ext = prgFileName.find(".PRG");
  const std::string name =
      ext != std::string::npos && ext >= 1 ? prgFileName.substr(0, ext) : prgFileName;
  return prgDirectory + name + ".PRG";
}

// The order is fixed, as each step starts where the last one left pos. On an error the node is
// partly filled and must not be used.
int parseSampleLine(std::string line, SampleNode& node) {
  size_t pos = 0;
  if (int code = readKeyRange(line, pos, node)) return code;
  if (int code = readSampleName(line, pos, node)) return code;
  if (int code = readBaseKey(line, pos, node)) return code;
  return readNumbers(line, pos, node);
}

int loadPrgLines(std::string& prgFileName, const std::string& prgDirectory,
                 const std::string& wavDirectory, PrgInstrument& instrument,
                 std::string& sampleWavPath) {
  const std::string path = prgFilePath(prgFileName, prgDirectory);
  // Cleared before the file is opened, so the old instrument is gone even when the open fails.
  instrument.clear();
  dos::TextReader file;
  if (file.open(path) != dos::errNone) return 16;
  int code = 0;
  try {
    code = readRows(file, wavDirectory, instrument, sampleWavPath);
  } catch (const std::bad_alloc&) {
    code = 19;
  }
  file.close();
  if (code != 0) instrument.clear();
  return code;
}

}  // namespace PrgReader
