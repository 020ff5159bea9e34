#pragma once
// For the kit's long waits (a picture being decoded): whether the game should end now. A signal
// counts, and so do Escape and a window manager's close that arrived meanwhile, which the window
// system would otherwise hand over only after the wait. Once true, the frame loop ends the game
// at its next turn (ofPlatformEndRequested), as Escape or the close would have.
bool ofEndRequestedDuringWait();
