/*
 * Builds QR Code module matrices and turns them into the drawing's paths. BuildQrMatrix sizes or
 * clears the matrix and places the function patterns. These are the finders and the reserved
 * format cells, then either the Model 1 extension pattern or the Model 2 alignment patterns and
 * version area, then the timing lines. It then places the data bits and, for Model 2, the version
 * information. If the setting gives no mask, it chooses one; it applies the mask and writes the
 * format bits last. BuildQrGeometry encodes each part of a structured-append set, builds its
 * matrix, makes room for the paths and lays the parts out in a grid. It then adds the logo guide
 * square, the text record and the finishing transform.
 */
#include "symbologies/matrix/qr/qr_symbol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_version.h"

// Version 1 gets no centres. For version 7, count is 3 and step is (28+6+1)/4*2 = 16, so the
// centres are 6, n-23 and n-7. The last centre is always n-7, and the others step back from it by
// step.
std::vector<int> QrAlignmentCentres(int version) {
  std::vector<int> centres;
  if (version < 2 || version > kQrMaxVersion) return centres;
  const int n = QrSymbolSize(version);
  const int count = version / 7 + 2;
  // For version 32 the formula would give (128+12+1)/10*2 = 28, so the step is fixed at 26
  // instead.
  const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
  centres.resize(static_cast<std::size_t>(count));
  centres[0] = 6;
  for (int i = count - 1, at = n - 7; i >= 1; --i, at -= step) centres[static_cast<std::size_t>(i)] = at;
  return centres;
}

void PlaceQrFinderPatterns(ModuleMatrix& m) {
  const int n = m.rows;
  PlaceQrFinderAt(m, 0, 0);
  PlaceQrFinderAt(m, 0, n - 7);
  PlaceQrFinderAt(m, n - 7, 0);
}

void ReserveQrFormatArea(ModuleMatrix& m) {
  const int n = m.rows;
  // Index 6 is skipped because row 6 and column 6 carry the timing pattern.
  for (int i = 0; i <= 8; ++i) {
    if (i == 6) continue;
    SetQrCell(m, 8, i, false, ModuleType::kFormat);
    SetQrCell(m, i, 8, false, ModuleType::kFormat);
  }
  // This is the second copy of the format cells, along the far ends of row 8 and column 8. Cell
  // (n-8, 8) later becomes the dark module.
  for (int i = n - 8; i < n; ++i) {
    SetQrCell(m, 8, i, false, ModuleType::kFormat);
    SetQrCell(m, i, 8, false, ModuleType::kFormat);
  }
}

void PlaceQrExtensionPatterns(ModuleMatrix& m, int version) {
  const int n = m.rows;
  // The bottom-right 2×2 corner is placed with only its outermost cell dark.
  SetQrCell(m, n - 2, n - 2, false, ModuleType::kExtension);
  SetQrCell(m, n - 1, n - 2, false, ModuleType::kExtension);
  SetQrCell(m, n - 2, n - 1, false, ModuleType::kExtension);
  SetQrCell(m, n - 1, n - 1, true, ModuleType::kExtension);
  if (version <= 1) return;
  // Runs of four cells go along the last two rows and columns, every 8 modules, and stop before
  // n-8. The runs start at 17 for odd versions and at 13 for even ones: version 2 has runs
  // starting at 13, 21 and so on.
  for (int start = version % 2 ? 17 : 13; start < n - 8; start += 8)
    for (int p = start; p < start + 4 && p < n - 8; ++p) {
      SetQrCell(m, p, n - 1, true, ModuleType::kExtension);
      SetQrCell(m, n - 1, p, true, ModuleType::kExtension);
      SetQrCell(m, p, n - 2, false, ModuleType::kExtension);
      SetQrCell(m, n - 2, p, false, ModuleType::kExtension);
    }
}

void PlaceQrAlignmentPatterns(ModuleMatrix& m, int version) {
  const int n = m.rows;
  const std::vector<int> centres = QrAlignmentCentres(version);
  for (int row : centres)
    for (int column : centres) {
      // These three centre pairs lie on the finder patterns and get no alignment pattern.
      if ((row == 6 && column == 6) || (row == 6 && column == n - 7) || (row == n - 7 && column == 6)) continue;
      for (int r = -2; r <= 2; ++r)
        for (int c = -2; c <= 2; ++c)
          SetQrCell(m, row + r, column + c, std::max(std::abs(r), std::abs(c)) != 1, ModuleType::kAlignment, true);
    }
}

