/*
 * Drives ofFrameLoop through FakeServices, which has a hand-moved clock and records each platform
 * call, and RecordingApp, which records each callback along with the cursor it saw. Both write to
 * one shared Log, so the order across loop, services and game shows up in a single list. Frame
 * owns all three. Its start() and showFirstFrame() clear the log, so each test sees only the calls
 * it makes itself. The tests fix the order of steps in start, idle, display, reshape and
 * exitHandler, the sleeps of the frame-rate cap, and how mouse, key and end requests reach the
 * game.
 */
#include "ofFrameLoop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GlContext.h"
#include "OutputCapture.h"
#include "SourceTree.h"
#include "ofImage.h"
#include "ofSoundPlayer.h"
#include "ofSoundSystem.h"

namespace {

using Log = std::vector<std::string>;

// A clock that moves only when told to or when slept on, and services that note each call.
class FakeServices : public ofFrameServices {
 public:
  // The log is held by reference and shared with RecordingApp, so platform calls and game
  // callbacks interleave in one record.
  explicit FakeServices(Log& log) : log(log) {}

  int now = 5000;  // far from 0, so times since the origin differ from raw clock readings
  // Records each requested sleep in order, so the cap tests can compare exact durations. Sleeping
  // also moves the clock.
  std::vector<int> sleeps;

  int millisecondsNow() override { return now; }
  void sleepMilliseconds(int milliseconds) override {
    sleeps.push_back(milliseconds);
    advance(milliseconds);
  }
  // As the platform's clock does, wrapping from the largest int to the smallest.
  void advance(int milliseconds) {
    // The addition is done in unsigned arithmetic so that overflow wraps without undefined
    // behaviour. For example, INT_MAX - 12 plus 16 becomes INT_MIN + 3.
    now = static_cast<int>(static_cast<unsigned>(now) + static_cast<unsigned>(milliseconds));
  }
  void beginFrame(int width, int height) override {
    log.push_back("beginFrame " + std::to_string(width) + " " + std::to_string(height));
  }
  void swapBuffers() override { log.push_back("swapBuffers"); }
  void flushOutput() override { log.push_back("flushOutput"); }
  void requestRedisplay() override { log.push_back("requestRedisplay"); }
  void exitProcess() override { log.push_back("exitProcess"); }
  // Also shuts down the real sound system, so the exit test can see that sound is still up before
  // this call and down after it.
  void closeDevices() override {
    log.push_back("closeDevices");
    ofSoundShutdown();
  }
  void restIdleDevices() override { log.push_back("restIdleDevices"); }
  // Tests set ending to stand for the platform asking the game to end.
  bool endRequested() override { return ending; }

  bool ending = false;

 private:
  Log& log;
};

// Notes every callback with its arguments and the cursor as the callback saw it.
class RecordingApp : public ofBaseApp {
 public:
  // Keeps a reference to the loop so callbacks can log the frame number and size the loop holds at
  // the moment they run.
  RecordingApp(Log& log, const ofFrameLoop& loop) : log(log), loop(loop) {}

  void onSetup() override { note("onSetup"); }
  void onUpdate() override { note("onUpdate"); }
  void onDraw() override { note("onDraw frame " + std::to_string(loop.getFrameNum())); }
  void onExit() override { note("onExit"); }
  // Logs the arguments and the loop's own size side by side, which shows whether reshape stored
  // the size before calling back.
  void onWindowResized(int width, int height) override {
    note("onWindowResized " + numbers({width, height}) + " size " +
         numbers({loop.getWidth(), loop.getHeight()}));
  }
  void onKeyDown(int key) override { note("onKeyDown " + numbers({key})); }
  void onKeyUp(int key) override { note("onKeyUp " + numbers({key})); }
  void onMouseMoved(int x, int y) override { note("onMouseMoved " + numbers({x, y})); }
  void onMouseDragged(int x, int y, int button) override {
    note("onMouseDragged " + numbers({x, y, button}));
  }
  void onMouseDown(int x, int y, int button) override {
    note("onMouseDown " + numbers({x, y, button}));
  }
  void onMouseUp() override { note("onMouseUp"); }
  void onMouseUpAt(int x, int y, int button) override {
    note("onMouseUpAt " + numbers({x, y, button}));
  }

