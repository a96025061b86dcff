// FileNameCheck: decides whether a typed name is a usable DOS file or directory
// name. The checks are lexical only; they never look at the disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace FileNameCheck {

// The characters allowed in names: bit i of byte i div 8 stands for character i.
extern std::array<uint8_t, 32> allowedNameChars;

void fileNameCheckInit();
bool isAllowed(unsigned char c);

bool isValidDirName(std::string d);
bool isValidFileName(std::string p);

// The standard DOS split with each part cut to its length: the directory to 67
// characters, the name to 8, the extension (with its dot) to 4.
struct DosNameParts {
  std::string dir;
  std::string name;
  std::string ext;
};
DosNameParts standardSplit(const std::string& path);

}  // namespace FileNameCheck

namespace FileNameCheck {

// File utilities of the setup programs. fileExists is false for an empty name and
// true for any existing entry, directories included; the other two leave the DOS
// error code in `error` (0 on success).
bool fileExists(const std::string& name);
void deleteDosFile(const std::string& name, uint8_t& error);
void renameDosFile(const std::string& oldName, const std::string& newName, uint8_t& error);

}  // namespace FileNameCheck
