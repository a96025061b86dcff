/*
 * Supplies the user's text for each failure code of this tool, with an empty string for a code
 * that has no case. The numbering is separate from Specback's: 20 is a missing resolution value
 * here but a missing WAV directory there.
 */
#include "spectrum/specgrab/specgrab.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specgrab {

std::string errorMessage(int code) {
  using ToolFrame::pathMessage;
  switch (code) {
    case 1: return "Source filename missing.";
    case 2: return "Insufficient free disk space.";
    // The data is shorter than one sample of all channels, for example 3 bytes in a 16-bit stereo
    // file, which needs 4.
    case 4: return pathMessage("No wave data in input file ", wavPath());
    case 5: return "Too many file names on command line.";
    case 6: return "Invalid source file name.";
    case 7: return "Invalid destination file name.";
    case 8: return pathMessage("Can not open input file ", wavPath());
    case 9: return pathMessage("Premature data termination reading", wavPath());
    case 10: return "Unsupported sample size.";
    case 11: return "Undefined sound channel assignment.";
    case 12: return "Unsupported data format.";
    case 13: return wavPath() + " is not a WAV.";
    case 14: return pathMessage("Can not open output file ", dftPath());
    case 15: return "Can not allocate XMS storage.";
    case 16: return "XMS not found.";
    case 17: return "Insufficient free XMS memory.";
    case 18: return "No sufficiently large XMS block.";
    case 19: return "Failed to access XMS memory.";
    case 20: return "Resolution parameter missing.";
    case 21: return "Resolution parameter out of range.";
    case 22: return "Unknown option.";
    // Codes 23 to 25 go to readWords in the order 25, 23, 24, so renumbering them affects
    // getOptions as well.
    case 23: return "No DFT directory.";
    case 24: return "No WAV dorectory.";
    case 25: return "No temporary directory.";
    case 26: return pathMessage("Too many samples in input file ", wavPath());
    case 27: return "Source and destination are the same file.";
    default: return std::string();
  }
}

}  // namespace Specgrab
