#pragma once
// What the frame needs from the operating system and the window system. Everything
// platform-specific lives behind these few calls (ofPlatformLinux.cpp on Linux).

// Milliseconds on a monotonic clock with an arbitrary origin.
int ofPlatformMilliseconds();
void ofPlatformSleepMilliseconds(int milliseconds);
// Milliseconds since the system started, for seeding the random generator.
unsigned int ofPlatformTickCount();
// Swap interval of the current window (1: wait for vertical sync); nothing where unsupported.
void ofPlatformSetSwapInterval(int interval);
// Closing the current window ends the process through exit(0), so exit handlers run while the
// window's graphics context still exists.
void ofPlatformExitOnWindowClose();
// Appends the current monotonic time in microseconds, one line each, to the file named by the
// environment variable KITTYPEN_FRAME_LOG; does nothing when it is not set. Benchmarks read the
// update intervals from it.
void ofPlatformLogUpdateTime();
