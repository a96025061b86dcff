/*
 * Builds the whole box as one string and then writes and flushes it in one go.
 */
#include "common/banner.h"

#include <cstdio>

namespace Banner {

namespace {

std::string repeat(const char* s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

std::string bannerText(const std::string& titleLine, const std::string& noticeLine) {
  // Built by repetition, since "─" takes three bytes in UTF-8 and a fill with a single char cannot
  // make it.
  const std::string rule = repeat("─", 38);
  return "\n"
         " ┌" + rule + "┐\n"
         " │" + titleLine + "│\n"
         " │" + noticeLine + "│\n"
         " └" + rule + "┘\n";
}

void showBanner(const std::string& titleLine, const std::string& noticeLine) {
  std::string t = bannerText(titleLine, noticeLine);
  std::fwrite(t.data(), 1, t.size(), stdout);
  std::fflush(stdout);
}

}  // namespace Banner
