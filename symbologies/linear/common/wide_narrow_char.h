// The character table entry shared by the wide/narrow symbologies (Code 39, NW-7).
#pragma once
#include <cstdint>

// One character of a wide/narrow symbology: its element pattern (most significant used bit first,
// elements alternating bar, space, ..., bar; 1 = wide) and its check value (-1: not a data
// character). Pattern 0 marks a code that cannot be encoded.
struct WideNarrowChar {
  std::uint16_t pattern = 0;
  std::int16_t value = -1;
};
