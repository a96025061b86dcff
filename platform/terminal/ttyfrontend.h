// The front end on a terminal: raw input decoded into the keyboard ring and the
// mouse driver, the screen drawn as it changes, and the terminal handed to each
// child and given back at the end. Without a terminal it reads keys from a stream
// and draws nothing.
//
// An idle program sleeps here: a program that keeps asking for input while nothing
// arrives and nothing on the screen changes is put to sleep in poll() for up to
// 50 ms at each ask, waking as soon as input arrives.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/screenwatch.h"
#include "platform/terminal/keydecoder.h"
#include "platform/terminal/renderer.h"

namespace terminal {

class TtyFrontEnd : public machine::FrontEnd {
 public:
  // inFd gives the keys; outFd shows the screen (-1: nothing shown); tty: inFd is
  // a terminal that is put in raw mode.
  TtyFrontEnd(int inFd, int outFd, bool tty);

  void start();
  void poll() override;
  void wait(int ms) override;
  void refresh() override;
  void beep() override;
  void handOver() override;
  void takeBack() override;
  void stop() override;

  // From a signal handler: the terminal back as it was, without allocating.
  void emergencyRestore();
  // From a signal handler: the terminal's size changed, or the process went on
  // after a stop.
  static void noteResize();
  static void noteContinue();

 private:
  bool pump(int waitMs);
  bool takeInput(int waitMs);
  void deliver(const std::vector<InputEvent>& events);
  bool show();
  void enterScreen(bool clear);
  void leaveScreen(bool lastOne);
  void rawMode();
  void writeOut(const std::string& text);

  int in_, out_;
  bool tty_;
  bool owning_ = false;
  bool handedOver_ = false;
  bool nested_ = false;
  bool eof_ = false;
  bool haveSaved_ = false;
  termios saved_{};
  KeyDecoder decoder_;
  Renderer renderer_;
  machine::ScreenWatch watch_;  // tells a change of the screen when nothing is drawn
  int64_t lastPump_ = 0;
  int64_t lastReturn_ = 0;
  int64_t quietSince_ = 0;
  bool idle_ = false;
};

}  // namespace terminal
