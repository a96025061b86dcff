// SCOPIX.EXE run from a copy of the suite tree under test scripts: start-up errors,
// the screen, marks and Write, the slots and FNDELTA.TXT, Goto, Play and Help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "songbake/wavheader.h"
#include "tests/platform/graphics/pngread.h"
#include "tests/support/testsupport.h"
#include "tools/wav/wavwriter.h"

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

class ScopixRun : public ::testing::Test {
 protected:
  // Runs Scopix from the tree's root with the script's lines.
  TestSupport::RunResult scopix(const std::vector<std::string>& args, const std::string& script,
                                std::vector<std::string> env = {}) {
    writeFile(tree / "script.txt", script);
    env.push_back("QL_SCRIPT=" + tree / "script.txt");
    env.push_back("QL_CLOCK=08:00");  // beeps and waits take no time
    return TestSupport::run(tree.exe("SCOPIX.EXE"), args, tree.path(), env);
  }
  PngRead::IndexedImage png(const std::string& name) {
    PngRead::IndexedImage image;
    EXPECT_TRUE(PngRead::readIndexedPng(tree / name, image)) << name;
    return image;
  }
  // The colours that the pixels of a text cell (1-based) show.
  std::set<int> cellColours(const PngRead::IndexedImage& image, int column, int row) {
    std::set<int> colours;
    for (int y = (row - 1) * 14; y < row * 14; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x) colours.insert(image.at(x, y));
    return colours;
  }
  // How many pixels of the plot area's column show the colour.
  int columnCount(const PngRead::IndexedImage& image, int x, int colour) {
    int n = 0;
    for (int y = 15; y <= 335; ++y) n += image.at(x, y) == colour;
    return n;
  }
  std::string tempDir() { return TestSupport::dosPath(tree / "TEMP") + "\\"; }
  std::string fnDelta() { return readFile(tree / "TEMP/FNDELTA.TXT"); }
  TestSupport::SuiteCopy tree;
};

TEST_F(ScopixRun, StartupErrors) {
  std::vector<uint8_t> silence(400, 128);
  Fixtures::writeWavBytes(tree / "A.WAV", 1, 11025, 8, silence);
  Fixtures::writeWavBytes(tree / "SHORT.WAV", 1, 11025, 8, {});
  auto badRate = WavHeader::encode(2, 22050, 16, 4);
  WavHeader::putU32(&badRate[28], 44100);
  writeFile(tree / "RATE.WAV", std::string(badRate.begin(), badRate.end()) + "abcd");
  writeFile(tree / "SONG.WV", std::string(60, 'x'));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string message;
  };
  const Case cases[] = {
      {{}, {}, "Filename missing."},
      {{"/TD"}, {}, "Filename missing."},
      {{"b", "a"}, {}, "Can not open input file\n          B.WAV."},
      {{"a", "b"}, {}, "Too many filenames."},
      {{"a", "/TD"}, {}, "No temporary directory."},
      {{"/SS", "-1", "missing"}, {}, "Illegal Start Sample value."},
      {{"a", "/x"}, {}, "Unknown option."},
      {{"/x", "a"}, {}, "Filename missing."},  // the option ends the scan before the name
      {{"short"}, {}, "Premature termination reading\n          SHORT.WAV."},
      {{"rate"}, {}, "Invalid data transfer rate value in\n          RATE.WAV."},
      {{"song.wv"}, {}, "SONG.WV is not a WAV file."},
      {{"a"}, {"QL_MOUSE=none"}, "Mouse not found."},
  };
  for (const Case& c : cases) {
    auto r = scopix(c.args, "", c.env);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.out.find("   ERROR: " + c.message + "\n"), std::string::npos) << c.message << r.out;
  }
  auto r = scopix({"x"}, "");
  EXPECT_EQ(r.out.rfind("\n ┌──", 0), 0u);
  EXPECT_NE(r.out.find(" │ QL Scopix                Version 1.0 │\n"), std::string::npos);
  EXPECT_FALSE(TestSupport::exists(tree / "TEMP/FNDELTA.TXT"));
  r = scopix({"a"}, "", {"QL_DISPLAY=none"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "EGA/VGA: Graphics hardware not detected\n");
}

TEST_F(ScopixRun, StartupErrorInTheMenuShellsPane) {
  const std::string machineFile = tree / "machine";
  auto r = scopix({"/TD", tempDir(), "missing"}, "", {"QL_MACHINE=" + machineFile});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  setenv("QL_MACHINE", machineFile.c_str(), 1);
  const uint8_t* video = machine::state().video;
  unsetenv("QL_MACHINE");  // the runs of later tests start machines of their own
  auto cell = [&](int row, int col) { return video + ((row - 1) * 80 + (col - 1)) * 2; };
  std::string line;
  for (int col = 25; col <= 79; ++col) line += char(cell(7, col)[0]);
  EXPECT_EQ(line.substr(0, 33), "   ERROR: Can not open input file");
  EXPECT_EQ(cell(4, 27)[0], ' ');
  EXPECT_EQ(cell(4, 28)[0], 'Q');
  EXPECT_EQ(cell(4, 28)[1], 0x74);  // the title in red
  EXPECT_EQ(cell(4, 40)[1], 0x70);
  EXPECT_EQ(cell(23, 79)[1], 0x70);  // the pane is cleared to black on light grey
  EXPECT_EQ(cell(24, 79)[1], 0x07);
  EXPECT_EQ(cell(8, 35)[0], 'M');  // the name on the next line, ten blanks in
}

