#include "symbologies/databar/databar_module_rows.h"

#include <algorithm>
#include <array>
#include <bit>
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

namespace {

// A row's modules as bits, module m at bit m % 64 of word m / 64, 1 dark; the bits past the row are 0.
// Every step works a word at a time in registers: the runs come from the bits where the colour
// changes, so a run costs the same whatever its length. Words: as many as the rows it holds need
// (a stacked DataBar-14 row fits one, whose loops then unroll).
template <int Words>
class DataBarModuleBits {
 public:
  static constexpr int kWords = Words;

  // The dark modules of a row from its elements (whose widths alternate light and dark, the first
  // dark when firstDark), cut to `modules`: a bit where each element starts a new colour, then each
  // word's running parity of those bits.
  void SetRow(std::span<const std::int32_t> elements, bool firstDark, int modules) {
    if (elements.empty() || modules <= 0) return;
    // the colour changes at module 0 when the first element is dark, then where each element after
    // the first starts (twice at one module: no change)
    // (the changes of one word gather in a register: a change written straight into the word would
    // wait for the word's last store, element after element)
    int w = 0;
    std::uint64_t changes = firstDark ? 1 : 0;
    int k = std::abs(elements[0]);
    for (std::size_t e = 1; e < elements.size() && k < modules; ++e) {
      if (k >> 6 != w) {
        Word(w) ^= changes;
        changes = 0;
        w = k >> 6;
      }
      changes ^= std::uint64_t{1} << (k & 63);
      k += std::abs(elements[e]);
    }
    Word(w) ^= changes;
    std::uint64_t carry = 0;  // all ones when the word before ends dark
    for (int w = 0; w < kWords && 64 * w < modules; ++w) {
      std::uint64_t x = Word(w);
      for (int shift = 1; shift < 64; shift *= 2) x ^= x << shift;
      x ^= carry;
      carry = x >> 63 ? ~std::uint64_t{0} : 0;
      if (modules - 64 * w < 64) x &= Ones(modules - 64 * w);
      Word(w) = x;
    }
  }

  std::uint64_t& Word(int w) { return words_[static_cast<std::size_t>(w)]; }
  std::uint64_t Word(int w) const { return w < kWords ? words_[static_cast<std::size_t>(w)] : 0; }

  // The n (at most 64) modules from `at` as the low bits of a word.
  std::uint64_t Window(int at, int n) const {
    const int w = at >> 6, shift = at & 63;
    std::uint64_t bits = Word(w) >> shift;
    if (shift > 0) bits |= Word(w + 1) << (64 - shift);
    return bits & Ones(n);
  }
  // Sets the n (at most 64) modules from `at` to the low bits of `bits`.
  void SetWindow(int at, int n, std::uint64_t bits) {
    const int w = at >> 6, shift = at & 63;
    const std::uint64_t mask = Ones(n);
    bits &= mask;
    Word(w) = (Word(w) & ~(mask << shift)) | (bits << shift);
    if (shift > 0 && shift + n > 64 && w + 1 < kWords)
      Word(w + 1) = (Word(w + 1) & ~(mask >> (64 - shift))) | (bits >> (64 - shift));
  }

  // The row's `modules` modules as runs that start light (DataBarRunWriter's runs): the first run
  // negated when the row is a further row of a run list, 0 when the row starts dark. False when runs
  // was too short (as many written as fit).
  bool AppendRuns(int modules, bool furtherRow, std::span<std::int32_t> runs, int& count) const {
    // a bit for each module whose colour differs from the one before it, within the row
    std::array<std::uint64_t, kWords> changes;
    std::uint64_t carry = 0;  // the colour of the module before the word's first
    for (int w = 0; w < kWords && 64 * w < modules; ++w) {
      const std::uint64_t bits = Word(w);
      std::uint64_t c = bits ^ ((bits << 1) | carry);
      if (modules - 64 * w < 64) c &= Ones(modules - 64 * w);
      carry = bits >> 63;
      changes[static_cast<std::size_t>(w)] = c;
    }
    if (count < 0 || static_cast<std::size_t>(count) > runs.size()) return false;
    const std::span<std::int32_t> room = runs.subspan(static_cast<std::size_t>(count));
    std::size_t n = 0;
    std::size_t total = 0;  // the runs, written or not
    int before = 0;  // where the run being measured starts
    const auto put = [&](int at) {
      if (n < room.size()) room[n++] = at - before;
      before = at;
      ++total;
    };
    for (int w = 0; w < kWords && 64 * w < modules; ++w)
      for (std::uint64_t c = changes[static_cast<std::size_t>(w)]; c != 0; c &= c - 1)
        put(64 * w + std::countr_zero(c));
    put(std::max(modules, 0));
    if (furtherRow && n > 0) room[0] = -room[0];
    count += static_cast<int>(n);
    return total <= room.size();
  }

