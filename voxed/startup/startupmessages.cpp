/*
 * Turns a start-up error code into the lines to print. The code is looked up in three tables,
 * which differ in what follows the text: nothing, the sample's path or the PRG file's path. Code
 * 35 is built separately because its path comes before the text. No code stands in two tables, so
 * the order of the lookups does not affect the result; a code added to a second table would be
 * answered by whichever is searched first.
 */
#include "voxed/startup/startupmessages.h"

#include <map>

namespace Voxed {

namespace {

// Codes whose message stands alone.
const std::map<int, const char*> plainMessages = {
    {1, "Premature termination in VOXED.INI"},
    {2, "Unknown command line option."},
    {3, "No PRG directory."},
    {4, "No WAV directory."},
    {6, "Mouse driver not found."},
    {7, "The mouse is not responding."},
    {19, "Out of memory."},
    {105, "No temporary directory."},
};

// Codes whose text is followed by the path of the sample's WAV file.
const std::map<int, const char*> wavMessages = {
    {33, "Can not open sample file"},
    {34, "Premature termination in file"},
    {36, "Unsupported data format in file"},
    {37, "Undefined channel assignment in file"},
    {38, "Unsupported sampling frequency in file"},
    {39, "Unsupported word size in file"},
};

// Codes whose text is followed by the path of the PRG file.
const std::map<int, const char*> prgMessages = {
    {16, "Can not open input file"},
    {17, "Unknown note in input file"},
    {18, "Note out of range in input file"},
    {21, "WAV filename too long in file"},
    {22, "WAV filename missing in file"},
    {23, "Unknown base key in input file"},
    {24, "Base key out of range in file"},
    {29, "Base key missing in input file"},
    {40, "Invalid note range in file"},
    {30, "Base volume missing in file"},
    {25, "Invalid base volume in file"},
    {26, "Base volume out of range in file"},
    {31, "Base panpot missing in file"},
    {27, "Invalid base panpot value in file"},
    {28, "Base panpot out of range in file"},
    {50, "Velocity sensitivity missing in file"},
    {51, "Invalid velocity sensitivity in file"},
    {52, "Velocity sensitivity out of range in"},
    {53, "Pressure sensitivity missing in file"},
    {54, "Invalid pressure sensitivity in file"},
    {55, "Pressure sensitivity out of range in"},
    {102, "Expression sensitivity missing in"},
    {103, "Invalid expression sensitivity in"},
    {104, "Expression sensitivity out of range in"},
    {56, "Release velocity sensitivity missing in"},
    {57, "Invalid release velocity sensitivity in"},
    {58, "Release velocity sensitivity out of range in"},
    {41, "Pitch bend range missing in file"},
    {42, "Invalid pitch bend range in file"},
    {43, "Pitch bend range too wide in file"},
    {44, "Modulation sensitivity missing in file"},
    {45, "Illegal modulation sensitivity value in"},
    {46, "Modulation sensitivity out of range in"},
    {47, "Modulation rate missing in file"},
    {48, "Illegal modulation rate value in file"},
    {49, "Modulation rate out of range in file"},
    {59, "Attack factor missing in file"},
    {60, "Invalid attack factor in file"},
    {61, "Attack factor out of range in file"},
    {62, "Decay factor missing in file"},
    {63, "Invalid decay factor in file"},
    {64, "Decay factor out of range in file"},
    {65, "Sustain factor missing in file"},
    {66, "Invalid sustain factor in file"},
    {67, "Sustain factor out of range in file"},
    {68, "Release factor missing in file"},
    {69, "Invalid release factor in file"},
    {70, "Release factor out of range in file"},
    {71, "Attack position missing in file"},
    {72, "Invalid attack position in file"},
    {73, "Attack position out of range in file"},
    {74, "Decay position missing in file"},
    {75, "Invalid decay position in file"},
    {76, "Decay position out of range in file"},
    {77, "Sustain position missing in file"},
    {78, "Invalid sustain position in file"},
    {79, "Sustain position out of range in file"},
    {80, "Release position missing in file"},
    {81, "Invalid release position in file"},
    {82, "Release position out of range in file"},
    {83, "Loop start position missing in file"},
    {84, "Invalid loop start position in file"},
    {85, "Loop start position out of range in"},
    {86, "Loop end position missing in file"},
    {87, "Invalid loop end position in file"},
    {88, "Loop end position out of range in"},
    {90, "Sample size value missing in file"},
    {91, "Illegal sample size value in file"},
    {92, "Unsupported sample size value in"},
    {93, "Sound channel assignment missing in"},
    {94, "Illegal sound channel assignment in"},
    {95, "Undefined sound channel assignment in"},
    {96, "Sample rate value missing in file"},
    {97, "Illegal sample rate value in file"},
    {98, "Unsupported sample rate value in"},
};

// As wide as "   ERROR: ", the prefix that the callers put before the first line only, so the path
// on the second line starts exactly under the message text.
const std::string pathIndent(10, ' ');

}  // namespace

// The caller passes both paths whatever the code is, and the table that holds the code decides
// which one is used. Code 33 with the sample path "WAV\A.WAV" gives "Can not open sample file"
// and, indented by ten blanks, "WAV\A.WAV."; the PRG path is ignored.
std::vector<std::string> startupMessage(int code, const std::string& prgPath,
                                        const std::string& wavPath) {
  // The tables are const, so they are searched with find: operator[] would need to insert an entry
  // for an unknown code. The literal found is copied into a string of the result.
  if (auto m = plainMessages.find(code); m != plainMessages.end()) return {m->second};
  // The one message that begins with the path, which is why it fits neither path table and stays
  // on a single line: "WAV\A.WAV is not a WAV."
  if (code == 35) return {wavPath + " is not a WAV."};
  // These codes concern the contents or the opening of the sample file, so the user is shown that
  // file and not the PRG file that refers to it.
  if (auto m = wavMessages.find(code); m != wavMessages.end())
    return {m->second, pathIndent + wavPath + "."};
  // The closing full stop belongs to the path line, so the texts in both path tables carry none of
  // their own.
  if (auto m = prgMessages.find(code); m != prgMessages.end())
    return {m->second, pathIndent + prgPath + "."};
  // Code 0 and codes without an entry, such as 5, give an empty list. Both report functions loop
  // over the lines and attach the "ERROR" prefix to the first one, so they then print the banner
  // alone.
  return {};
}

}  // namespace Voxed
