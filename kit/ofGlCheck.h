#pragma once
// A check of the OpenGL error flag after a batch of calls, in debug builds only: every error the
// batch left is logged with the batch's name. Release builds (NDEBUG) compile the check away,
// since asking the driver for its errors stalls it.
#ifdef NDEBUG
inline void ofCheckGlErrors(const char* /*batch*/) {}
#else
void ofCheckGlErrors(const char* batch);
#endif
