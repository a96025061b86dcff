// TPICEM: the picture viewer's stand-in. It shows the picture file's name and
// size in a frame on the text screen (a name without an extension is looked for
// as a GIF, PCX or BMP picture), pans the frame with the arrow keys and
// ends with Space, Enter or Esc; it reads its keys from the BIOS keyboard buffer
// and logs every key to QL_TRACE ("TPICEM key CCSS": character, scan code).
#include <cstdio>

#include "platform/crt/crt.h"
#include "platform/dos/dos.h"
#include "platform/dos/file.h"
#include "platform/dos/program.h"
#include "platform/machine/clock.h"
#include "platform/machine/keyboard.h"

namespace {

void drawPicture(const std::string& name, int64_t size, int col, int row) {
  Crt::textBackground(Crt::blue);
  Crt::textColor(Crt::yellow);
  Crt::clrScr();
  std::string text = " " + name + " (" + std::to_string(size) + " bytes) ";
  std::string rule(text.size(), '-');
  Crt::gotoXY(col, row);
  Crt::write("+" + rule + "+");
  Crt::gotoXY(col, row + 1);
  Crt::write("|" + text + "|");
  Crt::gotoXY(col, row + 2);
  Crt::write("+" + rule + "+");
}

// The picture formats the viewer knows, tried in this order for a name given
// without an extension.
const char* const pictureExtensions[] = {".GIF", ".PCX", ".BMP"};

// The picture file that a name stands for: the name itself when it has an
// extension, else the first of the name with a known extension that exists.
std::string pictureFile(const std::string& name) {
  if (name.empty() || !dos::splitPath(name).ext.empty()) return name;
  for (const char* ext : pictureExtensions)
    if (dos::fileExists(name + ext)) return name + ext;
  return name;
}

void tpicemMain() {
  std::string picture;
  for (int i = 1; i <= dos::paramCount(); ++i)
    if (!dos::paramStr(i).starts_with("/") && picture.empty()) picture = dos::paramStr(i);
  picture = pictureFile(picture);
  dos::File f;
  if (picture.empty() || f.open(picture, dos::File::ReadOnly) != dos::errNone) {
    std::printf("TPICEM: can not open %s\n", picture.c_str());
    dos::halt(1);
  }
  int64_t size = f.size();
  f.close();
  int col = 20, row = 11;
  drawPicture(dos::upperCase(picture), size, col, row);
  for (;;) {
    uint16_t key = machine::readKeyPair();
    char line[32];
    std::snprintf(line, sizeof line, "TPICEM key %02X%02X", key & 0xFF, key >> 8);
    machine::trace(line);
    uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
    if (ch == 0x1B || ch == 0x20 || ch == 0x0D) break;
    if (ch != 0) continue;
    if (scan == 0x4D && col < 60) ++col;
    if (scan == 0x4B && col > 1) --col;
    if (scan == 0x50 && row < 22) ++row;
    if (scan == 0x48 && row > 1) --row;
    drawPicture(dos::upperCase(picture), size, col, row);
  }
  Crt::textMode80();
  dos::halt(0);
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, tpicemMain); }
