// ByteFile: two random-access byte files open at once, an output and an input
// channel, each seen through a window of 6656 bytes. A sequential pass reads or
// writes its file in blocks of that size; seeks inside the window cost nothing.
//
// Reading past the end is no error: the value is left as it was and the
// channel's eof flag says so; the flag set by a read stays set until the next
// seek. Every file error after a successful open is a fatal run-time error.
// The output file is complete on disk only after closeOutputFile.
#pragma once

#include <cstdint>
#include <string>

namespace ByteFile {

const int32_t windowSize = 6656;

void byteFileInit();

// With `create` the file is created or truncated; otherwise it must exist (a
// directory does not count) and its first window is loaded. False when the file
// cannot be created or does not exist. The input channel opens the file for
// reading only, the output channel for reading and writing.
bool openOutputFile(const std::string& name, bool create);
bool openInputFile(const std::string& name, bool create);

// The output channel on a result file: written beside `name`, empty, and moved
// over it by closeOutputFile, so that `name` keeps what it held until the file
// is complete. False when `name` could not be created.
bool openOutputResult(const std::string& name);
// Closes a result file without moving it; `name` keeps what it held.
void discardOutputResult();

// Writes what the window holds that is not yet in the file, then closes it (a
// result file then takes the place of its name).
void closeOutputFile();
void closeInputFile();

// The byte at the position; the position advances by 1.
void readInputByte(uint8_t& value);
// The little-endian word at the even position at or below the position; the
// position advances by 2. A word of which only the first byte is in the file is
// end of file.
void readInputWord(uint16_t& value);
// Stores the byte at the position and advances it by 1; a write beyond the end
// extends the file, and bytes skipped over read as zeros.
void writeOutputByte(uint8_t value);

// A position past the end sets eof and leaves the window where it is.
void seekOutput(int32_t position);
void seekInput(int32_t position);

// The file size, counting bytes written but not yet in the file.
int32_t outputSize();
int32_t inputSize();

bool outputEof();
bool inputEof();

}  // namespace ByteFile