 private:
  // Joins the values with single spaces. For example, {5, 6, 2} becomes "5 6 2".
  static std::string numbers(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
  }
  // Each entry ends with "@x,y", taken from the app's cursorX and cursorY at the time of the call.
  void note(const std::string& call) {
    log.push_back(call + " @" + std::to_string(cursorX) + "," + std::to_string(cursorY));
  }

  Log& log;
  const ofFrameLoop& loop;
};

// One frame loop with its fake services and a recording game object; the log starts empty
// once the game is running.
struct Frame {
  Log log;
  FakeServices services{log};
  ofFrameLoop loop{services};

  // Sets the window size first, then applies the rates in the order listed. A list of {60, 0}
  // therefore ends with the cap turned off.
  explicit Frame(std::initializer_list<int> frameRates = {}) {
    loop.setWindowSize(1024, 764);
    for (const int rate : frameRates) loop.setFrameRate(rate);
  }
  // Ends the game that the Frame started, through the same teardown the loop uses.
  ~Frame() { loop.exitHandler(); }

  // The loop takes the app and deletes it in exitHandler, as the ReleasingApp test shows. Clearing
  // the log drops the onSetup and onUpdate that start produces.
  void start() {
    loop.start(new RecordingApp(log, loop));
    log.clear();
  }
  // One idle followed by one display puts the loop past its first display, which the cap and mouse
  // handling wait for. The sleeps are cleared along with the log.
  void showFirstFrame() {
    loop.idle();
    loop.display();
    log.clear();
    services.sleeps.clear();
  }
};

// A cursor set before start must read 0,0 by the time onSetup runs.
TEST(ofFrameLoop, StartZeroesTheCursorThenSetsUpAndUpdatesOnce) {
  Frame frame;
  auto* app = new RecordingApp(frame.log, frame.loop);
  app->cursorX = 7;
  app->cursorY = 9;
  frame.loop.start(app);
  EXPECT_EQ(frame.log, (Log{"onSetup @0,0", "onUpdate @0,0"}));
}

TEST(ofFrameLoop, IdleUpdatesRestsIdleDevicesThenAsksForARedisplay) {
  Frame frame;
  frame.start();
  frame.loop.idle();
  EXPECT_EQ(frame.log, (Log{"onUpdate @0,0", "restIdleDevices", "requestRedisplay"}));
}

// onDraw sees the count from before the increment, so frames 0 and 1 are drawn and getFrameNum
// returns 2 afterwards.
TEST(ofFrameLoop, DisplaySetsUpDrawsHandsOverTheOutputSwapsAndCountsTheFrame) {
  Frame frame;
  frame.start();
  EXPECT_EQ(frame.loop.getFrameNum(), 0);
  frame.loop.display();
  frame.loop.display();
  EXPECT_EQ(frame.log,
            (Log{"beginFrame 1024 764", "onDraw frame 0 @0,0", "flushOutput", "swapBuffers",
                 "beginFrame 1024 764", "onDraw frame 1 @0,0", "flushOutput", "swapBuffers"}));
  EXPECT_EQ(frame.loop.getFrameNum(), 2);
}

// gapsBetweenIdles lists how many milliseconds the clock moves before each idle that follows the
// first frame.
struct CapCase {
  const char* name;
  std::initializer_list<int> frameRates;  // set in this order
  std::vector<int> gapsBetweenIdles;
  std::vector<int> expectedSleeps;
};

// The cap is 1000 / rate, truncated: 60 gives 16 and 30 gives 33. An idle sleeps for the cap minus
// the time since the previous idle whenever that time is at most the cap, so 10 gives 6, 16 gives
// 0 and 17 gives no sleep. Because the previous idle's time is read after its own sleep, two gaps
// of 10 give 6 twice. Starting from INT_MAX - 12, the same sleeps are expected across the wrap.
TEST(ofFrameLoop, CapSleepsForTheRestOfTheFrame) {
  const CapCase cases[] = {
      {"10 ms after the previous idle", {60}, {10}, {6}},
      {"exactly 16 ms after: a sleep of 0 is still asked for", {60}, {16}, {0}},
      {"17 ms after", {60}, {17}, {}},
      {"the previous idle's time is read after its sleep", {60}, {10, 10}, {6, 6}},
      {"30 fps truncates to 33 ms", {30}, {20}, {13}},
      {"0 fps turns the cap off", {60, 0}, {1}, {}},
  };
  // The second start is just short of the clock's wrap, which the frames then cross.
  for (const int clockStart : {5000, std::numeric_limits<int>::max() - 12}) {
    for (const CapCase& c : cases) {
      Frame frame(c.frameRates);
      frame.services.now = clockStart;
      frame.start();
      frame.showFirstFrame();
      for (const int gap : c.gapsBetweenIdles) {
        frame.services.advance(gap);
        frame.loop.idle();
      }
      EXPECT_EQ(frame.services.sleeps, c.expectedSleeps) << c.name << ", clock from " << clockStart;
    }
  }
}

// With 60 fps set and gaps of only 1 ms, idle still never sleeps before the first display.
TEST(ofFrameLoop, CapNeverSleepsBeforeTheFirstDisplay) {
  Frame frame({60});
  frame.start();
  for (int i = 0; i < 3; ++i) {
    frame.services.now += 1;
    frame.loop.idle();
  }
  EXPECT_TRUE(frame.services.sleeps.empty());
}

using Action = std::function<void(ofFrameLoop&)>;

// Each helper acts at a fixed position. The last argument of mouseMotion marks the motion as a
// drag.
void pressRight(ofFrameLoop& loop) { loop.mouseButton(2, true, 5, 6); }
void releaseRight(ofFrameLoop& loop) { loop.mouseButton(2, false, 5, 6); }
void releaseMiddle(ofFrameLoop& loop) { loop.mouseButton(1, false, 5, 6); }
void move(ofFrameLoop& loop) { loop.mouseMotion(5, 6, false); }
void drag(ofFrameLoop& loop) { loop.mouseMotion(7, 8, true); }

// The press before the first display is dropped as well, so a later drag reports button 0.
TEST(ofFrameLoop, MouseEventsBeforeTheFirstDisplayAreDroppedWhole) {
  Frame frame;
  frame.start();
  for (const Action action : {pressRight, drag, move, releaseMiddle}) action(frame.loop);
  EXPECT_TRUE(frame.log.empty());

  // The dropped press and release left no button behind.
  frame.showFirstFrame();
  drag(frame.loop);
  EXPECT_EQ(frame.log, (Log{"onMouseDragged 7 8 0 @7,8"}));
}

struct InputCase {
  const char* name;
  std::vector<Action> actions;
  Log expected;
};

// In every case the cursor already equals the event's position when the callback runs. A release
// produces onMouseUpAt and then onMouseUp. A drag reports the button of the last press or release,
// so after releasing button 1 it reports 1.
TEST(ofFrameLoop, MouseEventsWriteTheCursorBeforeTheirCallbacks) {
  const InputCase cases[] = {
      {"move", {move}, {"onMouseMoved 5 6 @5,6"}},
      {"drag with no button recorded", {drag}, {"onMouseDragged 7 8 0 @7,8"}},
      {"press", {pressRight}, {"onMouseDown 5 6 2 @5,6"}},
      {"release", {releaseRight}, {"onMouseUpAt 5 6 2 @5,6", "onMouseUp @5,6"}},
      {"drag after a press",
       {pressRight, drag},
       {"onMouseDown 5 6 2 @5,6", "onMouseDragged 7 8 2 @7,8"}},
      {"drag after a release",
       {pressRight, releaseMiddle, drag},
       {"onMouseDown 5 6 2 @5,6", "onMouseUpAt 5 6 1 @5,6", "onMouseUp @5,6",
        "onMouseDragged 7 8 1 @7,8"}},
  };
  for (const InputCase& c : cases) {
    Frame frame;
    frame.start();
    frame.showFirstFrame();
    for (const Action& action : c.actions) action(frame.loop);
    EXPECT_EQ(frame.log, c.expected) << c.name;
  }
}

// No first display happens here, and key events are still delivered. Special key 100 arrives as
// 356, and codes above 127 keep their value.
TEST(ofFrameLoop, KeysReachTheGameEvenBeforeTheFirstDisplay) {
  const InputCase cases[] = {
      {"letter", {[](ofFrameLoop& loop) { loop.keyDown('a'); }}, {"onKeyDown 97 @0,0"}},
      {"code above 127 stays unsigned",
       {[](ofFrameLoop& loop) { loop.keyDown(200); }},
       {"onKeyDown 200 @0,0"}},
      {"release above 127", {[](ofFrameLoop& loop) { loop.keyUp(200); }}, {"onKeyUp 200 @0,0"}},
      {"releasing Escape does not exit",
       {[](ofFrameLoop& loop) { loop.keyUp(27); }},
       {"onKeyUp 27 @0,0"}},
      {"left arrow down",
       {[](ofFrameLoop& loop) { loop.specialKeyDown(100); }},
       {"onKeyDown 356 @0,0"}},
      {"left arrow up", {[](ofFrameLoop& loop) { loop.specialKeyUp(100); }}, {"onKeyUp 356 @0,0"}},
  };
  for (const InputCase& c : cases) {
    Frame frame;
    frame.start();
    for (const Action& action : c.actions) action(frame.loop);
    EXPECT_EQ(frame.log, c.expected) << c.name;
  }
}

// Pressing Escape first reaches onKeyDown, then exitProcess runs, and nothing is printed to
// standard output.
TEST(ofFrameLoop, EscapeReachesTheGameThenExitsSilently) {
  Frame frame;
  frame.start();
  OutputCapture output(STDOUT_FILENO);
  frame.loop.keyDown(27);
  EXPECT_EQ(output.finish(), "");
  EXPECT_EQ(frame.log, (Log{"onKeyDown 27 @0,0", "exitProcess"}));
}

// Once ending is set, idle calls only exitProcess: there is no onUpdate, no rest and no redisplay.
TEST(ofFrameLoop, AnEndRequestExitsAtTheNextIdleWithoutAnotherUpdate) {
  Frame frame;
  frame.start();
  frame.showFirstFrame();
  frame.loop.idle();
  EXPECT_EQ(frame.log, (Log{"onUpdate @0,0", "restIdleDevices", "requestRedisplay"}));
  frame.log.clear();
  frame.services.ending = true;
  frame.loop.idle();
  EXPECT_EQ(frame.log, (Log{"exitProcess"}));
}

// onWindowResized already reads 300x200 from the loop's getters, and the next frame begins at that
// size.
TEST(ofFrameLoop, ReshapeRecordsTheSizeBeforeTellingTheGame) {
  Frame frame;
  frame.start();
  frame.loop.reshape(300, 200);
  frame.loop.display();
  EXPECT_EQ(frame.log, (Log{"onWindowResized 300 200 size 300 200 @0,0", "beginFrame 300 200",
                            "onDraw frame 0 @0,0", "flushOutput", "swapBuffers"}));
}

// A game object holding a picture with a texture and a loaded sound, noting what still stands
// when it goes.
class ReleasingApp : public ofBaseApp {
 public:
  // probe is initialised first because it is declared first.
  explicit ReleasingApp(Log& log) : probe{log}, log(log) {}
  ~ReleasingApp() override { log.push_back("destroyed, " + whatStillStands()); }
  void onExit() override { log.push_back("onExit"); }

