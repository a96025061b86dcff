#include "setup/prompts/dialogtext.h"

#include "setup/prompts/setupprompts.h"

namespace SetupPrompts {

void putRuns(std::initializer_list<Run> runs, bool endLine) {
  for (const Run& r : runs) put(r.first, r.second);
  if (endLine) Crt::writeLn();
}

void showDialogBanner(const std::string& redTitle, const std::string& versionText,
                      const std::string& rightsLine) {
  std::string rule;
  for (int i = 0; i < 38; ++i) rule += "─";
  putLn(Crt::black, " ┌" + rule + "┐");
  putRuns({inBlack(" │"), inRed(redTitle), inBlack(versionText + "│")});
  putLn(Crt::black, " │" + rightsLine + "│");
  putLn(Crt::black, " └" + rule + "┘");
}

}  // namespace SetupPrompts
