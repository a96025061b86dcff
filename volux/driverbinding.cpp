/*
 * Gives each function of the auxiliary driver a typed wrapper. The wrappers pack their arguments
 * into a list of words, and callAux passes that list with the driver image in auxdrvEntry to
 * AuxDriverSim::call, whose word comes back unchanged. The voice and disk calls reach no driver
 * and return 1.
 */
#include "volux/driverbinding.h"

#include "standins/auxdrv/auxdrvsim.h"

namespace DriverBinding {

DriverLoader::DriverImage auxdrvEntry;
DriverLoader::DriverImage ctVoiceEntry;
DriverLoader::DriverImage ctvdskEntry;

namespace {

// The image is read afresh at each call, so a change to auxdrvEntry takes effect with the next
// one. Pointers travel beside the word list, in address.
uint16_t callAux(int function, const std::vector<uint16_t>& args = {},
                 const void* address = nullptr) {
  return AuxDriverSim::call(auxdrvEntry.bytes, auxdrvEntry.size, function, args, address);
}

}  // namespace

void driverBindingInit() {
  // Resets all three images to their default state; from here on callAux passes that empty image
  // until auxdrvEntry is filled again.
  auxdrvEntry = {};
  ctVoiceEntry = {};
  ctvdskEntry = {};
}

uint16_t auxGetVersion() { return callAux(0); }
uint16_t aux02(const void* address) { return callAux(2, {}, address); }
uint16_t aux03(const void* address) { return callAux(3, {}, address); }
uint16_t auxInit() { return callAux(4); }
uint16_t auxEnd() { return callAux(5); }
uint16_t auxSetVolume(uint16_t source, uint16_t level) { return callAux(6, {source, level}); }
uint16_t auxGetVolume(uint16_t source) { return callAux(7, {source}); }
uint16_t aux08(uint8_t a, uint16_t b, uint16_t c, uint8_t d, uint16_t e) {
  // Byte arguments widen to words in the list, whose order is that of the parameters.
  return callAux(8, {a, b, c, d, e});
}
uint16_t aux09(uint8_t a, uint16_t b, uint16_t c, uint16_t d, uint8_t e, uint16_t f) {
  return callAux(9, {a, b, c, d, e, f});
}
uint16_t aux0A() { return callAux(10); }
uint16_t aux0B() { return callAux(11); }
uint16_t aux0C() { return callAux(12); }
uint16_t aux0D(uint16_t a, uint16_t b) { return callAux(13, {a, b}); }
uint16_t aux0E(uint16_t a, uint16_t b) { return callAux(14, {a, b}); }
uint16_t aux0F(uint16_t a) { return callAux(15, {a}); }
uint16_t aux11() { return callAux(17); }
uint16_t auxSetGain(uint16_t selector, uint16_t level) { return callAux(21, {selector, level}); }
uint16_t auxGetGain(uint16_t selector) { return callAux(22, {selector}); }
uint16_t auxSetTone(uint16_t selector, uint16_t level) { return callAux(23, {selector, level}); }
uint16_t auxGetTone(uint16_t selector) { return callAux(24, {selector}); }
// Names built from a number have it in hexadecimal while callAux takes it in decimal: 19h is 25.
uint16_t aux19(uint16_t a) { return callAux(25, {a}); }
uint16_t aux1A() { return callAux(26); }
uint16_t aux1B(uint16_t a, const void* address) { return callAux(27, {a}, address); }
uint16_t aux1C(uint16_t a) { return callAux(28, {a}); }
uint16_t auxSetBlasterString(const char* text) { return callAux(29, {}, text); }
uint16_t aux1E(uint16_t a, uint16_t b) { return callAux(30, {a, b}); }
uint16_t aux1F(uint16_t a) { return callAux(31, {a}); }

// The voice drivers lie outside the suite and have no stand-in: their calls
// report failure, so a size query never loads a second time.
uint16_t voice1D(uint16_t, uint16_t*) { return 1; }
uint16_t disk1B(uint16_t, uint16_t*) { return 1; }

}  // namespace DriverBinding
