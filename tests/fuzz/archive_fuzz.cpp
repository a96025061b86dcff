// The unpacker's archive reader, unpacking into a folder of the scratch folder
// that is emptied after every input.
#include "standins/unpack/archive.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = Fuzz::scratch();
  Fuzz::putFile("IN.PAK", data, size);
  Archive::unpack(root + "/IN.PAK", root + "/OUT");
  Fuzz::removeAll("OUT");
  return 0;
}
