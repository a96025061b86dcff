#include <malloc.h>

#include "platform/dos/program.h"
#include "songbake/frame.h"

int main(int argc, char** argv) {
  // The render's large buffers (note blocks, their parts built ahead, XMS
  // blocks) come and go with every key group, in sizes that differ from one
  // to the next. Each is mapped on its own and given back whole when freed,
  // so that they leave no holes in the heap holding memory the render no
  // longer uses; those that are made again and again are reused instead.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  return dos::runProgram(argc, argv, Songbake::songbakeMain);
}
