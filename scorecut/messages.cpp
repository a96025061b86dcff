/*
 * Defines the state that the stages of the converter share and the texts for its error numbers.
 * The command line parser resets the settings and the error number, later stages read the first
 * and may set the second, and the frame finally turns the number into a message.
 */
#include "scorecut/scorecut.h"

namespace Scorecut {

Settings settings;
// 0 means no error. The stages test it before they start work, so it must not be cleared between
// them.
int errorCode = 0;
std::string startDir;
std::string programDir;

// The numbers must match the code that sets them. Some are calculated: the PRG position fields
// report 35 + i, so the fifth one, loop start with i = 4, gives 39. Moving a text to another
// number means changing that code too.
std::string errorMessage(int code) {
  switch (code) {
    case 1: return "No MIDI source file.";
    case 2: return "Unknown command line option.";
    case 3: return "/TD <directory> missing.";
    case 4: return "/PRG <directory> missing.";
    case 5: return "/MID <directory> missing.";
    case 6: return "/drums <track>:<channel> missing.";
    case 7: return "Invalid /drums <track>:<channel>.";
    case 8: return "Too many filenames.";
    case 9: return "Illegal source filename.";
    case 10: return "Illegal destination filename.";
    case 11: return "Can not open source file.";
    case 12: return "Unexpected end of source file.";
    case 13: return "Source file is not MIDI Level 0 or 1.";
    case 14: return "Undefined status byte in MIDI file.";
    case 15: return "Note not assigned to.";
    case 17: return "PRG file not found.";
    case 18: return "Illegal key range code.";
    case 19: return "Illegal WAV filename.";
    case 20: return "WAV filename missing.";
    case 21: return "Illegal base key code.";
    case 22: return "Illegal base volume.";
    case 23: return "Illegal base panpot.";
    case 24: return "Illegal velocity sensitivity.";
    case 25: return "Illegal pressure sensitivity.";
    case 26: return "Illegal expression sensitivity.";
    case 27: return "Illegal release sensitivity.";
    case 28: return "Illegal pitch bend range.";
    case 29: return "Illegal modulation sensitivity.";
    case 30: return "Illegal modulation rate.";
    case 31: return "Illegal attack factor.";
    case 32: return "Illegal decay factor.";
    case 33: return "Illegal sustain factor.";
    case 34: return "Illegal release factor.";
    case 35: return "Illegal attack position.";
    case 36: return "Illegal decay position.";
    case 37: return "Illegal sustain position.";
    case 38: return "Illegal release position.";
    case 39: return "Illegal loop start position.";
    case 40: return "Illegal loop end position.";
    case 41: return "Can not open LST file.";
    case 42: return "/LST <directory> missing.";
    default: return "Unknown error.";
  }
}

}  // namespace Scorecut
