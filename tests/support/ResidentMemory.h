#pragma once
// How much memory a process holds, as Linux reports it in /proc/<pid>/status.
#include <sys/types.h>

// The process's resident set (VmRSS) in kilobytes, or -1 once it is gone.
long residentKilobytes(pid_t process);
