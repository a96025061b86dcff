/*
 * Turns the reader's error codes into texts for the user. One table holds the codes and texts of
 * the numeric fields and serves both directions: the reader asks it for the codes of a field by
 * index, and prgErrorMessage searches it by code. Codes that belong to no numeric field are
 * handled in a switch, which falls back on the table.
 */
#include "voxed/prg/prgmessages.h"

#include <array>

namespace PrgMessages {

namespace {

// One numeric field with a text for each of its three codes. The texts carry no ending, since
// fieldMessage adds the same one to all of them.
struct NumberField {
  FieldCodes codes;
  const char* missingText;
  const char* notANumberText;
  const char* outOfRangeText;
};

// The order is that of the numbers on a sample line and must match numberRules in the reader,
// because both are indexed by the same field number. The codes do not follow that order: the fifth
// field, expression sensitivity, has 102 to 104 between 53 to 55 and 56 to 58. No code may occur
// twice here or also in the switch below, or one of its texts could not be reached.
const std::array<NumberField, numberFieldCount> numberFields = {{
    {{30, 25, 26}, "Base volume missing", "Invalid base volume", "Base volume out of range"},
    {{31, 27, 28}, "Base panpot missing", "Invalid base panpot value",
     "Base panpot out of range"},
    {{50, 51, 52}, "Velocity sensitivity missing", "Invalid velocity sensitivity",
     "Velocity sensitivity out of range"},
    {{53, 54, 55}, "Pressure sensitivity missing", "Invalid pressure sensitivity",
     "Pressure sensitivity out of range"},
    {{102, 103, 104}, "Expression sensitivity missing", "Invalid expression sensitivity",
     "Expression sensitivity out of range"},
    {{56, 57, 58}, "Release velocity sensitivity missing",
     "Invalid release velocity sensitivity", "Release velocity sensitivity out of range"},
    {{41, 42, 43}, "Pitch bend range missing", "Invalid pitch bend range value",
     "Pitch bend range too wide"},
    {{44, 45, 46}, "Modulation sensitivity missing", "Illegal modulation sensitivity value",
     "Modulation sensitivity out of range"},
    {{47, 48, 49}, "Modulation rate missing", "Illegal modulation rate value",
     "Modulation rate out of range"},
    {{59, 60, 61}, "Attack factor missing", "Invalid attack factor",
     "Attack factor out of range"},
    {{62, 63, 64}, "Decay factor missing", "Invalid decay factor", "Decay factor out of range"},
    {{65, 66, 67}, "Sustain factor missing", "Invalid sustain factor",
     "Sustain factor out of range"},
    {{68, 69, 70}, "Release factor missing", "Invalid release factor",
     "Release factor out of range"},
    {{71, 72, 73}, "Attack position missing", "Invalid attack position",
     "Attack position out of range"},
    {{74, 75, 76}, "Decay position missing", "Invalid decay position",
     "Decay position out of range"},
    {{77, 78, 79}, "Sustain position missing", "Invalid sustain position",
     "Sustain position out of range"},
    {{80, 81, 82}, "Release position missing", "Invalid release position",
     "Release position out of range"},
    {{83, 84, 85}, "Loop start position missing", "Invalid loop start position",
     "Loop start position out of range"},
    {{86, 87, 88}, "Loop end position missing", "Invalid loop end position",
     "Loop end position out of range"},
    {{90, 91, 92}, "Sample size value missing", "Illegal sample size value",
     "Unsupported sample size value"},
    {{93, 94, 95}, "Sound channel assignment missing", "Illegal sound channel assignment",
     "Undefined sound channel assignment"},
    {{96, 97, 98}, "Sample rate value missing", "Illegal sample rate value",
     "Unsupported sample rate value"},
}};

// Searches field by field for a row that has the code in one of its three places. Code 51 is the
// middle code of the third row, so it gives "Invalid velocity sensitivity in PRG file."
std::string fieldMessage(int code) {
  for (const NumberField& f : numberFields) {
    const char* text = code == f.codes.missing      ? f.missingText
                       : code == f.codes.notANumber ? f.notANumberText
                       : code == f.codes.outOfRange ? f.outOfRangeText
                                                    : nullptr;
    if (text) return std::string(text) + " in PRG file.";
  }
  // A code found nowhere, 0 included, gives an empty text.
  return std::string();
}

}  // namespace

// The index is not checked, so the caller must keep it below numberFieldCount.
FieldCodes numberFieldCodes(size_t field) { return numberFields[field].codes; }

// The path goes into the text only for codes 33 to 39, which concern the WAV file; for the others
// it may be empty or stale. The caller must pass the path that was being checked when the load
// stopped.
std::string prgErrorMessage(int code, const std::string& path) {
  switch (code) {
    case 16: return "Can not open PRG file.";
    case 17: return "Unknown note in PRG file.";
    case 18: return "Note out of range in PRG file.";
    // Returned by loadPrgLines when storing the rows runs out of memory, so it says nothing about
    // the file's content.
    case 19: return "Out of memory.";
    case 21: return "WAV filename too long in PRG file.";
    case 22: return "WAV filename missing in PRG file.";
    case 23: return "Unknown base key in PRG file.";
    case 24: return "Base key out of range in PRG file.";
    case 29: return "Base key missing in PRG file.";
    case 33: return "Can not open sample file " + path + ".";
    case 34: return "Premature termination in " + path + ".";
    case 35: return path + " is not a WAV file.";
    case 36: return "Unsupported data format in " + path + ".";
    case 37: return "Undefined channel assignment in " + path + ".";
    case 38: return "Unsupported sampling frequency in " + path + ".";
    case 39: return "Unsupported word size in " + path + ".";
    case 40: return "Invalid note range in PRG file.";
    // The numeric fields' codes come here, for example 25 for a base volume that is not a number.
    default: return fieldMessage(code);
  }
}

}  // namespace PrgMessages
