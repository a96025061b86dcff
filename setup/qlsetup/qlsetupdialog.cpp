// QLSETUP: asks five questions about the machine, runs the window and picture
// tests, and writes the start batch file QL.BAT.
#include "setup/qlsetup/qlsetupdialog.h"

#include "common/filenamecheck.h"
#include "platform/dos/exec.h"
#include "platform/dos/program.h"
#include "setup/prompts/dialogtext.h"
#include "setup/prompts/directoryentry.h"
#include "setup/prompts/setupprompts.h"
#include "setup/qlsetup/startbatch.h"

namespace QlSetup {

using namespace SetupPrompts;
using Crt::writeLn;

namespace {

StartBatch::Selections sel;

const char enterKey = 13;
const char escKey = 27;

// A plain DOS program start from the current directory; a failure is not reported.
void startProgram(const std::string& program, const std::string& commandTail) {
  dos::execProgram(program, dos::splitCommandTail(commandTail));
}

void explain(std::initializer_list<const char*> lines) {
  for (const char* l : lines) putLn(Crt::black, l);
}

void keepHint() {
  putRuns({inBlack("      Hit  "), inWhite("■ Enter"), inBlack("          to "), inWhite("KEEP"),
           inBlack(" the current selection ")});
}

void escHint(const char* lead) {
  putRuns({inWhite(lead), inRed("Esc"), inBlack("            to "), inRed("ABORT ")});
}

void fpuLines() {
  putRuns({inWhite("A 32 bit, hardware Floating Point Unit is ")});
  putLn(Crt::white, sel.fpuPresent ? "         present (386+387, 486DX, Pentium+) "
                                   : "         NOT present (386 w/o 387, 486SX) ");
}

void fastDirLines(const char* number) {
  if (!sel.fastTempDir.empty()) {
    putRuns({inRed(number), inWhite("Use the fast temporary directory ")});
    putLn(Crt::white, "         " + sel.fastTempDir);
  } else {
    putRuns({inRed(number), inWhite("Do NOT use a fast temporary directory ")});
  }
}

void soundLines() {
  putRuns({inWhite("A 16 bit Creative Labs Sound Blaster card ")});
  putLn(Crt::white, sel.soundBlasterPresent ? "         with drivers is present "
                                            : "         with drivers is NOT present ");
}

void svgaLines(const char* number) {
  if (sel.svgaEnabled) {
    putRuns({inRed(number), inWhite("Use SVGA graphics for the title screen IF ")});
    putLn(Crt::white, "         a 16 bit Creative Labs Sound Blaster card ");
    putLn(Crt::white, "         with drivers is present ");
  } else {
    putRuns({inRed(number), inWhite("Do NOT use SVGA graphics for the title ")});
    putLn(Crt::white, "         screen ");
  }
}

void showSelections() {
  writeLn();
  explain({"   If you were to exit the program at this time, the ",
           "   following selections would be used: "});
  writeLn();
  put(Crt::red, "      1) ");
  fpuLines();
  fastDirLines("      2) ");
  putRuns({inRed("      3) "), inWhite("Use DOS PRINT device " + sel.printDevice)});
  put(Crt::red, "      4) ");
  soundLines();
  svgaLines("      5) ");
  writeLn();
}

// The block of a question's current selection.
void selectionDisplay(void (*lines)()) {
  putLn(Crt::black, "      The current selection is: ");
  writeLn();
  lines();
  writeLn();
}

char readYesNoKey() {
  for (;;) {
    char c = readCharKey();
    if (c == enterKey || c == escKey || c == 'Y' || c == 'N' || c == 'y' || c == 'n') {
      writeLn();
      if (c == escKey) abortRun();
      return c;
    }
    errorBeep();
  }
}

void heading(const char* number, const char* title) { putRuns({inRed(number), inWhite(title)}); }

void askFpu() {
  heading("   1)", " 32 bit, hardware Floating Point Unit. ");
  explain({"      On a 286 it does not matter what you ",
           "      specify here. Just do not use QL Spec386 - and ",
           "      expect the suite to be slow. On systems without ",
           "      a hardware Floating Point Unit ",
           "      (386 w/o 387, 486SX): Quenlore will CRAWL! "});
  writeLn();
  selectionDisplay([] {
    put(Crt::red, sel.fpuPresent ? "      Y: " : "      N: ");
    fpuLines();
  });
  keepHint();
  putRuns({inWhite("           ■ Y "), inBlack("             if you "), inWhite("HAVE"),
           inBlack(" a hardware FPU ")});
  putRuns({inWhite("           ■ N "), inBlack("             if you "), inWhite("DON'T ")});
  escHint("           ■ ");
  char c = readYesNoKey();
  if (c == 'Y' || c == 'y') sel.fpuPresent = true;
  if (c == 'N' || c == 'n') sel.fpuPresent = false;
}

void askFastTempDir() {
  Crt::clrScr();
  heading("   2)", " Fast temporary directory. ");
  explain({"      The programs of the user interface keep and ",
           "      exchange their data in small text files. These ",
           "      can live on a fast drive, typically a RAM drive; ",
           "      drive size can be quite small (10 kB should do ",
           "      the job). With a read/write disk cache there is ",
           "      little to gain."});
  putLn(Crt::white, "      On a first installation things are best left ");
  putLn(Crt::white, "      as they are; the directory can be set up later.");
  explain({"      Working with WAV files needs a disk cache such ",
           "      as SMARTDRV in any case."});
  writeLn();
  if (!anyKeyOrEsc()) abortRun();
  heading("   2)", " Fast temporary directory. ");
  writeLn();
  int col = Crt::whereX(), row = Crt::whereY();
  for (;;) {
    Crt::gotoXY(col, row);
    selectionDisplay([] { fastDirLines("      "); });
    keepHint();
    putRuns({inWhite("           ■ Y "), inBlack("             to "), inWhite("USE"),
             inBlack(" a fast temporary directory ")});
    putRuns({inWhite("           ■ N "), inBlack("             to use the "), inWhite("DEFAULT"),
             inBlack(" TEMP\\ directory")});
    escHint("           ■ ");
    char c = readYesNoKey();
    if (c == enterKey) return;
    if (c == 'N' || c == 'n') {
      sel.fastTempDir.clear();
      return;
    }
    writeLn();
    put(Crt::white, "      Enter directory path: ");
    Crt::clrEol();
    DirectoryEntry entry = directoryEntry(Crt::readLine(79));
    if (entry.valid) {
      sel.fastTempDir = entry.dir;
      return;
    }
    put(Crt::red, "      ERROR: ");
    put(Crt::black, entry.dir);
    Crt::clrEol();
    writeLn();
    putLn(Crt::black, "             is not a valid directory name.");
  }
}

void askPrintDevice() {
  Crt::clrScr();
  heading("   3)", " DOS PRINT device. ");
  explain({"      The user-interface programs DA Dara and VE Roza ",
           "      print text files through the standard DOS PRINT ",
           "      utility. It can send them to the parallel ports ",
           "      (PRN/LPT1, LPT2, LPT3) or to the serial ports ",
           "      (COM1 to COM4). Tell which one your printer is ",
           "      connected to."});
  writeLn();
  selectionDisplay([] { putRuns({inRed("      ■ "), inWhite("Use DOS PRINT device " + sel.printDevice)}); });
  int hintRow = Crt::whereY();
  keepHint();
  putRuns({inWhite("           ■ Y "), inBlack("             to specify "), inWhite("ANOTHER"),
           inBlack(" PRINT device ")});
  putRuns({inWhite("           ■ N "), inBlack("             to use the default "), inWhite("PRN"),
           inBlack(" device ")});
  escHint("           ■ ");
  char c = readYesNoKey();
  if (c == 'N' || c == 'n') sel.printDevice = "PRN";
  if (c != 'Y' && c != 'y') return;
  Crt::gotoXY(1, hintRow);
  struct Choice { const char* lead; const char* device; };
  const Choice choices[] = {{"         Hit ■ 1", "LPT1 "}, {"             ■ 2", "LPT2 "},
                            {"             ■ 3", "LPT3 "}, {"             ■ A", "COM1 "},
                            {"             ■ B", "COM2 "}, {"             ■ C", "COM3 "},
                            {"             ■ D", "COM4 "}};
  for (const Choice& ch : choices) {
    putRuns({inWhite(ch.lead), inBlack("            to use "), inWhite(ch.device)}, false);
    Crt::clrEol();
    writeLn();
  }
  putRuns({inWhite("             ■ "), inRed("Esc"), inBlack("          to abort ")}, false);
  Crt::clrEol();
  writeLn();
  for (;;) {
    char k = readCharKey();
    const char* device = nullptr;
    switch (k) {
      case '1': device = "LPT1"; break;
      case '2': device = "LPT2"; break;
      case '3': device = "LPT3"; break;
      case 'A': case 'a': device = "COM1"; break;
      case 'B': case 'b': device = "COM2"; break;
      case 'C': case 'c': device = "COM3"; break;
      case 'D': case 'd': device = "COM4"; break;
      case escKey: abortRun();
      default: break;
    }
    if (device) {
      sel.printDevice = device;
      return;
    }
    errorBeep();
  }
}

void askSoundBlaster() {
  Crt::clrScr();
  heading("   4)", " Sound Blaster support. ");
  explain({"      Quenlore supports Creative Labs Sound Blaster ",
           "      cards. Its players are available in the user ",
           "      interface whatever you answer here, but the ",
           "      start sequence changes: with a 16 bit Sound ",
           "      Blaster the mixer is set at start, and with a ",
           "      16 bit Sound Blaster and SVGA graphics the ",
           "      jingle is played."});
  writeLn();
  selectionDisplay([] {
    put(Crt::red, sel.soundBlasterPresent ? "      Y: " : "      N: ");
    soundLines();
  });
  keepHint();
  putRuns({inWhite("           ■ Y "), inBlack("             to "), inWhite("ENABLE"),
           inBlack(" SB support ")});
  putRuns({inWhite("           ■ N "), inBlack("             to "), inWhite("DISABLE"),
           inBlack(" SB support ")});
  escHint("           ■ ");
  char c = readYesNoKey();
  if (c == 'Y' || c == 'y') sel.soundBlasterPresent = true;
  if (c == 'N' || c == 'n') sel.soundBlasterPresent = false;
}

void showSvgaInfo() {
  Crt::clrScr();
  heading("   5)", " SVGA support. ");
  explain({"      SVGA cards differ a lot, and only a test shows ",
           "      whether the suite's picture viewer works with ",
           "      yours. If it does, SVGA support should be ",
           "      enabled. The viewer stays available in DA Dara ",
           "      and the players either way, but the start ",
           "      sequence changes: Sound Blaster and SVGA ",
           "      together give the jingle.",
           "      The test picture is a high-res frog! "});
  putRuns({inBlack("      "), inWhite("Terminate ")});
  putLn(Crt::white, "      the test with Enter. ");
  writeLn();
  putRuns({inBlack("      Hit  "), inWhite("■ Enter"), inBlack("          to "), inWhite("RUN"),
           inBlack(" the SVGA test ")});
  escHint("           ■ ");
  putRuns({inWhite("           ■ "), inWhite("Any other key  "), inBlack("to "), inWhite("SKIP"),
           inBlack(" the SVGA test ")});
}

void askSvga() {
  showSvgaInfo();
  char c = readCharKey();
  writeLn();
  if (c == escKey) abortRun();
  writeLn();
  if (c == enterKey) {
    startProgram("EXE\\SPYGLASS.EXE", "DOC\\FROG.GIF");
    showSvgaInfo();
    writeLn();
    writeLn();
    if (!anyKeyOrEsc()) abortRun();
  } else {
    Crt::clrScr();
    putLn(Crt::black, "   SVGA test skipped. ");
  }
  writeLn();
  heading("   5)", " SVGA support. ");
  writeLn();
  selectionDisplay([] { svgaLines("      "); });
  keepHint();
  putRuns({inWhite("           ■ Y "), inBlack("             to "), inWhite("ENABLE"),
           inBlack(" SVGA support ")});
  putRuns({inWhite("           ■ N "), inBlack("             to "), inWhite("DISABLE"),
           inBlack(" SVGA support ")});
  escHint("           ■ ");
  char k = readYesNoKey();
  if (k == 'Y' || k == 'y') sel.svgaEnabled = true;
  if (k == 'N' || k == 'n') sel.svgaEnabled = false;
}

char askUseSelections() {
  Crt::clrScr();
  showSelections();
  putRuns({inBlack("   Hit  "), inWhite("■ Enter"), inBlack("          to "), inWhite("USE"),
           inBlack(" the current selections ")});
  escHint("        ■ ");
  putRuns({inWhite("        ■ "), inWhite("Any other key  "), inBlack("to modify the selections ")});
  char c = readCharKey();
  writeLn();
  return c;
}

void runPipeTest() {
  explain({"   Pipewin is a part of Quenlore's user interface. ",
           "   It must capture what a program writes to DOS ",
           "   standard output and show it in a window on the ",
           "   screen. Hit Enter to test it: a directory listing ",
           "   should appear in the lower half of the screen. ",
           "   It is fine if the listing scrolls by.",
           "   If this does not work, try installing ANSI.SYS on",
           "   your machine (see your DOS manual for details)."});
  writeLn();
  putRuns({inBlack("   Hit  "), inWhite("■ Enter"), inBlack("          to "), inWhite("RUN"),
           inBlack(" the Pipewin test ")});
  escHint("        ■ ");
  putRuns({inWhite("        ■ "), inWhite("Any other key  "), inBlack("to skip the Pipewin test ")});
  char c = readCharKey();
  writeLn();
  if (c == escKey) abortRun();
  writeLn();
  if (c == enterKey) {
    startProgram("EXE\\PIPEWIN.EXE", "N70707001148023 EXE\\ZIZU.EXE");
    Crt::gotoXY(1, 25);
    if (!anyKeyOrEsc()) abortRun();
  } else {
    Crt::clrScr();
    putLn(Crt::black, "   Pipewin test skipped. ");
  }
  writeLn();
  putLn(Crt::black, "   Now let's go through our checklist... ");
}

void sayOnScreen(const std::string& line) { putLn(Crt::black, line); }

}  // namespace

void qlsetupMain() {
  FileNameCheck::fileNameCheckInit();
  setAbortText("Setup aborted!");
  startDialogScreen();
  writeLn();
  showDialogBanner(" DA Zerod ", "                Version 1.0 ", " Quenlore setup and configuration     ");
  writeLn();
  explain({"   This is Quenlore's setup program. You should ",
           "   run it at installation time and later if you ",
           "   modify your system configuration."});
  writeLn();
  putRuns({inRed("   WARNING:"), inWhite(" Do ** NOT ** run this program during ")});
  putRuns({inBlack("   ────────"), inWhite(" a Quenlore session. That may cause a ")});
  putLn(Crt::white, "            system crash! ");
  writeLn();
  if (!anyKeyOrEsc()) abortRun();
  sel = StartBatch::Selections();
  showSelections();
  explain({"   We will go through this list and check each point.",
           "   (Do I hear you cry \"autodetection\"? Unfortunately,",
           "   there are just too many odd systems out there for ",
           "   autodetection to be reliable.) "});
  writeLn();
  if (!anyKeyOrEsc()) abortRun();
  writeLn();
  runPipeTest();
  for (;;) {
    askFpu();
    askFastTempDir();
    askPrintDevice();
    askSoundBlaster();
    askSvga();
    char c = askUseSelections();
    if (c == escKey) abortRun();
    if (c == enterKey) break;
    Crt::clrScr();
  }
  StartBatch::writeStartBatch(sel, sayOnScreen);
  endDialogScreen();
  dos::halt(0);
}

}  // namespace QlSetup
