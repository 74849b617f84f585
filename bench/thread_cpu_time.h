// The processor time of the running thread, for rows that time several sides in one loop.
#pragma once
#include <ctime>

// Milliseconds of processor time this thread has used.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
