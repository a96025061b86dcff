/*
 * Joins by plain concatenation, dropping one backslash only when both sides bring one.
 */
#include "common/dirjoin.h"

namespace DirJoin {

std::string joinDir(const std::string& dir, const std::string& part) {
  bool doubled = !dir.empty() && dir.back() == '\\' && !part.empty() && part.front() == '\\';
  return doubled ? dir + part.substr(1) : dir + part;
}

}  // namespace DirJoin
