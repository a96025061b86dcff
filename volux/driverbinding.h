// DriverBinding: the entries of the loaded sound drivers and one call routine per
// driver function. A routine must only be called after its driver's entry is set.
#pragma once

#include <cstdint>

#include "volux/driverloader.h"

namespace DriverBinding {

extern DriverLoader::DriverImage auxdrvEntry;
extern DriverLoader::DriverImage ctVoiceEntry;
extern DriverLoader::DriverImage ctvdskEntry;

void driverBindingInit();

uint16_t auxGetVersion();
uint16_t aux02(const void* address);
uint16_t aux03(const void* address);
uint16_t auxInit();
uint16_t auxEnd();
uint16_t auxSetVolume(uint16_t source, uint16_t level);
uint16_t auxGetVolume(uint16_t source);
uint16_t aux08(uint8_t a, uint16_t b, uint16_t c, uint8_t d, uint16_t e);
uint16_t aux09(uint8_t a, uint16_t b, uint16_t c, uint16_t d, uint8_t e, uint16_t f);
uint16_t aux0A();
uint16_t aux0B();
uint16_t aux0C();
uint16_t aux0D(uint16_t a, uint16_t b);
uint16_t aux0E(uint16_t a, uint16_t b);
uint16_t aux0F(uint16_t a);
uint16_t aux11();
uint16_t auxSetGain(uint16_t selector, uint16_t level);
uint16_t auxGetGain(uint16_t selector);
uint16_t auxSetTone(uint16_t selector, uint16_t level);
uint16_t auxGetTone(uint16_t selector);
uint16_t aux19(uint16_t a);
uint16_t aux1A();
uint16_t aux1B(uint16_t a, const void* address);
uint16_t aux1C(uint16_t a);
uint16_t auxSetBlasterString(const char* text);
uint16_t aux1E(uint16_t a, uint16_t b);
uint16_t aux1F(uint16_t a);

// The size queries of the two voice drivers that the loader makes: the driver
// writes the memory it needs into *newSize.
uint16_t voice1D(uint16_t function, uint16_t* newSize);
uint16_t disk1B(uint16_t function, uint16_t* newSize);

}  // namespace DriverBinding
