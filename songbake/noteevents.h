// The event lines of a key group: note on starts a note, every later event first
// renders the note up to its own time (through the loop as often as needed) and
// then changes the note's state; note off renders the release.
#pragma once

#include <cstdint>
#include <string>

namespace Songbake {

// A key group starts from a silent state: nothing sounds before its first ON.
void resetNoteState();

// Renders n output bytes of the note from where it is; a span that crosses the
// loop end jumps back to the loop start as often as it needs. What the span
// certainly writes must fit the output file before anything is mixed; if it
// cannot, that is a fatal disk write error with the file as it was.
void renderSpan(int64_t n);

// Parses and applies one event line; sets error 53, 54 or 55, or the mixer's.
void handleEventLine(const std::string& line);

// The note's gains from its velocity, pressure, volume, expression and pan and
// the instrument's sensitivities.
void computeGains();

}  // namespace Songbake
