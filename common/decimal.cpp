/*
 * Checks a number's text character by character before a value is handed out, so spellings that
 * the C library would take, such as "0x10" or "inf", are turned away. The caller's variable is
 * written only on success.
 */
#include "common/decimal.h"

#include <cmath>
#include <cstdlib>

namespace Decimal {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipBlanks(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  return i;
}

}  // namespace

bool parseInteger(const std::string& text, int bits, int32_t& value) {
  size_t i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  const int64_t limit = int64_t(1) << (bits - 1);  // magnitude bound: 2^(bits-1)
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    // Tested after each digit, so v cannot overflow its 64 bits however long the text is. With 16
    // bits the limit is 32768: "-32768" passes, while "32768" gets through the loop and fails just
    // below.
    if (v > limit) return false;
  }
  if (!negative && v == limit) return false;
  value = int32_t(negative ? -v : v);
  return true;
}

bool parseReal(const std::string& text, long double& value) {
  size_t start = skipBlanks(text);
  size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Digits may stand on either side of the point: ".5" and "5." pass, "." and "+" do not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  std::string s = text.substr(start);
  char* end = nullptr;
  long double v = std::strtold(s.c_str(), &end);
  // An exponent too large for long double comes back as infinity.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace Decimal
