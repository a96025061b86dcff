/*
 * Ends a program body in a fatal error with the exit procedure installed, and checks the message
 * on the screen, exit code 1 and the cleared runtimeError.
 */
#include <gtest/gtest.h>

#include "helpers/viewerwrap/viewerwrap.h"
#include "platform/dos/program.h"
#include "platform/script/script.h"

namespace {

void endsInAFatalError() {
  ViewerWrap::installExitProc(nullptr);
  dos::fatal(204);
}

}  // namespace

TEST(ViewerWrapExit, AFatalErrorIsReportedAndEndsWithCode1) {
  EXPECT_EQ(dos::runProgram(0, nullptr, endsInAFatalError), 1);
  EXPECT_EQ(dos::runtimeError, 0);
  std::string screen = script::screenDump();
  EXPECT_NE(screen.find("\n   ERROR: Generic screwup. Exiting program.\n"), std::string::npos) << screen;
}
