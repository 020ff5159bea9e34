// The debug builds' GL error check: built here without NDEBUG whatever the build type, since
// release builds compile it away.
#include "ofGlCheck.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "GlContext.h"
#include "OutputCapture.h"

namespace {
// calls provokes one GL error, or none, and logged is the exact text ofCheckGlErrors must print
// for it.
struct ErrorCase {
  const char* provoke;
  void (*calls)();
  std::string logged;
};

// Each case makes its GL calls and then runs one check labelled with the batch name. Afterwards
// glGetError must report no error, so the check has to consume the flag it logged.
TEST(ofGlCheck, LogsEachErrorABatchLeftWithTheBatchsNameAndClearsIt) {
  ensureGlContext();
  const ErrorCase cases[] = {
      {"no error", [] { glEnable(GL_BLEND); }, ""},
      {"a bad enum", [] { glEnable(0x1234); },
       "OF_ERROR: OpenGL: invalid enumerant after the batch\n"},
      {"a bad value", [] { glLineWidth(-1.0f); },
       "OF_ERROR: OpenGL: invalid value after the batch\n"},
      {"an end without a begin", [] { glEnd(); },
       "OF_ERROR: OpenGL: invalid operation after the batch\n"},
  };
  for (const ErrorCase& errorCase : cases) {
    SCOPED_TRACE(errorCase.provoke);
    OutputCapture output;
    errorCase.calls();
    ofCheckGlErrors("the batch");
    EXPECT_EQ(output.finish(), errorCase.logged);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the flag was left set";
  }
}
}  // namespace
