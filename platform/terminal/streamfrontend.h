// The front end of a process without a terminal and without a script: keys are
// decoded from standard input as it comes (a pipe or a file), nothing is drawn.
// Standard input is handed to each child while it runs and taken back after.
//
// An idle program sleeps here: a program that keeps asking for input while nothing
// arrives and nothing on the screen changes is put to sleep in poll() for up to
// 50 ms at each ask, waking as soon as input arrives.
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/machine/screenwatch.h"
#include "platform/terminal/keydecoder.h"

namespace terminal {

class StreamFrontEnd : public machine::FrontEnd {
 public:
  explicit StreamFrontEnd(int inFd);

  void poll() override;
  void wait(int ms) override;
  void handOver() override;
  void takeBack() override;
  void stop() override;

 private:
  bool takeInput(int waitMs);
  void deliver(const std::vector<InputEvent>& events);

  int in_;
  bool owning_ = true;
  bool handedOver_ = false;
  bool eof_ = false;
  KeyDecoder decoder_;
  machine::ScreenWatch watch_;  // a change of the screen counts as activity
  int64_t lastPump_ = 0;
  int64_t lastReturn_ = 0;
  int64_t quietSince_ = 0;
  bool idle_ = false;
};

}  // namespace terminal
