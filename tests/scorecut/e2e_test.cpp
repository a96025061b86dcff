// MIDI files through Scorecut and Songbake in a copy of the suite tree.
#include <filesystem>

#include "songbake/wavheader.h"
#include "tests/scorecut/scorecutfixture.h"
#include "tests/scorecut/suitecopy.h"
#include "tools/wav/wavwriter.h"

namespace {

using Fixtures::MidiTrack;
using ScorecutTest::crlf;

// Envelope and loop over whole periods of the 1-second samples below.
const std::string shape = " 100 64 100 100 100 100 2 100 10 0 1 1 0 400 2000 40000 44000 2000 39998";
// The sample format closing a PRG line: bits, channels and rate. Scorecut accepts lines without
// it, as PRG/2.PRG below shows.
const std::string prgFormat = " 16 1 22050";

// Takes a song through both programs: samples and PRG files go into the copied tree, SCORECUT
// turns the MIDI file into a list under LST, and SONGBAKE renders that list to a WAV under SONG.
// The list has to exist before the second program runs.
class MidiToWav : public ScorecutTest::SuiteCopy {
 protected:
  void writeSample(const std::string& name, double hz) {
    ASSERT_TRUE(Fixtures::writeWav(root + "/WAV/" + name + ".WAV", 1, 22050, 16,
                                   Fixtures::sineTone(1, 22050, hz, 22050)));
  }
  // Checks the rendered song's header and that it holds at least `ms` of sound.
  void expectWav(const std::string& rel, int channels, uint32_t rate, int bits, int64_t ms) {
    const std::string wav = readFile(rel);
    ASSERT_GE(wav.size(), size_t(WavHeader::headerSize)) << rel;
    const WavHeader::Fields h = WavHeader::decode(reinterpret_cast<const uint8_t*>(wav.data()));
    EXPECT_EQ(std::string(h.riffTag, 4), "RIFF");
    EXPECT_EQ(std::string(h.waveTag, 4), "WAVE");
    EXPECT_EQ(std::string(h.dataTag, 4), "data");
    EXPECT_EQ(h.formatTag, 1);
    EXPECT_EQ(h.channels, channels);
    EXPECT_EQ(h.sampleRate, rate);
    EXPECT_EQ(h.bitsPerSample, bits);
    EXPECT_EQ(h.dataSize + WavHeader::headerSize, wav.size());
    // The product is formed in 64 bits: 3600 ms at 44100 Hz, stereo, 16 bits reaches 5080320000
    // before the divisions, beyond 32 bits, and ends as 635040 bytes.
    EXPECT_GE(int64_t(wav.size()), ms * int64_t(rate) * channels * bits / 8 / 1000) << rel;
    // The song is heard: a good part of its data is not the silence level.
    const char zero = bits == 8 ? char(128) : 0;
    // Bytes are counted, not samples. Eight-bit WAV data is unsigned with its centre at 128, while
    // 16-bit silence is zero bytes. More than one byte in twenty must differ.
    size_t sounding = 0;
    for (size_t i = WavHeader::headerSize; i < wav.size(); ++i) sounding += wav[i] != zero;
    EXPECT_GT(sounding, (wav.size() - WavHeader::headerSize) / 20) << rel << " is all but silent";
  }
};

TEST_F(MidiToWav, FormatOneSongWithControllersBendAndPressure) {
  // 220.5 Hz at 22050 samples a second makes 100 samples a period, 110.25 Hz makes 200. The loop
  // in shape counts bytes: from 2000 through the sample at 39998 are 38000 bytes or 19000 samples,
  // which is 190 periods of LEAD and 95 of BASS, so it joins without a step.
  writeSample("LEAD", 220.5);
  writeSample("BASS", 110.25);
  writeFile("PRG/0.PRG", "# lead\r\nc0-g10 LEAD a4" + shape + prgFormat + "\r\n");
  writeFile("PRG/1.PRG", "c0-g10 BASS a3" + shape + prgFormat + "\r\n");
  writeFile("PRG/2.PRG", "c0-g10 LEAD a5" + shape + "\r\n");
  MidiTrack conductor, lead, bass, high;
  // At 120 ticks a quarter, 120 ticks last 500 ms up to tick 480, which is 2000 ms, and 400 ms
  // after it. Tick 720 is therefore 2000 + 2 * 400 = 2800 ms, and tick 960 is 3600 ms.
  conductor.event(0, {0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'}).tempo(0, 500000).tempo(480, 400000);
  conductor.end(480);
  lead.event(0, {0xC0, 0}).event(0, {0xB0, 7, 100}).event(0, {0xB0, 10, 40});
  lead.event(0, {0x90, 60, 100}).event(120, {0x80, 60, 64}).event(0, {0x90, 64, 80});
  lead.event(60, {0xB0, 1, 32}).event(60, {0x80, 64, 0}).event(0, {0x90, 67, 90});
  // The bend bytes 0x00 0x50 make 80 * 128 = 10240, or 2048 above the centre of 8192.
  lead.event(120, {0xE0, 0x00, 0x50}).event(120, {0x80, 67, 48}).end();
  bass.event(0, {0xC1, 1}).event(0, {0xB1, 11, 80}).event(0, {0x91, 48, 112});
  // Channel pressure 48 reaches the sounding key 48, and so does its own key pressure 32. Key 49
  // is not sounding, so its pressure leaves no line in the list.
  bass.event(240, {0xD1, 48}).event(0, {0xA1, 48, 32}).event(0, {0xA1, 49, 33});
  // {43, 0} runs on under 0x91: a note-on with velocity 0 is a release, listed with the default
  // release velocity 64.
  bass.event(240, {0x81, 48, 0}).event(0, {0x91, 43, 96}).event(480, {43, 0}).end();
  // Key 72 lies 3 above the base a5 (69), just as key 60 lies 3 above a4 (57). It needs the same
  // shift of LEAD and so joins the block of key 60.
  high.event(0, {0xC2, 2}).event(480, {0x92, 72, 100}).event(240, {0x82, 72, 0}).end();
  ASSERT_TRUE(Fixtures::writeMidi(root + "/MID/SONG.MID", 1, 120, {conductor, lead, bass, high}));

  ScorecutTest::ProgramRun r = run("SCORECUT.EXE", {"song"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const std::string params = shape.substr(0, shape.size()) + " ";
  // Blocks are sorted by key, not by time: 43 comes before 48 although it sounds later. A new note
  // repeats the controllers in force, hence MOD 32 at 1000 for key 67.
  EXPECT_EQ(readFile("LST/SONG.LST"),
            crlf({"3600", "{", "LEAD 57" + params,
                  "[", "60", "0 ON 100", "0 VOL 100", "0 PAN 40", "500 OFF 64", "2000 ON 100",
                  "2800 OFF 0", "]",
                  "[", "64", "500 ON 80", "500 VOL 100", "500 PAN 40", "750 MOD 32",
                  "1000 OFF 0", "]",
                  "[", "67", "1000 ON 90", "1000 VOL 100", "1000 PAN 40", "1000 MOD 32",
                  "1500 BND 2048", "2000 OFF 48", "]", "}",
                  "{", "BASS 45" + params,
                  "[", "43", "2000 ON 96", "2000 EXP 80", "3600 OFF 64", "]",
                  "[", "48", "0 ON 112", "0 EXP 80", "1000 PRS 48", "1000 PRS 32", "2000 OFF 0",
                  "]", "}"}));

  r = run("SONGBAKE.EXE", {"/q", "song"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectWav("SONG/SONG.WAV", 2, 44100, 16, 3600);
}

// MIDI files that nobody here wrote, from Debian packages.
std::vector<std::filesystem::path> realMidiFiles() {
  // The first path is listed without a check, so that a missing package fails the test; the folder
  // below only adds files when it is there.
  std::vector<std::filesystem::path> files = {"/usr/share/doc/chuck-data/examples/midi/bwv772.mid"};
  const std::filesystem::path blupi = "/usr/share/planetblupi/music";
  if (std::filesystem::is_directory(blupi))
    for (const auto& entry : std::filesystem::directory_iterator(blupi))
      if (entry.path().extension() == ".mid") files.push_back(entry.path());
  return files;
}

TEST_F(MidiToWav, RealMidiFilesConvertAndRender) {
  writeSample("TONE", 220.5);
  // Every program, melodic and drum: one line per octave, its base key in the
  // middle, so that no note is shifted far.
  std::string prg = "# every key\r\n";
  // With the base key on f#, c lies 6 semitones below and b 5 above. Octave 10 stops at g10, which
  // is key 127, the highest in MIDI.
  for (int octave = 0; octave <= 10; ++octave) {
    const std::string low = "c" + std::to_string(octave);
    const std::string high = octave == 10 ? "g10" : "b" + std::to_string(octave);
    prg += low + "-" + high + " TONE f#" + std::to_string(octave) + shape + prgFormat + "\r\n";
  }
  for (int program = 0; program < 128; ++program) {
    writeFile("PRG/" + std::to_string(program) + ".PRG", prg);
    writeFile("PRG/D" + std::to_string(program) + ".PRG", prg);
  }
  const std::vector<std::filesystem::path> files = realMidiFiles();
  ASSERT_GE(files.size(), 1u);
  int n = 0;
  for (const std::filesystem::path& file : files) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file << ": tools/install-deps.sh installs it";
    const std::string name = "REAL" + std::to_string(++n);
    std::filesystem::copy_file(file, root + "/MID/" + name + ".MID");
    std::vector<std::string> args = {name};
    // One file also runs with channel 10 as drums on all tracks, which brings in the D files.
    // Directory order is unspecified, so which file that is may vary.
    if (n == 2) args.insert(args.end(), {"/D", "ALL:10"});
    ScorecutTest::ProgramRun r = run("SCORECUT.EXE", args);
    ASSERT_EQ(r.exitCode, 0) << file << r.output;
    const std::string lst = readFile("LST/" + name + ".LST");
    // The list opens with the song's length in milliseconds on a line of its own, which then sets
    // the least size of the WAV.
    const int64_t duration = std::stoll(lst.substr(0, lst.find('\r')));
    EXPECT_GT(duration, 1000) << file;
    EXPECT_NE(lst.find(" ON "), std::string::npos) << file;
    r = run("SONGBAKE.EXE", {"/q", "/m", "/8b", "/11k", name});
    ASSERT_EQ(r.exitCode, 0) << file << r.output;
    expectWav("SONG/" + name + ".WAV", 1, 11025, 8, duration);
    std::filesystem::remove(root + "/SONG/" + name + ".WAV");
  }
}

}  // namespace
