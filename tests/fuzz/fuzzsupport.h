// What every harness shares: a scratch folder that is the current directory for
// the whole run (removed when the process ends), the input put into a file there,
// and a reader run as a DOS program body so that a halt or a fatal run-time
// error ends the body, not the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

// Makes the scratch folder on the first call and enters it; later calls only
// return its host path. Every DOS path without a drive is relative to it; so
// the fuzzer's own paths (corpus folders, -artifact_prefix) must be absolute.
const std::string& scratch();

// Writes the bytes into the scratch file `rel` ("/" between folders, made when
// missing), replacing what was there.
void putFile(const std::string& rel, const uint8_t* data, size_t size);
void putFile(const std::string& rel, const std::string& text);

// Makes the scratch folder's folder `rel` and those above it.
void makeDir(const std::string& rel);

// Puts two short tones into the scratch folder's WAV folder, once a run:
// PIANO.WAV (mono, 16 bits, 44100 Hz) and DRUM.WAV (stereo, 8 bits, 22050 Hz).
void putSamples();

// Removes the scratch folder's entry `rel` and everything below it.
void removeAll(const std::string& rel);

// Runs the body as a DOS program without parameters; returns its exit code.
// Other exceptions (a reader's bug) pass through to the fuzzer.
int runBody(void (*body)());

// Puts the input into the scratch file `rel`, then runs the body that reads it.
int runOnFile(const std::string& rel, const uint8_t* data, size_t size, void (*body)());

}  // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
