// HELP.EXE, the stand-in for the outside help viewer: it shows the topic it was
// started with on the text screen and waits for a key.
#include <string>

#include "platform/dos/program.h"
#include "platform/machine/bios.h"
#include "platform/machine/keyboard.h"
#include "ui/fastvideo/fastvideo.h"

namespace {

void help() {
  std::string topic;
  for (int i = 1; i <= dos::paramCount(); ++i) topic += (i > 1 ? " " : "") + dos::paramStr(i);
  FastVideo::fastVideoInit();
  machine::setVideoMode(3);
  FastVideo::fillRect(1, 1, 25, 80, 0x1F, ' ');
  FastVideo::fastWriteCentred(2, 1, 80, 0x1E, "QL Help");
  FastVideo::fastWrite(4, 3, 0x1F, "Topic: " + topic);
  FastVideo::fastWrite(24, 3, 0x17, "Press any key to return.");
  machine::readKeyPair();
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, help); }
