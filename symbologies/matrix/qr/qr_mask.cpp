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
#include <cstring>
#include <cstdint>
#include <new>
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
// Set bits of a word, without relying on a population-count instruction.
inline int CountBits(Word x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}
template <int W>
int Count(const Bits<W>& a) {
  int n = 0;
  for (int w = 0; w < W; ++w) n += CountBits(a[w]);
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
  s.n3 = Count<W>(Combine<W>(before, after, [](Word x, Word y) { return x | y; }));  // a core once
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

// Bit 0 of each of the eight bytes of x (loaded little-endian), byte k to bit k.
inline Word PackByteLowBits(Word x) { return ((x & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56; }

// ORs the eight bits `bits` into a line at padded position p.
inline void OrLineByte(Word* line, int p, Word bits) {
  line[p >> 6] |= bits << (p & 63);
  if ((p & 63) > 56) line[(p >> 6) + 1] |= bits >> (64 - (p & 63));
}

// Transposes a 64 x 64 bit block in place: bit c of a[r] and bit r of a[c] change places.
void TransposeBitBlock(Word a[64]) {
  Word m = 0x00000000FFFFFFFFULL;
  for (int j = 32; j != 0; j >>= 1, m ^= m << j)
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const Word t = ((a[k] >> j) ^ a[k | j]) & m;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
}

// The columns of packed rows: bit (4 + i) of column j is bit (4 + j) of row i, by 64 x 64 blocks.
void TransposeQrLines(const std::vector<Word>& rowBits, int rows, int rowWords, std::vector<Word>& columnBits,
                      int columns, int columnWords) {
  Word block[64];
  for (int bi = 0; bi < columnWords; ++bi)    // 64 padded rows at a time
    for (int bj = 0; bj < rowWords; ++bj) {  // 64 padded columns at a time
      for (int t = 0; t < 64; ++t) {
        const int i = 64 * bi + t - kLinePad;
        block[t] = i >= 0 && i < rows ? rowBits[static_cast<std::size_t>(i) * rowWords + bj] : 0;
      }
      TransposeBitBlock(block);
      for (int t = 0; t < 64; ++t) {
        const int j = 64 * bj + t - kLinePad;
        if (j >= 0 && j < columns) columnBits[static_cast<std::size_t>(j) * columnWords + bi] = block[t];
      }
    }
}

// The counted cells of one line from its dark finder cells: on every third consecutive one, the
// cell three places back (padded positions, in order).
void CollectForcedCells(const Word* finder, int words, std::vector<int>& out) {
  int run = 0, last = -2;
  for (int w = 0; w < words; ++w)
    for (Word bits = finder[w]; bits; bits &= bits - 1) {
      const int p = 64 * w + std::countr_zero(bits);
      run = p == last + 1 ? run + 1 : 1;
      last = p;
      if (run % 3 == 0) out.push_back(p - 3);
    }
}

// Packs the dark cells of m, and the finder-counted cells of every line: on every third consecutive
// dark finder cell, the cell three places back. With nonFunction, also the cells a mask inverts (its
// bits only). Rows eight cells at a time, columns by transposing the rows.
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
  // Dark finder cells: dark, function and from a template (finders, separators and alignment
  // patterns), then the type told apart.
  std::vector<Word> rowFinder(out.rowBits.size(), 0), columnFinder(out.columnBits.size(), 0);
  for (int i = 0; i < rows; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * columns;
    const std::uint8_t* values = m.values.data() + at;
    Word* row = out.Row(i);
    Word* free = nonFunction ? nonFunction->Row(i) : nullptr;
    Word* finder = rowFinder.data() + static_cast<std::size_t>(i) * out.rowWords;
    for (int j = 0; j < columns; j += 8) {
      const int take = std::min(8, columns - j);
      Word x = 0;
      if (take == 8)
        std::memcpy(&x, values + j, 8);
      else
        std::memcpy(&x, values + j, static_cast<std::size_t>(take));
      const Word cells = take == 8 ? 0xFF : (Word{1} << take) - 1;
      const int p = kLinePad + j;
      OrLineByte(row, p, PackByteLowBits(x));
      if (free) OrLineByte(free, p, PackByteLowBits(~x >> 7) & cells);
      Word candidates = PackByteLowBits(x & (x >> 6) & (x >> 7));
      for (; candidates; candidates &= candidates - 1) {
        const int c = j + std::countr_zero(candidates);
        if (m.types[at + static_cast<std::size_t>(c)] != ModuleType::kFinder) continue;
        SetLineBit(finder, kLinePad + c, true);
        SetLineBit(columnFinder.data() + static_cast<std::size_t>(c) * out.columnWords, kLinePad + i, true);
      }
    }
  }
  TransposeQrLines(out.rowBits, rows, out.rowWords, out.columnBits, columns, out.columnWords);
  if (nonFunction)
    TransposeQrLines(nonFunction->rowBits, rows, out.rowWords, nonFunction->columnBits, columns, out.columnWords);

  out.rowForced.assign(out.rowBits.size(), 0);
  out.columnForced.assign(out.columnBits.size(), 0);
  out.forcedCells.clear();
  out.forcedStart.assign(static_cast<std::size_t>(rows + columns) + 1, 0);
  for (int line = 0; line < rows + columns; ++line) {
    const bool row = line < rows;
    const int words = row ? out.rowWords : out.columnWords;
    const std::size_t offset = static_cast<std::size_t>(row ? line : line - rows) * words;
    const std::size_t from = out.forcedCells.size();
    CollectForcedCells((row ? rowFinder : columnFinder).data() + offset, words, out.forcedCells);
    Word* forced = (row ? out.rowForced : out.columnForced).data() + offset;
    for (std::size_t k = from; k < out.forcedCells.size(); ++k) SetLineBit(forced, out.forcedCells[k], true);
    out.forcedStart[static_cast<std::size_t>(line) + 1] = static_cast<int>(out.forcedCells.size());
  }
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
