// The menu names Add and Delete, the three view switches, and the one-line
// scrolls from clicks above and below the table.
#pragma once

namespace Voxed {

void addLine();
void deleteLine();

// The Comment/Data chooser with its box's top left corner at (x, y): 0 comment,
// 1 data, -1 cancelled.
int chooseLineKind(int x, int y);

void showSampleView();
void showControllerView();
void showEnvelopeView();

void scrollUp();
void scrollDown();

}  // namespace Voxed