TEST_F(ScopixRun, ScreenLayoutAndWaveform) {
  std::vector<int16_t> samples(100, 0);
  samples[0] = 32767;
  samples[1] = -32768;
  Fixtures::writeWav(tree / "WAV/FULL.WAV", 1, 22050, 16, samples);
  auto r = scopix({"wav\\full"}, "png start.png\nmovepx 320 250\npng moved.png\nkey Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto start = png("start.png"), moved = png("moved.png");
  EXPECT_EQ(start.at(320, 50), 7);   // plot background
  EXPECT_EQ(start.at(0, 100), 8);    // the crosshair starts at the left edge
  EXPECT_EQ(start.at(0, 175), 15);
  EXPECT_EQ(moved.at(0, 16), 4);     // full scale up reaches row 16
  EXPECT_EQ(moved.at(6, 335), 4);    // and down row 335, at the next frame's column
  EXPECT_EQ(moved.at(6, 336), 3);
  EXPECT_EQ(moved.at(320, 100), 8);
  EXPECT_EQ(moved.at(100, 250), 8);
  EXPECT_EQ(moved.at(320, 250), 15);
  EXPECT_EQ(moved.at(0, 100), 7);  // the old crosshair is gone
  EXPECT_EQ(moved.at(321, 175), 4);  // the zero samples over the zero line
  EXPECT_EQ(cellColours(start, 37, 25), (std::set<int>{4, 15}));  // "U" of the command bar
  EXPECT_EQ(cellColours(start, 80, 25), (std::set<int>{4}));
  EXPECT_EQ(cellColours(start, 1, 25), (std::set<int>{0, 3}));  // "F" of the file bar
  EXPECT_EQ(cellColours(start, 37, 1), (std::set<int>{7}));     // the status row outside its text
}

TEST_F(ScopixRun, MarksWriteTheRangeIntoTheTemporaryFile) {
  std::vector<uint8_t> data(1602);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
  Fixtures::writeWavBytes(tree / "WAV/ST.WAV", 2, 44100, 16, data);
  // 160 frames on 640 columns: column 4n is frame n.
  auto r = scopix({"/SS", "0", "/ES", "160", "WAV\\ST"},
                  "movepx 40 100\nkey +\nmovepx 80 100\nkey +\npng marked.png\nkey Alt-W\n"
                  "key -\npng unmarked.png\nkey Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Highlighted from the column after the start mark's frame to the one after the end's.
  auto marked = png("marked.png"), unmarked = png("unmarked.png");
  for (int x : {39, 81}) EXPECT_EQ(columnCount(marked, x, 3), 0) << x;
  for (int x : {40, 60, 79}) {
    EXPECT_EQ(columnCount(marked, x, 7), 0) << x;
    EXPECT_GT(columnCount(marked, x, 3), 100) << x;
    EXPECT_EQ(columnCount(unmarked, x, 3), 0) << x;
  }
  std::string wav = readFile(tree / "TEMP/TEMP.WAV");
  ASSERT_EQ(wav.size(), 44u + 11 * 4);
  auto* h = reinterpret_cast<const uint8_t*>(wav.data());
  EXPECT_EQ(WavHeader::getU32(h + 40), 44u);
  EXPECT_EQ(WavHeader::getU32(h + 4), 80u);
  EXPECT_EQ(WavHeader::getU32(h + 28), 176400u);
  EXPECT_EQ(WavHeader::getU16(h + 32), 4);
  EXPECT_EQ(wav.substr(44), std::string(data.begin() + 40, data.begin() + 84));

  // Nothing marked: the whole screen, every whole frame of the data and nothing past it.
  r = scopix({"WAV\\ST"}, "key Alt-W\nkey y\nkey n\nkey Alt-W\nkey y\nkey y\nkey Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  wav = readFile(tree / "TEMP/TEMP.WAV");
  EXPECT_EQ(wav.size(), 44u + 1600);
  EXPECT_EQ(wav.substr(44), std::string(data.begin(), data.begin() + 1600));
}

// A disk that fills while Write copies the range ends Scopix with the run-time
// error of the write and leaves the previous temporary WAV file as it was.
TEST_F(ScopixRun, WriteThatFailsKeepsThePreviousFile) {
  Fixtures::writeWavBytes(tree / "WAV/BIG.WAV", 1, 22050, 8, std::vector<uint8_t>(200000, 0x90));
  writeFile(tree / "TEMP/TEMP.WAV", "previous");
  writeFile(tree / "script.txt", "key Alt-W\nkey y\nkey y\nkey Esc\n");
  auto r = TestSupport::run("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 64; exec ./EXE/SCOPIX.EXE 'WAV\\BIG'"},
                            tree.path(), {"QL_SCRIPT=" + tree / "script.txt", "QL_CLOCK=08:00"});
  EXPECT_EQ(r.exitCode, dos::errDiskWrite);
  EXPECT_TRUE(readFile(tree / "TEMP/TEMP.WAV") == "previous") << "the previous file was changed";
  EXPECT_FALSE(TestSupport::exists(tree / "TEMP/TEMP.$$$"));
}

TEST_F(ScopixRun, SlotsComeFromAndGoBackToTheExchangeFile) {
  Fixtures::writeWavBytes(tree / "WAV/T.WAV", 1, 11025, 8, std::vector<uint8_t>(2000, 128));
  writeFile(tree / "TEMP/FNDELTA.TXT", "File #1\r\nX\r\nSample #2\r\n1234\r\n");
  auto r = scopix({"/TD", tempDir(), "/SS", "0", "/ES", "640", "WAV\\T"},
                  "movepx 500 100\nkey Enter\nkey F4\npng status.png\n"
                  // Goto 1000: a view of the same width centred there; its start into F5.
                  "key Alt-G\nkey Backspace\nkey Backspace\nkey Backspace\ntext 1000\nkey Enter\n"
                  "movepx 0 100\nkey Enter\nkey F5\n"
                  // Goto by typing slot 5 into the editor; a right click cancels a Goto.
                  "key Alt-G\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey F5\nkey Enter\n"
                  "movepx 1 100\nmovepx 0 100\nkey Enter\nkey F6\n"
                  "key Alt-G\nclick right\nmovepx 0 100\nkey Enter\nkey F7\n"
                  "key Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(fnDelta(),
            "File #1\r\nT \r\nSample #2\r\n1234 \r\nSample #3\r\n0 \r\nSample #4\r\n500 \r\n"
            "Sample #5\r\n680 \r\nSample #6\r\n360 \r\nAuxiliary #1\r\n360 \r\n");
  auto status = png("status.png");
  EXPECT_EQ(cellColours(status, 80, 1), (std::set<int>{1}));  // the value's blank ends at column 80
  EXPECT_EQ(cellColours(status, 77, 1), (std::set<int>{1, 11}));
  EXPECT_EQ(cellColours(status, 70, 1), (std::set<int>{1, 10}));
}

TEST_F(ScopixRun, PlayRunsThePlayerAndHelpComesBack) {
  Fixtures::writeWav(tree / "WAV/S.WAV", 1, 22050, 16, Fixtures::sineTone(1, 22050, 440, 2000));
  writeFile(tree / "TEMP/VOXED.INI", "C:\\PRG\r\nC:\\WAV\r\n");  // two lines: the defaults stand
  auto r = scopix({"WAV\\S"},
                  "key Alt-W\nkey y\nkey Alt-P\npng before.png\nkey Alt-H\ndump help.txt\nkey x\n"
                  "png after.png\nkey Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(readFile(tree / "TEMP/TUNEOUT.LOG"), TestSupport::dosPath(tree / "TEMP/TEMP.WAV") + "\n");
  EXPECT_NE(readFile(tree / "help.txt").find("Topic: Scopix"), std::string::npos);
  EXPECT_EQ(png("before.png").pixels, png("after.png").pixels);

  writeFile(tree / "TEMP/VOXED.INI", "C:\\PRG\r\nC:\\WAV\r\nC:\\T.WAV\r\n\r\n");
  r = scopix({"WAV\\S"}, "key Alt-P\nkey x\npng error.png\nkey Esc\npng after.png\nkey Esc\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto error = png("error.png");
  EXPECT_EQ(cellColours(error, 1, 1), (std::set<int>{0, 4}));   // "ERROR: " waits for Esc
  EXPECT_EQ(cellColours(error, 8, 1), (std::set<int>{0, 7}));   // the message
  EXPECT_EQ(cellColours(png("after.png"), 8, 1).count(0), 1u);  // the readout again
}

TEST_F(ScopixRun, FunctionKeyWindowAndTheRightButton) {
  Fixtures::writeWavBytes(tree / "WAV/Q.WAV", 1, 11025, 8, std::vector<uint8_t>(1000, 128));
  auto r = scopix({"WAV\\Q"}, "key Alt-F1\npng open.png\nclick right\npng closed.png\nclick right\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  auto open = png("open.png"), closed = png("closed.png");
  EXPECT_EQ(open.at(300, 60), 1);
  EXPECT_EQ(open.at(628, 100), 0);  // the shadow over the plot background
  EXPECT_EQ(open.at(628, 175), 8);  // and over the zero line
  EXPECT_EQ(open.at(200, 100), 7);  // the frame
  EXPECT_EQ(closed.at(300, 60), 7);
  EXPECT_EQ(closed.at(628, 100), 7);
}

}  // namespace
