// Plays a whole program in a window on the current X display and measures it from outside:
// start-up to the first frame, CPU, peak memory, frames per second and update intervals.
//
//   kittypen-probe compare SECONDS ROUNDS GAME FLOOR SCENE_FLOOR
//       the empty floor, the scene floor without and with --with-sound, and the game alternated;
//       a table of medians against the scene floor with sound
//   kittypen-probe storm GAME                          the game under a long drag, a table
//   kittypen-probe startup ROUNDS PROGRAM...
//       start-up to the first frame alone, the programs alternated (a program may carry its
//       arguments, separated by spaces); a table of medians against the first program
//
// All programs must clear to grey 200, print eight count lines a frame and call
// glutPostRedisplay once per update: the frame clock library, preloaded into each, logs those
// calls' times.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr int countLinesPerFrame = 8;
constexpr unsigned long backgroundGrey = 0xC8C8C8;  // grey 200, what both programs clear to
constexpr int windowWidth = 1024;
constexpr int windowHeight = 764;

long long microsecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void sleepMicroseconds(long long microseconds) {
  if (microseconds <= 0) return;
  timespec duration{static_cast<time_t>(microseconds / 1000000),
                    static_cast<long>(microseconds % 1000000) * 1000};
  while (nanosleep(&duration, &duration) != 0) {
  }
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double median(const std::vector<double>& values) {
  if (values.empty()) return NAN;
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// A window may vanish between our looking for it and reading it; that is not fatal here.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// One run of a program: its process, its standard output and its update times.
class Run {
 public:
  Run(Display* display, const std::vector<std::string>& command) : display(display) {
    char logTemplate[] = "/tmp/kittypen-frames-XXXXXX";
    const int logFile = mkstemp(logTemplate);
    if (logFile < 0) throw std::runtime_error("cannot create a frame log");
    close(logFile);
    frameLogPath = logTemplate;

    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) {
      arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    startedAt = microsecondsNow();
    pid = fork();
    if (pid == 0) {
      dup2(output[1], STDOUT_FILENO);
      setenv("LD_PRELOAD", FRAME_CLOCK_LIBRARY, 1);
      setenv("FRAME_CLOCK_LOG", frameLogPath.c_str(), 1);
      execv(arguments[0], arguments.data());
      _exit(127);
    }
    close(output[1]);
    outputPipe = output[0];
    fcntl(outputPipe, F_SETFL, O_NONBLOCK);
  }

  ~Run() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (outputPipe >= 0) close(outputPipe);
    unlink(frameLogPath.c_str());
  }

  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Waits for the window to be mapped and then for its first frame: the first moment when one of
  // a few rows of it shows the background grey. Returns that time.
  long long waitForFirstFrame() {
    const long long deadline = microsecondsNow() + 20'000'000;
    while (window == 0) {
      drainOutput();
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) window = event.xmap.window;
      }
      if (microsecondsNow() > deadline) throw std::runtime_error("no window appeared");
      sleepMicroseconds(500);
    }
    while (!showsBackground()) {
      drainOutput();
      if (microsecondsNow() > deadline) throw std::runtime_error("no frame appeared");
      sleepMicroseconds(500);
    }
    firstFrameAt = microsecondsNow();
    return firstFrameAt;
  }

  void movePointer(int x, int y) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XFlush(display);
  }

  // Reads whatever the program has written so far and counts the lines.
  void drainOutput() {
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(outputPipe, buffer, sizeof buffer);
      if (got <= 0) {
        if (got == 0) outputEnded = true;
        return;
      }
      outputLines += std::count(buffer, buffer + got, '\n');
    }
  }

  // Waits for `microseconds` while the program runs, keeping its output pipe from filling.
  void pause(long long microseconds) {
    const long long until = microsecondsNow() + microseconds;
    for (long long now = microsecondsNow(); now < until; now = microsecondsNow()) {
      drainOutput();
      pollfd readable{outputPipe, POLLIN, 0};
      poll(&readable, 1, static_cast<int>(std::min<long long>(until - now, 10'000) / 1000) + 1);
    }
  }

  // User plus system CPU seconds of all the program's threads so far.
  double cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends at the last ')': state is field 3, utime 14.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> field((std::istream_iterator<std::string>(fields)),
                                   std::istream_iterator<std::string>());
    const double ticks = std::stod(field.at(11)) + std::stod(field.at(12));
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  // A field of /proc/<pid>/status in kilobytes, such as VmHWM or VmRSS.
  double statusKilobytes(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    }
    return NAN;
  }

  // Asks the program to close as a window manager would, and waits for it to end.
  void closeWindow() {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = protocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
    const long long deadline = microsecondsNow() + 5'000'000;
    while (!outputEnded && microsecondsNow() < deadline) pause(2000);
    endedAt = microsecondsNow();
    if (!outputEnded) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw std::runtime_error("the program did not end with status 0");
    }
  }

  std::vector<long long> updateTimes() const {
    std::ifstream log(frameLogPath);
    std::vector<long long> times;
    for (long long time = 0; log >> time;) times.push_back(time);
    return times;
  }

  long long startedAt = 0;
  long long firstFrameAt = 0;
  long long endedAt = 0;
  long long outputLines = 0;

 private:
  bool showsBackground() {
    for (const int row : {100, 400, 700}) {
      XImage* image = XGetImage(display, window, 0, row, windowWidth, 1, AllPlanes, ZPixmap);
      if (!image) return false;
      bool found = false;
      for (int column = 0; column < windowWidth && !found; ++column) {
        found = (XGetPixel(image, column, 0) & 0xFFFFFF) == backgroundGrey;
      }
      XDestroyImage(image);
      if (found) return true;
    }
    return false;
  }

  Display* display;
  std::string frameLogPath;
  pid_t pid = -1;
  int outputPipe = -1;
  bool outputEnded = false;
  Window window = 0;
};

