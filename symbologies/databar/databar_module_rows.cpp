#include "symbologies/databar/databar_module_rows.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "symbologies/databar/databar_drawing.h"

int SplitDataBarRows(std::span<const std::int32_t> elements, std::span<DataBarRow> rows) {
  int n = 0;
  std::size_t first = 0;
  int modules = 0;
  const auto close = [&](std::size_t end) {
    if (static_cast<std::size_t>(n) < rows.size())
      rows[static_cast<std::size_t>(n)] = {elements.subspan(first, end - first), first % 2 == 1, modules};
    ++n;
  };
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] < 0 && i > 0) {
      close(i);
      first = i;
      modules = 0;
    }
    modules += std::abs(elements[i]);
  }
  close(elements.size());
  return n;
}

bool AppendDataBarSeparatorRuns(const DataBarRow& row, std::span<const DataBarFinderSpan> wide, int leading,
                                int trailing, bool furtherRow, std::span<std::int32_t> runs, int& count,
                                int movedModule) {
  DataBarRunWriter out(runs, count, furtherRow);
  wide = wide.first(std::min(wide.size(), kDataBarMostFinderSpans));
  const int from = std::max(leading, 0);
  const int last = row.modules - trailing;  // the first of the trailing light modules
  // The modules where the rule changes, in order: the ends of the light parts, of each finder's
  // wide part and around the moved module.
  std::array<int, 2 + 2 * kDataBarMostFinderSpans + 3> cuts{};
  std::size_t cutCount = 0;
  const auto addCut = [&](int p) {
    if (cutCount < cuts.size()) cuts[cutCount++] = p;
  };
  addCut(from);
  addCut(last);
  for (const DataBarFinderSpan& f : wide) {
    addCut(f.first);
    addCut(f.last + 1);
  }
  if (movedModule >= 0) {
    addCut(movedModule);
    addCut(movedModule + 1);
    addCut(movedModule + 2);
  }
  for (std::size_t i = 1; i < cutCount; ++i)  // a handful: in order by insertion
    for (std::size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  std::size_t nextCut = 0;

  bool before = false;  // the separator module before, as computed
  bool moved = false;   // the value the moved module had
  int k = 0;            // the first module of the element
  bool dark = row.firstDark;
  for (std::int32_t w : row.elements) {
    const int end = std::min(k + std::abs(w), row.modules);
    for (int a = k; a < end;) {
      // the stretch from a that one rule covers
      while (nextCut < cutCount && cuts[nextCut] <= a) ++nextCut;
      const int b = nextCut < cutCount ? std::min(end, cuts[nextCut]) : end;
      const bool inside = a >= from && a < last;
      bool overFinder = false;
      if (inside)
        for (const DataBarFinderSpan& f : wide) overFinder = overFinder || (a >= f.first && a <= f.last);
      if (a == movedModule || (movedModule >= 0 && a == movedModule + 1) || (overFinder && !dark)) {
        // module by module: over a finder's wide part a light module's separator is the opposite of
        // the one before; the moved module light, the next one with the value it had
        for (int m = a; m < b; ++m) {
          const bool value = inside && !dark && !(overFinder && m > 0 && before);
          before = value;
          if (m == movedModule) {
            moved = value;
            out.Put(false, 1);
          } else if (movedModule >= 0 && m == movedModule + 1) {
            out.Put(moved, 1);
          } else {
            out.Put(value, 1);
          }
        }
      } else {
        // light outside the light ends' bounds and over a finder's dark module, else the complement
        const bool value = inside && !dark;
        before = value;
        out.Put(value, b - a);
      }
      a = b;
    }
    k = end;
    dark = !dark;
  }
  return out.Finish();
}

bool AppendDataBarMiddleSeparatorRuns(int modules, bool furtherRow, std::span<std::int32_t> runs, int& count) {
  DataBarRunWriter out(runs, count, furtherRow);
  int m = 0;
  for (; m < 5 && m < modules; ++m) out.Put(false, 1);
  for (; m < modules - 4; ++m) out.Put(m % 2 == 1, 1);
  out.Put(false, modules - std::max(m, 0));
  return out.Finish();
}

bool DrawDataBarRow(BarcodeDrawing& d, std::int32_t& path, const DataBarRow& row, bool reversed, double x0,
                    double moduleWidth, double top, double height) {
  const std::size_t n = row.elements.size();
  // the last element is dark when the first is and the count is odd, or the first is light and
  // the count even
  const bool lastDark = row.firstDark == (n % 2 == 1);
  int at = 0;  // modules drawn before the element
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t w = std::abs(row.elements[reversed ? n - 1 - i : i]);
    const bool dark = (reversed ? lastDark : row.firstDark) == (i % 2 == 0);
    if (dark && w > 0) {
      const double width = static_cast<double>(w) * moduleWidth;
      const double x = x0 + static_cast<double>(at) * moduleWidth;
      if (!AddDataBarBar(d, path, x + width / 2, width, top, top - height)) return false;
    }
    at += w;
  }
  return true;
}

bool DrawDataBarRuns(BarcodeDrawing& d, std::int32_t& path, std::span<const std::int32_t> runs, bool reversed,
                     double x0, double moduleWidth, double top, double height) {
  return DrawDataBarRow(d, path, {runs, false, 0}, reversed, x0, moduleWidth, top, height);
}
