/*
 * Checks how planLaunch() turns the edited row and the flags of a menu entry into a program name,
 * its parameters and a way of running it.
 */
#include <gtest/gtest.h>

#include "runpick/app/launchplan.h"

using namespace Runpick;
using MenuFile::MenuEntry;

namespace {

// Both directories end in a backslash because names are appended directly, as in programDir +
// "Pipewin" below.
const std::string tempDir = "C:\\QL\\TEMP\\";
const std::string programDir = "C:\\QL\\EXE\\";

// Pads to 60 columns. The text must not be longer: the subtraction is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& s) { return s + std::string(80 - 20 - s.size(), ' '); }

}  // namespace

TEST(RunpickLaunchPlan, ProgramAndParametersFromTheRow) {
  MenuEntry e;
  LaunchPlan p = planLaunch(padded("  SONGBAKE  song /M"), e, false, tempDir, programDir);
  EXPECT_EQ(p.program, "SONGBAKE");
  // The row text has 19 characters, so 41 blanks follow. Blanks before the program and its
  // parameters are dropped, those at the end are kept.
  EXPECT_EQ(p.parameters, "song /M" + std::string(80 - 20 - 19, ' '));
  EXPECT_EQ(p.kind, RunKind::swapped);

  p = planLaunch("COMMAND", e, false, tempDir, programDir);
  EXPECT_EQ(p.program, "COMMAND");
  EXPECT_EQ(p.parameters, "");
}

TEST(RunpickLaunchPlan, Directives) {
  struct Case {
    bool ns, temp, pipewin, disk, noSwap, noSaver;
    std::string program, parameters;
    RunKind kind;
  };
  // "/ns" is passed on only when the entry inherits it and noSaver is set, and it follows "/TD".
  // With pipewin the program name moves into the parameters, and the leading N or S reflects
  // noSaver in place of "/ns".
  const Case cases[] = {
      {true, false, false, false, false, true, "PROG", "/ns a b", RunKind::swapped},
      {true, false, false, false, false, false, "PROG", "a b", RunKind::swapped},
      {false, true, false, true, false, false, "PROG", "/TD " + tempDir + " a b",
       RunKind::swapFileOnly},
      {true, true, false, false, true, true, "PROG", "/TD " + tempDir + " /ns a b",
       RunKind::noSwap},
      {true, false, true, false, false, true, programDir + "Pipewin",
       "N47F70725027923 PROG a b", RunKind::swapped},
      {true, true, true, false, false, false, programDir + "Pipewin",
       "S47F70725027923 PROG /TD " + tempDir + " a b", RunKind::swapped},
  };
  for (const Case& c : cases) {
    MenuEntry e;
    e.nsInherit = c.ns;
    e.tempInherit = c.temp;
    e.pipewin = c.pipewin;
    e.disk = c.disk;
    e.noSwap = c.noSwap;
    LaunchPlan p = planLaunch("PROG a b", e, c.noSaver, tempDir, programDir);
    EXPECT_EQ(p.program, c.program);
    EXPECT_EQ(p.parameters, c.parameters);
    EXPECT_EQ(p.kind, c.kind);
  }
}
