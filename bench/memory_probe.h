// What a benchmark reads of its own process's memory: the heap in use (malloc's count and the art
// objects' blocks), and the resident set now and at its peak since the peak was last reset (as the
// kernel reports them).
#pragma once
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "host/doc/art_blocks.h"

namespace bench_support {

// Bytes of heap in use: the blocks of malloc's arena, the large blocks it maps on their own, and
// the blocks of the art objects (which the host makes in slabs of its own).
inline std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + host::doc::art_blocks::BytesInUse();
}

// A "kB" line of /proc/self/status (VmRSS:, VmHWM:) in bytes; 0 when it cannot be read.
inline std::size_t StatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10) * 1024;
  return 0;
}

inline std::size_t ResidentBytes() { return StatusBytes("VmRSS:"); }
inline std::size_t PeakResidentBytes() { return StatusBytes("VmHWM:"); }

// Makes the peak resident set start again from what is resident now; false when the kernel does not
// allow it (the peak then counts from the process's start).
inline bool ResetPeakResident() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

inline double MiB(double bytes) { return bytes / (1 << 20); }

}  // namespace bench_support
