// The mask penalty and the masks of QR Code cell by cell, as their rules read: the reference the
// packed scorer of the module (qr_mask.cpp) is compared with.
#pragma once
#include <cstdint>

#include "symbologies/matrix/qr/qr_symbol.h"

namespace qr_test {

// The mask condition of ISO/IEC 18004 for mask 0-7 at row i, column j.
inline bool ReferenceQrMaskBit(int mask, int i, int j) {
  switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return false;
  }
}

// Every non-function cell XORed with the mask condition.
inline void ReferenceApplyQrMask(ModuleMatrix& m, int mask) {
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.columns; ++j)
      if (!(m.Value(i, j) & kModuleFunction) && ReferenceQrMaskBit(mask, i, j)) m.Value(i, j) ^= kModuleDark;
}

struct ReferenceLineScore {
  int n1 = 0;
  int n3 = 0;
};

// N1 and N3 of one line, read cell by cell through cell(i, dark, type): runs of five or more, and
// the 12-cell history of the finder-like rule (cells before the line light; every third consecutive
// dark finder cell counts the cell three places back as dark; the end of the line read with light
// cells past the edge).
template <typename Cell>
ReferenceLineScore ReferenceScoreQrLine(int n, const Cell& cell) {
  ReferenceLineScore s;
  int run = 0;
  bool runDark = false;
  std::uint32_t history = 0;  // last cells, newest in bit 0, 1 dark
  int finderRun = 0;          // consecutive dark finder cells
  int markedAt = -100;        // the cell after which the four-light-before form matched
  constexpr std::uint32_t kMask12 = 0xFFF;
  constexpr std::uint32_t kLightBefore = 0b000010111010;  // light x4, 1011101, light
  constexpr std::uint32_t kLightAfter = 0b010111010000;   // light, 1011101, light x4
  for (int i = 0; i < n; ++i) {
    bool dark;
    ModuleType type;
    cell(i, dark, type);
    if (i > 0 && dark == runDark) {
      ++run;
    } else {
      if (run >= 5) s.n1 += 3 + (run - 5);
      run = 1;
      runDark = dark;
    }
    history = ((history << 1) | (dark ? 1u : 0u)) & kMask12;
    if (dark && type == ModuleType::kFinder) {
      if (++finderRun % 3 == 0) history |= 1u << 3;
    } else {
      finderRun = 0;
    }
    if (history == kLightBefore) {
      ++s.n3;
      markedAt = i;
    } else if (history == kLightAfter && markedAt != i - 3) {
      ++s.n3;
    }
  }
  if (run >= 5) s.n1 += 3 + (run - 5);
  for (int extra = 0; extra <= 3; ++extra) {
    if (((history >> extra) & 0xFF) != 0b01011101 || (history & ((1u << extra) - 1)) != 0) continue;
    if (!(extra >= 1 && markedAt == n - extra)) ++s.n3;
    break;
  }
  return s;
}

// The penalty N1 + 3 N2 + 40 N3 + 10 k of a masked matrix, cell by cell.
inline int ReferenceScoreQrMask(const ModuleMatrix& m) {
  const int rows = m.rows, columns = m.columns;
  int n1 = 0, n2 = 0, n3 = 0;
  long dark = 0;
  const auto scoreLines = [&](int lines, int length, bool across) {
    for (int line = 0; line < lines; ++line) {
      const ReferenceLineScore s = ReferenceScoreQrLine(length, [&](int k, bool& d, ModuleType& t) {
        const std::size_t at = across ? static_cast<std::size_t>(line) * columns + k
                                      : static_cast<std::size_t>(k) * columns + line;
        d = m.values[at] & kModuleDark;
        t = m.types[at];
      });
      n1 += s.n1;
      n3 += s.n3;
    }
  };
  scoreLines(rows, columns, true);
  scoreLines(columns, rows, false);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      const bool d = m.Dark(i, j);
      dark += d;
      if (i + 1 < rows && j + 1 < columns && m.Dark(i, j + 1) == d && m.Dark(i + 1, j) == d && m.Dark(i + 1, j + 1) == d)
        ++n2;
    }
  return n1 + 3 * n2 + 40 * n3 + 10 * QrDarkShareSteps(dark, static_cast<long>(rows) * columns);
}

}  // namespace qr_test
