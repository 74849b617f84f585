/*
 * Turns the codewords the encoder left in the shared work record into drawing geometry (path 0 the
 * quiet-zone rectangle, then one stroked vertical path per bar, then an optional text record) and
 * hands the drawing to the shared matrix art builder. The check routines (EncodePdf417Checked,
 * CheckPdf417Data) must run first: they fill the work codewords and store in the block the
 * effective rows, columns and level that Pdf417PathRoom, Pdf417ElementCount and BuildPdf417Rows
 * read. The encoded-data flag in the globals links the two steps, since GeneratePdf417 draws
 * nothing while its first byte is 0. The *Of functions adapt a generic block header to the PDF417
 * block.
 */
#include "symbologies/matrix/pdf417/pdf417_art.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "symbologies/matrix/matrix_art.h"
#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/control_mnemonics.h"
#include "barcode/panel/data_fault.h"
#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "barcode/placement.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/matrix_typed_data.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"

std::int32_t Pdf417PathRoom(const Pdf417Params& p) {
  if (p.rows < kPdf417MinRows || p.rows > kPdf417MaxRows || p.columns < kPdf417MinColumns ||
      p.columns > kPdf417MaxColumns)
    return 0;
  // Each row's widths alternate and start with a bar, so a full row of 8 x columns + 33 widths has
  // 4 x columns + 17 bars; the extra 1 is path 0. Example: 3 rows, 1 column give 3 x 21 + 1 = 64
  // paths.
  return p.rows * (4 * p.columns + 17) + 1;
}

AIErr BuildPdf417Geometry(Pdf417Params& p, BarcodeDrawing& d, const SymbolGeometryContext& ctx,
                          AIRealMatrix& placement) {
  const std::span<const std::uint32_t> codewords = Pdf417WorkCodewords();
  // Without the globals' codeword buffer the span is empty and nothing is drawn, which is still
  // reported as success.
  if (codewords.empty()) return kNoErr;
  const std::int32_t entries = Pdf417ElementCount(p);
  // The bar loop below also checks the capacity, but a drawing that is too small is refused here
  // before any path is written.
  if (entries == 0 || d.pathCapacity() < Pdf417PathRoom(p)) return kBadParameterErr;
  std::vector<std::int32_t> elements;
  try {
    elements.resize(static_cast<std::size_t>(entries));
  } catch (const std::bad_alloc&) {
    return -108;  // memFullErr
  }
  // BuildPdf417Rows gives 0 when the block's rows, columns or level are out of range or the
  // element list is short.
  const std::int32_t count = BuildPdf417Rows(p, codewords, elements);
  if (count == 0) return kBadParameterErr;

  const double x = p.moduleWidth;
  // A negative stored height means three module widths per row; with a module width of 0.5 the row
  // is 1.5 high.
  const double rowHeight = p.moduleHeight < 0 ? 3 * x : p.moduleHeight;
  const double qh = p.horizontalQuietZone * x;
  const double qv = p.verticalQuietZone * x;
  // 17 modules per codeword column, plus 35 (compact) or 69 (full) for the start, indicators and
  // stop. Example: 2 columns, full, x = 1, quiet zone 2 gives 34 + 69 + 4 = 107.
  const double width = (17.0 * p.columns + (p.compact ? 35 : 69)) * x + 2 * qh;
  const double height = p.rows * rowHeight + 2 * qv;
  const double correction = DarkModuleCorrectionPoints(p.darkModuleCorrection);

  // The rectangle spans the whole symbol including both quiet zones, so it takes the full width
  // and height.
  WriteQuietZonePath(d.paths[0], {0, 0}, width, height, p.textShown != 0);

  // One path per bar, widths alternating bar and space; a negative width starts the next row.
  std::int32_t path = 1;
  double at = qh;
  // Y grows downward as negative values: each row starts rowHeight below the one before.
  double top = -qv;
  bool bar = true;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t w = elements[static_cast<std::size_t>(i)];
    // BuildPdf417Rows negates the first start-pattern width of every row after the first; the x
    // position goes back to the quiet zone and, because every row opens with a bar, the bar flag
    // is reset.
    if (w < 0) {
      w = -w;
      top -= rowHeight;
      at = qh;
      bar = true;
    }
    // The position moves past the element first, so the bar's centre line lies half its width
    // back. Example: qh 2, x 1, width 8: at becomes 10 and the stroke runs at 6 with width 8.
    at += w * x;
    // Spaces only advance the position; bars past the drawing's capacity are not written.
    if (bar && path < d.pathCapacity()) {
      BarPath& b = d.paths[path++];
      b.pointCount = 2;
      b.closed = 0;
      b.points[0] = {at - w * x / 2, top};
      b.points[1] = {at - w * x / 2, top - rowHeight};
      // A negative correction larger than the bar would give a negative stroke, so it is held at
      // 0.
      b.lineWidth = std::max(0.0, w * x + correction);
      b.lineCap = 0;
    }
    bar = !bar;
  }
  // The count includes path 0, the quiet-zone rectangle.
  d.pathCount = path;
  d.lastStyledPath = 1;

  // The human-readable text: comments dropped and mnemonics as their bytes (UTF-8 for 160 and 173),
  // a NUL left out.
  d.textCount = 0;
  if (p.textShown && d.textCapacity() >= 1) {
    // The data are read only up to the field's size less its terminator, even without a NUL.
    const std::string text = MatrixReadableText({p.data, strnlen(p.data, kPdf417DataBytes - 1)});
    // The readable text is cut to the block's buffer, leaving room for its terminator.
    const std::size_t kept = std::min(text.size(), kPdf417ReadableTextBytes - 1);
    std::memcpy(p.readableText, text.data(), kept);
    p.readableText[kept] = '\0';
    // The long display text is optional and gets its own bound.
    if (gQaviGlobals && gQaviGlobals->longOCRText) {
      const std::size_t n = std::min(text.size(), kLongOcrTextBytes - 1);
      std::memcpy(gQaviGlobals->longOCRText, text.data(), n);
      gQaviGlobals->longOCRText[n] = '\0';
    }
    WriteMatrixTextRecord(d.textInfo[0], p.textStyle, ctx, p.textPlacement, {width, height, qh, qv}, p.textOffsetX,
                          p.textOffsetY);
    d.textCount = 1;
  }

  // The bounds put the top-left corner at the origin with the symbol below it, matching the
  // negative y of the bars.
  FinishMatrixDrawing(d, d.pathCount, AIRealRect{0, 0, width, -height}, ctx, placement, p.tracking,
                     p.horizontalScale);
  return kNoErr;
}

