// The XMS driver of the virtual PC: extended-memory blocks held in host memory,
// with the driver's functions, 16-bit KB sizes and XMS error codes.
//
// QL_XMS=<totalKb>[,<largestKb>] sets the free memory the driver reports and can
// hand out (default 65535 KB, the largest block as large as the total);
// QL_XMS=off leaves the PC without a driver.
#pragma once

#include <cstdint>

namespace XmsHost {

// XMS error codes.
enum : uint8_t {
  xmsErrNotImplemented = 0x80,
  xmsErrOutOfMemory = 0xA0,
  xmsErrOutOfHandles = 0xA1,
  xmsErrBadHandle = 0xA2,
  xmsErrBadSourceHandle = 0xA3,
  xmsErrBadSourceOffset = 0xA4,
  xmsErrBadDestHandle = 0xA5,
  xmsErrBadDestOffset = 0xA6,
  xmsErrBadLength = 0xA7,
  xmsErrNotLocked = 0xAA,
  xmsErrLocked = 0xAB,
};

// The result of one driver call: AX (1 = success or a size), BL (error code or a
// count), BH and DX as the function returns them.
struct Registers {
  uint16_t ax = 0;
  uint8_t bl = 0;
  uint8_t bh = 0;
  uint16_t dx = 0;
};

// One end of a move: a block and an offset in it, or (handle 0) the program's
// own memory at `address`.
struct MoveEnd {
  uint16_t handle = 0;
  uint32_t offset = 0;
  void* address = nullptr;
};

bool installed();

Registers queryFree();                        // 08h: AX largest, DX total, in KB
Registers allocate(uint16_t sizeKb);          // 09h: DX = handle
Registers release(uint16_t handle);           // 0Ah
Registers move(uint32_t length, const MoveEnd& src, const MoveEnd& dst);  // 0Bh
Registers lock(uint16_t handle);              // 0Ch
Registers unlock(uint16_t handle);            // 0Dh
Registers handleInfo(uint16_t handle);        // 0Eh: BH lock count, BL free handles, DX size

// Forgets every block and reads QL_XMS again (for tests).
void reset();

// For tests: of the calls of driver function `function` (09h..0Eh) still to come,
// the first `skip` run normally and the `count` after them fail with `error`.
// reset() cancels it.
void failCalls(uint8_t function, int skip, int count, uint8_t error);

}  // namespace XmsHost
