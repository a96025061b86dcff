/*
 * Pins the file name rules with tables of cases: the bytes a name may hold, the directory and file
 * names that are accepted, and the cut into name and extension. The two checks share the character
 * set but differ in their rules for colons, dots and empty input, so a change to one rule should
 * show up in its own table.
 */
#include <gtest/gtest.h>

#include "common/filenamecheck.h"
#include "common/filenamesplit.h"

using namespace FileNameCheck;

TEST(FileNameCheck, AllowedCharactersAreExactlyTheNameSet) {
  fileNameCheckInit();
  std::string allowed;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  // Characters are collected in byte order, so the expected string must be in that order too.
  for (int c = 0; c < 256; ++c)
    if (isAllowed(static_cast<unsigned char>(c))) allowed += char(c);
  EXPECT_EQ(allowed,
            "!#$%&'()-.0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_`abcdefghijklmnopqrstuvwxyz{}~");
  // The set is a bitmap with the lowest bit first: 'A' is 65, so it sits in byte 8, bit 1.
  EXPECT_EQ(allowedNameChars['A' / 8] >> ('A' % 8) & 1, 1);
}

TEST(FileNameCheck, DirectoryNames) {
  struct Case { const char* dir; bool valid; };
  // A colon is an allowed character, yet passes only in second place after a letter: "C:" is
  // valid, "1:\X", "AB:" and ":X" are not.
  const Case cases[] = {
      {"", true},          {"C:", true},      {"C:\\SONGS\\", true}, {"z:..\\x.y", true},
      {"1:\\X", false},    {"AB:", false},    {"C:\\X:", false},     {":X", false},
      {"MY DIR", false},   {"A*B", false},    {"A/B", false},        {"\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidDirName(c.dir), c.valid) << '"' << c.dir << '"';
}

TEST(FileNameCheck, FileNames) {
  struct Case { const char* name; bool valid; };
  // Length is not judged here, so "VERYLONGNAME" passes. A second dot is refused, but "A.B\C"
  // passes because its dot belongs to the directory part.
  const Case cases[] = {
      {"", false},            {"SONG", true},           {"SONG.", true},
      {"MY SONG.LST", false}, {"SONG?.LST", false},     {"SONG.L:T", false},
      {"NOTE_1.WAV", true},   {"A-B.WAV", true},        {"{X}.WAV", true},
      {"~TMP.WAV", true},     {"song.wav", true},       {"VERYLONGNAME", true},
      {"LONGFILENAME.WAV", true}, {"SONG.WAVE", true},  {"A.B.C", false},
      {"C:NAME", true},       {":NAME", false},         {"C:\\WAV\\", false},
      {"C:\\WAV\\PIANO.WAV", true}, {"A;B", false},     {"A.B\\C", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidFileName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(FileNameSplit, SplitsNameAndExtension) {
  struct Case { const char* in; const char* name; const char* ext; };
  const Case cases[] = {
      {"SONG", "SONG", ""},
      {"SONG.", "SONG", ""},
      {"C:\\WAV\\PIANO.WAV", "C:\\WAV\\PIANO", "WAV"},
      {"VERYLONGNAME", "VERYLONG", ""},
      {"SONG.WAVE", "SONG", "WAV"},
      {"lst\\song.txt", "lst\\song", "txt"},
  };
  for (const Case& c : cases) {
    // The extension starts as "keep" so that the rows expecting "" prove it is cleared. The limit
    // of eight counts only what follows the last backslash: "C:\WAV\PIANO" stays whole.
    std::string name = c.in, ext = "keep";
    bool ok = false;
    FileNameSplit::splitFileName(name, ext, ok);
    EXPECT_TRUE(ok) << c.in;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(ext, c.ext);
  }
  std::string name = "BAD?.LST", ext = "keep";
  bool ok = true;
  FileNameSplit::splitFileName(name, ext, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(name, "BAD?.LST");
  EXPECT_EQ(ext, "keep");
}