// Reserves two 6×3 blocks: rows 0-5 against columns n-11 to n-9, and the same block transposed.
void ReserveQrVersionArea(ModuleMatrix& m) {
  const int n = m.rows;
  for (int a = 0; a < 6; ++a)
    for (int b = n - 11; b <= n - 9; ++b) {
      SetQrCell(m, a, b, false, ModuleType::kVersion);
      SetQrCell(m, b, a, false, ModuleType::kVersion);
    }
}

void PlaceQrTimingPatterns(ModuleMatrix& m) {
  const int n = m.rows;
  // The timing lines run from index 8 to n-9 between the finders, with dark cells on even indices.
  for (int i = 8; i <= n - 9; ++i) {
    SetQrCell(m, 6, i, i % 2 == 0, ModuleType::kTiming);
    SetQrCell(m, i, 6, i % 2 == 0, ModuleType::kTiming);
  }
}

void PlaceQrFunctionPatterns(ModuleMatrix& m, int model, int version) {
  PlaceQrFinderPatterns(m);
  ReserveQrFormatArea(m);
  // Model 0 is Model 1 and uses the extension pattern. Model 2 gets alignment patterns, and a
  // version area only from version 7 on.
  if (model == 0) {
    PlaceQrExtensionPatterns(m, version);
  } else {
    PlaceQrAlignmentPatterns(m, version);
    if (version >= 7) ReserveQrVersionArea(m);
  }
  PlaceQrTimingPatterns(m);
}

// Bits go in most significant first, up and down alternately through two-column strips from the
// right. For example, k = 10 reads codeword 1, bit 5. Function cells are skipped, and cells left
// over once the codewords run out stay light.
void PlaceQrModel2Data(ModuleMatrix& m, std::span<const std::uint8_t> codewords) {
  const int n = m.rows;
  const std::size_t bits = codewords.size() * 8;
  std::size_t k = 0;
  bool upward = true;
  for (int right = n - 1; right >= 1; right -= 2) {
    // Column 6 holds timing, so the strips after it become 5/4, 3/2 and 1/0.
    if (right == 6) right = 5;
    for (int step = 0; step < n; ++step) {
      const int row = upward ? n - 1 - step : step;
      for (int c = 0; c < 2; ++c) {
        const int column = right - c;
        if (IsQrFunctionCell(m, row, column)) continue;
        bool dark = false;
        if (k < bits) dark = (codewords[k / 8] >> (7 - k % 8)) & 1;
        ++k;
        m.Value(row, column) = dark ? kModuleDark : 0;
        m.Type(row, column) = ModuleType::kData;
      }
    }
    upward = !upward;
  }
}

void PlaceQrModel1Data(ModuleMatrix& m, std::span<const std::uint8_t> codewords) {
  const int n = m.rows;
  if (codewords.empty()) return;
  const std::size_t bits = codewords.size() * 8;
  // Starting at bit 4 skips the first codeword's high four bits.
  std::size_t k = 4;  // the first codeword gives its low four bits only
  for (int f = n - 1; f >= 0 && k < bits;) {
    if (f == 6) f = 5;
    // Strips are two columns wide within the last three columns and from column 8 down to column
    // 0, and four columns wide everywhere else. f then steps back by 2 or by 4.
    const bool twoWide = f >= n - 3 || f <= 8;
    int row = f == n - 1 ? n - 3 : n - 1;
    int column = f;
    int phase = 3;
    while (row >= 0 && k < bits) {
      if (column >= 0 && column < n && !IsQrFunctionCell(m, row, column)) {
        const bool dark = (codewords[k / 8] >> (7 - k % 8)) & 1;
        ++k;
        m.Value(row, column) = dark ? kModuleDark : 0;
        m.Type(row, column) = ModuleType::kData;
      }
      // phase counts 3, 2, 1, 0, 7, and so on. In a two-wide strip, odd phases step left and even
      // phases step right and up: (row, f), (row, f-1), (row-1, f). In a four-wide strip, three
      // steps left are followed by a step of +3 columns and up one row, which fills f to f-3 on
      // each row.
      if (twoWide) {
        if (phase % 2 == 0) {
          ++column;
          --row;
        } else {
          --column;
        }
      } else if (phase % 4 == 0) {
        column += 3;
        --row;
      } else {
        --column;
      }
      phase = phase == 0 ? 7 : phase - 1;
    }
    f -= twoWide ? 2 : 4;
  }
}

