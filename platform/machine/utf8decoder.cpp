/*
 * Converts text in pieces; pending_ carries the bytes of a split character from one feed to the
 * next.
 */
#include "platform/machine/utf8decoder.h"

#include <string_view>

#include "platform/machine/cp437.h"

namespace machine {

std::string Utf8Decoder::feed(const char* data, size_t n) {
  pending_.append(data, n);
  std::string out;
  std::string_view rest(pending_);
  while (!rest.empty()) {
    char32_t u = 0;
    size_t used = decodeUtf8(rest, u);
    if (used == 0) break;  // the rest of the character is still to come
    // A real U+FFFD takes three bytes in UTF-8, so one that used a single byte marks an invalid
    // byte.
    if (u < 0x80 || (used == 1 && u == 0xFFFD)) {
      out += rest[0];
    } else {
      int pc = unicodeToCp437(u);
      out += pc < 0 ? '?' : char(pc);
    }
    rest.remove_prefix(used);
  }
  pending_ = std::string(rest);
  return out;
}

std::string Utf8Decoder::finish() {
  std::string out;
  out.swap(pending_);
  return out;
}

}  // namespace machine
