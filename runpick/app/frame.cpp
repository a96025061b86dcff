/*
 * Carries the program from start-up to its closing line. runpickMain installs the exit procedure,
 * turns the command line into the shared state, reads the menu file and hands control to the event
 * loop; when that returns, the key slots are written. Errors found before the loop go through
 * errorCode to reportError, which prints the banner with the message and halts. Until showMenu,
 * the frame and header are drawn on the image page and not on the screen.
 */
#include "runpick/app/frame.h"

#include <cstdio>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "platform/terminal/frontend.h"
#include "runpick/app/commandline.h"
#include "runpick/app/entrydir.h"
#include "runpick/app/eventloop.h"
#include "runpick/app/screen.h"
#include "runpick/app/state.h"
#include "runpick/app/textout.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"
#include "ui/swapexec/swapexec.h"

namespace Runpick {

namespace {

dos::ExitProcedure previousExitProc = nullptr;

const uint16_t attrNormal = 0x07;
const uint16_t attrDialog = 0x70;

// The previous procedure is put back first, so the halt below finds that one installed and not
// this one again. Without a run-time error only the cursor is restored.
void errorExitProc() {
  dos::exitProc = previousExitProc;
  CursorShape::normalCursor();
  CursorShape::showCursor();
  if (dos::runtimeError != 0) {
    terminal::stopFrontEnd();
    std::fputs("\n   ERROR: Generic screwup. Exiting program.\n", stdout);
    std::fflush(stdout);
    dos::halt(1);
  }
}

// The boxed banner, 40 columns wide. Inside another menu the frame is dark grey,
// the title red and the rest black on the grey of the window.
void showBanner(TextOut& out) {
  // 38 dashes and two corners make the 40 columns. The text rows must add up to the same: 2 for
  // the left edge, 17 and 19 for title and version, 2 for the right edge.
  const std::string rule(38, '\xC4');
  uint16_t frame = standAlone ? attrNormal : 0x78;
  uint16_t title = standAlone ? attrNormal : 0x74;
  uint16_t text = standAlone ? attrNormal : attrDialog;
  out.setAttr(frame);
  out.write("\xDA" + rule + "\xBF\n\xB3 ");
  out.setAttr(title);
  out.write("Quenlore Runpick ");
  out.setAttr(text);
  out.write("        Version 1.0");
  out.setAttr(frame);
  out.write(" \xB3\n\xB3 ");
  out.setAttr(text);
  out.write("Menu shell of the Quenlore suite    ");
  out.setAttr(frame);
  out.write(" \xB3\n\xC0" + rule + "\xD9\n");
}

[[noreturn]] void reportError() {
  TextOut out;
  // The default TextOut writes to standard output, so the front end is stopped before any text
  // goes there. Inside another menu the report takes the area of the right pane instead.
  if (standAlone) {
    terminal::stopFrontEnd();
  } else {
    out = TextOut(paneLeft, paneTop, paneRight, paneBottom, attrDialog);
  }
  out.write("\n");
  showBanner(out);
  if (!standAlone) out.setAttr(attrDialog);
  MenuFile::Message m = errorMessage(errorCode);
  out.write("\n   ERROR: " + m.first);
  // Ten blanks put the second part under the first, which starts after the ten characters of "
  // ERROR: ".
  if (!m.second.empty()) out.write("\n          " + m.second);
  out.write("\n");
  out.setAttr(attrNormal);
  dos::halt(1);
}

std::vector<std::string> commandLineWords() { return dos::paramList(); }

void readKeySlotFiles() {
  // Titles come from the menu and values start empty. The files can then fill only slots whose
  // title they name.
  for (int k = 0; k < KeySlotFile::slotCount; ++k)
    keySlots[size_t(k)] = {menu.slotTitles[size_t(k)], ""};
  // The order decides which value wins: one in FNDELTA.TXT replaces one from the .INI file for the
  // same title.
  KeySlotFile::readKeySlotFile(tempDir + iniName, keySlots);
  KeySlotFile::readKeySlotFile(tempDir + "FNDELTA.TXT", keySlots);
}

void writeKeySlotFiles() {
  KeySlotFile::writeFilledSlots(tempDir + iniName, keySlots);
  KeySlotFile::writeFilledSlots(tempDir + "FNDELTA.TXT", keySlots);
}

void showClosingLine() {
  CursorShape::normalCursor();
  Mouse::mouseShow();
  FastVideo::fillRect(25, 1, 1, 80, attrDialog, ' ');
  // 8 blanks and 17 characters fill columns 1-25, so the next text starts at column 26.
  FastVideo::fastWrite(25, 1, 0x74, "        Quenlore Runpick ");
  FastVideo::fastWrite(25, 26, attrDialog, "Version 1.0 - menu shell of the Quenlore suite");
}

}  // namespace

MenuFile::Message errorMessage(int code) {
  switch (code) {
    case errTooManyParameters: return {"Too many command line parameters.", ""};
    case errUnknownOption: return {"Unknown option.", ""};
    case errNoParameters: return {"Command line parameter(s) missing.", ""};
    case errNoMenuName: return {"Menu file name missing.", ""};
    case errNoMouse: return {"Mouse driver not found.", ""};
    case errNoTempDir: return {"No temporary directory.", ""};
    default: return MenuFile::errorMessage(code, menuName);
  }
}

void runpickMain() {
  FastVideo::fastVideoInit();
  SwapExec::swapExecInit();
  Mouse::mouseInit();
  CursorShape::initCursorShape();

  previousExitProc = dos::exitProc;
  dos::exitProc = errorExitProc;

  // standAlone has to be set before the first reportError, which chooses its output by it.
  Parameters p = examineParameters(commandLineWords());
  errorCode = p.errorCode;
  standAlone = p.standAlone;
  noSaver = p.noSaver;
  menuName = p.menuName;
  tempDir = absoluteTempDir(p.tempDir);
  // A missing mouse driver replaces an error code from the command line, so it is the one
  // reported.
  if (!Mouse::mousePresent()) errorCode = errNoMouse;
  if (errorCode) reportError();

  onImagePage(drawFrame);

  // The name is taken before ".MNU" is appended below: TOOLS gives TOOLS.INI and TOOLS.MNU.
  iniName = dos::splitPath(dos::expandPath(menuName)).name + ".INI";
  menuName += ".MNU";
  errorCode = MenuFile::readMenuFile(menuName, menu);
  if (errorCode) reportError();
  onImagePage(drawHeader);

  readKeySlotFiles();

  programDir = dos::programDir();
  // Noted before the first entry's directory is entered, since that changes the current directory.
  startDir = dos::currentDir();
  if (!menu.entries.empty()) enterEntryDirectory(&menu.entries[0]);

  showMenu();
  eventLoop();

  // Reached only when the event loop returns; a start-up that ends in reportError leaves both
  // files as they were.
  writeKeySlotFiles();
  showClosingLine();
}

}  // namespace Runpick
