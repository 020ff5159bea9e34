/*
 * Starts the game as a forked child with its standard error, and usually its standard output, sent
 * to temporary files, then watches it over the test's own X connection. It finds the window,
 * attaches a DAMAGE object and counts damage notifications as frames, and it sends input through
 * XTest. `running()` reaps the child without blocking and keeps its wait status, which
 * `waitForExit` and the destructor then reuse. `waitForWindow` sets the window and damage object
 * that the frame and input methods act on. `isCountOutput` checks the count lines the game
 * printed.
 */
#include "GameRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "GameWindowInput.h"

namespace {
using Clock = std::chrono::steady_clock;

// mkstemp creates the file as well as the name, so the descriptor can be closed at once. This
// matters because the child later opens the file without O_CREAT and needs it to exist.
std::filesystem::path temporaryFile(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
  const int descriptor = mkstemp(pattern.data());
  if (descriptor >= 0) close(descriptor);
  return pattern;
}

// XPending first drains what is already queued or readable. Otherwise this blocks in select on the
// connection's socket until data arrives or the deadline passes. For example, 1.5 s left gives a
// timeout of {1, 500000}.
bool waitForXEvent(Display* display, Clock::time_point deadline) {
  if (XPending(display)) return true;
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return false;
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
  timeval timeout{static_cast<time_t>(micro / 1000000), static_cast<suseconds_t>(micro % 1000000)};
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(ConnectionNumber(display), &readable);
  select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
  return XPending(display) > 0;
}
}  // namespace

GameRun::GameRun(const GameOptions& options)
    : outputFile(temporaryFile("kittypen-out")), errorFile(temporaryFile("kittypen-err")) {
  const char* binary = std::getenv("KITTYPEN_BINARY");
  if (!binary) throw std::runtime_error("KITTYPEN_BINARY is not set");
  // Built before the fork so that the child only reads memory it already has. The pointers stay
  // valid because `environment` is never changed after this point, and execve needs the null that
  // ends the list.
  const std::vector<std::string> environment = environmentWith(options.environment);
  std::vector<char*> environmentPointers;
  environmentPointers.reserve(environment.size() + 1);
  for (const std::string& entry : environment) {
    environmentPointers.push_back(const_cast<char*>(entry.c_str()));
  }
  environmentPointers.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  if (options.output == GameOutput::readerGone && pipe(pipeEnds) != 0) {
    throw std::runtime_error("no pipe");
  }
  const std::string directory = options.workingDirectory.string();
  const std::string outputPath = outputFile.string();
  const std::string errorPath = errorFile.string();

  pid = fork();
  // In the child, status 120 means chdir failed and 121 means execve failed, so each shows in the
  // wait status. _exit skips the parent's stdio buffers and atexit handlers.
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(120);
    const int errors = open(errorPath.c_str(), O_WRONLY | O_TRUNC);
    dup2(errors, STDERR_FILENO);
    close(errors);
    switch (options.output) {
      case GameOutput::file: {
        const int output = open(outputPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(output, STDOUT_FILENO);
        close(output);
        break;
      }
      case GameOutput::closed: close(STDOUT_FILENO); break;
      case GameOutput::readerGone:
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        break;
    }
    char* arguments[] = {const_cast<char*>(binary), nullptr};
    execve(binary, arguments, environmentPointers.data());
    _exit(121);
  }
  // Both ends are closed here, and the child closes its reading end before exec, so no process can
  // read the pipe. The game's first write therefore meets a pipe with no reader.
  if (options.output == GameOutput::readerGone) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
  }
}

void GameRun::connect() {
  if (display) return;
  // Installed before the display opens, so X errors reach `ignoreXErrors` rather than Xlib's
  // default handler, which ends the process.
  XSetErrorHandler(ignoreXErrors);
  display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("the test has no display");
  int damageErrorBase = 0;
  if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
    throw std::runtime_error("the X server lacks the DAMAGE extension");
  }
}

GameRun::~GameRun() {
  if (running()) {
    kill(pid, SIGKILL);
    // Reaped after the kill so that no zombie outlives the test.
    waitpid(pid, &waitStatus, 0);
  }
  if (display) XCloseDisplay(display);
  std::error_code ignored;
  std::filesystem::remove(outputFile, ignored);
  std::filesystem::remove(errorFile, ignored);
}

