/*
 * Runs the editor from start-up to exit. The screen, mouse and helper modules are initialised
 * first, then an exit procedure is installed, and only then does startUp run; the main loop is
 * entered if errorCode is still 0. The loop polls mouse and keyboard and turns each event into a
 * call on the table, a menu or a view, until confirmQuit sets quitRequested. Every path out of
 * voxedMain returns to startDir before it halts.
 */
#include "voxed/main/voxedmain.h"

#include <cstdio>
#include <vector>

#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "platform/dos/dos.h"
#include "platform/dos/program.h"
#include "platform/machine/keyboard.h"
#include "platform/terminal/frontend.h"
#include "scopix/bytefile/bytefile.h"
#include "ui/cursor/cursorshape.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/mouse/mouse.h"
#include "ui/swapexec/swapexec.h"
#include "voxed/celledit/celledit.h"
#include "voxed/console/console.h"
#include "voxed/exchange/keyslots.h"
#include "voxed/lines/linesmenu.h"
#include "voxed/loadsave/loadsave.h"
#include "voxed/menu/menuloop.h"
#include "voxed/play/playmenu.h"
#include "voxed/pointer/pointer.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/settingsmenu/settingsmenu.h"
#include "voxed/startup/startup.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"
#include "voxed/viewhelp/viewhelp.h"

