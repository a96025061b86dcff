/*
 * Runs the start-up checks in sequence and reports the first one that stops it. Results travel
 * through the shared `program` state: `readArgumentsAndOpenWav` fills in settings, options and
 * sound format, and `errorCode` tells the caller whether the viewer may run. `showStartupError`
 * then builds one text from that code and sends it either to a window of the text screen or to
 * standard output. The key slots are read last, once the WAV file has been accepted.
 */
#include "scopix/startup/startup.h"

#include <cstdio>

#include "platform/dos/program.h"
#include "platform/machine/cp437.h"
#include "scopix/bytefile/bytefile.h"
#include "scopix/keyslots/slots.h"
#include "scopix/startup/commandline.h"
#include "scopix/startup/messages.h"
#include "scopix/startup/settings.h"
#include "scopix/startup/wavcheck.h"
#include "scopix/state/scopixstate.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

namespace {

// Opens the WAV file and checks its header; false when start-up stops.
bool openWav() {
  ProgramState& p = program;
  if (!ByteFile::openInputFile(p.wavName, false)) {
    p.errorCode = errCannotOpen;
    return false;
  }
  uint8_t header[wavHeaderBytes] = {};
  for (int i = 0; i < wavHeaderBytes && !ByteFile::inputEof(); ++i) ByteFile::readInputByte(header[i]);
  // Tested after the loop because the loop also ends early when the input runs out, leaving the
  // rest of `header` zero.
  if (ByteFile::inputEof()) {
    p.errorCode = errPrematureEnd;
    ByteFile::closeInputFile();
    return false;
  }
  // Assigned only on a failure, so an error left by the command line scan, such as an unknown
  // option, is not wiped out by a good header.
  if (int e = checkWavHeader(header)) p.errorCode = e;
  takeWavFormat(header);
  if (p.errorCode != errNone) return false;
  // Has to follow `takeWavFormat`, since it computes the expected rate from the bits and sample
  // rate stored there.
  p.errorCode = checkByteRate(header);
  return p.errorCode == errNone;
}

// The lines of the error screen, in the PC character set; "\n" ends a line and
// "\r" goes back to its start.
std::string errorText(std::string& title) {
  const std::string rule(38, char(0xC4));
  // Handed back to the caller so that `showInRightPane` can find the same string in the text and
  // colour it.
  title = " QL Scopix";
  return "\n " + std::string(1, char(0xDA)) + rule + char(0xBF) + "\n " + char(0xB3) + title +
         "                Version 1.0 " + char(0xB3) + "\n " + char(0xC0) + rule + char(0xD9) +
         "\n\n   ERROR: " + startupErrorMessage(program.errorCode, program.wavName) + "\n\n";
}

// Console output into the window of columns 25..79, rows 2..23 of the text
// screen, black on light grey, the program's title in red.
void showInRightPane(const std::string& text, const std::string& title) {
  const int left = 25, top = 2, right = 79, bottom = 23;
  FastVideo::detectVideo();
  FastVideo::fillRect(top, left, bottom - top + 1, right - left + 1, 0x70, ' ');
  int row = top, col = left;
  // If the title is not found this is the largest size_t value, and no character turns red.
  size_t titleAt = text.find(title);
  for (size_t i = 0; i < text.size() && row <= bottom; ++i) {
    char c = text[i];
    if (c == '\n') {
      ++row;
    } else if (c == '\r') {
      col = left;
    } else {
      bool red = i >= titleAt && i < titleAt + title.size();
      FastVideo::fastWrite(row, col, red ? 0x74 : 0x70, std::string(1, c));
      // Text past column 79 wraps to column 25 of the next row, and the loop stops after row 23.
      if (++col > right) {
        col = left;
        ++row;
      }
    }
    if (c == '\n') col = left;
  }
}

}  // namespace

void readArgumentsAndOpenWav() {
  ProgramState& p = program;
  p.errorCode = errNone;
  if (!Mouse::mousePresent()) {
    p.errorCode = errNoMouse;
    return;
  }
  takeSettings();
  // False means the scan has already set `errorCode`, so the missing-name test below must not
  // replace it.
  if (!scanCommandLine(dos::paramList())) return;
  if (p.wavName.empty()) {
    p.errorCode = errFilenameMissing;
    return;
  }
  if (!openWav()) return;
  readSlotsAtStart();
}

void showStartupError() {
  std::string title;
  std::string text = errorText(title);
  // A temporary directory on the command line selects the window; the plain output below is
  // skipped.
  if (!program.tempDir.empty()) return showInRightPane(text, title);
  std::string out;
  for (char c : text) {
    // Line feeds pass unchanged and carriage returns are dropped; the other characters go from the
    // PC character set to UTF-8, which turns the frame's bytes into line-drawing characters.
    if (c == '\n') out += '\n';
    else if (c != '\r') machine::appendUtf8(out, machine::cp437ToUnicode(uint8_t(c)));
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace Scopix
