// QR Code's masks and their penalty, scored on packed lines.
//
// Every row and every column of the matrix is a line of bits (1 dark) in 64-bit words, with four
// light cells of padding before and after it (the cells beyond the edges that the finder-like rule
// reads as light). On those words:
// - N1: windows of five equal cells (each run of k >= 5 has k - 4 of them) plus two per run;
// - N2: the 2 x 2 blocks from the XOR of neighbouring rows;
// - N3: the 1:1:3:1:1 cores with four light cells before (and one after) or after (and one
//   before), the second form not counted again where the first already counted the same core;
// - the dark share by population count.
// On a line with dark finder cells the rule on every third consecutive dark finder cell changes
// what the scan reads: the cell three places back counts as dark from that cell on. Those cells
// are the same for every mask, so such a line is scored with them dark, and only the check made at
// each of those cells themselves (where the cell is still read as it is) is made again alone.
//
// The automatic mask packs the unmasked matrix once, masks the data cells of each line with the
// mask's periodic pattern (every mask repeats every 12 rows and every 12 columns) and patches the
// format cells of each mask.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_symbol.h"

namespace {

constexpr int kLinePad = 4;     // light cells of padding at each end of a line
constexpr int kMaskPeriod = 12;  // every mask repeats every 12 rows and every 12 columns

// Words a line of `length` cells takes with its padding.
constexpr int QrLineWords(int length) { return (length + 2 * kLinePad + 63) / 64; }
constexpr int kMaxLineWords = 8;  // lines of up to 504 cells
// Words a line is stored in: its own count up to three (QR Code's lines take one to three), else
// the most.
constexpr int QrStoredLineWords(int length) { return QrLineWords(length) <= 3 ? QrLineWords(length) : kMaxLineWords; }

using Word = std::uint64_t;

// Bit p of a line: bit p % 64 of word p / 64.
inline bool LineBit(const Word* line, int p) { return (line[p >> 6] >> (p & 63)) & 1; }
inline void SetLineBit(Word* line, int p, bool on) {
  const Word bit = Word{1} << (p & 63);
  line[p >> 6] = on ? line[p >> 6] | bit : line[p >> 6] & ~bit;
}

// A line of W words, bit p at bit p % 64 of word p / 64.
template <int W>
using Bits = std::array<Word, W>;

template <int W>
Bits<W> Load(const Word* line) {
  Bits<W> b;
  for (int w = 0; w < W; ++w) b[w] = line[w];
  return b;
}
// r[p] = a[p - s] (towards higher positions; zeros come in), 0 < s < 64.
template <int W>
Bits<W> Up(const Bits<W>& a, int s) {
  Bits<W> r;
  for (int w = W - 1; w > 0; --w) r[w] = (a[w] << s) | (a[w - 1] >> (64 - s));
  r[0] = a[0] << s;
  return r;
}
// r[p] = a[p + s] (towards lower positions; zeros come in), 0 < s < 64.
template <int W>
Bits<W> Down(const Bits<W>& a, int s) {
  Bits<W> r;
  for (int w = 0; w + 1 < W; ++w) r[w] = (a[w] >> s) | (a[w + 1] << (64 - s));
  r[W - 1] = a[W - 1] >> s;
  return r;
}
template <int W, typename Op>
Bits<W> Combine(const Bits<W>& a, const Bits<W>& b, Op op) {
  Bits<W> r;
  for (int w = 0; w < W; ++w) r[w] = op(a[w], b[w]);
  return r;
}
template <int W>
Bits<W> And(const Bits<W>& a, const Bits<W>& b) {
  return Combine<W>(a, b, [](Word x, Word y) { return x & y; });
}
template <int W>
Bits<W> AndNot(const Bits<W>& a, const Bits<W>& b) {
  return Combine<W>(a, b, [](Word x, Word y) { return x & ~y; });
}
template <int W>
Bits<W> Same(const Bits<W>& a, const Bits<W>& b) {
  return Combine<W>(a, b, [](Word x, Word y) { return ~(x ^ y); });
}
template <int W>
Bits<W> Not(const Bits<W>& a) {
  Bits<W> r;
  for (int w = 0; w < W; ++w) r[w] = ~a[w];
  return r;
}
template <int W>
int Count(const Bits<W>& a) {
  int n = 0;
  for (int w = 0; w < W; ++w) n += std::popcount(a[w]);
  return n;
}
// Bits first ... last set (empty when last < first).
template <int W>
Bits<W> Span(int first, int last) {
  Bits<W> r{};
  for (int p = std::max(first, 0); p <= last && p < 64 * W; ++p) r[p >> 6] |= Word{1} << (p & 63);
  return r;
}

// The N1 and N3 steps of one line (a row or a column) of `length` cells.
struct QrLinePenalty {
  int n1 = 0;
  int n3 = 0;
};

// The scan's reading of a line at the check made at cell position p (padded): the last 12 cells,
// the newest in bit 0.
std::uint32_t LineHistoryAt(const Word* line, int p) {
  std::uint32_t h = 0;
  for (int k = 11; k >= 0; --k) h = (h << 1) | (p - k >= 0 && LineBit(line, p - k) ? 1u : 0u);
  return h;
}
constexpr std::uint32_t kLightBeforeForm = 0b000010111010;  // light x4, 1011101, light
constexpr std::uint32_t kLightAfterForm = 0b010111010000;   // light, 1011101, light x4

// A packed line: its bits and, for a line with dark finder cells, the cells the finder rule reads as
// dark (padded positions, in order).
struct QrLineRef {
  const Word* bits = nullptr;
  const Word* forced = nullptr;  // null when the line has none
  const int* forcedCells = nullptr;
  int forcedCount = 0;
};

// The masks of a line length: the windows of five cells inside the line and the cells but the last.
template <int W>
struct QrLineSpans {
  Bits<W> windows;
  Bits<W> notLast;
  explicit QrLineSpans(int length)
      : windows(Span<W>(kLinePad, kLinePad + length - 5)), notLast(Span<W>(kLinePad, kLinePad + length - 2)) {}
};

template <int W>
QrLinePenalty ScorePackedLine(const QrLineRef& ref, int length, const QrLineSpans<W>& spans) {
  const Bits<W> bits = Load<W>(ref.bits);
  QrLinePenalty s;

  // N1: e[p] = cells p ... p + 4 equal; a run of k >= 5 holds k - 4 such windows and starts once.
  Bits<W> e = Same<W>(bits, Down<W>(bits, 1));
  e = And<W>(e, Down<W>(e, 1));
  e = And<W>(And<W>(e, Down<W>(e, 2)), spans.windows);
  s.n1 = Count<W>(e) + 2 * Count<W>(AndNot<W>(e, Up<W>(e, 1)));

  // N3 on the line as the scan reads it once every finder cell was counted.
  Bits<W> b = bits;
  if (ref.forced)
    for (int w = 0; w < W; ++w) b[w] |= ref.forced[w];
  // core[q]: cells q - 6 ... q read 1011101
  const Bits<W> b2 = Up<W>(b, 2), b3 = Up<W>(b, 3), b4 = Up<W>(b, 4);
  Bits<W> core = And<W>(And<W>(b, b2), And<W>(b3, b4));
  core = And<W>(core, Up<W>(b, 6));
  core = AndNot<W>(AndNot<W>(core, Up<W>(b, 1)), Up<W>(b, 5));
  const Bits<W> light = Not<W>(b);
  // light4[q]: cells q - 3 ... q light
  const Bits<W> light2 = And<W>(light, Up<W>(light, 1));
  const Bits<W> light4 = And<W>(light2, Up<W>(light2, 2));
  // By core position q: before[q] (four light cells before the core and the cell after it light;
  // checked at q + 1) and after[q] (four light cells after it and the cell before it light; checked
  // at q + 4, past the line's end for a core that ends within four cells of it). A core counts once
  // by either form: after[q] is not counted where before[q] is (the check at q + 4 finds the mark
  // the check at q + 1 left). A core ending on the last cell, whose before-check would lie past the
  // edge, has after[q] wherever it has before[q], so it counts once as the end of the line does.
  Bits<W> before = And<W>(And<W>(core, Down<W>(light, 1)), Up<W>(light4, 7));
  Bits<W> after = And<W>(And<W>(core, Down<W>(light4, 4)), Up<W>(light, 7));

  // The checks made at the counted finder cells themselves read those cells as they are (and the
  // cells counted before them as counted).
  for (int i = 0; i < ref.forcedCount; ++i) {
    const int p = ref.forcedCells[i];
    if (p < kLinePad || LineBit(ref.bits, p)) continue;  // outside the line, or dark anyway
    Word seen[W];
    for (int w = 0; w < W; ++w) seen[w] = ref.bits[w];
    for (int j = 0; j < i; ++j) SetLineBit(seen, ref.forcedCells[j], true);
    const std::uint32_t h = LineHistoryAt(seen, p);
    SetLineBit(before.data(), p - 1, h == kLightBeforeForm);
    SetLineBit(after.data(), p - 4, h == kLightAfterForm);
  }
  s.n3 = Count<W>(before) + Count<W>(AndNot<W>(after, before));
  return s;
}

// N2 of the row pair (upper, lower): 2 x 2 blocks of one colour.
template <int W>
int ScorePackedRowPair(const Word* upper, const Word* lower, const QrLineSpans<W>& spans) {
  const Bits<W> u = Load<W>(upper);
  const Bits<W> v = Same<W>(u, Load<W>(lower));
  const Bits<W> h = Same<W>(u, Down<W>(u, 1));
  return Count<W>(And<W>(And<W>(v, Down<W>(v, 1)), And<W>(h, spans.notLast)));
}

// The lines of a matrix packed, rows then columns, and the cells the finder rule counts dark.
struct QrPackedLines {
  int rows = 0;
  int columns = 0;
  int rowWords = 0;
  int columnWords = 0;
  std::vector<Word> rowBits;     // rows x rowWords
  std::vector<Word> columnBits;  // columns x columnWords
  // Per line (rows, then columns): the finder-counted cells as bits (null lines have none) and as a
  // list of padded positions.
  std::vector<Word> rowForced, columnForced;
  std::vector<int> forcedCells;
  std::vector<int> forcedStart;  // per line, rows then columns; one more entry at the end

