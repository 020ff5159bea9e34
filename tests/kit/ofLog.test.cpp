/*
 * Checks ofLog's level filter and format. Verbose and notice print nothing. Warning and above
 * write one line to standard output, prefixed with the level's name and with the printf-style
 * arguments filled in, and standard error stays empty.
 */
#include "ofLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "OutputCapture.h"

namespace {

TEST(ofLog, WritesPrefixedLinesFromWarningUpToStandardOutput) {
  const struct {
    ofLogLevel level;
    const char* line;
  } cases[] = {
      {OF_LOG_VERBOSE, ""},
      {OF_LOG_NOTICE, ""},
      {OF_LOG_WARNING, "OF_WARNING: kitty 3 of 8\n"},
      {OF_LOG_ERROR, "OF_ERROR: kitty 3 of 8\n"},
      {OF_LOG_FATAL_ERROR, "OF_FATAL_ERROR: kitty 3 of 8\n"},
  };
  for (const auto& c : cases) {
    OutputCapture standardOutput(STDOUT_FILENO);
    OutputCapture standardError(STDERR_FILENO);
    ofLog(c.level, "%s %d of %d", "kitty", 3, 8);
    EXPECT_EQ(standardError.finish(), "") << c.level;
    EXPECT_EQ(standardOutput.finish(), c.line) << c.level;
  }
}

}  // namespace