  static std::uint64_t Ones(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

 private:
  std::array<std::uint64_t, kWords> words_{};
};

}  // namespace

namespace {

// AppendDataBarSeparatorRuns in a row of at most 64 x Words modules.
template <int Words>
bool AppendSeparatorRunsIn(const DataBarRow& row, std::span<const DataBarFinderSpan> wide, int leading, int trailing,
                           bool furtherRow, std::span<std::int32_t> runs, int& count, int movedModule) {
  using Bits = DataBarModuleBits<Words>;
  const int modules = row.modules;
  // between the light ends the complement of the row
  const int from = std::max(leading, 0);
  const int last = std::min(modules - trailing, modules);  // the first of the trailing light modules
  Bits separator;
  separator.SetRow(row.elements, row.firstDark, modules);
  for (int w = 0; w < Bits::kWords && 64 * w < modules; ++w) {
    const int a = std::clamp(from - 64 * w, 0, 64), b = std::clamp(last - 64 * w, 0, 64);
    const std::uint64_t inside = b > a ? Bits::Ones(b - a) << a : 0;
    separator.Word(w) = ~separator.Word(w) & inside;
  }
  // over a finder's wide part a light module's separator is the opposite of the one before (a dark
  // module's stays light), module after module in reading order (a handful of finders: in order by
  // insertion); the row's light modules there are those whose separator is dark so far
  std::array<DataBarFinderSpan, kDataBarMostFinderSpans> spans{};
  std::copy(wide.begin(), wide.end(), spans.begin());
  for (std::size_t i = 1; i < wide.size(); ++i)
    for (std::size_t j = i; j > 0 && spans[j - 1].first > spans[j].first; --j) std::swap(spans[j - 1], spans[j]);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const int first = std::max(spans[i].first, from);
    const int n = std::min({spans[i].last + 1, last, modules}) - first;
    if (n <= 0) continue;
    for (int at = first; at < first + n; at += 64) {  // a wide part is 13 modules: one window
      const int size = std::min(64, first + n - at);
      const std::uint64_t light = separator.Window(at, size);
      const std::uint64_t before = at > 0 ? separator.Window(at - 1, 1) : 0;
      // so each run of light modules alternates from dark, or from light when the module before it
      // is dark (only the run at the window's start can follow one): a run that starts at an even
      // place takes the even places, any other the odd ones. Adding a run's start carries through
      // the run, which marks the runs of the even starts.
      constexpr std::uint64_t kEven = 0x5555555555555555;
      const std::uint64_t evenStarts = light & ~((light << 1) | before) & kEven;
      const std::uint64_t evenRuns = ((light + evenStarts) ^ light) & light;
      separator.SetWindow(at, size, (evenRuns & kEven) | (light & ~evenRuns & ~kEven));
    }
  }
  // the moved module light, the next one with the value it had
  if (movedModule >= 0 && movedModule < modules) {
    const int n = movedModule + 1 < modules ? 2 : 1;
    separator.SetWindow(movedModule, n, separator.Window(movedModule, 1) << 1);
  }
  return separator.AppendRuns(modules, furtherRow, runs, count);
}

}  // namespace

bool AppendDataBarSeparatorRuns(const DataBarRow& row, std::span<const DataBarFinderSpan> wide, int leading,
                                int trailing, bool furtherRow, std::span<std::int32_t> runs, int& count,
                                int movedModule) {
  const int modules = row.modules;
  if (modules > kDataBarMostRowModules) return false;
  wide = wide.first(std::min(wide.size(), kDataBarMostFinderSpans));
  constexpr int kMostWords = (kDataBarMostRowModules + 63) / 64;
  if (modules <= 64) return AppendSeparatorRunsIn<1>(row, wide, leading, trailing, furtherRow, runs, count, movedModule);
  if (modules <= 128) return AppendSeparatorRunsIn<2>(row, wide, leading, trailing, furtherRow, runs, count, movedModule);
  return AppendSeparatorRunsIn<kMostWords>(row, wide, leading, trailing, furtherRow, runs, count, movedModule);
}

bool AppendDataBarMiddleSeparatorRuns(int modules, bool furtherRow, std::span<std::int32_t> runs, int& count) {
  // light to module 5, then a dark module at every odd one before modules - 4, light between them and
  // to the end: 5, 1, 1, ..., 1, the rest
  if (count < 0 || static_cast<std::size_t>(count) > runs.size()) return false;
  const std::span<std::int32_t> room = runs.subspan(static_cast<std::size_t>(count));
  const int end = modules - 4;  // the first module of the light end
  const int darks = end <= 5 ? 0 : (end - 4) / 2;  // modules 5, 7, ... before end
  const std::size_t n = darks == 0 ? 1 : 2 * static_cast<std::size_t>(darks) + 1;
  const std::size_t written = std::min(n, room.size());
  std::fill_n(room.begin(), written, 1);
  if (written > 0) room[0] = darks == 0 ? std::max(modules, 0) : 5;
  if (darks > 0 && written == n) room[n - 1] = modules - 4 - 2 * darks;
  if (furtherRow && written > 0) room[0] = -room[0];
  count += static_cast<int>(written);
  return written == n;
}

bool DrawDataBarRow(DataBarBars& bars, const DataBarRow& row, bool reversed, double x0, double moduleWidth,
                    double top, double height) {
  const std::size_t n = row.elements.size();
  // the last element is dark when the first is and the count is odd, or the first is light and
  // the count even
  const bool lastDark = row.firstDark == (n % 2 == 1);
  const double bottom = top - height;
  return bars.Batch([&](DataBarBars& local) {
    int at = 0;  // modules drawn before the element
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t w = std::abs(row.elements[reversed ? n - 1 - i : i]);
      const bool dark = (reversed ? lastDark : row.firstDark) == (i % 2 == 0);
      if (dark && w > 0) {
        const double width = static_cast<double>(w) * moduleWidth;
        const double x = x0 + static_cast<double>(at) * moduleWidth;
        if (!local.Add(x + width / 2, width, top, bottom)) return false;
      }
      at += w;
    }
    return true;
  });
}

bool DrawDataBarRuns(DataBarBars& bars, std::span<const std::int32_t> runs, bool reversed, double x0,
                     double moduleWidth, double top, double height) {
  return DrawDataBarRow(bars, {runs, false, 0}, reversed, x0, moduleWidth, top, height);
}