  Word* Row(int i) { return rowBits.data() + static_cast<std::size_t>(i) * rowWords; }
  Word* Column(int j) { return columnBits.data() + static_cast<std::size_t>(j) * columnWords; }
  const Word* Row(int i) const { return rowBits.data() + static_cast<std::size_t>(i) * rowWords; }
  const Word* Column(int j) const { return columnBits.data() + static_cast<std::size_t>(j) * columnWords; }

  QrLineRef Line(bool row, int index) const {
    const int line = row ? index : rows + index;
    QrLineRef ref;
    ref.bits = row ? Row(index) : Column(index);
    ref.forcedCount = forcedStart[static_cast<std::size_t>(line) + 1] - forcedStart[static_cast<std::size_t>(line)];
    if (ref.forcedCount > 0) {
      ref.forced = row ? rowForced.data() + static_cast<std::size_t>(index) * rowWords
                       : columnForced.data() + static_cast<std::size_t>(index) * columnWords;
      ref.forcedCells = forcedCells.data() + forcedStart[static_cast<std::size_t>(line)];
    }
    return ref;
  }
};

// Packs the dark cells of m, and the finder-counted cells of every line: on every third consecutive
// dark finder cell, the cell three places back. With nonFunction, also the cells a mask inverts (its
// bits only). One pass over the matrix, row by row.
void PackQrLines(const ModuleMatrix& m, QrPackedLines& out, QrPackedLines* nonFunction = nullptr) {
  const int rows = m.rows, columns = m.columns;
  out.rows = rows;
  out.columns = columns;
  out.rowWords = QrStoredLineWords(columns);
  out.columnWords = QrStoredLineWords(rows);
  out.rowBits.assign(static_cast<std::size_t>(rows) * out.rowWords, 0);
  out.columnBits.assign(static_cast<std::size_t>(columns) * out.columnWords, 0);
  if (nonFunction) {
    nonFunction->rows = rows;
    nonFunction->columns = columns;
    nonFunction->rowWords = out.rowWords;
    nonFunction->columnWords = out.columnWords;
    nonFunction->rowBits.assign(out.rowBits.size(), 0);
    nonFunction->columnBits.assign(out.columnBits.size(), 0);
  }
  // (line, padded cell) of every counted cell, rows first; per line in cell order
  std::vector<std::pair<int, int>> forced;
  std::vector<int> columnRun(static_cast<std::size_t>(columns), 0);
  for (int i = 0; i < rows; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * columns;
    const std::uint8_t* values = m.values.data() + at;
    const ModuleType* types = m.types.data() + at;
    Word* row = out.Row(i);
    Word* free = nonFunction ? nonFunction->Row(i) : nullptr;
    const int columnBit = (kLinePad + i) & 63, columnWord = (kLinePad + i) >> 6;
    int rowRun = 0;
    for (int j = 0; j < columns; ++j) {
      const Word dark = values[j] & kModuleDark;
      const int p = kLinePad + j;
      row[p >> 6] |= dark << (p & 63);
      out.Column(j)[columnWord] |= dark << columnBit;
      if (free) {
        const Word inverted = (values[j] >> 7) ^ 1;  // not a function cell
        free[p >> 6] |= inverted << (p & 63);
        nonFunction->Column(j)[columnWord] |= inverted << columnBit;
      }
      const bool darkFinder = dark && types[j] == ModuleType::kFinder;
      int& down = columnRun[static_cast<std::size_t>(j)];
      rowRun = darkFinder ? rowRun + 1 : 0;
      down = darkFinder ? down + 1 : 0;
      if (darkFinder && rowRun % 3 == 0) forced.emplace_back(i, p - 3);
      if (darkFinder && down % 3 == 0) forced.emplace_back(rows + j, kLinePad + i - 3);
    }
  }
  std::stable_sort(forced.begin(), forced.end(),
                   [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  out.rowForced.assign(out.rowBits.size(), 0);
  out.columnForced.assign(out.columnBits.size(), 0);
  out.forcedCells.clear();
  out.forcedStart.assign(static_cast<std::size_t>(rows + columns) + 1, 0);
  for (const auto& [line, cell] : forced) {
    Word* bits = line < rows ? out.rowForced.data() + static_cast<std::size_t>(line) * out.rowWords
                             : out.columnForced.data() + static_cast<std::size_t>(line - rows) * out.columnWords;
    SetLineBit(bits, cell, true);
    out.forcedCells.push_back(cell);
    ++out.forcedStart[static_cast<std::size_t>(line) + 1];
  }
  for (std::size_t line = 1; line < out.forcedStart.size(); ++line) out.forcedStart[line] += out.forcedStart[line - 1];
}

template <int RW, int CW>
int ScorePackedQrLinesOf(const QrPackedLines& lines) {
  int n1 = 0, n2 = 0, n3 = 0;
  long dark = 0;
  const QrLineSpans<RW> rowSpans(lines.columns);
  const QrLineSpans<CW> columnSpans(lines.rows);
  for (int i = 0; i < lines.rows; ++i) {
    const QrLinePenalty s = ScorePackedLine<RW>(lines.Line(true, i), lines.columns, rowSpans);
    n1 += s.n1;
    n3 += s.n3;
    dark += Count<RW>(Load<RW>(lines.Row(i)));
    if (i + 1 < lines.rows) n2 += ScorePackedRowPair<RW>(lines.Row(i), lines.Row(i + 1), rowSpans);
  }
  for (int j = 0; j < lines.columns; ++j) {
    const QrLinePenalty s = ScorePackedLine<CW>(lines.Line(false, j), lines.rows, columnSpans);
    n1 += s.n1;
    n3 += s.n3;
  }
  return n1 + 3 * n2 + 40 * n3 + 10 * QrDarkShareSteps(dark, static_cast<long>(lines.rows) * lines.columns);
}

template <int RW>
int ScorePackedQrLinesRows(const QrPackedLines& lines) {
  switch (lines.columnWords) {
    case 1: return ScorePackedQrLinesOf<RW, 1>(lines);
    case 2: return ScorePackedQrLinesOf<RW, 2>(lines);
    case 3: return ScorePackedQrLinesOf<RW, 3>(lines);
    default: return ScorePackedQrLinesOf<RW, kMaxLineWords>(lines);
  }
}

// The penalty of packed lines, on the form of their stored word counts.
int ScorePackedQrLines(const QrPackedLines& lines) {
  switch (lines.rowWords) {
    case 1: return ScorePackedQrLinesRows<1>(lines);
    case 2: return ScorePackedQrLinesRows<2>(lines);
    case 3: return ScorePackedQrLinesRows<3>(lines);
    default: return ScorePackedQrLinesRows<kMaxLineWords>(lines);
  }
}

// 1 where mask k inverts the cell (i, j), for i and j below 12 (the pattern repeats).
struct QrMaskTable {
  std::uint8_t bit[8][kMaskPeriod][kMaskPeriod] = {};
  QrMaskTable() {
    for (int k = 0; k < 8; ++k)
      for (int i = 0; i < kMaskPeriod; ++i)
        for (int j = 0; j < kMaskPeriod; ++j) {
          int v = 0;
          switch (k) {
            case 0: v = (i + j) % 2 == 0; break;
            case 1: v = i % 2 == 0; break;
            case 2: v = j % 3 == 0; break;
            case 3: v = (i + j) % 3 == 0; break;
            case 4: v = (i / 2 + j / 3) % 2 == 0; break;
            case 5: v = (i * j) % 2 + (i * j) % 3 == 0; break;
            case 6: v = ((i * j) % 2 + (i * j) % 3) % 2 == 0; break;
            default: v = ((i + j) % 2 + (i * j) % 3) % 2 == 0; break;
          }
          bit[k][i][j] = static_cast<std::uint8_t>(v);
        }
  }
};
const QrMaskTable& MaskTable() {
  static const QrMaskTable table;
  return table;
}

// The packed pattern of mask k along a row of phase i (bits over the columns) and down a column of
// phase j (bits over the rows), padded as the lines are; the same for every version.
struct QrMaskLines {
  static constexpr int kWords = QrLineWords(kQrMaxSize);
  Word row[8][kMaskPeriod][kWords] = {};
  Word column[8][kMaskPeriod][kWords] = {};
  QrMaskLines() {
    const QrMaskTable& t = MaskTable();
    for (int k = 0; k < 8; ++k)
      for (int phase = 0; phase < kMaskPeriod; ++phase)
        for (int c = 0; c < kQrMaxSize; ++c) {
          if (t.bit[k][phase][c % kMaskPeriod]) SetLineBit(row[k][phase], kLinePad + c, true);
          if (t.bit[k][c % kMaskPeriod][phase]) SetLineBit(column[k][phase], kLinePad + c, true);
        }
  }
};
const QrMaskLines& MaskLines() {
  static const QrMaskLines lines;
  return lines;
}

}  // namespace

int QrMaskBit(int mask, int i, int j) {
  if (mask < 0 || mask > 7 || i < 0 || j < 0) return 0;
  return MaskTable().bit[mask][i % kMaskPeriod][j % kMaskPeriod];
}

void ApplyQrMask(ModuleMatrix& m, int mask) {
  if (mask < 0 || mask > 7) return;
  const QrMaskTable& t = MaskTable();
  for (int i = 0; i < m.rows; ++i) {
    const std::uint8_t* pattern = t.bit[mask][i % kMaskPeriod];
    std::uint8_t* values = m.values.data() + static_cast<std::size_t>(i) * m.columns;
    for (int j = 0, phase = 0; j < m.columns; ++j, phase = phase == kMaskPeriod - 1 ? 0 : phase + 1)
      values[j] ^= static_cast<std::uint8_t>(pattern[phase] & ~(values[j] >> 7));  // not function cells
  }
}

int ScoreQrMask(const ModuleMatrix& m) {
  if (m.rows <= 0 || m.columns <= 0) return 0;
  if (QrLineWords(std::max(m.rows, m.columns)) > kMaxLineWords) return -1;
  QrPackedLines lines;
  PackQrLines(m, lines);
  return ScorePackedQrLines(lines);
}

int QrDarkShareSteps(long dark, long total) {
  if (total <= 0) return 0;
  // Exact in integers: P = 100 dark / total.
  const long below = 45 * total - 100 * dark;  // > 0: P < 45
  const long above = 100 * dark - 55 * total;  // > 0: P > 55
  const long den = 5 * total;
  long k = 0;
  if (below > 0) k = (below + den - 1) / den;
  if (above > 0) k = (above + den - 1) / den;
  return static_cast<int>(std::min(k, 9L));
}

int LowestQrMaskPenalty(std::span<const int, 8> penalties) {
  int best = 0;
  for (int k = 1; k < 8; ++k)
    if (penalties[static_cast<std::size_t>(k)] <= penalties[static_cast<std::size_t>(best)]) best = k;
  return best;
}

AIErr ChooseQrMask(int model, int version, int level, ModuleMatrix& m, int* mask) {
  const int n = m.rows;
  if (n != m.columns || n < 21 || n > kQrMaxSize) return kBadParameterErr;
  try {
    // The unmasked matrix with its format cells light, packed once, and the cells a mask inverts.
    const std::array<QrFormatCell, kQrFormatCells> cells = QrFormatCellsOf(n);
    for (const QrFormatCell& c : cells) m.Value(c.row, c.column) &= static_cast<std::uint8_t>(~kModuleDark);
    QrPackedLines base, data;
    PackQrLines(m, base, &data);

    const QrMaskLines& patterns = MaskLines();
    QrPackedLines masked = base;
    std::array<int, 8> penalties{};
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < n; ++i) {
        const Word* b = base.Row(i);
        const Word* d = data.Row(i);
        const Word* pattern = patterns.row[k][i % kMaskPeriod];
        Word* out = masked.Row(i);
        for (int w = 0; w < base.rowWords; ++w) out[w] = b[w] ^ (pattern[w] & d[w]);
        const Word* columnPattern = patterns.column[k][i % kMaskPeriod];
        const Word* cb = base.Column(i);
        const Word* cd = data.Column(i);
        Word* cout = masked.Column(i);
        for (int w = 0; w < base.columnWords; ++w) cout[w] = cb[w] ^ (columnPattern[w] & cd[w]);
      }
      const std::uint16_t bits = QrFormatInfoBits(model, level, k);
      for (const QrFormatCell& c : cells) {
        const bool dark = c.bit < 0 || ((bits >> c.bit) & 1);
        SetLineBit(masked.Row(c.row), kLinePad + c.column, dark);
        SetLineBit(masked.Column(c.column), kLinePad + c.row, dark);
      }
      penalties[static_cast<std::size_t>(k)] = ScorePackedQrLines(masked);
    }
    (void)version;
    // The format information of the last mask scored, as each was written in turn.
    PlaceQrFormatInfo(model, version, level, 7, m);
    if (mask) *mask = LowestQrMaskPenalty(penalties);
    return kNoErr;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}
