/*
 * Feeds whole LST texts to renderLstFile and checks the error code, the size of the WAV file and
 * the progress lines. render() writes the text to disk, sets the shared settings, runs the
 * renderer and then lets go of the output file and the held blocks, so that the next text can
 * follow in the same process. A text is a duration line, then blocks in braces, each with an
 * instrument line and groups in brackets that start with a key and go on with ON and OFF events.
 */
#include <fstream>

#include "renderfixture.h"
#include "songbake/lstrender.h"
#include "songbake/progress.h"
#include "tools/lst/lstwriter.h"

using namespace Songbake;

namespace {

int render(const std::string& text) {
  // The temporary stream is flushed and closed at the end of this statement, before the renderer
  // opens the file. Binary mode keeps the CRLF line ends as given.
  std::ofstream("LST/SONG.LST", std::ios::binary) << text;
  errorCode = 0;
  settings.srcName = "SONG.LST";
  settings.dstName = "SONG.WAV";
  settings.quiet = true;
  renderLstFile();
  // Done after failed renders too. The WAV file stays on disk: SilentSongWithoutInstruments
  // measures it after this call.
  discardOutputFile();
  freeHeldXmsBlocks();
  return errorCode;
}

// The name S must match the sample that the tests create with writeSample.
const std::string instrumentLine = "S 48 64 64 64 0 0 0 2 0 0 1 1 1 1 -1 -1 -1 9999 -1 -1";

std::string lines(const std::vector<std::string>& ls) {
  std::string s;
  for (const std::string& l : ls) s += l + "\r\n";
  return s;
}

}  // namespace

TEST_F(RenderTest, LstStructureErrors) {
  writeSample("S", 1, 44100, 16, std::vector<uint8_t>(4000, 1));
  const std::string& il = instrumentLine;
  struct Case {
    std::string text;
    int error;
  };
  // A group may hold a key and no events. A block line may go on after its brace, so "{x" passes
  // where "x" gives 14. "S 48 64" has three fields, so the missing fourth one gives 20.
  const Case cases[] = {
      {lines({"0"}), 0},
      {lines({"0", "{", il, "[", "48", "0 ON 64", "10 OFF 0", "]", "[", "50", "]", "}"}), 0},
      {lines({"0", "{", il, "[", "48", "]", "}", "{x", il, "[", "60", "]", "}"}), 0},
      {"", 9},
      {lines({"0", ""}), 9},  // an empty line after the last block
      {lines({"-5"}), 10},
      {lines({"1s"}), 10},
      {lines({"0", "x", il}), 14},
      {lines({"0", "{"}), 9},
      {lines({"0", "{", il}), 9},
      {lines({"0", "{", il, "48", "]", "}"}), 15},
      {lines({"0", "{", il, "[", "48", "0 ON 64"}), 9},  // ends inside a group
      {lines({"0", "{", il, "[", "48", "]"}), 9},
      {lines({"0", "{", il, "[", "256", "]", "}"}), 16},
      {lines({"0", "{", il, "[", "-128", "]", "}"}), 16},
      {lines({"0", "{", il, "[", "4 8", "]", "}"}), 16},
      {lines({"0", "{", il, "[", "48", "[", "]", "}"}), 53},  // "[" read as an event line
      {lines({"0", "{", "S 48 64", "[", "48", "]", "}"}), 20},
  };
  for (const Case& c : cases) EXPECT_EQ(render(c.text), c.error) << c.text;
  // Keys of merged instruments reach beyond 0..127: the key check takes them.
  EXPECT_EQ(render(lines({"0", "{", il, "[", "-127", "]", "}"})), 51);
  // So -127 and 255 are the outermost keys that can be read; -128 and 256 already stop with 16.
  EXPECT_EQ(render(lines({"0", "{", il, "[", "255", "]", "}"})), 51);
}

TEST_F(RenderTest, SilentSongWithoutInstruments) {
  ASSERT_EQ(render(lines({"0"})), 0);
  EXPECT_EQ(fs::file_size("Song/SONG.WAV"), 32768u);
}

// A song longer than the disk or the header's 32-bit sizes can hold is refused
// before it fills the disk; so is a note beyond that.
TEST_F(RenderTest, SongLongerThanTheFileCanGrow) {
  // With 1000000 bytes free, 5000 ms x 176.4 bytes fits, while 6000 ms needs 1058400 bytes and
  // does not.
  setenv("QL_DISKFREE", "1000000", 1);
  EXPECT_EQ(render(lines({"5000"})), 0);  // 882000 bytes
  EXPECT_EQ(render(lines({"6000"})), 13);
  unsetenv("QL_DISKFREE");
  // About 379 billion bytes, far beyond a 32-bit size.
  EXPECT_EQ(render(lines({"2147483647"})), 13);
  writeSample("S", 1, 44100, 16, std::vector<uint8_t>(4000, 1));
  // The song is declared as 0 ms, so its duration passes. The note at 30000000 ms lies 5292000000
  // bytes in, above 4294967295, and is refused by an exception instead of an error code.
  EXPECT_ANY_THROW(
      render(lines({"0", "{", instrumentLine, "[", "48", "30000000 ON 64", "30000001 OFF 0", "]", "}"})));
}

TEST_F(RenderTest, ProgressLinesShowTheWholeFirstField) {
  writeSample("TENLETTE", 1, 44100, 16, std::vector<uint8_t>(400, 1));
  Fixtures::LstInstrument inst;
  // The sample is found under the name cut to eight characters, while the progress lines show all
  // ten letters.
  inst.sampleName = "TENLETTERS";
  Fixtures::LstWriter lst(100);
  lst.instrument(inst).key(48).event(0, "ON", 64).event(50, "OFF", 0);
  ASSERT_TRUE(lst.write("LST/SONG.LST"));
  // Set by hand because render() would turn on quiet, and the progress lines are what is captured
  // here.
  settings.srcName = "SONG.LST";
  settings.dstName = "SONG.WAV";
  testing::internal::CaptureStdout();
  renderLstFile();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(errorCode, 0);
  EXPECT_EQ(out,
            "\n"
            "   Line 1/9: 100\n"
            "   Line 2/9: {\n"
            "   Line 3/9: TENLETTERS ...\n"
            "   Line 4/9 (TENLETTERS): [\n"
            "   Line 5/9 (TENLETTERS): 48\n"
            "   Line 6/9 (TENLETTERS): 0 ON 64\n"
            "   Line 7/9 (TENLETTERS): 50 OFF 0\n"
            "   Line 8/9 (TENLETTERS): ]\n"
            "   Line 9/9 (TENLETTERS): }\n");
}
