// The File menu's items for the four settings and "Keep options".
#pragma once

namespace Voxed {

void editPrgDirectory();
void editWavDirectory();
void editExternalPlayer();
void editTemporaryFile();
void keepOptions();

}  // namespace Voxed