// Intervals in milliseconds between updates that both began inside [from, to].
std::vector<double> updateIntervals(const std::vector<long long>& times, long long from,
                                    long long to) {
  std::vector<double> intervals;
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (times[i - 1] >= from && times[i] <= to) {
      intervals.push_back(static_cast<double>(times[i] - times[i - 1]) / 1000.0);
    }
  }
  return intervals;
}

struct PlayFigures {
  double startupMilliseconds;
  double cpuPerSecond;  // CPU seconds per second of play, after the first frame
  double peakMegabytes;
  double framesPerSecond;
  double intervalMedian;
  double intervalP99;
};

// Plays `program` for `seconds` after its first frame with the pointer sweeping over the window.
PlayFigures play(Display* display, const std::vector<std::string>& command, double seconds) {
  Run run(display, command);
  const long long firstFrame = run.waitForFirstFrame();
  const double cpuAtFirstFrame = run.cpuSeconds();
  const long long playEnd = firstFrame + static_cast<long long>(seconds * 1e6);
  for (long long now = microsecondsNow(); now < playEnd; now = microsecondsNow()) {
    const double t = static_cast<double>(now - firstFrame) / 1e6;
    run.movePointer(static_cast<int>(windowWidth / 2.0 + 450 * std::sin(t * 1.3)),
                    static_cast<int>(windowHeight / 2.0 + 330 * std::sin(t * 1.7)));
    run.pause(8000);
  }
  const long long playedUntil = microsecondsNow();
  const double cpuPlayed = run.cpuSeconds() - cpuAtFirstFrame;
  const double peakKilobytes = run.statusKilobytes("VmHWM");
  run.closeWindow();

  const double playedSeconds = static_cast<double>(playedUntil - firstFrame) / 1e6;
  const double frames = static_cast<double>(run.outputLines) / countLinesPerFrame;
  const std::vector<double> intervals = updateIntervals(run.updateTimes(), firstFrame, playedUntil);
  return {static_cast<double>(firstFrame - run.startedAt) / 1000.0,
          cpuPlayed / playedSeconds,
          peakKilobytes / 1024.0,
          frames / (static_cast<double>(run.endedAt - firstFrame) / 1e6),
          median(intervals),
          percentile(intervals, 0.99)};
}

const char* verdict(bool met) { return met ? "met" : "**missed**"; }

int startup(Display* display, int rounds, const std::vector<std::string>& programs) {
  std::vector<std::vector<double>> startups(programs.size());
  for (int round = 1; round <= rounds; ++round) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      std::vector<std::string> command;
      std::istringstream words(programs[i]);
      for (std::string word; words >> word;) command.push_back(word);
      startups[i].push_back(play(display, command, 0.5).startupMilliseconds);
      std::fprintf(stderr, "| %d | %s | %.1f ms |\n", round, programs[i].c_str(),
                   startups[i].back());
    }
  }
  std::printf(
      "| program | start-up to first frame, median of %d | against the first |\n"
      "|---|---|---|\n",
      rounds);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    std::printf("| %s | %.1f ms | %.3f× |\n", programs[i].c_str(), median(startups[i]),
                median(startups[i]) / median(startups[0]));
  }
  return 0;
}