  // Reads the real sound system's state. A null GL_VERSION string is taken to mean there is no
  // current context.
  static std::string whatStillStands() {
    return std::string(ofSoundSystemIsRunning() ? "sound up" : "sound down") +
           (glGetString(GL_VERSION) ? ", context current" : ", no context");
  }

  // Declared first so that it goes last, after the picture and the sound.
  struct ReleaseProbe {
    Log& log;
    ~ReleaseProbe() { log.push_back("members released, " + whatStillStands()); }
  } probe;
  ofImage picture;
  ofSoundPlayer mew;

 private:
  Log& log;
};

// The expected order is onExit, the app's destructor, then its members, and only after that
// closeDevices. This way the picture's texture and the sound are released while the sound system
// and the GL context are still up.
TEST(ofFrameLoop, ExitHandlerEndsTheGameBeforeClosingTheSoundSystem) {
  ensureGlContext();
  Log log;
  FakeServices services(log);
  ofFrameLoop loop(services);
  auto* app = new ReleasingApp(log);
  ASSERT_TRUE(app->picture.loadImage(imageFixture("rgba32.png")));
  ASSERT_TRUE(app->picture.getTextureReference().isAllocated());
  app->mew.loadSound(sourcePath("data/mew.mp3"));
  ASSERT_TRUE(app->mew.isLoaded());
  loop.start(app);
  log.clear();

  loop.exitHandler();
  EXPECT_EQ(log, (Log{"onExit", "destroyed, sound up, context current",
                      "members released, sound up, context current", "closeDevices"}));
  EXPECT_FALSE(ofSoundSystemIsRunning());
}

}  // namespace
