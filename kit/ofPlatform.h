#pragma once
// What the frame needs from the operating system and the window system. Everything
// platform-specific lives behind these few calls (ofPlatformLinux.cpp on Linux, ofPlatformWeb.cpp
// in a browser).
#include <functional>

// Milliseconds on a monotonic clock with an arbitrary origin.
int ofPlatformMilliseconds();
void ofPlatformSleepMilliseconds(int milliseconds);
// Milliseconds since the system started, for seeding the random generator.
unsigned int ofPlatformTickCount();
// Swap interval of the current window (1: wait for vertical sync); nothing where unsupported.
void ofPlatformSetSwapInterval(int interval);
// Makes any standard streams safe to write: closed ones are reopened on /dev/null (otherwise the
// next file or socket opened would take their place), and writing to a pipe whose reader has gone
// fails instead of ending the process.
void ofPlatformGuardStandardStreams();
// From here on TERM, INT and HUP only note that the game should end (unless they were ignored
// when it started); the process then ends through exit(), and once every exit-time clean-up has
// run it dies of that signal, as the shell expects (status 128 + its number).
void ofPlatformCatchEndingSignals();
// Whether one of those signals has arrived.
bool ofPlatformEndRequested();
// Runs `openDevice` (opening the sound device) with the sound libraries' own messages silenced.
void ofPlatformOpenSoundDeviceQuietly(const std::function<void()>& openDevice);
// Ends the process with status 1 and one line on standard error when no display can be opened.
void ofPlatformRequireDisplay(const char* programName);
// Ends the process with status 0 through exit(), so exit handlers run while the window's
// graphics context still exists. Returns at once when the process is already exiting.
void ofPlatformExit();
// Closing the current window ends the process through ofPlatformExit.
void ofPlatformExitOnWindowClose();