int compare(Display* display, double seconds, int rounds, const std::string& game,
            const std::string& floor, const std::string& sceneFloor) {
  struct Program {
    const char* name;
    std::vector<std::string> command;
    std::vector<PlayFigures> runs;
  };
  Program floorProgram{"empty floor", {floor}, {}};
  Program sceneProgram{"scene floor", {sceneFloor}, {}};
  Program soundProgram{"scene floor + OpenAL", {sceneFloor, "--with-sound"}, {}};
  Program gameProgram{"game", {game}, {}};
  const std::vector<Program*> programs{&floorProgram, &sceneProgram, &soundProgram, &gameProgram};
  std::string runRows;
  for (int round = 1; round <= rounds; ++round) {
    for (Program* program : programs) {
      const PlayFigures figures = play(display, program->command, seconds);
      program->runs.push_back(figures);
      char runRow[256];
      std::snprintf(runRow, sizeof runRow,
                    "| %d | %s | %.1f ms | %.3f s | %.1f MB | %.1f | %.2f ms | %.2f ms |\n", round,
                    program->name, figures.startupMilliseconds, figures.cpuPerSecond,
                    figures.peakMegabytes, figures.framesPerSecond, figures.intervalMedian,
                    figures.intervalP99);
      std::fputs(runRow, stderr);
      runRows += runRow;
    }
  }
  const auto medianOf = [](const Program& program, double PlayFigures::*figure) {
    std::vector<double> values;
    for (const PlayFigures& run : program.runs) values.push_back(run.*figure);
    return median(values);
  };
  // Prints a row up to the target column and returns the reference's (the scene floor with
  // OpenAL) and the game's figures.
  const auto row = [&](const char* name, double PlayFigures::*figure, const char* unit,
                       const char* format) {
    const double reference = medianOf(soundProgram, figure);
    const double inGame = medianOf(gameProgram, figure);
    std::printf("| %s |", name);
    for (const Program* program : programs) {
      std::printf(" ");
      std::printf(format, medianOf(*program, figure));
      std::printf("%s%s |", *unit ? " " : "", unit);
    }
    const std::string signedFormat = " %.3f× | %+" + std::string(format + 1) + "%s%s |";
    std::printf(signedFormat.c_str(), inGame / reference, inGame - reference, *unit ? " " : "",
                unit);
    return std::pair{reference, inGame};
  };

  std::printf(
      "Whole program, %d rounds of %.0f s each, the programs alternated; medians of the rounds. "
      "The reference is the scene floor with OpenAL.\n\n",
      rounds, seconds);
  std::printf(
      "| figure | empty floor | scene floor | scene floor + OpenAL | game | game / reference | "
      "game − reference | target |\n|---|---|---|---|---|---|---|---|\n");
  const auto [cpuReference, cpuGame] =
      row("CPU per second of play", &PlayFigures::cpuPerSecond, "s", "%.3f");
  std::printf(" ≤ 1.05×: %s |\n", verdict(cpuGame <= 1.05 * cpuReference));
  const auto [startReference, startGame] =
      row("start-up to first frame", &PlayFigures::startupMilliseconds, "ms", "%.1f");
  std::printf(" ≤ +10 ms: %s |\n", verdict(startGame <= startReference + 10));
  const auto [memoryReference, memoryGame] =
      row("peak resident memory", &PlayFigures::peakMegabytes, "MB", "%.1f");
  std::printf(" ≤ +5 MB: %s |\n", verdict(memoryGame <= memoryReference + 5));
  row("frames per second", &PlayFigures::framesPerSecond, "", "%.1f");
  std::printf(" |\n");
  row("update interval, median", &PlayFigures::intervalMedian, "ms", "%.2f");
  std::printf(" |\n");
  const double p99Game =
      row("update interval, p99", &PlayFigures::intervalP99, "ms", "%.2f").second;
  std::printf(" ≤ 17.5 ms: %s |\n", verdict(p99Game <= 17.5));
  std::printf(
      "\n| round | program | start-up | CPU per s | peak memory | fps | interval median | "
      "interval p99 |\n|---|---|---|---|---|---|---|---|\n%s",
      runRows.c_str());
  return 0;
}

