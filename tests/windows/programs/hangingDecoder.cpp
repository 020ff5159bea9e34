// A picture decoder that never answers: it reads the first request (standInDecoder.h) and then
// waits for ever, as a codec caught in an endless loop would.
#include "standInDecoder.h"

int main() {
  readAndNoteARequest();
  Sleep(INFINITE);
}
