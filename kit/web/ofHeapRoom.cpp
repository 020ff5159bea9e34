#include "ofHeapRoom.h"

#include <cstdlib>

// malloc returns null where operator new would abort; the block it found (growing the heap for
// it) is free again for the allocation that follows.
bool ofHeapHasRoomFor(std::size_t bytes) {
  void* block = std::malloc(bytes);
  std::free(block);
  return block != nullptr;
}
