// The game's own costs, one operation at a time, inside one process with the game's real window
// and graphics context. Needs an X display and the repository root as the working directory, so
// that data/ resolves. The console report goes to standard error; a Markdown summary with the
// targets goes to standard output.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ofSoundSystem.h"
#include "testApp.h"

namespace {
constexpr int windowWidth = 1024;
constexpr int windowHeight = 764;
constexpr double dragMedianTargetMilliseconds = 0.5;

ofAppGlutWindow window;
std::string renderer;

// The game writes its count lines to standard output, which the summary needs for itself.
class SilencedStdout {
 public:
  SilencedStdout() {
    std::fflush(stdout);
    saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~SilencedStdout() {
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  SilencedStdout(const SilencedStdout&) = delete;
  SilencedStdout& operator=(const SilencedStdout&) = delete;

 private:
  int saved;
};

// A game as set-up leaves it: eight kitties, the pen, the rat and the mew.
std::unique_ptr<testApp> setUpGame() {
  auto game = std::make_unique<testApp>();
  SilencedStdout quiet;
  game->onSetup();
  return game;
}

void flockStep(benchmark::State& state) {
  const auto game = setUpGame();
  const auto count = static_cast<std::size_t>(state.range(0));
  const particle model = game->kitties.front();
  game->kitties.assign(count, model);
  for (particle& kitty : game->kitties) {
    kitty.place(ofRandom(0, windowWidth), ofRandom(0, windowHeight), 0, 0);
  }
  for ([[maybe_unused]] auto iteration : state) game->onUpdate();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count * (count - 1) / 2));
}
BENCHMARK(flockStep)->Arg(8)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void herdTestAndCount(benchmark::State& state) {
  const auto game = setUpGame();
  SilencedStdout quiet;
  ofBeginFrame(windowWidth, windowHeight);
  for ([[maybe_unused]] auto iteration : state) {
    game->drawPenAndCheckHerd(game->penX, game->penY, game->penWidth, game->penHeight);
    game->countHerded();
    glFinish();
  }
}
BENCHMARK(herdTestAndCount)->Unit(benchmark::kMicrosecond);

// What every frame costs before the game draws anything: the floor's share of a frame.
void clearFrame(benchmark::State& state) {
  for ([[maybe_unused]] auto iteration : state) {
    ofBeginFrame(windowWidth, windowHeight);
    glFinish();
  }
}
BENCHMARK(clearFrame)->Unit(benchmark::kMicrosecond);

void drawFrame(benchmark::State& state) {
  const auto game = setUpGame();
  SilencedStdout quiet;
  for ([[maybe_unused]] auto iteration : state) {
    ofBeginFrame(windowWidth, windowHeight);
    game->onDraw();
    glFinish();
  }
}
BENCHMARK(drawFrame)->Unit(benchmark::kMicrosecond);

void kittyCopy(benchmark::State& state) {
  const auto game = setUpGame();
  for ([[maybe_unused]] auto iteration : state) {
    const particle copy(game->kitties.front());
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(kittyCopy)->Unit(benchmark::kMicrosecond);

// Each replacement timed on its own, for the median and the tail.
void dragReplacement(benchmark::State& state) {
  const auto game = setUpGame();
  std::vector<double> milliseconds;
  int drag = 0;
  for ([[maybe_unused]] auto iteration : state) {
    const auto started = std::chrono::steady_clock::now();
    game->onMouseDragged(100 + drag * 37 % 800, 100 + drag * 53 % 600, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(took.count());
    milliseconds.push_back(took.count() * 1000);
    ++drag;
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}
BENCHMARK(dragReplacement)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Opening the sound device with its context and closing them again: the sound system's part of
// the game's start-up.
void soundSystemStart(benchmark::State& state) {
  ofSoundShutdown();
  for ([[maybe_unused]] auto iteration : state) {
    ofSoundSystemStart();
    ofSoundShutdown();
  }
}
BENCHMARK(soundSystemStart)->Unit(benchmark::kMillisecond);

// The console report as usual, then one Markdown table of the figures that matter.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        results.insert_or_assign(run.benchmark_name(), run);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("Benchmarks in one process with the game's window, renderer %s; time per call\n\n",
                renderer.c_str());
    std::printf("| operation | time | note |\n|---|---|---|\n");
    row("flockStep/8", "flock step, 8 kitties", "28 pairs");
    row("flockStep/100", "flock step, 100 kitties", "4,950 pairs");
    row("flockStep/1000", "flock step, 1,000 kitties", "499,500 pairs");
    row("herdTestAndCount", "herd test and count, 8 kitties", "with glFinish");
    row("clearFrame", "clear and screen set-up only", "with glFinish; the floor's frame");
    row("drawFrame", "one frame's drawing (clear, onDraw)", "with glFinish");
    row("kittyCopy", "copy a kitty (pixels; texture at first draw)", "and release it");
    row("soundSystemStart", "start and stop the sound system", "OpenAL Soft, null device");
    if (const Run* drag = find("dragReplacement/manual_time")) {
      const double median = drag->counters.at("median_ms");
      std::printf("| one drag replacement, median | %.3f ms | p99 %.3f ms; ≤ %.1f ms: %s |\n",
                  median, static_cast<double>(drag->counters.at("p99_ms")),
                  dragMedianTargetMilliseconds,
                  median <= dragMedianTargetMilliseconds ? "met" : "**missed**");
    }
  }

 private:
  const Run* find(const std::string& name) const {
    const auto found = results.find(name);
    return found == results.end() ? nullptr : &found->second;
  }

  void row(const std::string& name, const char* label, const char* note) const {
    if (const Run* run = find(name)) {
      const char* unit = run->time_unit == benchmark::kMillisecond ? "ms" : "µs";
      std::printf("| %s | %.2f %s | %s |\n", label, run->GetAdjustedRealTime(), unit, note);
    }
  }

  std::map<std::string, Run> results;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "kittypen-benchmarks: needs an X display\n");
    return 1;
  }
  if (!std::filesystem::exists("data/kitty.png")) {
    std::fprintf(stderr, "kittypen-benchmarks: run from the repository root (data/ not found)\n");
    return 1;
  }
  ofSetupOpenGL(&window, windowWidth, windowHeight, OF_WINDOW);
  // Map the window as the game has it; the benchmarks draw, not GLUT.
  glutDisplayFunc([] {});
  glutMainLoopEvent();
  renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

  SummaryReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  reporter.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ofSoundShutdown();
  return 0;
}
