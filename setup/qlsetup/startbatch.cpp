#include "setup/qlsetup/startbatch.h"

#include "common/dirjoin.h"
#include "common/filenamecheck.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"

namespace StartBatch {

using DirJoin::joinDir;

namespace {

// A directory without its trailing "\", unless it is a root such as D:\.
std::string withoutBackslash(const std::string& dir) {
  return (dir.size() > 3 && dir.back() == '\\') ? dir.substr(0, dir.size() - 1) : dir;
}

// A directory as the batch interpreter reads it back: each "%" doubled, so that
// none starts a parameter or a variable.
std::string batchText(const std::string& dir) {
  std::string text;
  for (char c : dir) text += c == '%' ? std::string("%%") : std::string(1, c);
  return text;
}

std::string active(bool on, const std::string& line) { return on ? line : "REM " + line; }

}  // namespace

std::vector<std::string> startBatchLines(const Selections& s, const std::string& currentDir) {
  const std::string cur = batchText(withoutBackslash(currentDir));
  const std::string fast = batchText(withoutBackslash(s.fastTempDir));
  const bool hasFast = !fast.empty();
  const bool jingle = s.soundBlasterPresent && s.svgaEnabled;
  std::string menu = hasFast ? "EXE\\ZUrodu /TD " + fast : "EXE\\ZUrodu";
  menu += jingle ? " /NT %1 %2 %3 %4 %5 %6 %7 %8 %9" : " %1 %2 %3 %4 %5 %6 %7 %8 %9";
  return {
      "@ECHO OFF",
      "REM",
      "REM The line below is for Spec386. Use it if you have a 32 bit CPU *without*",
      "REM either FPU (386/486SX) or protected mode floating point emulator.",
      "REM",
      active(!s.fpuPresent, "SET GO32=EMU " + joinDir(cur, "\\EXE\\EMU387") + " NODPMI"),
      "REM",
      "REM The line below is for Spec386. Use it if you have a 32 bit CPU *with*",
      "REM either a FPU (486DX+) or a protected mode emulator.",
      "REM",
      active(s.fpuPresent, "SET GO32=NODPMI"),
      "REM",
      "CTTY NUL",
      "REM",
      "REM The following line copies the menu manager's INI files saved in the",
      "REM previous session to the runtime temporary directory.",
      "REM",
      hasFast ? "COPY Temp\\*.INI " + fast : "REM COPY Temp\\*.INI <Fast Temp. Directory>",
      "REM",
      "REM The following line makes sure that the resident part of PRINT is installed.",
      "REM",
      "PRINT /D:" + s.printDevice,
      "REM",
      "REM The following line initializes your Sound Blaster card.",
      "REM",
      active(s.soundBlasterPresent, "EXE\\Volux /M 200 /W 200"),
      "REM",
      "CTTY CON",
      "REM",
      "REM The following two lines put up the start screen and play the QL jingle.",
      "REM",
      active(jingle, "EXE\\Glowcard /e EXE\\QLsun"),
      active(jingle, "EXE\\Chimer EXE\\QLintro"),
      "REM",
      "REM Let's go!",
      "REM",
      menu,
      "REM",
      "CTTY NUL",
      "REM",
      "REM The following line saves the menu manager's INI files for the next session.",
      "REM",
      hasFast ? "COPY " + joinDir(fast, "\\*.INI") + " Temp"
              : "REM COPY <Fast Temp. Directory>\\*.INI Temp",
      "REM",
      "REM Some cleanup...",
      "REM",
      hasFast ? "DEL " + joinDir(fast, "\\*.INI") : "REM DEL <Fast Temp. Directory>\\*.INI",
      hasFast ? "DEL " + joinDir(fast, "\\FnDelta.TXT") : "REM DEL <Fast Temp. Directory>\\FnDelta.TXT",
      "CTTY CON",
  };
}

void writeStartBatch(const Selections& s, void (*say)(const std::string& line)) {
  std::vector<std::string> lines = startBatchLines(s, dos::currentDir());
  say("");
  if (FileNameCheck::fileExists("QL.BAT")) {
    uint8_t error = 0;
    if (FileNameCheck::fileExists("QL.BAK")) FileNameCheck::deleteDosFile("QL.BAK", error);
    FileNameCheck::renameDosFile("QL.BAT", "QL.BAK", error);
    say("   QL.BAT saved as QL.BAK");
  }
  dos::TextWriter out;
  dos::check(out.create("QL.BAT"));
  for (const std::string& line : lines) dos::check(out.writeLine(line));
  dos::check(out.close());
  say("   New QL.BAT written.");
}

}  // namespace StartBatch
