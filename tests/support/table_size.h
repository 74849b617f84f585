// The size of a large test table: whole in the release build, sampled under the sanitizers.
//
// A table that generates thousands of files, kills a write at every step, starts several copies of
// the program or builds documents of a hundred thousand objects costs about ten times as much under
// AddressSanitizer and UndefinedBehaviorSanitizer, where its memory faults show at a tenth of the
// size. Such a table takes its size from `TableSize(whole, sampled)`: the release suite runs it
// whole, the sanitizer suite runs `sampled` rows of it through the same code path. The sanitizer
// preset sets QAVI_TEST_SAMPLED (tests/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace testing_support {

#if defined(QAVI_TEST_SAMPLED) && QAVI_TEST_SAMPLED
inline constexpr bool kSampledTables = true;
#else
inline constexpr bool kSampledTables = false;
#endif

// `whole` in the release build, `sampled` under the sanitizers.
constexpr std::size_t TableSize(std::size_t whole, std::size_t sampled) {
  return kSampledTables ? sampled : whole;
}

// Whether row `i` of a table runs in this build: every row in the release build, every `stride`-th
// row (and the first and last of `n`) under the sanitizers, so a sampled table still meets its ends.
constexpr bool RunsRow(std::size_t i, std::size_t n, std::size_t stride) {
  return !kSampledTables || stride <= 1 || i % stride == 0 || i + 1 == n;
}

// The rows of a table that run in this build (RunsRow), in their order.
template <class Row>
std::vector<Row> SampledRows(std::vector<Row> rows, std::size_t stride) {
  std::vector<Row> kept;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (RunsRow(i, rows.size(), stride)) kept.push_back(std::move(rows[i]));
  return kept;
}

// Whether row `i` of a table that runs every row on each of `count` variants (panels, kinds of run,
// encodings) runs on variant `v`: on every variant in the release build, on one under the
// sanitizers, the variants taken in turn, so that every row and every variant still runs there.
constexpr bool RunsOn(std::size_t i, std::size_t v, std::size_t count) {
  return !kSampledTables || count <= 1 || i % count == v;
}

}  // namespace testing_support
