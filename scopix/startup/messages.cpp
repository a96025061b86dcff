/*
 * Maps a start-up error code to the text that the error screen prints after "ERROR: ". The texts
 * are fixed except where the WAV file itself is at fault; there the caller's file name is worked
 * in.
 */
#include "scopix/startup/messages.h"

#include "scopix/state/scopixstate.h"

namespace Scopix {

std::string startupErrorMessage(int code, const std::string& wavName) {
  // Built before the switch so that the cases can share it. The leading LF CR moves the name to a
  // line of its own; errNotWav puts the name in front of its text instead and does not use this.
  const std::string named = "\n\r          " + wavName + ".";
  switch (code) {
    case errTooManyFilenames: return "Too many filenames.";
    case errUnknownOption: return "Unknown option.";
    case errFilenameMissing: return "Filename missing.";
    case errIllegalFilename: return "Illegal filename.";
    case errCannotOpen: return "Can not open input file" + named;
    case errPrematureEnd: return "Premature termination reading" + named;
    case errWordLength: return "Unsupported word length in" + named;
    case errSampleRate: return "Unsupported sample rate in" + named;
    case errChannels: return "Undefined channel assignment in" + named;
    case errDataFormat: return "Unsupported data format in" + named;
    case errNotWav: return wavName + " is not a WAV file.";
    case errNoTempDir: return "No temporary directory.";
    case errStartSample: return "Illegal Start Sample value.";
    case errEndSample: return "Illegal End Sample value.";
    case errStartTime: return "Illegal Start Time value.";
    case errEndTime: return "Illegal End Time value.";
    case errNoMouse: return "Mouse not found.";
    case errByteRate: return "Invalid data transfer rate value in" + named;
    // errNone and codes without a text give an empty string, not an error.
    default: return std::string();
  }
}

}  // namespace Scopix
