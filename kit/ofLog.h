#pragma once
// The kit's log: one line per message on standard output, "<LEVEL PREFIX><message>\n".
// Messages below the threshold (warning) are dropped.

enum ofLogLevel {
  OF_LOG_VERBOSE,
  OF_LOG_NOTICE,
  OF_LOG_WARNING,
  OF_LOG_ERROR,
  OF_LOG_FATAL_ERROR,
};

void ofLog(ofLogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
