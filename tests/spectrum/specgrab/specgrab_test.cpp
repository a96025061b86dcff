/*
 * Runs SPECGRAB.EXE on generated WAV files and checks the DFT files, messages and exit codes. The
 * samples of a channel are filled up with zeros to N, a power of two, and become records for
 * chosen bins from 1 to N/2, each a distance from the bin before and two values; /R decides how
 * freely bins are left out. Where a spectrum is not worked out by hand, tests compare runs that
 * must agree. The later tests put a known old DFT in place and require that refused, failed or
 * killed runs leave it unchanged.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>

#include <cmath>
#include <filesystem>

#include "tests/spectrum/support/suitetree.h"

using namespace SpectrumTests;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string title = " QL Specgrab              Version 1.0 ";
const std::vector<std::string> steps = {"Reading WAV", "Transforming", "Writing to DFT"};

std::vector<int16_t> tone(size_t n, double amplitude, double step) {
  std::vector<int16_t> s;
  for (size_t i = 0; i < n; ++i) s.push_back(int16_t(std::lround(amplitude * std::sin(i * step))));
  return s;
}

Bytes mono16(size_t n) { return wavFile(1, 22050, 16, littleEndian(tone(n, 9000, 0.05))); }

// What a destination held before a run that must leave it so.
const Bytes previousDft = {'D', 'F', 'T', 16, 1, 0x22, 0x56, 0, 0, 1, 0, 0, 0, 1, 7, 0, 9, 0};

// A canonical header with one of its bytes changed.
Bytes withByte(Bytes wav, size_t offset, uint8_t value) {
  wav[offset] = value;
  return wav;
}

RunResult grab(const SuiteTree& t, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env = {}, int64_t fileSizeLimit = 0) {
  return t.run("SPECGRAB.EXE", args, env, fileSizeLimit);
}

}  // namespace

TEST(Specgrab, ConvertsAMonoFileAndLeavesTheNamesInTheExchangeFile) {
  SuiteTree t;
  t.writeFile("WAV/PIANO.WAV", mono16(1000));
  RunResult r = grab(t, {"piano", "/R", "0", "/TD", "TEMP"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Specgrab", "Writing DFT header", steps, 1));
  const Bytes dft = t.readFile("DFT/PIANO.DFT");
  // 1000 samples give N = 1024, hence 512 bins, each stored at resolution 0 as one distance byte
  // and two 16-bit values.
  ASSERT_EQ(dft.size(), 13u + 512 * 5);
  EXPECT_EQ(Bytes(dft.begin(), dft.begin() + 13), dftHeader(16, 1, 22050, 1000));
  // A distance of 1 throughout shows that no bin was skipped.
  for (size_t r = 0; r < 512; ++r) ASSERT_EQ(dft[13 + 5 * r], 1) << r;
  const Bytes fn = t.readFile("TEMP/FNDELTA.TXT");
  EXPECT_EQ(std::string(fn.begin(), fn.end()),
            "WAV file\r\nPIANO.WAV \r\nDFT file\r\nPIANO.DFT \r\n"
            "Source file\r\nPIANO.WAV \r\nDestination file\r\nPIANO.DFT \r\n");
}

TEST(Specgrab, AStereoFileGivesTheLeftChannelsRecordsThenTheRightOnes) {
  SuiteTree t;
  const auto left = tone(700, 8000, 0.11), right = tone(700, 3000, 0.02);
  std::vector<int16_t> both;
  for (size_t i = 0; i < left.size(); ++i) {
    both.push_back(left[i]);
    both.push_back(right[i]);
  }
  t.writeFile("WAV/ST.WAV", wavFile(2, 11025, 16, littleEndian(both)));
  t.writeFile("WAV/L.WAV", wavFile(2, 11025, 16, littleEndian(left)));
  t.writeFile("WAV/R.WAV", wavFile(2, 11025, 16, littleEndian(right)));
  // The mono files as such: the same samples with a one-channel header.
  for (const char* name : {"WAV/L.WAV", "WAV/R.WAV"}) {
    Bytes b = t.readFile(name);
    // Byte 22 is the low byte of the channel count; left at 2, the samples would be read as 350
    // stereo frames.
    b[22] = 1;
    t.writeFile(name, b);
  }
  RunResult r = grab(t, {"ST"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, banner(title) + progressText("Specgrab", "Writing DFT header", steps, 2));
  ASSERT_EQ(grab(t, {"L", "/Q"}).exitCode, 0);
  ASSERT_EQ(grab(t, {"R", "/Q"}).exitCode, 0);
  const Bytes st = t.readFile("DFT/ST.DFT"), l = t.readFile("DFT/L.DFT"), rt = t.readFile("DFT/R.DFT");
  // The mono runs' 13-byte headers are dropped and their records joined under one stereo header,
  // left first.
  Bytes expected = dftHeader(16, 2, 11025, 700);
  expected.insert(expected.end(), l.begin() + 13, l.end());
  expected.insert(expected.end(), rt.begin() + 13, rt.end());
  EXPECT_EQ(st, expected);
}

TEST(Specgrab, NamesAndDirectories) {
  SuiteTree t;
  std::filesystem::create_directories(t.path("WAV/SUB"));
  std::filesystem::create_directories(t.path("DFT/SUB"));
  std::filesystem::create_directories(t.path("SRC"));
  std::filesystem::create_directories(t.path("DST"));
  for (const char* f : {"WAV/PIANO.WAV", "WAV/SUB/PIANO.WAV", "SRC/PIANO.WAV"})
    t.writeFile(f, mono16(10));
  struct Case {
    std::vector<std::string> args;
    std::string made;
  };
  // A directory in the source name carries over to the DFT side; options and file names may be in
  // lower case, and a directory may end in a backslash.
  const Case cases[] = {{{"PIANO", "/Q"}, "DFT/PIANO.DFT"},
                        {{"SUB\\PIANO", "/Q"}, "DFT/SUB/PIANO.DFT"},
                        {{"PIANO.WAV", "OUT", "/Q"}, "DFT/OUT.DFT"},
                        {{"/wav", "SRC", "/DFT", "DST\\", "piano", "/q"}, "DST/PIANO.DFT"}};
  for (const Case& c : cases) {
    EXPECT_EQ(grab(t, c.args).exitCode, 0) << c.made;
    EXPECT_TRUE(t.exists(c.made)) << c.made;
  }
}

TEST(Specgrab, TheResolutionIsTruncatedTowardZero) {
  SuiteTree t;
  t.writeFile("WAV/A.WAV", mono16(3000));
  struct Case {
    std::string value, sameAs;
  };
  // -0.5 becomes 0 and passes, whereas a full -1 is refused in ErrorStates; 1e1 shows that
  // exponents are read.
  const Case cases[] = {{"2.9", "2"}, {"-0.5", "0"}, {"1e1", "10"}};
  for (const Case& c : cases) {
    ASSERT_EQ(grab(t, {"A", "X", "/R", c.value, "/Q"}).exitCode, 0);
    ASSERT_EQ(grab(t, {"A", "Y", "/R", c.sameAs, "/Q"}).exitCode, 0);
    EXPECT_EQ(t.readFile("DFT/X.DFT"), t.readFile("DFT/Y.DFT")) << c.value;
  }
  ASSERT_EQ(grab(t, {"A", "X", "/Q"}).exitCode, 0);
  ASSERT_EQ(grab(t, {"A", "Y", "/R", "2", "/Q"}).exitCode, 0);
  EXPECT_EQ(t.readFile("DFT/X.DFT"), t.readFile("DFT/Y.DFT"));  // 2 is the default
  // With the highest resolution only bin 1 and bin N/2 are written.
  ASSERT_EQ(grab(t, {"A", "X", "/R", "65535", "/Q"}).exitCode, 0);
  // 3000 samples give N = 4096. Bin 1 takes 5 bytes; bin 2048 lies 2047 further on, a distance of
  // two 7-bit groups, and takes 6.
  EXPECT_EQ(t.readFile("DFT/X.DFT").size(), 13u + 5 + 6);
}

TEST(Specgrab, EdgeFiles) {
  SuiteTree t;
  // A silent 8-bit channel: bin 1 and bin N/2 = 512, both 80h 80h.
  t.writeFile("WAV/SILENT.WAV", wavFile(1, 11025, 8, Bytes(1000, 128)));
  ASSERT_EQ(grab(t, {"SILENT", "/Q"}).exitCode, 0);
  Bytes expected = dftHeader(8, 1, 11025, 1000);
  // 83 7F is 3 x 128 + 127 = 511, the step from bin 1 to bin 512; a value of 80h is zero at 8
  // bits.
  for (uint8_t b : {0x01, 0x80, 0x80, 0x83, 0x7F, 0x80, 0x80}) expected.push_back(b);
  EXPECT_EQ(t.readFile("DFT/SILENT.DFT"), expected);
  // One sample: N = 2 and a single record.
  t.writeFile("WAV/ONE.WAV", wavFile(1, 11025, 16, littleEndian({1000})));
  ASSERT_EQ(grab(t, {"ONE", "/Q"}).exitCode, 0);
  // Bin 1 is also bin N/2 here, so the first record is the last.
  EXPECT_EQ(t.readFile("DFT/ONE.DFT").size(), 13u + 5);
  // Data that end before their size says: the rest of the channel is zero.
  auto samples = tone(300, 5000, 0.3);
  Bytes shortData = wavFile(1, 11025, 16, littleEndian(samples));
  // The header now claims 600 samples while 300 follow.
  putU32At(shortData, 40, 600 * 2);
  t.writeFile("WAV/CUT.WAV", shortData);
  samples.resize(600, 0);
  t.writeFile("WAV/FULL.WAV", wavFile(1, 11025, 16, littleEndian(samples)));
  ASSERT_EQ(grab(t, {"CUT", "/Q"}).exitCode, 0);
  ASSERT_EQ(grab(t, {"FULL", "/Q"}).exitCode, 0);
  EXPECT_EQ(t.readFile("DFT/CUT.DFT"), t.readFile("DFT/FULL.DFT"));
}

TEST(Specgrab, ErrorStates) {
  SuiteTree t;
  const Bytes good = mono16(100);
  Bytes upperData = good;
  // The chunk tag at offset 36 is compared with its case, so DATA does not pass for data.
  std::copy_n("DATA", 4, upperData.begin() + 36);
  Bytes oneByte = good;
  // One byte is less than one 16-bit sample, so the file counts as having no wave data.
  putU32At(oneByte, 40, 1);
  Bytes huge = good;
  // 4194305 samples of two bytes. The file holds only 100, so the refusal rests on the header's
  // size field alone.
  putU32At(huge, 40, 2 * 4194305);
  t.writeFile("WAV/GOOD.WAV", good);
  t.writeFile("WAV/SHORT.WAV", Bytes(good.begin(), good.begin() + 44));
  t.writeFile("WAV/ONEBYTE.WAV", oneByte);
  t.writeFile("WAV/UPPER.WAV", upperData);
  // Offsets in the canonical header: 20 is the format tag, where 1 is PCM, 22 the channel count
  // and 34 the bits per sample.
  t.writeFile("WAV/FLOAT.WAV", withByte(good, 20, 3));
  t.writeFile("WAV/THREE.WAV", withByte(good, 22, 3));
  t.writeFile("WAV/NONE.WAV", withByte(good, 22, 0));
  t.writeFile("WAV/TWELVE.WAV", withByte(good, 34, 12));
  // With both fields wrong the channel count is the one reported; Spec386 names the sample size in
  // the same case.
  t.writeFile("WAV/BOTH.WAV", withByte(withByte(good, 34, 12), 22, 0));
  t.writeFile("WAV/HUGE.WAV", huge);
  t.writeFile("DFT/SAME.WAV", good);
  // /R followed by /Q counts as a missing value, not as a value that fails to parse. Values that
  // are no number, nan included, are out of range like those outside 0 to 65535.
  expectErrors(t, "SPECGRAB.EXE", title, {
      {{}, {}, "Source filename missing."},
      {{"/X", "GOOD"}, {}, "Source filename missing."},
      {{"GOOD", "/X"}, {}, "Unknown option."},
      {{"A", "B", "C"}, {}, "Too many file names on command line."},
      {{"MY?SONG"}, {}, "Invalid source file name."},
      {{"GOOD", "OUT*"}, {}, "Invalid destination file name."},
      {{"NOFILE"}, {}, "Can not open input file \n          WAV\\NOFILE.WAV."},
      {{"SHORT"}, {}, "Premature data termination reading\n          WAV\\SHORT.WAV."},
      {{"ONEBYTE"}, {}, "No wave data in input file \n          WAV\\ONEBYTE.WAV."},
      {{"UPPER"}, {}, "Unsupported data format."},
      {{"FLOAT"}, {}, "WAV\\FLOAT.WAV is not a WAV."},
      {{"THREE"}, {}, "Undefined sound channel assignment."},
      {{"NONE"}, {}, "Undefined sound channel assignment."},
      {{"TWELVE"}, {}, "Unsupported sample size."},
      {{"BOTH"}, {}, "Undefined sound channel assignment."},
      {{"GOOD", "/DFT", "NODIR"}, {}, "Can not open output file \n          NODIR\\GOOD.DFT."},
      {{"GOOD", "/R"}, {}, "Resolution parameter missing."},
      {{"GOOD", "/R", "/Q"}, {}, "Resolution parameter missing."},
      {{"GOOD", "/R", "x"}, {}, "Resolution parameter out of range."},
      {{"GOOD", "/R", "65536"}, {}, "Resolution parameter out of range."},
      {{"GOOD", "/R", "-1"}, {}, "Resolution parameter out of range."},
      {{"GOOD", "/R", "1e10"}, {}, "Resolution parameter out of range."},
      {{"GOOD", "/R", "nan"}, {}, "Resolution parameter out of range."},
      {{"GOOD", "/DFT"}, {}, "No DFT directory."},
      {{"GOOD", "/WAV", "/Q"}, {}, "No WAV dorectory."},
      {{"GOOD", "/TD"}, {}, "No temporary directory."},
      {{"GOOD"}, {{"QL_DISKFREE", "1164"}}, "Insufficient free disk space."},
      {{"GOOD"}, {{"QL_XMS", "off"}}, "XMS not found."},
      {{"GOOD"}, {{"QL_XMS", "1"}}, "Insufficient free XMS memory."},
      {{"GOOD"}, {{"QL_XMS", "4000,1"}}, "No sufficiently large XMS block."},
      {{"HUGE"}, {}, "Too many samples in input file \n          WAV\\HUGE.WAV."},
      {{"/WAV", "DFT", "SAME.WAV", "SAME.WAV"}, {}, "Source and destination are the same file."},
  }, true);
  // No refusal leaves a destination behind.
  EXPECT_FALSE(t.exists("DFT/GOOD.DFT"));
  EXPECT_FALSE(t.exists("DFT/HUGE.DFT"));
  EXPECT_EQ(t.readFile("DFT/SAME.WAV"), good);
  // Free space is measured against N + 1037 bytes: 1165 suffice for N = 128.
  EXPECT_EQ(grab(t, {"GOOD", "/Q"}, {{"QL_DISKFREE", "1165"}}).exitCode, 0);
}

TEST(Specgrab, FailedReadsAndWritesAreFatal) {
  SuiteTree t;
  Bytes cut = mono16(100);
  cut.pop_back();  // the data end inside a 16-bit sample
  t.writeFile("WAV/CUT.WAV", cut);
  // Data that stop between samples are filled up with zeros, as in EdgeFiles, but half a sample
  // makes the read fail. The exit handler then reports it and turns the code into 1.
  RunResult r = grab(t, {"CUT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.ends_with("   Specgrab: Reading WAV \n   ERROR: Generic screwup. Exiting program.\n\n"))
      << r.out;
  // With /Q the handler keeps silent, so the runtime's own message on stderr and its code 100 come
  // through.
  RunResult q = grab(t, {"CUT", "/Q"});
  EXPECT_EQ(q.exitCode, 100);
  EXPECT_EQ(q.out, "");
  EXPECT_EQ(q.err, "Runtime error 100.\n");
  EXPECT_TRUE(t.list("DFT").empty());  // neither a DFT file nor its temporary

  // A disk that fills up while the records are written; the previous file stays.
  t.writeFile("WAV/GOOD.WAV", mono16(40000));
  t.writeFile("DFT/FULL.DFT", previousDft);
  // The 4096-byte file size limit plays the full disk: the run gets as far as writing and then
  // fails.
  RunResult full = grab(t, {"GOOD", "FULL"}, {}, 4096);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.out.ends_with("\n   ERROR: Generic screwup. Exiting program.\n\n")) << full.out;
  EXPECT_EQ(t.readFile("DFT/FULL.DFT"), previousDft);
  EXPECT_FALSE(t.exists("DFT/FULL.$$$"));
}

TEST(Specgrab, ARefusalForLackOfRoomLeavesThePreviousDft) {
  SuiteTree t;
  t.writeFile("WAV/SONG.WAV", mono16(100));
  t.writeFile("DFT/SONG.DFT", previousDft);
  // One byte short of the 1165 needed for N = 128; the check must come before the old file is
  // replaced.
  RunResult r = grab(t, {"SONG"}, {{"QL_DISKFREE", "1164"}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.ends_with("   ERROR: Insufficient free disk space.\n")) << r.out;
  EXPECT_EQ(t.readFile("DFT/SONG.DFT"), previousDft);
  EXPECT_EQ(t.list("DFT"), std::vector<std::string>{"SONG.DFT"});
}

// A drive of 64 KB mounted as D:, for the output only.
struct SmallDrive {
  std::string dir;
  bool mounted = false;
  explicit SmallDrive(const std::string& where) : dir(where) {
    std::filesystem::create_directories(dir);
    // Mounting needs privileges; where it fails, mounted stays false and the test is skipped.
    mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDrive() {
    if (mounted) umount(dir.c_str());
  }
};

TEST(Specgrab, TheRoomNeededIsLookedForOnTheDriveOfTheOutput) {
  SuiteTree t;
  // Declared after t, so it is unmounted before t is destroyed.
  SmallDrive d(t.path("DRIVED"));
  if (!d.mounted) GTEST_SKIP() << "no tmpfs can be mounted here";
  // Maps D: to the mounted directory.
  const std::map<std::string, std::string> env = {{"QL_DRIVE_D", d.dir}};
  // 40000 samples need 65536 + 1037 bytes; the current drive has them, D: not.
  t.writeFile("WAV/BIG.WAV", mono16(40000));
  t.writeFile("DRIVED/BIG.DFT", previousDft);
  // 66573 bytes are needed and the drive has at most 65536, so the refusal shows that D: was
  // measured and not the current drive.
  RunResult r = grab(t, {"BIG", "/DFT", "D:\\"}, env);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.out.ends_with("   ERROR: Insufficient free disk space.\n")) << r.out;
  EXPECT_EQ(t.readFile("DRIVED/BIG.DFT"), previousDft);
  EXPECT_EQ(t.list("DRIVED"), std::vector<std::string>{"BIG.DFT"});
  // A smaller file fits on D:.
  t.writeFile("WAV/SMALL.WAV", mono16(1000));
  // N = 1024 needs 2061 bytes.
  EXPECT_EQ(grab(t, {"SMALL", "/DFT", "D:\\", "/Q"}, env).exitCode, 0);
  EXPECT_TRUE(t.exists("DRIVED/SMALL.DFT"));
}

TEST(Specgrab, AKilledRunLeavesThePreviousDft) {
  SuiteTree t;
  t.writeFile("WAV/LONG.WAV", mono16(300000));  // a run of some hundred milliseconds
  for (int sig : {SIGTERM, SIGKILL}) {
    t.writeFile("DFT/LONG.DFT", previousDft);
    // The helper gets the temporary name as well, since the kill has to fall while that file is
    // being written.
    ASSERT_TRUE(killWhileWriting(t, "SPECGRAB.EXE", {"LONG", "/Q"}, "DFT/LONG.$$$", sig)) << sig;
    EXPECT_EQ(t.readFile("DFT/LONG.DFT"), previousDft) << sig;
    // A killed process cannot remove its temporary file; a terminated one does.
    if (sig == SIGTERM) EXPECT_EQ(t.list("DFT"), std::vector<std::string>{"LONG.DFT"});
  }
  // May find the temporary file of the killed run and must still end with the DFT alone.
  ASSERT_EQ(grab(t, {"LONG", "/Q"}).exitCode, 0);
  EXPECT_NE(t.readFile("DFT/LONG.DFT"), previousDft);
  EXPECT_EQ(t.list("DFT"), std::vector<std::string>{"LONG.DFT"});
}