namespace Voxed {

bool quitRequested = false;

namespace {

dos::ExitProcedure previousExitProc = nullptr;

// Runs at program end and acts only on a runtime error. The saved procedure goes back first, so
// that the halt below does not find this one still installed. The front end is stopped before the
// text is written to standard output.
void errorExitProc() {
  dos::exitProc = previousExitProc;
  if (dos::runtimeError == 0) return;
  terminal::stopFrontEnd();
  std::fputs("\n   ERROR: Generic screwup. Exiting program.\n\n", stdout);
  std::fflush(stdout);
  dos::changeDir(startDir);
  dos::halt(1);
}

// A click on a menu name of row 1; between the names the table scrolls up.
void menuBarClick(int column) {
  struct Item {
    int first, last;
    void (*run)();
  };
  // Column ranges of the names as they stand on the screen, both ends included. Column 8 lies
  // between the first two ranges, so it matches nothing and scrolls. A name that moves on the
  // screen needs its range changed here.
  static const Item items[] = {{3, 6, fileMenu},           {10, 13, playMenu},
                               {17, 19, addLine},          {24, 29, deleteLine},
                               {33, 38, showSampleView},   {43, 52, showControllerView},
                               {57, 64, showEnvelopeView}, {68, 71, viewSampleWav},
                               {75, 78, runEditorHelp}};
  for (const Item& item : items)
    if (column >= item.first && column <= item.last) {
      item.run();
      return;
    }
  scrollUp();
}

// A left click (or Enter) on a cell of the editor screen.
void click(int column, int row) {
  textCol = column;
  textRow = row;
  if (row == 1) {
    menuBarClick(column);
  } else if (row >= 4 && row <= 3 + shownRows) {
    const int32_t line = topLine + row - 4;
    // The first click on a line only makes it current; a click on the line that is already current
    // edits the cell, which is found from textCol and textRow set above.
    if (line == currentLine) {
      editCurrentCell();
    } else {
      currentLine = line;
      drawTable(false);
    }
  } else if (row == 2 || row == 3) {
    scrollUp();
  } else if (row == 25) {
    scrollDown();
  }
}

// The scan code of an extended key on the editor screen.
void extendedKey(int scan) {
  struct Hot {
    char letter;
    void (*run)();
  };
  // The same nine actions as in menuBarClick, chosen by Alt and a letter: altScan('F') is 0x21. An
  // entry added to one table is not added to the other.
  static const Hot hots[] = {{'F', fileMenu},         {'P', playMenu},
                             {'A', addLine},          {'D', deleteLine},
                             {'S', showSampleView},   {'C', showControllerView},
                             {'E', showEnvelopeView}, {'V', viewSampleWav},
                             {'H', runEditorHelp}};
  for (const Hot& h : hots)
    if (scan == altScan(h.letter)) {
      h.run();
      return;
    }
  // 0x3B to 0x44 are the scan codes of the plain keys F1 to F10. What matches nothing here goes to
  // pointerKey.
  if (scan >= 0x3B && scan <= 0x44)
    captureFunctionKeys();
  else if (scan >= altF1Scan && scan <= altF10Scan)
    showFunctionKeys();
  else
    pointerKey(scan);
}

void drawClosingLine() {
  FastVideo::fillRect(25, 1, 1, 80, 0x7F, ' ');
  FastVideo::fastWrite(25, 17, 0x4F, " QL Voxed Version 1.0 ");
  setTextColours(lightGrey, black);
  pointerHide();
  gotoCell(1, 25);
}

}  // namespace

void voxedMain() {
  FastVideo::fastVideoInit();
  CursorShape::initCursorShape();
  Mouse::mouseInit();
  uiInit();
  SwapExec::swapExecInit();
  ByteFile::byteFileInit();
  FileNameCheck::fileNameCheckInit();
  previousExitProc = dos::exitProc;
  dos::exitProc = errorExitProc;
  startUp();
  if (errorCode == 0) mainLoop();
  // Tested after the loop as well as after startUp, so a positive errorCode left by the session
  // also ends with exit code 1.
  if (errorCode > 0) {
    showStartupError();
    dos::changeDir(startDir);
    dos::halt(1);
  }
  // The session has ended well: a result that cannot be written (a full disk)
  // leaves the old exchange file as it was and the exit code 0.
  if (!tempDir.empty())
    writeExchangeFile(tempDir + "FNDELTA.TXT", {{"PRG file", prgBaseName(prgFileName) + " "}});
  dos::changeDir(startDir);
  dos::halt(0);
}

void mainLoop() {
  quitRequested = false;
  while (!quitRequested) {
    int column = 0, row = 0;
    // One event is handled in each pass, a left press before a key and a key before a right press.
    // With none waiting, the loop simply polls again.
    if (buttonPressed(0, column, row)) {
      click(column, row);
    } else if (machine::keyPressed()) {
      unsigned char ch = 0;
      bool extended = false;
      readWholeKey(ch, extended);
      if (extended) {
        extendedKey(ch);
      } else if (ch == 13 || ch == 10) {
        // Enter stands for a left click at the pointer, so it needs the pointer's cell first.
        pointerCell(column, row);
        click(column, row);
      } else if (ch == 27) {
        confirmQuit();
      }
    } else if (buttonPressed(1)) {
      confirmQuit();
    }
  }
  drawClosingLine();
}

void confirmQuit() {
  // With nothing unsaved the question is not asked. A refusal stores false, and the loop goes on.
  quitRequested = !instrument.unsavedChanges || askVerify("Changes not saved - quit anyway");
}

void fileMenuQuit() { confirmQuit(); }

void fileMenu() {
  struct Item {
    const char* label;
    void (*run)();
  };
  // The first letter of each label becomes its Alt key, so the nine labels must start with
  // different letters.
  static const Item items[] = {{"New PRG", newPrg},
                               {"Load PRG", loadPrgDialog},
                               {"Save PRG", savePrgFile},
                               {"PRG directory", editPrgDirectory},
                               {"WAV directory", editWavDirectory},
                               {"Ext. player", editExternalPlayer},
                               {"Temp. file", editTemporaryFile},
                               {"Keep options", keepOptions},
                               {"Quit", fileMenuQuit}};
  pushPage();
  textFore = black;
  textBack = lightGrey;
  drawBox(2, 2, 18, 12);
  std::vector<MenuChoice> choices;
  for (int i = 0; i < 9; ++i) {
    const std::string label = items[i].label;
    putMenuLabel(4, 3 + i, lightGrey, label);
    // The clickable cells cover just the label: "Load PRG" has 8 letters and starts at column 4,
    // so it ends at column 3 + 8 = 11.
    choices.push_back({3 + i, 4, 3 + int(label.size()), altScan(label[0])});
  }
  // The menu stays open after each item except Quit, and after Quit too when the user refuses.
  // Comparing the function pointer finds Quit wherever it stands in the table.
  runMenu(choices, {1, 1, 19, 12}, [&](int choice) {
    items[choice].run();
    return items[choice].run == fileMenuQuit && quitRequested;
  });
  popPage();
}

void newPrg() {
  // Declining leaves the instrument, the view and the file name untouched.
  if (instrument.unsavedChanges && !askVerify("Changes not saved - discard anyway")) return;
  instrument.clear();
  currentLine = topLine = 1;
  currentView = viewSample;
  clearTable();
  prgFileName.clear();
}

std::string prgBaseName(const std::string& path) {
  if (path.empty()) return std::string();
  return FileNameSplit::namePart(path);
}

}  // namespace Voxed
