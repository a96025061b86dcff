#include "spectrum/exitcleanup/exitcleanup.h"

#include <cstdio>

#include "common/xmsdriver.h"
#include "platform/dos/program.h"

namespace ExitCleanup {

bool xmsBlockAllocated = false;
uint16_t xmsBlockHandle = 0;
bool quiet = false;

namespace {

dos::ExitProcedure savedExitProc = nullptr;

// Unlocks the block as often as it is locked, then frees it. An unlock that
// fails ends the unlocking, so a driver that will not unlock cannot hold the
// program here.
void releaseBlock() {
  using namespace XmsDriver;
  XmsBlockInfo info;
  xmsHandleInfo(xmsBlockHandle, info);
  while (xmsResult == 1 && info.lockCount > 0) {
    xmsUnlock(xmsBlockHandle);
    if (xmsResult != 1) break;
    xmsHandleInfo(xmsBlockHandle, info);
  }
  xmsFree(xmsBlockHandle);
}

}  // namespace

void installExitCleanup() {
  xmsBlockAllocated = false;
  savedExitProc = dos::exitProc;
  dos::exitProc = errorExitProc;
}

void errorExitProc() {
  dos::exitProc = savedExitProc;
  if (xmsBlockAllocated) releaseBlock();
  if (!quiet && dos::runtimeError != 0) {
    std::fputs("\n   ERROR: Generic screwup. Exiting program.\n\n", stdout);
    std::fflush(stdout);
    dos::halt(1);
  }
}

}  // namespace ExitCleanup
