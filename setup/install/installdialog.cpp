// QL Install: checks the distribution files, chooses and creates the home
// directory, unpacks the archives, creates the working directories and runs the
// setup program there.
#include "setup/install/installdialog.h"

#include "common/filenamecheck.h"
#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "platform/dos/program.h"
#include "setup/prompts/dialogtext.h"
#include "setup/prompts/directoryentry.h"
#include "setup/prompts/setupprompts.h"

namespace QlInstall {

using namespace SetupPrompts;
using Crt::writeLn;

namespace {

const char enterKey = 13;
const char escKey = 27;
// 5 * 1024 * 1024 bytes. Having less on the drive brings a warning, not an end to the
// installation.
const int64_t requiredBytes = 5242880;

// Kept with its trailing "\", because names are appended directly: "C:\QL\" + "CONV". Calls that
// take a plain directory name go through homeWithoutBackslash.
std::string homeDir;
// The directory the program was started in. The .DAT files are named without a path, so the code
// comes back here after visiting another directory.
std::string startDir;

// The home directory without its trailing "\", unless it is a root.
std::string homeWithoutBackslash() {
  // A root such as "C:\" has three characters and stays whole, since "C:" alone would mean the
  // drive's current directory; "C:\QL\" becomes "C:\QL".
  return homeDir.size() > 3 ? homeDir.substr(0, homeDir.size() - 1) : homeDir;
}

std::string withoutBackslash(const std::string& dir) {
  // For names that may or may not end in "\"; homeWithoutBackslash cuts the last character without
  // looking at it.
  return dir.size() > 3 && dir.back() == '\\' ? dir.substr(0, dir.size() - 1) : dir;
}

// Whether the directory can be changed into (and back out of again).
bool canEnter(const std::string& dir) {
  // Entering serves as the test for existence. After a success the current directory has changed,
  // so the way back to startDir is part of the test; startDir must be set before the first call.
  if (dos::changeDir(dir) != dos::errNone) return false;
  dos::check(dos::changeDir(startDir));
  return true;
}

// Only prints, so that the caller can go on and name further missing files.
void reportMissingFile(const std::string& shown) {
  putRuns({inRed("   FATAL ERROR: "), inBlack("File "), inRed(shown), inBlack(" missing.")});
}

void checkDistributionFiles() {
  putLn(Crt::black, "   Checking distribution files... ");
  writeLn();
  struct Dist { const char* file; const char* shown; };
  // The first name is looked up, the second is the spelling shown to the user.
  const Dist files[] = {{"UNPACK.DAT", "UnPack.DAT"}, {"CONV.DAT", "Conv.DAT"},
                        {"DEMO.DAT", "Demo.DAT"},     {"DFT.DAT", "DFT.DAT"},
                        {"DOC.DAT", "Doc.DAT"},       {"EXE1.DAT", "EXE1.DAT"},
                        {"EXE2.DAT", "EXE2.DAT"},     {"Jngl.DAT", "Jngl.DAT"},
                        {"Main.DAT", "Main.DAT"},     {"MID.DAT", "MID.DAT"},
                        {"PRG.DAT", "PRG.DAT"}};
  bool missing = false;
  for (const Dist& d : files) {
    if (!FileNameCheck::fileExists(d.file)) {
      reportMissingFile(d.shown);
      missing = true;
    }
  }
  // Ends the run after the whole list was tried, so one run shows all missing files together.
  if (missing) abortRun();
  writeLn();
}

// Prints the current homeDir, so it has to follow any change of it. The reading of the key is left
// to the caller.
void homeDirHints() {
  putRuns({inBlack("   Hit "), inWhite("■ Enter"), inBlack("           to use " + homeDir)});
  putRuns({inWhite("       ■ "), inRed("Esc"), inBlack("             to "), inRed("ABORT ")});
  putRuns({inWhite("       ■ "), inWhite("Any other key   "), inBlack("to choose another directory ")});
}

void announceHomeDir() {
  Crt::clrScr();
  writeLn();
  putRuns({inBlack("   Quenlore will be installed to "), inWhite(homeDir)}, false);
  writeLn();
  writeLn();
}

// Asks for a directory until one is accepted.
void enterHomeDir(int row) {
  for (;;) {
    // A repeated prompt returns to the same row, so the error message of the last try stays below
    // it until new text is written over it.
    Crt::gotoXY(1, row);
    put(Crt::white, "   Enter directory path: ");
    Crt::clrEol();
    DirectoryEntry entry = directoryEntry(Crt::readLine(79), 67);
    if (!entry.valid) {
      putRuns({inRed("   ERROR: "), inRed(entry.dir)}, false);
      // Messages of repeated tries fall on the same lines; this wipes what a longer name left
      // behind.
      Crt::clrEol();
      writeLn();
      putLn(Crt::black, "          is not a valid directory name.");
      continue;
    }
    // The parent is the name without its last element; a root has none.
    std::string parent = entry.dir.substr(0, entry.dir.size() - 1);
    // For "C:\A\B\" the last character is already off, and the cut at the last "\" leaves "C:\A\".
    // For the root "C:\" only "C:" remains, no "\" is found and the test of the parent is skipped.
    size_t cut = parent.find_last_of('\\');
    if (cut != std::string::npos) {
      parent = parent.substr(0, cut + 1);
      // The parent must exist, because ensureHomeDir creates just the last element of the path.
      // The new directory itself may be absent here.
      if (!canEnter(withoutBackslash(parent))) {
        putRuns({inRed("   ERROR: "), inBlack("There is no path to directory ")});
        putRuns({inRed("          " + entry.dir)}, false);
        Crt::clrEol();
        writeLn();
        continue;
      }
    }
    // Replaced only once the entry has passed both tests; a rejected one leaves the former choice
    // alone.
    homeDir = entry.dir;
    return;
  }
}

void chooseHomeDir() {
  Crt::clrScr();
  writeLn();
  putRuns({inBlack("   Quenlore's default home directory is "), inWhite(homeDir)});
  writeLn();
  homeDirHints();
  char c = readCharKey();
  // No later branch deals with Esc, so this counts on abortRun not returning.
  if (c == escKey) abortRun();
  if (c == enterKey) {
    announceHomeDir();
  } else {
    // Taken from the cursor below the hints, so the prompt does not overwrite them.
    int row = Crt::whereY() + 1;
    for (;;) {
      enterHomeDir(row);
      announceHomeDir();
      std::string here = dos::currentDir();
      // Brings the current directory to the form of homeDir before the two are compared: "C:\INST"
      // gets a "\", a root already ends in one.
      if (here.back() != '\\') here += "\\";
      if (dos::upperCase(here) == homeDir) {
        putRuns({inRed("   WARNING: "), inWhite("Installing to the same directory where ")});
        putLn(Crt::white, "            QL Install and the .DAT files are kept ");
        putLn(Crt::white, "            is not recommended; it can easily lead ");
        putLn(Crt::white, "            to confusion, especially if you intend ");
        putLn(Crt::white, "            to remove the distribution files after ");
        putLn(Crt::white, "            installation. ");
        writeLn();
      }
      homeDirHints();
      char k = readCharKey();
      if (k == escKey) abortRun();
      // Only Enter confirms the directory. Another key goes round again and asks for a new one
      // below the hints just shown, even after the warning.
      if (k == enterKey) break;
      row = Crt::whereY() + 2;
    }
  }
  // Free disk space, from row 4 on.
  int64_t free = dos::diskFree(homeDir.substr(0, 1) + ":\\");
  // Clears from the cursor row upwards and stops at row 4, which removes the hints and any warning
  // but keeps the announced directory above. The disk space then takes their place.
  for (int r = Crt::whereY(); r >= 4; --r) {
    Crt::gotoXY(1, r);
    Crt::clrEol();
  }
  Crt::gotoXY(1, 4);
  putLn(Crt::black, "   Free disk space on drive " + homeDir.substr(0, 1) + ": " + std::to_string(free) +
                        " byte" + (free == 1 ? "" : "s") + ".");
  writeLn();
  // The user may go on in spite of the warning; a false answer from anyKeyOrEsc ends the run.
  if (free < requiredBytes) {
    putRuns({inRed("   WARNING: "), inWhite("There is less free disk space than the ")});
    putLn(Crt::white, "            required minimum of 5 MB. Proceed with ");
    putLn(Crt::white, "            installation at your own risk! ");
    writeLn();
    if (!anyKeyOrEsc()) abortRun();
    writeLn();
  }
}

void ensureHomeDir() {
  // An existing directory is used as it is once the user agrees, and the function returns before
  // the part that creates one.
  if (canEnter(homeWithoutBackslash())) {
    putRuns({inRed("   WARNING: "), inBlack("The directory " + homeDir)});
    putLn(Crt::black, "            already exists. ");
    writeLn();
    if (!anyKeyOrEsc()) abortRun();
    writeLn();
    return;
  }
  putRuns({inBlack("   The directory "), inWhite(homeDir), inBlack(" does not exist. ")});
  writeLn();
  putRuns({inBlack("   Hit "), inWhite("■ Enter"), inBlack("           to CREATE ")});
  putRuns({inWhite("       ■ "), inRed("Esc"), inBlack("             to "), inRed(" ABORT")});
  // Stricter than the other prompts: a key other than Enter or Esc only beeps, so a directory is
  // not created by a stray key.
  for (;;) {
    char c = readCharKey();
    if (c == escKey) abortRun();
    if (c == enterKey) break;
    errorBeep();
  }
  // DOS takes the name of a new directory without a trailing "\" and creates one level per call,
  // which is why enterHomeDir insists on an existing parent.
  if (dos::makeDir(homeWithoutBackslash()) != dos::errNone) {
    putRuns({inRed("   FATAL ERROR: "), inBlack("Unable to create directory ")});
    putRuns({inRed("                " + homeDir)});
    abortRun();
  }
}

void unpackDistribution() {
  Crt::textBackground(Crt::black);
  Crt::clrScr();
  putLn(Crt::white, "Unzipping...");
  writeLn();
  Crt::textColor(Crt::lightGray);
  // Several archives may share a target: EXE1, EXE2 and JNGL all go to EXE. MAIN goes to the home
  // directory itself, named without its "\".
  struct Unpack { const char* archive; std::string target; };
  const Unpack table[] = {
      {"CONV.DAT", homeDir + "CONV"}, {"DEMO.DAT", homeDir + "DEMO"}, {"DFT.DAT", homeDir + "DFT"},
      {"DOC.DAT", homeDir + "DOC"},   {"EXE1.DAT", homeDir + "EXE"},  {"EXE2.DAT", homeDir + "EXE"},
      {"MID.DAT", homeDir + "MID"},   {"PRG.DAT", homeDir + "PRG"},   {"MAIN.DAT", homeWithoutBackslash()},
      {"JNGL.DAT", homeDir + "EXE"},
  };
  for (const Unpack& u : table) {
    // UNPACK.DAT is run as a program in spite of its extension. For the first entry and the
    // default directory its arguments are "-o CONV.DAT -d C:\QL\CONV". Both files are named
    // without a path, so startDir must be current here.
    dos::ExecResult r = dos::execProgram(
        "UNPACK.DAT", dos::splitCommandTail(std::string("-o ") + u.archive + " -d " + u.target));
    // An unpacker that did not run, or ended with an error or was broken off,
    // has left the archive unpacked only in part.
    if (r.loadError || r.streamError || r.exitWord != 0) {
      putRuns({inRed("   FATAL ERROR: "), inWhite("Unzip failure.")});
      writeLn();
      Crt::textColor(Crt::lightGray);
      abortRun();
    }
    writeLn();
  }
  putLn(Crt::white, "Creating...");
  writeLn();
  Crt::textColor(Crt::lightGray);
  struct WorkDir { const char* probe; const char* shown; };
  const WorkDir dirs[] = {{"LST", "LST"}, {"SONG", "Song"}, {"TEMP", "Temp"}, {"WAV", "WAV"}};
  for (const WorkDir& d : dirs) {
    // A working directory left from before is kept and only reported; otherwise it is created.
    // canEnter is back in startDir either way, so the next probe starts from the same place.
    if (canEnter(homeDir + d.probe)) {
      putRuns({inWhite("  WARNING: "), {Crt::lightGray, homeDir + d.shown + " already exists."}});
    } else {
      dos::check(dos::makeDir(homeDir + d.shown));
      putLn(Crt::lightGray, "  " + homeDir + d.shown);
    }
  }
  writeLn();
  dos::check(dos::changeDir(startDir));
  if (!anyKeyOrEsc()) abortRun();
  // Back to the dialog colours, since the unpacking screen used light text on black and the
  // screens that follow print in black.
  Crt::textColor(Crt::black);
  Crt::textBackground(Crt::lightGray);
}

void runSetupProgram() {
  // Decides both the text shown and what Enter means in the loop below.
  bool ran = false;
  for (;;) {
    Crt::clrScr();
    writeLn();
    if (!ran) {
      putLn(Crt::black, "   Run DA Zerod to configure Quenlore. ");
      writeLn();
      putRuns({inRed("   Note: "), inWhite("You "), inRed("MUST"),
               inWhite(" configure Quenlore before it can be used! ")});
      writeLn();
      putRuns({inBlack("   Hit "), inWhite("■ Enter"), inBlack("           to "), inWhite("RUN "),
               inBlack("DA Zerod ")});
      putRuns({inWhite("       ■ "), inRed("Esc"), inBlack("             to "), inRed("ABORT ")});
      putRuns({inWhite("       ■ "), inWhite("Any other key   "), inBlack("to SKIP DA Zerod ")});
    } else {
      putLn(Crt::black, "   Back in QL Install! ");
      writeLn();
      putRuns({inBlack("   Hit "), inWhite("■ Enter"), inBlack("           to "), inWhite("CONTINUE ")});
      putRuns({inWhite("       ■ "), inRed("Esc"), inBlack("             to "), inRed("ABORT ")});
      putRuns({inWhite("       ■ "), inWhite("Any other key   "), inBlack("to "), inWhite("RUN"),
               inBlack(" DA Zerod again ")});
    }
    writeLn();
    char c = readCharKey();
    if (c == escKey) abortRun();
    writeLn();
    // Enter swaps its meaning after the first run. Before it, Enter runs the program and another
    // key skips it; afterwards Enter goes on and another key runs it again.
    bool run = ran ? c != enterKey : c == enterKey;
    if (!run) break;
    // The setup program is named without a path, so the home directory must be current while it is
    // started; startDir is restored before the next round.
    dos::check(dos::changeDir(homeWithoutBackslash()));
    dos::execProgram("QLSETUP.EXE", {});
    dos::check(dos::changeDir(startDir));
    ran = true;
  }
  dos::check(dos::changeDir(startDir));
}

void showFinalNotes() {
  Crt::clrScr();
  writeLn();
  putLn(Crt::black, "   That's all! In order to run Quenlore,");
  writeLn();
  putRuns({inWhite("      ■ "), inBlack("Change directory to " + homeDir)});
  putRuns({inWhite("      ■ "), inBlack("Run "), inWhite("QL.BAT ")});
  writeLn();
  putLn(Crt::white, "   Quenlore's User Interface must ALWAYS ");
  putLn(Crt::white, "   be started up with QL.BAT! ");
  writeLn();
  // These notes also appear when the setup program was skipped, so they repeat how to run it by
  // hand.
  putLn(Crt::black, "   If you have not run DA Zerod yet, you ");
  putLn(Crt::white, "   MUST ");
  writeLn();
  putRuns({inWhite("      ■ "), inBlack("Change directory to " + homeDir)});
  putRuns({inWhite("      ■ "), inBlack("Run "), inWhite("QLSETUP.EXE ")});
  writeLn();
  putLn(Crt::black, "   to configure Quenlore before it can be ");
  putLn(Crt::black, "   used! ");
  writeLn();
  putLn(Crt::black, "   If you are a first-time user, start by ");
  putRuns({inBlack("   running through the "), inWhite("DEMO "), inBlack("menu. ")});
  writeLn();
  putLn(Crt::red, "   Have fun! ");
}

}  // namespace

void installMain() {
  FileNameCheck::fileNameCheckInit();
  setAbortText("Installation aborted!");
  // Taken before anything changes directory, because canEnter and the later steps return to it.
  startDir = dos::currentDir();
  startDialogScreen();
  writeLn();
  showDialogBanner(" QL Install ", "              Version 1.0 ", " Quenlore installation                ");
  writeLn();
  putLn(Crt::black, "   Welcome to Quenlore's Quick & Dirty install program! ");
  writeLn();
  putRuns({inRed("   Note: "), inWhite(" Quenlore needs AT LEAST a 286, 4MB RAM, an XMS ")});
  putLn(Crt::white, "          driver (e.g. HIMEM.SYS), 5 MB free disk space, ");
  putLn(Crt::white, "          an EGA, a color monitor, a MS compatible mouse ");
  putLn(Crt::white, "          and DOS 3.3 to install and run properly. ");
  writeLn();
  if (!anyKeyOrEsc()) abortRun();
  writeLn();
  checkDistributionFiles();
  // The default must be in place before chooseHomeDir, which shows it and keeps it when the user
  // hits Enter.
  homeDir = "C:\\QL\\";
  chooseHomeDir();
  // The steps build on one another: the home directory must exist before the archives are unpacked
  // into it, and the setup program is started from there after the unpacking.
  ensureHomeDir();
  unpackDistribution();
  runSetupProgram();
  showFinalNotes();
  endDialogScreen();
  dos::halt(0);
}

}  // namespace QlInstall