void PlaceQrVersionInfo(ModuleMatrix& m, int version) {
  if (version < 7) return;
  const int n = m.rows;
  const std::uint32_t bits = QrVersionInfoBits(version);
  for (int i = 0; i < 18; ++i) {
    const bool dark = (bits >> i) & 1;
    // Bit i goes to row n-11+i%3, column i/3, and the same cell mirrored. For example, i = 4 gives
    // row n-10, column 1.
    SetQrCell(m, n - 11 + i % 3, i / 3, dark, ModuleType::kVersion);
    SetQrCell(m, i / 3, n - 11 + i % 3, dark, ModuleType::kVersion);
  }
}

std::uint16_t QrFormatInfoBits(int model, int level, int mask) {
  static constexpr std::uint32_t kLevelBits[4] = {1, 0, 3, 2};  // L, M, Q, H
  // Five data bits: the level code (L 1, M 0, Q 3, H 2) times 8 plus the mask. Level Q with mask 5
  // gives 3*8+5 = 29. The 10-bit BCH remainder is appended, and the XOR value depends on the
  // model.
  const std::uint32_t data = kLevelBits[level & 3] * 8 + static_cast<std::uint32_t>(mask & 7);
  const std::uint32_t bits = (data << 10) | QrBchRemainder(data, 0x537, 10);
  return static_cast<std::uint16_t>(bits ^ (model == 0 ? 0x2825u : 0x5412u));
}

std::array<QrFormatCell, kQrFormatCells> QrFormatCellsOf(int n) {
  std::array<QrFormatCell, kQrFormatCells> cells{};
  std::size_t at = 0;
  const auto add = [&](int row, int column, int bit) { cells[at++] = {row, column, bit}; };
  // Writes 31 entries. Each of the 15 bits appears once around the top-left finder and once along
  // the far ends of row 8 and column 8, and one entry is the dark module.
  for (int i = 14, column = 0; i >= 9; --i, ++column) add(8, column, i);
  add(8, 7, 8);
  for (int i = 7, column = n - 8; i >= 0; --i, ++column) add(8, column, i);
  for (int i = 0; i <= 5; ++i) add(i, 8, i);
  add(7, 8, 6);
  add(8, 8, 7);
  for (int i = 8, row = n - 7; i <= 14; ++i, ++row) add(row, 8, i);
  add(n - 8, 8, -1);  // the dark module
  return cells;
}

void PlaceQrFormatInfo(int model, int version, int level, int mask, ModuleMatrix& m) {
  (void)version;
  const std::uint16_t bits = QrFormatInfoBits(model, level, mask);
  for (const QrFormatCell& c : QrFormatCellsOf(m.rows))
    SetQrCell(m, c.row, c.column, c.bit < 0 || ((bits >> c.bit) & 1), ModuleType::kFormat);
}

