/*
 * Turns the codes left in errorCode into the text shown to the user. A code without a case, 0
 * included, gives an empty string, so a new code needs its own case here. File messages build the
 * path when called and so show the names that settings holds at that moment.
 */
#include "spectrum/specback/specback.h"
#include "spectrum/toolframe/toolframe.h"

namespace Specback {

std::string errorMessage(int code) {
  using ToolFrame::pathMessage;
  switch (code) {
    case 1: return "Source filename missing.";
    case 2: return "Insufficient free disk space.";
    case 5: return "Too many file names on command line.";
    case 6: return "Invalid source file name.";
    case 7: return "Invalid destination file name.";
    case 8: return pathMessage("Can not open input file", dftPath());
    case 9: return pathMessage("Premature data termination reading", dftPath());
    case 10: return "Unsupported sample size.";
    case 11: return "Undefined sound channel assignment.";
    case 13: return dftPath() + " is not a DFT.";
    case 14: return pathMessage("Can not open output file", wavPath());
    case 15: return "Can not allocate XMS storage.";
    case 16: return "XMS not found.";
    case 17: return "Insufficient free XMS memory.";
    case 18: return "No sufficiently large XMS block.";
    case 19: return "Failed to access XMS memory.";
    // Codes 20 to 23 are the ones getOptions passes to readWords, there in the order 23, 21, 20,
    // 22; both places must change together.
    case 20: return "No WAV directory.";
    case 21: return "No DFT directory.";
    case 22: return "Unknown command line option.";
    case 23: return "No temporary directory.";
    case 24: return pathMessage("Can not write output file", wavPath());
    case 25: return pathMessage("Damaged spectrum data in", dftPath());
    case 26: return pathMessage("Too many samples in input file", dftPath());
    case 27: return "Source and destination are the same file.";
    default: return std::string();
  }
}

}  // namespace Specback
