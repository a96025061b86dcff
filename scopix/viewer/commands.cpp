/*
 * Carries out the viewer's commands that touch files, other programs or the marks, and provides
 * the prompts on row 1 that they use. Write copies the marked or visible frames into the temporary
 * WAV file, which Play then hands to the external player. Play and Help save the screen before
 * another program runs and restore it with the mouse afterwards. Goto and the unit switch work
 * through the position options, so the view range follows from those.
 */
#include "scopix/viewer/commands.h"

#include <sys/stat.h>

#include "common/decimal.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/machine/bios.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"
#include "scopix/bytefile/bytefile.h"
#include "scopix/keyslots/slotscreen.h"
#include "scopix/lineedit/lineeditor.h"
#include "scopix/screen/plot.h"
#include "scopix/screen/screensetup.h"
#include "scopix/screen/textcells.h"
#include "scopix/state/positions.h"
#include "scopix/state/scopixstate.h"
#include "scopix/view/viewrange.h"
#include "songbake/wavheader.h"
#include "ui/mouse/mouse.h"
#include "ui/swapexec/swapexec.h"

namespace Scopix {

namespace {

const uint16_t allParagraphs = 0xFFFF;

bool canOpenForReading(const std::string& name) {
  dos::File f;
  return f.open(name, dos::File::ReadOnly) == dos::errNone;
}

// Whether two DOS paths name one host file.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  std::string ha = dos::toHost(a), hb = dos::toHost(b);
  // Comparing device and inode finds the same file under differently spelled paths. A path that
  // cannot be converted or a file that does not exist counts as different.
  return !ha.empty() && !hb.empty() && stat(ha.c_str(), &sa) == 0 && stat(hb.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Removes the result file being written when Write ends before it is complete
// (a run-time error unwinding); after closeOutputFile there is nothing to remove.
struct OutputResultGuard {
  OutputResultGuard() = default;
  OutputResultGuard(const OutputResultGuard&) = delete;
  OutputResultGuard& operator=(const OutputResultGuard&) = delete;
  ~OutputResultGuard() { ByteFile::discardOutputResult(); }
};

// Fills in a header field whose value is known only after the data has been written; it leaves the
// output position just behind that field.
void writeOutputWord32(int32_t position, uint32_t value) {
  ByteFile::seekOutput(position);
  uint8_t b[4];
  WavHeader::putU32(b, value);
  for (uint8_t v : b) ByteFile::writeOutputByte(v);
}

}  // namespace

void beep() {
  machine::sound(110);
  machine::delay(100);
  machine::noSound();
}

void setMark() {
  // The first call sets the start and the second the end. With both set, further calls do nothing
  // until a mark is cleared.
  if (view.markStart < 0) {
    view.markStart = view.cursorPos;
  } else if (view.markEnd < 0) {
    view.markEnd = view.cursorPos;
    highlightMarkedRange(false);
  }
}

void clearMark() {
  // Takes the marks back in reverse order: the end and its highlighting first, the start on the
  // next call.
  if (view.markEnd >= 0) {
    unhighlightMarkedRange();
    view.markEnd = -1;
  } else {
    view.markStart = -1;
  }
}

namespace {

// A typed character; an extended key (its scan code read away) gives 0, so that
// no scan code passes for a character.
char typedCharacter() {
  char c = machine::readKey();
  if (c == 0) machine::readKey();
  return c;
}

}  // namespace

bool askYesNo(const std::string& question) {
  writeRow1Message("WARNING: ", question, view.statusLine.size());
  beep();
  char c;
  do {
    c = typedCharacter();
  } while (c != 'N' && c != 'n' && c != 'Y' && c != 'y');
  eraseRow1();
  return c == 'Y' || c == 'y';
}

void showErrorLine(const std::string& message) {
  writeRow1Message("ERROR: ", message, view.statusLine.size());
  // The cursor stands just after the message, so this is the number of cells to blank when it is
  // dismissed.
  int written = textCursorColumn() - 1;
  beep();
  for (;;) {
    // The key is read only when one is waiting, so the loop keeps polling the mouse. Keys other
    // than Esc are swallowed here and do not reach the viewer later.
    if (machine::keyPressed() && typedCharacter() == 27) break;
    uint16_t status, count, x, y;
    Mouse::mouseButtonPress(1, status, count, x, y);
    if (count > 0) {
      waitButtonsReleased(2);
      break;
    }
  }
  writeText(1, 1, std::string(size_t(std::max(written, 0)), fullBlock), 7);
}

void writeRangeToTempWav() {
  int32_t start = view.markStart, end = view.markEnd;
  // Unset marks are -1, so no marks give 0 and a start mark alone gives a negative number. An end
  // mark at or before the start also counts as nothing marked.
  if (view.markEnd - view.markStart <= 0) {
    if (!askYesNo("Nothing marked. Write screen range (Y/N)? ")) return;
    start = view.viewStart;
    end = view.viewEnd;
  }
  const int bb = blockBytes();
  // Both ends move down to a frame boundary so that the copy neither starts nor stops inside a
  // frame.
  start -= start % bb;
  end -= end % bb;
  start = std::max(start, 0);  // a view that begins before the data writes none of the header
  const std::string& target = program.temporaryFile;
  if (canOpenForReading(target)) {
    if (!askYesNo("File " + target + " exists; overwrite (Y/N)? ")) return;
    if (sameFile(target, program.wavName)) {  // creating it would destroy the data being copied
      showErrorLine("Can not write to " + target + "!");
      return;
    }
  }
  // Written beside the target and put in its place when complete: a run that
  // ends while writing leaves the previous file.
  if (!ByteFile::openOutputResult(target)) {
    showErrorLine("Can not write to " + target + "!");
    return;
  }
  // Created only after the output has been opened, so the earlier returns have nothing to discard.
  OutputResultGuard unfinished;
  writeText(1, 1, "WRITING", 4);
  writeText(8, 1, std::string(80 - 7, fullBlock), 7);
  const int channels = (program.sampleFormat & 1) ? 2 : 1, bits = program.bitsPerSample;
  uint32_t rate = program.sampleRate == 11025 ? 11025 : program.sampleRate == 22050 ? 22050 : 44100;
  // The data size is not known yet and goes in as 0; both size fields are filled in after the
  // copy.
  auto header = WavHeader::encode(channels, rate, bits, 0);
  WavHeader::putU32(&header[28], uint32_t(program.byteRate));
  for (uint8_t b : header) ByteFile::writeOutputByte(b);
  ByteFile::seekInput(start + wavHeaderBytes);
  // The frame at `end` is included, but a partial frame at the end of the data is not. With 4-byte
  // frames, 0..8 copies three frames, 12 bytes, if the data is long enough.
  for (int64_t p = start; p <= end && p + bb <= view.dataSize; p += bb) {
    for (int i = 0; i < bb; ++i) {
      uint8_t b = 0;
      ByteFile::readInputByte(b);
      ByteFile::writeOutputByte(b);
    }
  }
  // Taken from what was really written. For 12 data bytes, offset 40 gets 12 and offset 4 gets 48,
  // the file length less the first 8 bytes.
  uint32_t size = uint32_t(ByteFile::outputSize() - wavHeaderBytes);
  writeOutputWord32(40, size);
  writeOutputWord32(4, size + 36);
  ByteFile::closeOutputFile();
}

void playTempWav() {
  const std::string &player = program.externalPlayer, &file = program.temporaryFile;
  // These checks come before the screen is touched, so a refusal needs no restoring.
  if (player.empty()) return showErrorLine("No external player specified!");
  if (file.empty()) return showErrorLine("No temporary file specified!");
  if (!canOpenForReading(player)) return showErrorLine("Can not find external player " + player + "!");
  if (!canOpenForReading(file)) return showErrorLine("Can not find temporary file " + file + "!");
  hidePointer();
  saveScreenHalves();
  writeText(1, 1, "PLAYING", 4);
  writeText(8, 1, std::string(80 - 7, fullBlock), 7);
  // The player may change the video mode or the current directory, so both are noted here.
  // Graphics are set up again only if the mode differs, and this has to happen before the saved
  // picture is put back.
  int mode = machine::videoMode();
  std::string dir = dos::currentDir();
  SwapExec::execSwapped(player, file, SwapExec::swapFileOnly, allParagraphs, false);
  dos::check(dos::changeDir(dir));
  if (machine::videoMode() != mode) enterGraphics();
  restoreScreenHalves();
  resetViewerMouse();
}

void showHelp() {
  hidePointer();
  saveScreenHalves();
  // Help runs on the text screen, so graphics mode is left and re-entered without comparing modes
  // as Play does.
  leaveGraphics();
  SwapExec::execSwapped(program.programDir + "Help", "Scopix", SwapExec::swapAnyMedium, allParagraphs, false);
  enterGraphics();
  restoreScreenHalves();
  resetViewerMouse();
}

void gotoPosition() {
  const bool samples = program.unitMode == UnitMode::samples;
  const std::string prompt = samples ? "Sample: " : "ms: ";
  uint16_t buttons, px, py;
  Mouse::mouseGetPos(buttons, px, py);
  writeText(1, 1, prompt + std::string(80 - prompt.size(), fullBlock), 7);
  std::string text = positionText(view.cursorPos);
  // The input field starts right after the prompt and runs to column 80: "Sample: " has 8
  // characters, so it starts at column 9 and is 81 - 9 = 72 cells wide.
  const int c = int(prompt.size()) + 1;
  bool escaped;
  editLineGraphics(text, escaped, 81 - c, 81 - c, c, 1, ' ');
  Mouse::mouseHide();
  resetViewerMouse();
  // Puts the pointer back where it was before the prompt, after the mouse has been reset.
  Mouse::mouseSetPos(px, py);
  if (escaped) {
    eraseRow1();
    waitButtonsReleased(2);
    return;
  }
  int32_t frame;
  long double ms;
  // Text that does not parse leaves the view alone and just clears the row. A negative number
  // parses, and centring then stops at the start of the data.
  if (samples && Decimal::parseInteger(text, 32, frame)) {
    centreViewOnSample(frame);
    plotView();
  } else if (!samples && Decimal::parseReal(text, ms)) {
    centreViewOnTime(ms);
    plotView();
  }
  eraseRow1();
}

void toggleUnitMode() {
  program.unitMode = program.unitMode == UnitMode::samples ? UnitMode::milliseconds : UnitMode::samples;
  // The open window is closed and reopened around the reset so that it is drawn with the new
  // titles. The position options keep their old unit until the next command writes them back.
  if (view.keyWindowOpen) {
    toggleKeyWindow();
    resetSlotTitles();
    toggleKeyWindow();
  }
}

}  // namespace Scopix