bool GameRun::running() {
  if (ended) return false;
  // A child can be reaped only once, so `ended` keeps later calls from calling waitpid again and
  // keeps the stored status.
  if (waitpid(pid, &waitStatus, WNOHANG) == pid) ended = true;
  return !ended;
}

bool GameRun::waitForWindow(std::chrono::seconds limit) {
  connect();
  const auto deadline = Clock::now() + limit;
  while (running() && Clock::now() < deadline) {
    window = findGameWindow(display);
    if (window) {
      // NonEmpty reports only when the damage region goes from empty to non-empty. XSync makes
      // sure the object exists on the server before frames are awaited.
      damage = XDamageCreate(display, window, XDamageReportNonEmpty);
      XSync(display, False);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int GameRun::waitForFrames(int count, std::chrono::seconds limit) {
  if (!damage) return 0;
  const auto deadline = Clock::now() + limit;
  int frames = 0;
  // Each report covers at least one swap since the previous subtraction; a finished game stops
  // reporting, so the deadline also ends the wait for a game that has died.
  while (frames < count && waitForXEvent(display, deadline)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEventBase + XDamageNotify) continue;
    ++frames;
    // Emptying the damage region re-arms the next notification. Without it, one report would
    // arrive and then no more.
    XDamageSubtract(display, damage, None, None);
  }
  return frames;
}

void GameRun::drag(int motions) {
  // Focus is set first so that the fake events reach the game. The coordinates are absolute on the
  // screen: motions 0–399 run x from 300 to 699 at y 300, and motions 400–799 run at y 301.
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  const int screen = DefaultScreen(display);
  XTestFakeMotionEvent(display, screen, 400, 300, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  for (int i = 0; i < motions; ++i) {
    // A zigzag across the middle of the window, one pixel a report.
    XTestFakeMotionEvent(display, screen, 300 + i % 400, 300 + (i / 400) % 2, CurrentTime);
  }
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void GameRun::pressSpace(int times) { pressKey(display, window, XK_space, times); }

void GameRun::closeWindow() { requestClose(display, window); }

void GameRun::sendSignal(int number) { kill(pid, number); }

std::optional<int> GameRun::waitForExit(std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return waitStatus;
}

long GameRun::residentKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // std::stol skips the spaces after the tag and stops at " kB". The function returns -1 once
    // the process entry is gone.
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

std::string GameRun::standardOutput() const { return readFile(outputFile); }
std::string GameRun::standardError() const { return readFile(errorFile); }

testing::AssertionResult isCountOutput(const std::string& output, int errorLines) {
  std::istringstream lines(output);
  std::string line;
  int errorsSeen = 0;
  int countLines = 0;
  int previous = 0;
  while (std::getline(lines, line)) {
    if (line == soundErrorLine) {
      ++errorsSeen;
      continue;
    }
    const bool isCount = line.size() == 2 && line[0] >= '0' && line[0] <= '8' && line[1] == ' ';
    if (!isCount) return testing::AssertionFailure() << "unexpected line \"" << line << "\"";
    const int count = line[0] - '0';
    // Every eighth count line starts a frame, and its step is measured from zero, so a frame may
    // open with 0 or 1. Inside a frame, 3 then 5 is a step of 2 and fails. Sound error lines are
    // skipped and do not move the frame position.
    const bool frameStart = countLines % 8 == 0;
    const int step = count - (frameStart ? 0 : previous);
    if (step < 0 || step > 1) {
      return testing::AssertionFailure()
             << "line " << countLines + 1 << " says " << count << " after " << previous
             << ": not a running count of eight kitties";
    }
    previous = count;
    ++countLines;
  }
  if (errorsSeen != errorLines) {
    return testing::AssertionFailure()
           << errorsSeen << " sound error lines, expected " << errorLines;
  }
  // Output with no count lines at all also fails.
  if (countLines == 0 || countLines % 8 != 0) {
    return testing::AssertionFailure() << countLines << " count lines: not whole frames of eight";
  }
  return testing::AssertionSuccess() << countLines / 8 << " frames";
}

std::string describeStatus(int waitStatus) {
  if (WIFEXITED(waitStatus)) return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
  if (WIFSIGNALED(waitStatus)) return "killed by signal " + std::to_string(WTERMSIG(waitStatus));
  // Reached for any status that is neither a normal exit nor a signal death.
  return "ended oddly";
}
