// The cell editors: a second click on the current line edits the field under the
// pointer in a one-line dialog over the cell, or a comment on its own row.
#pragma once

namespace Voxed {

// Edits the field of the current line under the clicked cell (textCol, textRow).
void editCurrentCell();

}  // namespace Voxed
