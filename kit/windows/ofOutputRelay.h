#pragma once
// Standard output on Windows, which has no way to ask whether a pipe will take a write: the C
// runtime's standard output goes into a pipe of the game's own, and a thread of the game's passes
// what arrives on to the real standard output. A reader that stops reading blocks that thread
// only; the frame loop waits for it but can still end the game meanwhile.
#include <windows.h>

// Takes standard output over; where that fails, standard output stays as it was.
void ofOutputRelayStart();
// Until everything printed so far has been passed on, while `stopWaiting` says no. The window's
// messages are handled meanwhile, so Escape and the close still reach the game.
void ofOutputRelayWait(bool (*stopWaiting)());
// The Windows error of the first write that failed (a reader that has gone does not count),
// once; 0 otherwise.
DWORD ofOutputRelayTakeFailure();
