// The File menu's Load PRG and Save PRG.
#pragma once

namespace Voxed {

void loadPrgDialog();
void savePrgFile();

}  // namespace Voxed
