// Where Left and Right move the pointer: between the menu names on row 1, and
// between the column stops of the current view on the other rows.
#pragma once

namespace Voxed {

// The column Right moves the pointer to.
int nextStopColumn(int column, int row, int view, bool instrumentEmpty);
// The column Left moves the pointer to.
int prevStopColumn(int column, int row, int view, bool instrumentEmpty);

}  // namespace Voxed
