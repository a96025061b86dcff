// The Play menu: the test note's settings, "Write to disk" (render the test note
// with Songbake inside a Pipewin window) and "Launch player".
#pragma once

namespace Voxed {

void playMenu();

// "Write to disk" and "Launch player" for the sample.
void renderTestNote();
void launchPlayer();

}  // namespace Voxed
