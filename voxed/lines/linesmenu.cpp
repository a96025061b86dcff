#include "voxed/lines/linesmenu.h"

#include <functional>
#include <string>

#include "voxed/lines/lineops.h"
#include "voxed/menu/menuloop.h"
#include "voxed/rows/rows.h"
#include "voxed/screen/dialogs.h"
#include "voxed/screen/virtualscreen.h"
#include "voxed/table/table.h"
#include "voxed/table/tableview.h"

namespace Voxed {

namespace {

// A chooser of two labels in a box from (left, top) to (right, bottom), at
// column left + 2 of the two rows below its top; returns the label chosen or -1.
// `whileOpen` runs after a choice, before the chooser closes.
int chooseOne(int left, int top, int right, int bottom, const char* first, const char* second,
              MenuArea area, const std::function<void(int)>& whileOpen = nullptr) {
  pushPage();
  textFore = black;
  textBack = lightGrey;
  drawBox(left, top, right, bottom);
  const int column = left + 2;
  putMenuLabel(column, top + 1, lightGrey, first);
  putMenuLabel(column, top + 2, lightGrey, second);
  const std::string a = first, b = second;
  const std::vector<MenuChoice> choices = {
      {top + 1, column, column + int(a.size()) - 1, altScan(a[0])},
      {top + 2, column, column + int(b.size()) - 1, altScan(b[0])}};
  int chosen = -1;
  runMenu(choices, area, [&](int choice) {
    chosen = choice;
    if (whileOpen) whileOpen(choice);
    return true;
  });
  popPage();
  return chosen;
}

void switchView(int view) {
  if (instrumentEmpty()) return;
  currentView = view;
  drawTable(true);
}

}  // namespace

int chooseLineKind(int x, int y) {
  return chooseOne(x, y, x + 10, y + 3, "Comment", "Data", {x - 1, y, x + 11, y + 3});
}

void addLine() {
  const bool wasEmpty = instrumentEmpty();
  bool below = false;
  int kind = -1;
  if (wasEmpty) {
    kind = chooseLineKind(16, 2);
  } else {
    // The position chooser stays open while the kind is chosen.
    chooseOne(16, 2, 24, 5, "Above", "Below", {15, 1, 25, 5}, [&](int position) {
      below = position == 1;
      kind = chooseLineKind(18, 4);
    });
  }
  if (kind < 0) return;
  if (!insertRow(kind == 1, below, currentLine)) {
    showError("Out of memory!");
    return;
  }
  drawTable(wasEmpty);
}

void deleteLine() {
  if (instrumentEmpty()) return;
  deleteRow(currentLine);
  if (instrumentEmpty())
    clearTable();
  else
    drawTable(false);
}

void showSampleView() { switchView(viewSample); }
void showControllerView() { switchView(viewController); }
void showEnvelopeView() { switchView(viewEnvelope); }

void scrollUp() {
  if (topLine <= 1) return;
  --topLine;
  drawTable(false);
}

void scrollDown() {
  if (shownRows != 21) return;
  ++topLine;
  drawTable(false);
}

}  // namespace Voxed
