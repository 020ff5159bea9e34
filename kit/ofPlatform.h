#pragma once
// The seam between the portable kit and the system it runs on. Every platform folder (linux/,
// web/) defines every function below in its ofPlatform.cpp; nothing else in the kit calls the
// operating system, the window system's extensions or the browser directly. Where a platform has
// no such service the function says what it does instead.
#include <functional>

// Milliseconds on a monotonic clock with an arbitrary origin.
int ofPlatformMilliseconds();
// Blocks for that long. A browser page may never block: there it returns at once, and the
// browser's animation frames pace the game instead.
void ofPlatformSleepMilliseconds(int milliseconds);
// Milliseconds from a clock that differs from one start to the next, for seeding the random
// generator (Linux: since the system started; the web: the wall clock).
unsigned int ofPlatformTickCount();

// Ends the process with one line on standard error and status 1 when no display can be opened;
// returns when one can. The web always has its page.
void ofPlatformRequireDisplay(const char* programName);
// Once the game's window exists: gives it the program's name as its class and the kitty as its
// icon, so that a desktop matches it to the program's launcher, and lets go of what the display
// check held. Nothing on the web, whose page has its own title and icon.
void ofPlatformNameWindow(const char* programName);
// The GLUT display mode of the game's window: double-buffered RGBA with a depth buffer, and an
// alpha channel where the window's own pixels are not composited with a page behind them.
unsigned int ofPlatformWindowDisplayMode();
// Swap interval of the current window (1: wait for vertical sync); nothing where unsupported
// (the browser keeps to the display's refresh).
void ofPlatformSetSwapInterval(int interval);

// A pointer position that GLUT reports, made the game's window coordinates. The desktop's GLUT
// reports them so already; a page's reports the canvas's backing pixels, which are finer than the
// game's wherever the page draws at the display's resolution.
void ofPlatformWindowPoint(int& x, int& y);

// Runs the frames until the process ends and never returns: `idle` as often as the window system
// lets it, and `display` whenever a redisplay was requested since the last one.
void ofPlatformRunFrames(void (*idle)(), void (*display)());
void ofPlatformRequestRedisplay();

// `handler` runs once when the game ends, while the window's graphics context still exists.
// Register it before the game's set-up runs.
void ofPlatformOnExit(void (*handler)());
// Ends the game with status 0: the exit handler runs, then the process ends. Returns at once if
// the game is already ending. A page cannot end itself: there the frames stop with the last one
// shown, the exit handler runs and this returns; later events find no game.
void ofPlatformExit();
// Closing the window ends the game through ofPlatformExit. A page has no window the player closes.
void ofPlatformExitOnWindowClose();

// Makes any standard streams safe to write: closed ones are reopened on /dev/null (otherwise the
// next file or socket opened would take their place), and writing to a pipe whose reader has gone
// fails instead of ending the process. The web's streams are the console: nothing to do.
void ofPlatformGuardStandardStreams();
// Hands the lines the frame wrote on standard output to the system in one piece, so that however
// the game ends only whole frames of whole lines were written. A failure to write other than a
// reader that has gone is said once on standard error, and the game then ends with status 1.
// The web's lines go to the console as they are written: nothing to do.
void ofPlatformFlushFrameOutput();
// From here on TERM, INT and HUP only note that the game should end (unless they were ignored
// when it started); the process then ends through exit(), and once every exit-time clean-up has
// run it dies of that signal, as the shell expects (status 128 + its number). Until the window
// exists, when there is nothing to clean up, they end the process at once. A page gets no
// signals.
void ofPlatformCatchEndingSignals();
// Whether one of those signals has arrived.
bool ofPlatformEndRequested();

// Runs `openDevice` (opening the sound device) with the sound libraries' own messages silenced.
void ofPlatformOpenSoundDeviceQuietly(const std::function<void()>& openDevice);