AIErr BuildQrMatrix(int model, int version, int level, std::span<const std::uint8_t> codewords, int maskSetting,
                    ModuleMatrix& m, int* maskUsed) {
  // An invalid model, version and level combination is refused before any allocation.
  if (!IsQrSymbolChoice({model, version, level})) return kBadParameterErr;
  const int n = QrSymbolSize(version);
  try {
    // A matrix of the same size is reused, but its values and types are reset. Without this, the
    // previous symbol's function-cell types would survive into this one.
    if (m.rows != n || m.columns != n) {
      m = ModuleMatrix(n, n);
    } else {
      std::fill(m.values.begin(), m.values.end(), 0);
      std::fill(m.types.begin(), m.types.end(), ModuleType::kData);
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  PlaceQrFunctionPatterns(m, model, version);
  if (model == 0) {
    // Model 1 places at most the total codeword count for its version and level, and never more
    // than it was given.
    const std::size_t blockCodewords = static_cast<std::size_t>(CountQrCodewords(kQrTotalCodewords, 0, version, level));
    PlaceQrModel1Data(m, codewords.first(std::min(blockCodewords, codewords.size())));
  } else {
    PlaceQrModel2Data(m, codewords);
    PlaceQrVersionInfo(m, version);
  }
  int mask = maskSetting;
  // A setting outside 0-7, such as -2 for automatic, has the mask chosen on the filled matrix. The
  // format bits are written after masking because they record the mask used.
  if (mask < 0 || mask > 7)
    if (const AIErr e = ChooseQrMask(model, version, level, m, &mask); e != kNoErr) return e;
  ApplyQrMask(m, mask);
  PlaceQrFormatInfo(model, version, level, mask, m);
  if (maskUsed) *maskUsed = mask;
  return kNoErr;
}

// A setting from 1 to kQrMaxParts is used as it stands. Otherwise 1 part gives 1 column, 2-4 parts
// give 2, 5-9 give 3 and more give 4. For example, 6 parts lay out as 3 columns in 2 rows.
int QrPartLayout(int parts, int columnsSetting) {
  if (columnsSetting >= 1 && columnsSetting <= kQrMaxParts) return columnsSetting;
  return parts <= 1 ? 1 : parts <= 4 ? 2 : parts <= 9 ? 3 : 4;
}

int QrLogoGuideModules(int version, int totalCodewords) {
  // The guide side is floor(sqrt(1.2 × total codewords)) modules: 100 codewords give sqrt(120) ≈
  // 10.95, so 10. The side is capped at n-18 and never goes below 0.
  const double g = std::sqrt(0.15 * 8 * totalCodewords);
  return std::max(0, std::min(QrSymbolSize(version) - 18, static_cast<int>(std::floor(g))));
}

std::int32_t QrDrawingPathRoom(int version, int parts) {
  const std::int32_t n = QrSymbolSize(version);
  // Each part is given room for n² paths plus 1, and 1 more is added overall. For n = 21 and 2
  // parts this is 2·442+1 = 885.
  return std::max(1, parts) * (n * n + 1) + 1;
}

namespace {

// The human-readable text of the QR Code block into the work record's long display text.
void WriteQrDisplayText(const QrParams& p) {
  const std::string_view typed(p.data, strnlen(p.data, sizeof p.data));
  // The last flag is set when effectiveMode is 1 or modeChoice is 5 or 6.
  WriteQrFamilyDisplayText(p.gs1 == 1, typed, {p.excluded, strnlen(p.excluded, sizeof p.excluded)},
                           p.lineBreakPerAi != 0, p.effectiveMode == 1 || p.modeChoice == 5 || p.modeChoice == 6);
}

}  // namespace

AIErr BuildQrGeometry(const QrParams& p, BarcodeDrawing& d, AIRealMatrix& placement) {
  return BuildQrGeometry(p, d, placement, CurrentGeometryContext(p.textStyle), QrFamilyTextMetrics(p));
}

AIErr BuildQrGeometry(const QrParams& p, BarcodeDrawing& d, AIRealMatrix& placement, const SymbolGeometryContext& ctx,
                      const QrTextMetrics& metrics) {
  // A step drawing, or a block that has never been checked, draws nothing and reports success.
  if (d.stepFlag || p.chosenVersion == -1) return kNoErr;
  const int model = p.model, version = p.chosenVersion, level = p.level;
  if (!IsQrSymbolChoice({model, version, level}) || !gQaviGlobals) return kBadParameterErr;
  // The part count comes from the globals set by the check, not from the block's partsCount.
  const int parts = gQaviGlobals->dataPartCount;
  if (parts < 1 || parts > kQrMaxParts) return kBadParameterErr;

  const int n = QrSymbolSize(version);
  const double M = p.moduleSize;
  const int q = std::max<int>(0, p.quietZone);
  // S is one symbol's side in points, quiet zone included. With n = 21, q = 4 and M = 1 pt, S is
  // 29 pt.
  const double S = (n + 2 * q) * M;
  const int C = QrPartLayout(parts, p.columns);
  const bool textShown = p.textShown != 0;
  const ModulePathStyle style{static_cast<ModuleShape>(p.moduleShape), M, M,
                              DarkModuleCorrectionPoints(p.darkModuleCorrection)};

  // Every part's matrix, up to the first that cannot be encoded.
  std::vector<ModuleMatrix> matrices;
  std::vector<std::uint8_t> codewords;
  AIErr failure = kNoErr;
  // needed grows by one slot per part plus one per dark module, and EnsureMatrixPathRoom below
  // checks it.
  std::int32_t needed = 1;  // the logo guide's slot
  try {
    matrices.reserve(static_cast<std::size_t>(parts));
    codewords.reserve(static_cast<std::size_t>(CountQrCodewords(kQrTotalCodewords, model, version, level)) * 2);
    for (int part = 0; part < parts && failure == kNoErr; ++part) {
      ModuleMatrix& m = matrices.emplace_back(n, n);
      failure = EncodeQrDataPart(p, part, codewords);
      if (failure == kNoErr) failure = BuildQrMatrix(model, version, level, codewords, p.mask, m);
      // A part that fails to encode or build is dropped and ends the loop; the parts before it are
      // kept.
      if (failure != kNoErr)
        matrices.pop_back();
      else
        needed += 1 + CountDarkModules(m);
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  if (const AIErr e = EnsureMatrixPathRoom(d, needed); e != kNoErr) return e;

  // The parts before a failure are left without the placement, which stays as it was.
  const AIRealMatrix transform =
      failure == kNoErr ? MatrixDrawingTransform({0, 0, S, -S}, ctx, placement) : AIRealMatrix{1, 0, 0, 1, 0, 0};
  std::int32_t count = 0;
  for (std::size_t part = 0; part < matrices.size(); ++part) {
    const int i = static_cast<int>(part);
    // Part i sits at column i%C and row i/C, one symbol side S apart, with rows going downward.
    // For example, C = 3 and i = 4 puts the part at (S, -S).
    count = WriteModuleMatrixPaths(d, count, matrices[part], {(i % C) * S, -(i / C) * S}, q, style, textShown,
                                   transform);
  }
  d.pathCount = count;
  d.lastStyledPath = 1;
  // The failure is reported only after the parts built before it have been written.
  if (failure != kNoErr) return failure;

  // The logo guide is drawn only at level H and only when a path slot is left. It is centred:
  // offset (S-F)/2 from the symbol's top-left corner.
  if (p.logoGuide && level == 3 && count < d.pathCapacity()) {
    const int side = QrLogoGuideModules(version, CountQrCodewords(kQrTotalCodewords, model, version, level));
    const double F = side * M;
    BarPath& guide = d.paths[count];
    WriteQuietZonePath(guide, {(S - F) / 2, -(S - F) / 2}, F, F, false);
    guide.groupLevel = 2;
    // The guide is written after the module paths, so its points are moved by the same transform
    // here.
    for (std::int32_t k = 0; k < guide.pointCount; ++k) guide.points[k] = TransformPoint(transform, guide.points[k]);
  }

  if (textShown && d.textInfo && d.textCapacity() >= 1) {
    WriteQrDisplayText(p);
    // With fewer parts than columns, the text frame narrows: 2 parts with C = 3 give a width of
    // 2S. R rounds up, so 5 parts in 3 columns give 2 rows.
    const int Cshown = std::min(parts, C);
    const int R = (parts + C - 1) / C;
    const MatrixTextFrame frame{Cshown * S, R * S, q * M, q * M, metrics.ascent, metrics.descent, p.textStyle.fontSize};
    WriteQrFamilyTextRecord(d, ctx, p.textStyle, frame, p.textPlacement, {p.textOffsetX, p.textOffsetY},
                            p.gs1 == 1 && p.lineBreakPerAi ? p.textStyle.fontSize * p.lineSpacing : 0);
  }

  // Finishing is passed the same transform that placed the module paths, along with the text
  // tracking and horizontal scale.
  FinishMatrixDrawing(d, 0, transform, p.tracking, p.horizontalScale);
  return kNoErr;
}
