// Decodes what a terminal sends into BIOS key pairs and mouse reports: control
// characters, UTF-8 text (into the PC character set), CSI and SS3 sequences of
// xterm-like terminals and the linux console (arrows, Home, End, PgUp, PgDn, Ins,
// Del, F1-F12 with Shift, Ctrl and Alt), Alt as an Esc prefix, CR or LF as Enter,
// Ctrl-Enter where the terminal tells it (modifyOtherKeys, CSI u), and SGR mouse
// reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

struct InputEvent {
  enum Kind { Key, Mouse } kind;
  uint16_t pair = 0;     // Key: character low, scan code high
  int col = 0, row = 0;  // Mouse: the cell, from 1
  int buttons = 0;       // Mouse: bit 0 left, bit 1 right, bit 2 middle held
};

class KeyDecoder {
 public:
  // Takes bytes and returns the events they complete; the start of a sequence that
  // may go on is kept for the next call.
  std::vector<InputEvent> feed(std::string_view bytes);
  // Nothing more came after a kept start: it is taken as typed (a lone Esc).
  std::vector<InputEvent> flush();
  bool pending() const { return !buf_.empty(); }

 private:
  // Decodes one event or sequence from the front of buf_; returns the bytes it
  // takes, 0 when the bytes so far may still become a longer sequence.
  size_t decodeOne(std::vector<InputEvent>& out, bool final);
  size_t decodeEscape(std::vector<InputEvent>& out, bool final);
  size_t decodeCsi(size_t at, int extraMods, std::vector<InputEvent>& out, bool final);
  void mouseReport(const std::vector<int>& params, bool release, std::vector<InputEvent>& out);

  std::string buf_;
  int buttons_ = 0;
};

}  // namespace terminal
