#include "voxed/lines/lineops.h"

#include <algorithm>
#include <new>
#include <vector>

#include "voxed/rows/rows.h"

namespace Voxed {

namespace {

// The place in a list for a new row numbered n: after the last record below n.
template <typename Node>
size_t insertionIndex(const std::vector<Node>& list, int32_t n) {
  size_t i = 0;
  while (i < list.size() && list[i].lineNumber < n) ++i;
  return i;
}

// Makes room for row n: every record numbered n or more moves one on.
template <typename Node>
void shiftFrom(std::vector<Node>& list, int32_t n) {
  for (Node& node : list)
    if (node.lineNumber >= n) ++node.lineNumber;
}

// Closes the gap of a removed row; tells whether any record moved.
template <typename Node>
bool closeGap(std::vector<Node>& list, int32_t n) {
  bool moved = false;
  for (Node& node : list)
    if (node.lineNumber > n) {
      --node.lineNumber;
      moved = true;
    }
  return moved;
}

template <typename Node>
bool eraseRow(std::vector<Node>& list, int32_t n) {
  auto it = std::find_if(list.begin(), list.end(), [n](const Node& node) { return node.lineNumber == n; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The sample a new one at list index i copies: for a row above the current
// line the one that follows it, else the one before; below, the other way round.
SampleNode neighbourCopy(const std::vector<SampleNode>& list, size_t i, bool below) {
  const bool hasPrevious = i > 0, hasNext = i < list.size();
  bool usePrevious = below ? hasPrevious : !hasNext;
  return usePrevious ? list[i - 1] : list[i];
}

}  // namespace

SampleNode defaultSample() {
  SampleNode s;
  s.lowKey = 0;
  s.highKey = 127;
  s.sampleName = "EMPTY";
  s.baseKey = 48;
  s.baseVolume = 64;
  s.basePanpot = 64;
  s.bits = 16;
  s.channels = 2;
  s.sampleRate = 44100;
  s.velocitySens = s.pressureSens = s.expressionSens = s.releaseSens = 100;
  s.bendRange = 2;
  s.modSens = 100;
  s.modRate = 10;
  s.attackFactor = s.decayFactor = s.sustainFactor = s.releaseFactor = 1;
  s.attackEnd = s.decayEnd = s.sustainEnd = s.releaseEnd = s.loopStart = s.loopEnd = -1;
  s.dataLength = 0;
  s.adjusted = true;
  return s;
}

bool insertRow(bool sample, bool below, int32_t& currentLine) {
  const int32_t n = below ? currentLine + 1 : currentLine;
  try {
    if (sample) {
      std::vector<SampleNode>& list = instrument.sampleList;
      const size_t i = insertionIndex(list, n);
      SampleNode node = list.empty() ? defaultSample() : neighbourCopy(list, i, below);
      list.reserve(list.size() + 1);
      shiftFrom(list, n);
      shiftFrom(instrument.commentList, n);
      node.lineNumber = n;
      list.insert(list.begin() + std::ptrdiff_t(i), node);
    } else {
      std::vector<CommentNode>& list = instrument.commentList;
      const size_t i = insertionIndex(list, n);
      list.reserve(list.size() + 1);
      shiftFrom(list, n);
      shiftFrom(instrument.sampleList, n);
      list.insert(list.begin() + std::ptrdiff_t(i), CommentNode{n, "#"});
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  currentLine = n;
  instrument.unsavedChanges = true;
  return true;
}

void deleteRow(int32_t& currentLine) {
  if (instrumentEmpty()) return;
  if (eraseRow(instrument.commentList, currentLine) || eraseRow(instrument.sampleList, currentLine))
    instrument.unsavedChanges = true;
  bool moved = closeGap(instrument.commentList, currentLine);
  moved = closeGap(instrument.sampleList, currentLine) || moved;
  if (!moved && currentLine > 1) --currentLine;
  if (instrumentEmpty()) instrument.unsavedChanges = false;
}

}  // namespace Voxed