namespace {

// Copies the block's art settings into the builder's options; per-entry caps are off since every
// bar uses the same butt cap.
BarcodeArtOptions Pdf417ArtOptions(const Pdf417Params& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityEnabled;
  o.opacity = p.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintModules;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colorSettings;
  return o;
}

}  // namespace

AIErr BuildPdf417Art(Pdf417Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  // Negative rows mean no encoding has stored a matrix yet.
  if (p.rows < 0) return kNoErr;
  // The path room is sized from the rows and columns of the last encoding; the callback builds the
  // geometry with the geometry context of the block's text style.
  return BuildMatrixSymbolArt(static_cast<std::int32_t>(Pdf417PathRoom(p)), p.textShown != 0, placement,
                              BarcodeKind::kPdf417, Pdf417ArtOptions(p), mergeRun != 0,
                              [&](BarcodeDrawing& d, AIRealMatrix& at) {
                                return BuildPdf417Geometry(p, d, CurrentGeometryContext(p.textStyle), at);
                              });
}

AIErr GeneratePdf417(Pdf417Params& p, AIArtHandle locator) {
  // An empty encoded-data flag means the last check refused the data.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  // The data are encoded again so the work codewords belong to this block before drawing.
  if (!CheckPdf417Data(p)) return -1;
  return BuildPdf417Art(p, placement, 0);
}

