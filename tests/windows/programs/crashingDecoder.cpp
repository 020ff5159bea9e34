// A picture decoder that crashes on the first request (standInDecoder.h), as a codec given a
// damaged file might: a write through a null pointer, an access violation nothing handles.
#include "standInDecoder.h"

int main() {
  readAndNoteARequest();
  volatile int* nowhere = nullptr;
  *nowhere = 1;  // NOLINT(clang-analyzer-core.NullDereference): the crash is the point
  return 0;
}
