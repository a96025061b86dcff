/*
 * Switches the display between text and graphics, lays out the fixed bars and keeps the mouse in
 * step with them. setUpScreen runs once before viewing and ends in the first plot; around a child
 * program, saveScreenHalves must come before leaveGraphics, and enterGraphics before
 * restoreScreenHalves. Clicks on the command bar are turned into commands by a table of pixel
 * ranges that has to match the bar's text.
 */
#include "scopix/screen/screensetup.h"

#include <cstdio>

#include "platform/dos/program.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/bios.h"
#include "platform/terminal/frontend.h"
#include "scopix/screen/cursorshapes.h"
#include "scopix/screen/plot.h"
#include "scopix/screen/textcells.h"
#include "scopix/state/scopixstate.h"
#include "ui/mouse/mouse.h"

namespace Scopix {

const char* const commandBarText = " Unit Write Play \x18 \x19 PgUp PgDn \x1B \x1A Goto Help";

namespace {

struct ClickRange {
  int first, last;
  Command command;
};

// The bar starts at text column 36 with a blank, so Unit begins at column 37, pixel 36 * 8 = 288,
// and ends 4 * 8 pixels on at 320. Changing the text or its column means recomputing these.
const ClickRange clickRanges[] = {
    {288, 320, Command::unit},      {328, 368, Command::write},    {376, 408, Command::play},
    {416, 424, Command::zoomIn},    {432, 440, Command::zoomOut},  {448, 480, Command::pageLeft},
    {488, 520, Command::pageRight}, {528, 536, Command::halfLeft}, {544, 552, Command::halfRight},
    {560, 592, Command::gotoPosition}, {600, 632, Command::help}};

}  // namespace

Command commandAt(int x) {
  for (const ClickRange& r : clickRanges)
    if (x >= r.first && x <= r.last) return r.command;
  // The gaps between words, such as pixel 324, give no command.
  return Command::none;
}

std::string fileInfoText() {
  std::string t = "File: " + program.wavName;
  // Three dots and the last 22 characters make 25; with two fields of 5 the bar fills 35 columns,
  // just before the command bar at 36.
  if (t.size() > 25) t = "..." + t.substr(t.size() - 22);
  t.resize(25, ' ');
  static const char* const formats[4] = {" M  8", " S  8", " M 16", " S 16"};
  t += formats[program.sampleFormat & 3];
  t += program.sampleRate == 11025 ? " 11k " : program.sampleRate == 22050 ? " 22k " : " 44k ";
  return t;
}

void waitVerticalRetrace() {}

void registerEgaVgaDriver() {
  int result = Graphics::registerDriver();
  if (result >= 0) return;
  std::printf("EGA/VGA: %s\n", Graphics::graphErrorMessage(result).c_str());
  std::fflush(stdout);
  dos::halt(1);
}

void enterGraphics() {
  waitVerticalRetrace();
  Graphics::initGraphics(Graphics::driverEga, Graphics::modeEgaHigh, "");
  Graphics::setBackgroundColour(0);
}

void setUpScreen() {
  // Comes first because a failure prints its message on the text screen and halts.
  registerEgaVgaDriver();
  terminal::startFrontEnd();
  enterGraphics();
  for (auto& half : view.screenHalves) half.reserve(Graphics::imageSize(0, 0, 639, 174));
  Graphics::setFillColour(7);
  Graphics::bar(0, 0, 639, 349);
  Graphics::setFillColour(3);
  Graphics::bar(0, 336, 287, 349);
  Graphics::setFillColour(4);
  Graphics::bar(288, 336, 640, 349);
  writeCells(36, 25, commandBarText, 15, 4);
  writeCells(1, 25, fileInfoText(), 0, 3);
  // Row 175 is the middle of the plot rows 15 to 335.
  view.zeroLineY = 175;
  // An end of -1 lies before any view starting at 0 or later, so nothing is marked.
  view.markStart = view.markEnd = -1;
  view.statusLine.clear();
  view.quitViewer = false;
  plotView();
}

void leaveGraphics() {
  waitVerticalRetrace();
  Graphics::closeGraphics();
  machine::setVideoMode(3);
}

void saveScreenHalves() {
  Graphics::getImage(0, 0, 639, 174, view.screenHalves[0]);
  Graphics::getImage(0, 175, 639, 349, view.screenHalves[1]);
}

void restoreScreenHalves() {
  Graphics::putImage(0, 0, view.screenHalves[0]);
  Graphics::putImage(0, 175, view.screenHalves[1]);
}

void resetViewerMouse() {
  uint16_t status, buttons;
  Mouse::mouseReset(status, buttons);
  Mouse::mouseSetXRange(0, 639);
  Mouse::mouseSetYRange(15, 349);
  setGraphicsCursor(arrowCursorShape);
}

void waitButtonsReleased(int mask) {
  uint16_t buttons, x, y;
  do {
    Mouse::mouseGetPos(buttons, x, y);
  } while (buttons & mask);
}

void hidePointer() {
  // The mouse driver counts hide calls; the flag prevents a second hide that one show could not
  // undo.
  if (!view.pointerVisible) return;
  Mouse::mouseHide();
  view.pointerVisible = false;
}

}  // namespace Scopix
