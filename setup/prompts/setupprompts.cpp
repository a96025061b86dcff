#include "setup/prompts/setupprompts.h"

#include "platform/dos/program.h"

namespace SetupPrompts {

namespace {
std::string abortText = "Setup aborted!";
}

void put(uint8_t color, const std::string& text) {
  Crt::textColor(color);
  Crt::write(text);
}

void putLn(uint8_t color, const std::string& text) {
  put(color, text);
  Crt::writeLn();
}

void startDialogScreen() {
  Crt::textColor(Crt::black);
  Crt::textBackground(Crt::lightGray);
  Crt::clrScr();
}

void endDialogScreen() {
  Crt::textColor(Crt::lightGray);
  Crt::textBackground(Crt::black);
}

bool anyKeyOrEsc() {
  Crt::textBackground(Crt::lightGray);
  put(Crt::white, "   Hit ");
  put(Crt::red, "Esc");
  put(Crt::black, " to ");
  put(Crt::red, "ABORT");
  put(Crt::black, ", any other key to CONTINUE...");
  Crt::clrEol();
  char c = readCharKey();
  Crt::writeLn();
  bool goOn = c != 27;
  if (goOn) Crt::clrScr();
  return goOn;
}

void errorBeep() { Crt::beep(100, 200); }

void setAbortText(const std::string& text) { abortText = text; }

void abortRun() {
  Crt::writeLn();
  Crt::write("   ");
  Crt::textColor(Crt::white);
  Crt::textBackground(Crt::red);
  Crt::write(abortText);
  endDialogScreen();
  Crt::writeLn();
  errorBeep();
  dos::halt(1);
}

char readCharKey() {
  char c = Crt::readKey();
  if (c == 0) Crt::readKey();
  return c;
}

}  // namespace SetupPrompts
