// F1..F10 on the main screen (the current sample into the key slots), View (the
// current sample in Scopix) and Help.
#pragma once

namespace Voxed {

void captureFunctionKeys();
void viewSampleWav();
void runEditorHelp();

}  // namespace Voxed
