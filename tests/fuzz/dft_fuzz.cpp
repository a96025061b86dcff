// The DFT readers: the header checks of Specback and Spec386 and, for a spectrum
// of at most a few thousand samples, their resynthesis, which reads every record.
#include "common/filenamecheck.h"
#include "common/filenamesplit.h"
#include "common/xmsdriver.h"
#include "platform/xms/xmshost.h"
#include "spectrum/spec386/spec386.h"
#include "spectrum/specback/specback.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// Larger spectra only cost transform time; the records are read the same way.
const int32_t maxSamples = 8192;

const std::vector<std::string> words = {"/Q", "IN.DFT", "OUT.WAV"};

void runSpecback() {
  using namespace Specback;
  FileNameCheck::fileNameCheckInit();
  FileNameSplit::fileNameSplitInit();
  errorCode = 0;
  settings = ToolCommandLine::Words();
  getOptions(words);
  if (errorCode == 0 && samples >= 0 && samples <= maxSamples) doIt();
}

void runSpec386() {
  using namespace Spec386;
  errorCode = 0;
  settings = ToolCommandLine::Words();
  getOptions(words);
  if (errorCode == 0 && samples >= 0 && samples <= maxSamples) doIt();
  inFile.close();
  outFile.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::scratch();
  Fuzz::makeDir("WAV");
  Fuzz::putFile("DFT/IN.DFT", data, size);
  setenv("QL_XMS", "8192", 1);
  XmsHost::reset();
  XmsDriver::xmsInit();
  Fuzz::runBody(runSpecback);
  Fuzz::runBody(runSpec386);
  return 0;
}
