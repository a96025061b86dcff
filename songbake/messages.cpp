/*
 * Turns the program's numeric error state into the text shown to the user. The places that set
 * errorCode use the same numbers as plain literals, so a case here and its source must change
 * together.
 */
#include "songbake/songbake.h"

namespace Songbake {

// There is no case for 0, which means no error: errorHandler returns before asking for its text. A
// number without a case yields the default text.
std::string errorMessage(int code) {
  switch (code) {
    case 1: return "No LST source file.";
    case 2: return "/TD <directory> missing.";
    case 3: return "/WAV <directory> missing.";
    case 4: return "Unknown command line option.";
    case 5: return "Too many filenames.";
    case 6: return "Illegal source filename.";
    case 7: return "Illegal destination filename.";
    case 8: return "Can not open LST source file.";
    // Also covers a line that needs a successor but is the last: readInnerLine tests for the end
    // after reading, so a file ending right after its "{" gives 9.
    case 9: return "Unexpected end of source file.";
    case 10: return "Illegal duration value.";
    case 11: return "Can not open destination file.";
    case 12: return "Both /11k and /22k set.";
    case 13: return "Can not extend destination file.";
    case 14: return "\"{\" expected in LST file.";
    case 15: return "\"[\" expected in LST file.";
    // The key line must hold an integer from -127 to 255, so 256 ends here.
    case 16: return "Illegal key value.";
    // From here to 37 the codes follow the field order of the instrument line, and the first
    // failure is kept: with volume and panpot both bad, 19 is reported.
    case 17: return "Sample name missing.";
    case 18: return "Illegal base key.";
    case 19: return "Illegal base volume.";
    case 20: return "Illegal base panpot.";
    case 21: return "Illegal velocity sensitivity.";
    case 22: return "Illegal pressure sensitivity.";
    case 23: return "Illegal expression sensitivity.";
    case 24: return "Illegal release sensitivity.";
    case 25: return "Illegal pitch bend range.";
    case 26: return "Illegal modulation sensitivity.";
    case 27: return "Illegal modulation rate.";
    case 28: return "Illegal attack factor.";
    case 29: return "Illegal decay factor.";
    case 30: return "Illegal sustain factor.";
    case 31: return "Illegal release factor.";
    case 32: return "Illegal attack position.";
    // A position may equal the one before it but not lie below: attack 500 with decay 400 gives
    // 33.
    case 33: return "Illegal decay position.";
    case 34: return "Illegal sustain position.";
    case 35: return "Illegal release position.";
    // Measured against the decay position, not the release; a negative value passes and is stored
    // as -1, meaning none.
    case 36: return "Illegal loop start position.";
    case 37: return "Illegal loop end position.";
    case 38: return "Failed to write WAV header.";
    case 39: return "Can not open sample file.";
    case 40: return "Unsupported WAV format.";
    case 41: return "Sample file is not WAV.";
    case 42: return "Unsupported sample rate.";
    case 43: return "Unsopperted word size.";
    case 44: return "Undefined channel assignment.";
    case 45: return "Failed to deallocate XMS master block.";
    case 46: return "Failed to allocate XMS master block.";
    case 47: return "Failed to write into XMS master block.";
    case 48: return "Failed to deallocate XMS note block.";
    case 49: return "Failed to allocate XMS note block.";
    case 50: return "Failed to read from XMS master block.";
    case 51: return "Pitch shift out of range.";
    case 52: return "Failed to write into XMS note block.";
    case 53: return "Illegal event time value in LST file.";
    case 54: return "Illegal event code in LST file.";
    case 55: return "Illegal event data in LST file.";
    // mixNoteSpan stops in mid-note with this code, and the render then ends without committing
    // the output file.
    case 56: return "Failed to read from XMS note block.";
    case 57: return "Upsampling out of range (3 octaves).";
    case 58: return "/Song <directory> missing.";
    case 59: return "/LST <directory> missing.";
    case 60: return "/N <parameter> missing.";
    case 61: return "Illegal /N <parameter>.";
    case 62: return "/A <factor> missing.";
    case 63: return "Illegal /A <factor>.";
    default: return "Unknown error.";
  }
}

}  // namespace Songbake
