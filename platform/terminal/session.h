// The terminal and the console of a session, as one PC has one screen, one
// keyboard and one console for every program that runs on it.
//
// The first suite process of a session that starts a front end becomes the
// session's owner (its pid in the machine state). A thread of its own then, for as
// long as the process runs, and so also while its children run:
//  - on a terminal (the one the process started on, opened as /dev/tty, never
//    found through its standard output): keeps the tty raw, draws the video memory
//    as it changes, decodes keys into the keyboard ring (those that do not fit wait
//    in the queue behind it) and mouse reports into the mouse driver, rings the
//    speaker's beeps, and redraws after a resize or a stop;
//  - the console: the owner's standard output and error, where they were the
//    terminal (in a scripted session: always), are replaced by one pipe that every
//    child inherits unless its caller redirects it; what arrives there goes
//    through the BIOS teletype into video memory at the cursor (UTF-8 read as the
//    PC character set, a line feed also back to the left edge).
// Every other process of the session only maps the machine state: it finds its
// keys in the ring, writes video memory, and asks the owner for what it needs
// shown (the console brought up to date after a child, a frame drawn now).
// At the owner's end the console output is drained, the last frame drawn, the
// terminal left as it was (modes, echo) with the cursor below the frame, and the
// standard output and error given back; a fatal signal restores the terminal too.
#pragma once

#include <termios.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/machine/screenwatch.h"
#include "platform/machine/utf8decoder.h"
#include "platform/terminal/keydecoder.h"
#include "platform/terminal/renderer.h"

namespace terminal {

class SessionOwner {
 public:
  // ttyFd: the session's terminal, read and written (-1: a scripted session,
  // nothing drawn and no keys read here). False when there is nothing to own.
  bool start(int ttyFd);
  // Drains the console, draws the last frame and gives everything back.
  void stop();
  // From a signal handler: the terminal back as it was, without allocating.
  void emergencyRestore();
  // The console's output so far onto the screen, before the caller goes on.
  void drainConsole();

  static void noteResize();
  static void noteContinue();

 private:
  void run();
  void tick(int waitMs);
  bool takeInput(int waitMs);
  void deliver(const std::vector<InputEvent>& events);
  bool drawChanges();
  void enterScreen(bool clear);
  void leaveScreen();
  void rawMode();
  void writeOut(const std::string& text);
  void captureConsole();
  void releaseConsole();

  int tty_ = -1;
  bool haveSaved_ = false;
  termios saved_{};
  bool running_ = false;
  volatile bool stopping_ = false;
  std::thread thread_;
  KeyDecoder decoder_;
  Renderer renderer_;
  uint32_t beepsSeen_ = 0;
  int64_t activeUntilUs_ = 0;

  // The console: the pipe's read end, the standard streams it replaced.
  int consoleIn_ = -1;
  bool consoleEnded_ = false;
  int savedOut_ = -1, savedErr_ = -1;
  std::mutex consoleMutex_;
  machine::Utf8Decoder utf8_;
};

// The front end of every process of a session with a terminal, the owner's
// included: keys come from the ring, idle programs sleep until input arrives.
class SessionFrontEnd : public machine::FrontEnd {
 public:
  explicit SessionFrontEnd(SessionOwner* owner) : owner_(owner) {}
  void poll() override;
  void wait(int ms) override;
  void refresh() override;
  void beep() override;
  void handOver() override;
  void takeBack() override;
  void stop() override;

 private:
  SessionOwner* owner_;  // set in the owner's process
  machine::ScreenWatch watch_;
  uint32_t arrivedSeen_ = 0;
  int64_t lastReturn_ = 0;
  int64_t quietSince_ = 0;
  bool idle_ = false;
  bool stopped_ = false;
};

// Whether a live process owns the terminal, or the console, of this session.
bool terminalOwned();
bool consoleOwned();

// Brings what children wrote to the console onto the screen: drained here in the
// owner's process, asked of the owner in any other.
void syncConsole(SessionOwner* owner);

// Asks the owner to draw the screen now and waits until it has (a little while
// at most).
void askFrame();

}  // namespace terminal