// The game under a long drag: rising rates of motion reports with the button held, each for a
// few seconds, until the game no longer draws 55 frames a second; then more at the last rate
// that it absorbed (or the lowest), until at least `minimumDrags` have been sent.
int storm(Display* display, const std::string& game) {
  constexpr double minimumFramesPerSecond = 55;
  constexpr long long minimumDrags = 10'000;
  constexpr long long stageMicroseconds = 2'000'000;
  const int rates[] = {125, 250, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000};

  Run run(display, {game});
  run.waitForFirstFrame();
  run.movePointer(windowWidth / 2, windowHeight / 2);
  run.pause(1'500'000);
  const double residentAtStart = run.statusKilobytes("VmRSS") / 1024.0;
  if (std::system("xdotool mousedown 1") != 0) throw std::runtime_error("xdotool mousedown");

  const auto framesPerSecondSince = [&](long long from) {
    const long long to = microsecondsNow();
    const std::vector<long long> times = run.updateTimes();
    const auto updates = std::count_if(times.begin(), times.end(),
                                       [&](long long time) { return time >= from && time <= to; });
    return static_cast<double>(updates) / (static_cast<double>(to - from) / 1e6);
  };
  long long drags = 0;
  unsigned int seed = 1;
  // Sends `rate` motion reports a second for `microseconds`; returns the frames per second drawn.
  const auto drag = [&](int rate, long long microseconds) {
    const long long from = microsecondsNow();
    long long sent = 0;
    for (long long now = from; now < from + microseconds; now = microsecondsNow()) {
      const long long due = (now - from) * rate / 1'000'000;
      for (; sent < due; ++sent) {
        run.movePointer(static_cast<int>(rand_r(&seed) % windowWidth),
                        static_cast<int>(rand_r(&seed) % windowHeight));
      }
      run.pause(2000);
    }
    drags += sent;
    return framesPerSecondSince(from);
  };
  const auto row = [&](const std::string& rate, double framesPerSecond) {
    std::printf("| %s | %.1f | %lld | %.1f MB |\n", rate.c_str(), framesPerSecond, drags,
                run.statusKilobytes("VmRSS") / 1024.0);
    std::fflush(stdout);
  };

  std::printf(
      "Drag storm: the game with the button held and the pointer jumping, %.0f s per rate\n\n",
      stageMicroseconds / 1e6);
  std::printf(
      "| drags sent per second | frames per second drawn | drags sent so far | "
      "resident memory |\n|---|---|---|---|\n");
  int absorbed = 0;
  for (const int rate : rates) {
    const double framesPerSecond = drag(rate, stageMicroseconds);
    row(std::to_string(rate), framesPerSecond);
    if (framesPerSecond < minimumFramesPerSecond) break;
    absorbed = rate;
  }
  if (drags < minimumDrags) {
    const int rate = std::max(absorbed, rates[0]);
    row(std::to_string(rate) + ", to reach " + std::to_string(minimumDrags),
        drag(rate, (minimumDrags - drags) * 1'000'000 / rate + 1'000'000));
  }
  if (std::system("xdotool mouseup 1") != 0) throw std::runtime_error("xdotool mouseup");
  // The last reading waits until any backlog of motion reports has drained.
  const long long patience = microsecondsNow() + 30'000'000;
  do {
    run.pause(1'000'000);
  } while (framesPerSecondSince(microsecondsNow() - 1'000'000) < minimumFramesPerSecond &&
           microsecondsNow() < patience);
  const double residentAtEnd = run.statusKilobytes("VmRSS") / 1024.0;
  run.closeWindow();

  std::printf("\n| figure | value | target |\n|---|---|---|\n");
  std::printf("| drags per second absorbed at ≥ %.0f frames per second | %d | |\n",
              minimumFramesPerSecond, absorbed);
  std::printf(
      "| resident memory before → after %lld drags | %.1f MB → %.1f MB (%+.1f MB) | "
      "within 2 MB after ≥ %lld: %s |\n",
      drags, residentAtStart, residentAtEnd, residentAtEnd - residentAtStart, minimumDrags,
      verdict(drags >= minimumDrags && std::abs(residentAtEnd - residentAtStart) <= 2));
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "kittypen-probe: no X display\n");
    return 1;
  }
  XSetErrorHandler(ignoreXError);
  try {
    if (arguments.size() == 6 && arguments[0] == "compare") {
      return compare(display, std::stod(arguments[1]), std::stoi(arguments[2]), arguments[3],
                     arguments[4], arguments[5]);
    }
    if (arguments.size() == 2 && arguments[0] == "storm") return storm(display, arguments[1]);
    if (arguments.size() >= 3 && arguments[0] == "startup") {
      return startup(display, std::stoi(arguments[1]),
                     std::vector<std::string>(arguments.begin() + 2, arguments.end()));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kittypen-probe: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: kittypen-probe compare SECONDS ROUNDS GAME FLOOR SCENE_FLOOR\n"
               "       kittypen-probe storm GAME\n"
               "       kittypen-probe startup ROUNDS PROGRAM...\n");
  return 2;
}
