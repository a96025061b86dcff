#include "runpick/keyslottyping/keyslottyping.h"

#include "platform/machine/keyboard.h"
#include "scopix/keystuffer/keystuffer.h"

namespace KeySlotTyping {

void typeSlotValue(const std::string& value) {
  while (machine::keyPressed()) machine::readKey();
  KeyStuffer::stuffKeyString(value);
}

}  // namespace KeySlotTyping
