// The size of a row's large setup (records, list entries, objects, clicks): whole when rows are
// measured, a tenth of it in the run that only checks that every row runs.
//
// The test bench.once runs every row for one iteration with --small_setups, so that a row whose
// side errs fails the suite; it measures nothing. A row whose setup is 10,000 records, a list of
// 200,000 entries or a document of a million objects spent most of that test's time building what
// it never timed, so such a row takes its size from SetupSize(): the same code runs there at a
// tenth of the size (the row's name keeps the whole size). Measured runs never pass the flag.
#pragma once

#include <cstdint>

namespace bench_support {

// Set by main from --small_setups, before any row runs.
inline bool gSmallSetups = false;

// whole, or a tenth of it (at least 1 where whole is) with --small_setups.
inline std::int64_t SetupSize(std::int64_t whole) {
  if (!gSmallSetups || whole <= 1) return whole;
  return whole / 10 > 0 ? whole / 10 : 1;
}

}  // namespace bench_support
