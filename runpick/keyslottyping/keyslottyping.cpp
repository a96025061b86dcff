#include "runpick/keyslottyping/keyslottyping.h"

#include "platform/machine/keyboard.h"
#include "scopix/keystuffer/keystuffer.h"

namespace KeySlotTyping {

namespace {

// A value comes from a file that any program may write: a control character
// would arrive as a command (CR runs the entry, Esc leaves, NUL starts an
// extended key), so only 32..126 are typed.
std::string typeableText(const std::string& value) {
  std::string text;
  for (char c : value)
    if (c >= 32 && c <= 126) text += c;
  return text;
}

}  // namespace

void typeSlotValue(const std::string& value) {
  while (machine::keyPressed()) machine::readKey();
  KeyStuffer::stuffKeyString(typeableText(value));
}

}  // namespace KeySlotTyping
