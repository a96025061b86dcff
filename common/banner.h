// The boxed banner that the tools print before their work or before an error:
// an empty line, then a single-line box of 38 columns holding the title line and
// the notice line, in the PC character set (written as UTF-8).
#pragma once

#include <string>

namespace Banner {

// The five lines (the first one empty), without line ends. Both texts are
// expected to be 38 characters wide.
std::string bannerText(const std::string& titleLine, const std::string& noticeLine);

// Writes the banner to standard output.
void showBanner(const std::string& titleLine, const std::string& noticeLine);

}  // namespace Banner
