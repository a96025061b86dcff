// The rules of Voxed's cell editors apart from their dialogs: how typed keys and
// numbers are read, the titles and ranges of the position editors, and the
// order rules that keep a sample's six positions in order.
#pragma once

#include <cstdint>
#include <string>

#include "voxed/prg/prgrecords.h"

namespace Voxed {

// The text without leading and trailing blanks.
std::string trimBlanks(const std::string& text);

// Reads a key typed as a note name and octave digits from `pos` on ("c4" = 48);
// `pos` ends just past the digits.
bool readTypedKey(const std::string& text, size_t& pos, int& key);

// A key range "c3" or "c3-b4" (high not below low); blanks around it are dropped.
bool parseKeyRange(const std::string& text, int& low, int& high);

// One key; blanks around it are dropped and what follows its digits is ignored.
bool parseBaseKey(const std::string& text, int& key);

// A number in low..high, tested as a real, given back truncated toward zero.
bool parseBoundedNumber(const std::string& text, long double low, long double high,
                        int32_t& value);

// The sample name an entry in the WAV file editor stands for: blanks dropped,
// cut before the first ".", upper case.
std::string typedSampleName(const std::string& text);

// The first and last column of a position editor's dialog: from its start
// column, wide enough for the title, but not past column 78.
void positionDialogColumns(int startColumn, const std::string& title, int& left, int& right);

// The six positions, in the order of the Envelope view.
enum PositionField : int {
  attackEndField,
  decayEndField,
  sustainEndField,
  releaseEndField,
  loopStartField,
  loopEndField,
};

int32_t& positionOf(SampleNode& s, int field);

// Whether the position's editor opens: the position it builds on is set.
bool positionEditorOffered(const SampleNode& s, int field);
int positionStartColumn(int field);
std::string positionEditorTitle(const SampleNode& s, int field);
// The start text of the dialog: "NONE" or the position in frames.
std::string positionStartText(const SampleNode& s, int field);
const char* positionRangeMessage(int field);

enum class PositionEntry { cleared, stored, outOfRange };

// Takes a typed entry: a non-number clears the positions the editor clears, a
// number in range is stored in bytes; both then apply the editor's order rules.
// A number out of range changes nothing.
PositionEntry applyPositionEntry(SampleNode& s, int field, const std::string& text);

// The order rules from rule `first` (1..6) on.
void applyOrderRules(SampleNode& s, int first);

}  // namespace Voxed
