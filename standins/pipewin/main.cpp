// PIPEWIN.EXE: runs a command and shows what it writes inside a window of the
// text screen. Command line: a 15-character window spec, a blank, the command
// and its parameters. A spec that does not describe a window gives the window
// of columns 13-67, rows 6-19. The exit code is the command's.
#include <string>

#include "platform/dos/exec.h"
#include "platform/dos/program.h"
#include "platform/machine/machine.h"
#include "standins/pipewin/commandrun.h"
#include "standins/pipewin/pipewindow.h"
#include "platform/machine/utf8decoder.h"
#include "ui/fastvideo/fastvideo.h"
#include "ui/swapexec/swapexec.h"

namespace {

class VideoScreen : public Pipewin::TextScreen {
 public:
  uint16_t cell(int row, int col) const override {
    return uint16_t(FastVideo::readAttrAt(row, col) << 8 | FastVideo::readCharAt(row, col));
  }
  void setCell(int row, int col, uint16_t cell) override {
    FastVideo::fastWrite(row, col, cell >> 8, std::string(1, char(cell & 0xFF)));
  }
  void setCursor(int row, int col) override { FastVideo::gotoRowCol(row, col); }
};

// What the window says when the command did not run.
std::string failureText(int result) {
  if (result >= 0x0600) return "File creation error\n";
  return "Bad command or file name\n";
}

void pipewin() {
  Pipewin::WindowSpec spec;
  Pipewin::parseWindowSpec(dos::paramStr(1), spec);
  std::string command = dos::paramStr(2);
  // The parameters go on as they came: a word with blanks stays one word.
  std::string params;
  for (int i = 3; i <= dos::paramCount(); ++i)
    params += (i > 3 ? " " : "") + dos::quotedWord(dos::paramStr(i));

  FastVideo::fastVideoInit();
  VideoScreen screen;
  Pipewin::PipeWindow window(spec, screen);
  window.clear();
  machine::refresh();
  if (command.empty()) return;

  machine::Utf8Decoder decoder;
  int result = Pipewin::runCommand(command, params, [&](const char* data, size_t n) {
    window.write(decoder.feed(data, n));
    machine::refresh();
  });
  window.write(decoder.finish());
  if (result > 0x0100) window.write(failureText(result));
  machine::refresh();
  if (result >= 0x0100) dos::halt(1);
  dos::halt(result);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, pipewin); }
