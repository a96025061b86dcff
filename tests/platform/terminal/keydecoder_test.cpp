/*
 * Feeds terminal byte strings to a KeyDecoder and checks the events that come back: keys as 16-bit
 * BIOS pairs, scan code in the high byte and character in the low one, and mouse reports as
 * column, row and button mask. The decoder carries state between calls, so feed() may return
 * nothing while a sequence is incomplete, and flush() settles what is still held. The table test
 * takes a fresh decoder for each row; the other tests reuse one decoder to check that carried
 * state.
 */
#include "platform/terminal/keydecoder.h"

#include <gtest/gtest.h>

using terminal::InputEvent;
using terminal::KeyDecoder;

namespace {

// Mouse events are skipped, so a comparison with the result would not notice a stray one.
std::vector<uint16_t> keys(const std::vector<InputEvent>& events) {
  std::vector<uint16_t> k;
  for (const InputEvent& e : events)
    if (e.kind == InputEvent::Key) k.push_back(e.pair);
  return k;
}

TEST(KeyDecoder, SequencesGiveBiosPairs) {
  struct Case {
    const char* what;
    // Filled from a plain literal, so a NUL byte would end the input early.
    std::string bytes;
    std::vector<uint16_t> pairs;
  } cases[] = {
      {"text", "aZ~", {0x1E61, 0x2C5A, 0x297E}},
      {"Enter, Tab, Backspace", "\r\t\x7f\x08", {0x1C0D, 0x0F09, 0x0E08, 0x0E08}},
      {"LF as Enter", "\n", {0x1C0D}},
      {"Ctrl-C", "\x03", {0x2E03}},
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"application arrows", "\x1bOA\x1bOD", {0x4800, 0x4B00}},
      {"Home End",
       "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1b[7~\x1b[8~",
       {0x4700, 0x4F00, 0x4700, 0x4F00, 0x4700, 0x4700, 0x4F00}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
      {"F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F1-F4 by number", "\x1b[11~\x1b[14~", {0x3B00, 0x3E00}},
      {"F5-F10",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
      {"linux console F1 F5", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
      {"Alt-F1 Alt-F5 Alt-F10", "\x1b[1;3P\x1b[15;3~\x1b[21;3~", {0x6800, 0x6C00, 0x7100}},
      {"Shift-F2 Ctrl-F3", "\x1b[1;2Q\x1b[1;5R", {0x5500, 0x6000}},
      {"Alt-F1 as an Esc prefix", "\x1b\x1bOP", {0x6800}},
      {"Ctrl-Left", "\x1b[1;5D", {0x7300}},
      {"Alt-letters", "\x1bx\x1bH", {0x2D00, 0x2300}},
      {"Alt-digit",
       "\x1b"
       "1",
       {0x7800}},
      {"Shift-Tab", "\x1b[Z", {0x0F00}},
      {"Ctrl-Enter by modifyOtherKeys", "\x1b[27;5;13~", {0x1C0A}},
      {"Ctrl-Enter by CSI u", "\x1b[13;5u", {0x1C0A}},
      {"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
      {"UTF-8 in the PC character set", "\xC3\xA4\xE2\x96\x91", {0x0084, 0x00B0}},
      {"a character the PC lacks",
       "\xE2\x82\xAC"
       "a",
       {0x1E61}},
      {"unknown sequences are dropped", "\x1b[?1;2c\x1b[200~a", {0x1E61}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    std::vector<uint16_t> got = keys(d.feed(c.bytes));
    // "Esc Esc" could still grow into the Esc-prefixed F1 of an earlier row, so the keys released
    // by flush() are added before comparing.
    std::vector<uint16_t> rest = keys(d.flush());
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, c.pairs) << c.what;
  }
}

TEST(KeyDecoder, ALoneEscIsToldFromTheStartOfASequence) {
  KeyDecoder d;
  EXPECT_TRUE(keys(d.feed("\x1b")).empty());
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(keys(d.feed("[")), std::vector<uint16_t>{});
  // The three pieces join to ESC [ 15;3~, where 15 is F5 and modifier 3 is Alt, the same pair as
  // in the table above.
  EXPECT_EQ(keys(d.feed("15;3~")), std::vector<uint16_t>{0x6C00});
  EXPECT_FALSE(d.pending());
  d.feed("\x1b");
  EXPECT_EQ(keys(d.flush()), std::vector<uint16_t>{0x011B});
  // A sequence cut in the middle is dropped when nothing more comes.
  d.feed("\x1b[1;");
  EXPECT_TRUE(keys(d.flush()).empty());
  // A plain q shows that flush() also forgot the cut sequence; otherwise the letter could be taken
  // as its final byte.
  EXPECT_EQ(keys(d.feed("q")), std::vector<uint16_t>{0x1071});
}

TEST(KeyDecoder, SgrMouseReportsTrackTheButtons) {
  KeyDecoder d;
  std::vector<InputEvent> e =
      d.feed("\x1b[<35;10;5M\x1b[<0;12;6M\x1b[<32;13;6M\x1b[<2;13;6M\x1b[<0;13;6m\x1b[<64;1;1M");
  // Six reports give five events, because the last one, wheel code 64, yields none. The assertion
  // also guards the indexing below.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].kind, InputEvent::Mouse);
  EXPECT_EQ(e[0].col, 10);
  EXPECT_EQ(e[0].row, 5);
  EXPECT_EQ(e[0].buttons, 0);
  // Bit 0 of the mask is the left button and bit 1 the right: 1, then 1 + 2 = 3, then 2 once the
  // left is released.
  EXPECT_EQ(e[1].buttons, 1);  // left down at (12, 6)
  EXPECT_EQ(e[1].col, 12);
  EXPECT_EQ(e[2].buttons, 1);  // dragged
  EXPECT_EQ(e[3].buttons, 3);  // right down as well
  EXPECT_EQ(e[4].buttons, 2);  // left up
  // A report split across reads comes out whole.
  EXPECT_TRUE(d.feed("\x1b[<0;4").empty());
  e = d.feed("0;25M");
  ASSERT_EQ(e.size(), 1u);
  // The cut fell inside the number: "4" from the first read and "0" from the second make column
  // 40.
  EXPECT_EQ(e[0].col, 40);
  EXPECT_EQ(e[0].row, 25);
}

}  // namespace
