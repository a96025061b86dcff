// Songbake's output file: a file of 32768-byte records holding the canonical WAV
// header and the song's data, and the one record buffer that the header writer,
// the silence writer and the mixer share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dos/resultfile.h"
#include "songbake/recordcache.h"

namespace Songbake {

struct OutputFile {
  dos::ResultFile file;  // written under a temporary name beside `path`
  std::array<uint8_t, recordSize> buffer{};
  int64_t recordPos = 0;  // the record the next read or write addresses
  std::array<uint8_t, recordSize> held{};  // the mixer's record
  std::string path;  // the target, as given to createOutputFile
};

extern OutputFile output;

// Creates the output file, empty, under a temporary name beside `dosPath`; false
// when it cannot be made, or when `dosPath` itself could not be created. Nothing
// is put at `dosPath` before commitOutputFile.
bool createOutputFile(const std::string& dosPath);
// Moves the finished file over its target; a failure is a fatal I/O error and
// leaves the target as it was.
void commitOutputFile();
// Drops a file that was not committed: the target keeps what it held.
void discardOutputFile();

// The header of the current output format over the first 44 bytes of record 0;
// error 38 when the record is not stored whole.
void writeWavHeader();

// Records of silence from the current record on, enough for `durationMs` of
// output; error 13 when the disk refuses one, or at once when the disk has not
// got the room for them or the file would outgrow the 4 GB that its header
// can describe.
void appendSilence(uint32_t durationMs);

// The number of whole records in the file.
int64_t recordCount();

// Whether the file can grow to hold record `last`: within the 4 GB that its
// header can describe and the room left on the target's disk.
bool roomFor(int64_t last);

// Reads record r into the buffer. A record behind the end of the file reads as
// nothing: the buffer keeps what it holds. Returns the bytes read.
size_t readRecord(int64_t r);

// Writes the buffer as record r. Records between the old end of the file and r
// are written as silence first, so the file never holds a gap. Returns false
// when the record is not stored whole, or, before anything is written, when
// the disk has not got the room for it and the records in between or the file
// would outgrow its header.
bool writeRecord(int64_t r);

// The mixer's record: record r, read as readRecord reads it into a silent
// buffer, or kept as it is when it is held already. Returns its bytes.
uint8_t* holdRecord(int64_t r);
// The held record has changed. It is written back when another record is
// held, and before any other routine of this unit uses the file or the buffer
// (closing the file included); a short write then is a fatal disk write error.
void changedRecord();

}  // namespace Songbake
