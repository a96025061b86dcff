// The PRG reader: fills an instrument's rows from a PRG file, checks every
// sample line's WAV file and fits the line to it. It stops at the first failure
// with one code (messages: prgmessages.h) and then leaves no instrument.
#pragma once

#include <string>

#include "voxed/prg/prgrecords.h"

namespace PrgReader {

// The path of a PRG file: the name is upper-cased in place; when ".PRG" stands
// in it after its first character, the text before it is the name; then
// directory + name + ".PRG".
std::string prgFilePath(std::string& prgFileName, const std::string& prgDirectory);

// Reads one sample line (without its leading blanks) into `node`, whose row
// number, keys and values it sets. Returns 0 or the line's code. The WAV file
// is not looked at.
int parseSampleLine(std::string line, SampleNode& node);

// Loads prgDirectory + prgFileName; samples are WAV files in wavDirectory. Both
// directories end in "\". Returns 0 or a code; `sampleWavPath` names the last
// WAV file opened.
int loadPrgLines(std::string& prgFileName, const std::string& prgDirectory,
                 const std::string& wavDirectory, PrgInstrument& instrument,
                 std::string& sampleWavPath);

}  // namespace PrgReader
