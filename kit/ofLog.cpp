/*
 * Writes each message at or above the warning threshold to standard output as prefix, formatted
 * text and newline.
 */
#include "ofLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr ofLogLevel threshold = OF_LOG_WARNING;

const char* prefixFor(ofLogLevel level) {
  switch (level) {
    case OF_LOG_VERBOSE: return "OF_VERBOSE: ";
    case OF_LOG_NOTICE: return "OF_NOTICE: ";
    case OF_LOG_WARNING: return "OF_WARNING: ";
    case OF_LOG_ERROR: return "OF_ERROR: ";
    case OF_LOG_FATAL_ERROR: return "OF_FATAL_ERROR: ";
  }
  // A value outside the enumeration gets no prefix.
  return "";
}
}  // namespace

void ofLog(ofLogLevel level, const char* format, ...) {
  // Verbose and notice fall below the threshold by enum order.
  if (level < threshold) return;
  std::fputs(prefixFor(level), stdout);
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::fputc('\n', stdout);
}
