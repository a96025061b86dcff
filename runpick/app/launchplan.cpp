/*
 * Builds a LaunchPlan from the edited text and the entry's directives, using nothing but its
 * arguments. Each prefix is put in front of the parameters so far, so the one added last stands
 * first.
 */
#include "runpick/app/launchplan.h"

namespace Runpick {

namespace {

std::string withoutLeadingBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

std::string pipewinSpec(bool noSaverHandedOn) {
  return std::string(noSaverHandedOn ? "N" : "S") + "47F70725027923 ";
}

LaunchPlan planLaunch(const std::string& edited, const MenuFile::MenuEntry& entry,
                      bool noSaver, const std::string& tempDir, const std::string& programDir) {
  LaunchPlan plan;
  // Without leading blanks the first blank ends the program name: "  EDIT  A.TXT" gives EDIT and
  // A.TXT.
  std::string text = withoutLeadingBlanks(edited);
  size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    plan.program = text;
  } else {
    plan.program = text.substr(0, blank);
    plan.parameters = withoutLeadingBlanks(text.substr(blank));
  }
  // Inside Pipewin the first letter of the spec carries this setting instead.
  if (entry.nsInherit && !entry.pipewin && noSaver) plan.parameters = "/ns " + plan.parameters;
  if (entry.tempInherit) plan.parameters = "/TD " + tempDir + " " + plan.parameters;
  if (entry.pipewin) {
    plan.parameters = pipewinSpec(entry.nsInherit && noSaver) + plan.program + " " + plan.parameters;
    plan.program = programDir + "Pipewin";
  }
  // noSwap wins when an entry has both directives.
  plan.kind = entry.noSwap ? RunKind::noSwap : entry.disk ? RunKind::swapFileOnly : RunKind::swapped;
  return plan;
}

}  // namespace Runpick
