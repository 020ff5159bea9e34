#pragma once
// A check of the OpenGL error flag after a batch of calls, in debug builds only: every error the
// batch left is logged with the batch's name. Release builds (NDEBUG) compile the check away,
// since asking the driver for its errors stalls it.
#ifdef NDEBUG
// A macro rather than an empty function, so that no release definition stands beside the debug
// one that a test builds into the same program.
#define ofCheckGlErrors(batch) static_cast<void>(0)
#else
void ofCheckGlErrors(const char* batch);
#endif