namespace {

// The first typed character (a mnemonic by the byte it names; comments passed over) that the fixed
// text or numeric compaction cannot take; npos when none.
std::size_t Pdf417RefusedCharacterAt(std::string_view typed, std::int16_t compaction) {
  const auto takes = [compaction](std::uint8_t b) {
    // Numeric compaction takes only ASCII digits; text compaction takes whatever
    // ClassifyPdf417Text marks as text.
    return compaction == kPdf417CompactionNumeric ? b >= '0' && b <= '9' : ClassifyPdf417Text(b).isText;
  };
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // A refusal points at the first byte of a mnemonic, not at the byte it names.
    const MnemonicAt m = MatchMnemonicAt(typed, i);
    if (m.kind == MnemonicAt::kNone) {
      if (!takes(static_cast<std::uint8_t>(typed[i]))) return i;
      continue;
    }
    if (m.kind == MnemonicAt::kMnemonic && !takes(static_cast<std::uint8_t>(m.byte))) return i;
    // The loop's own increment adds the last 1, so the whole mnemonic or comment is skipped.
    i += m.length - 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool EncodePdf417Checked(Pdf417Params& p, float* ratio, Pdf417Need* need) {
  if (need) *need = {};
  ClearDataFault();  // a refusal never shows an earlier check's fault
  // Preparation writes the typed data as bytes into the work record, which the encoding and the
  // need count below read.
  const bool prepared = PreparePdf417Data(p.data, p.excludedChars);
  if (prepared && EncodePdf417(p, ratio)) return true;
  const std::string_view typed = BoundedFieldText(p.data);
  // The reason is looked for only after a failure, empty data first.
  if (typed.empty()) {
    NoteDataFault(EmptyFault("データ"));
    return false;
  }
  // A preparation refusal returns without any further fault from here.
  if (!prepared) return false;
  // Automatic and byte compaction take any byte, so only the fixed text and numeric compactions
  // are checked per character.
  if (p.compactionMode == kPdf417CompactionText || p.compactionMode == kPdf417CompactionNumeric) {
    const std::size_t at = Pdf417RefusedCharacterAt(typed, p.compactionMode);
    if (at != std::string_view::npos) {
      NoteDataFault(CharacterFault(p.compactionMode == kPdf417CompactionText ? "テキスト圧縮" : "数字圧縮", typed, at));
      return false;
    }
  }
  // When the count fits the limit, the refusal comes from the requested matrix and no fault is
  // noted here.
  const Pdf417Need counted = Pdf417WorkNeed(p);
  if (counted.needed > counted.limit) {
    if (need) *need = counted;
    NoteDataFault(CapacityFault(static_cast<std::size_t>(counted.needed), static_cast<std::size_t>(counted.limit),
                                "コードワード"));
  }
  return false;
}

int CheckPdf417Data(Pdf417Params& p) {
  // Data that encode are still refused when the module sizes cannot be drawn.
  const bool encoded = EncodePdf417Checked(p, nullptr, nullptr) && Pdf417ModulesDrawable(p);
  if (gQaviGlobals) {
    gQaviGlobals->encodedData[0] = encoded ? 1 : 0;
    gQaviGlobals->encodedData[1] = encoded ? '?' : 0;
  }
  return encoded ? 1 : 0;
}

// The check text is ignored.
int CheckPdf417DataOf(ParamsHeader* block, char*) { return CheckPdf417Data(Pdf417Block(*block)); }

AIErr BuildPdf417ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildPdf417Art(Pdf417Block(*block), placement, mergeRun);
}

void PutPdf417MergeData(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  Pdf417Params& p = Pdf417Block(*block);
  StorePdf417Data(p, field);
  // The target is the art the drawing of this merge record replaces.
  p.targetArt = target;
}

SerialStartData Pdf417SerialStartData(const ParamsHeader& block) {
  // false: the start data carry no warning.
  return {std::string(BoundedFieldText(Pdf417Block(block).data)), false};
}

std::vector<bool> Pdf417SerialLiteralBytes(const ParamsHeader&, std::string_view typed) {
  return MatrixLiteralBytes(typed);
}

AIErr GeneratePdf417Of(ParamsHeader* block, AIArtHandle locator) { return GeneratePdf417(Pdf417Block(*block), locator); }
