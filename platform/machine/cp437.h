// The PC character set (code page 437) and its Unicode characters, for showing
// video memory on a UTF-8 terminal and for reading typed characters into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace machine {

// The character a PC shows for the byte (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t ch);
// The byte of the PC character set for a Unicode character, -1 when it has none.
int unicodeToCp437(char32_t u);

void appendUtf8(std::string& out, char32_t u);
std::string cp437ToUtf8(std::string_view text);

// Decodes one UTF-8 character from the front of text. Returns the bytes it takes
// (0 when text ends inside the character); a byte that starts no valid character
// takes 1 and gives U+FFFD.
size_t decodeUtf8(std::string_view text, char32_t& u);

}  // namespace machine
