/*
 * Fills, checks and turns into artwork the parameters of the book symbol. Factory values and
 * preset initialisation set up a BookParams, and CheckAndNoteBookData runs CheckBookData, stores
 * the work strings in the globals and records any data fault. CreateBookArt finds a placement,
 * runs that check and then BuildBookArt, which checks again, allocates the drawing at the counted
 * sizes, builds the geometry with the three font contexts and hands the drawing to
 * BuildBarcodeArt.
 */
#include "symbologies/eanupc/book/book_art.h"

#include <cmath>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/panel/data_fault.h"
#include "barcode/fonts.h"
#include "barcode/geometry_context.h"
#include "barcode/placement.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/blocks.h"
#include "platform/suites/text.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_geometry.h"

namespace {

constexpr double kFactoryTextHeightMm = 3.63;  // 13.0 pt

BarcodeArtOptions OptionsOf(const BookParams& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityOn;
  o.opacity = p.opacity;
  // Text art is requested when any of the three text parts is switched on.
  o.textOn = (p.isbnSymbolOn || p.priceSymbolOn || p.isbnTextOn) ? 1 : 0;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colorSettings;
  return o;
}

}  // namespace

void SetBookFactoryValues(BookParams& p) {
  SetBookFactoryNumbers(p);
  InitColorSlots(p.colorSettings.slots);
  ResolveTextFont(p.textStyle, kFactoryTextHeightMm);
  // Copied after the main style is resolved, so the ISBN line starts with the same resolved font.
  p.isbnTextStyle = p.textStyle;
  ResolveLabelFont(p.priceTextStyle, kFactoryTextHeightMm);
  double ascent = 0, descent = 0;
  // If the metrics call fails, isbnTextY keeps the value SetBookFactoryNumbers gave it.
  if (GetTextVerticalMetrics(p.isbnTextStyle, &ascent, &descent) == kNoErr) p.isbnTextY = -ascent;
}

void InitBookParams(BookParams& p) {
  SetBookFactoryValues(p);
  InitialisePresetBlock(&p.header);
}

BookData CheckAndNoteBookData(const BookParams& p) {
  // Cleared first so a fault from an earlier check does not outlive a valid result; the work
  // strings are stored even for invalid data.
  ClearDataFault();
  BookData data = CheckBookData(p);
  if (gQaviGlobals) StoreBookWorkStrings(data, *gQaviGlobals);
  if (!data.valid) NoteDataFault(data.fault);
  return data;
}

int CheckBookParams(const BookParams& p, char* checkText) {
  const BookData data = CheckAndNoteBookData(p);
  // checkText needs room for two chars: the check character and the terminator.
  checkText[0] = data.check;
  checkText[1] = '\0';
  return data.valid ? 1 : 0;
}

AIErr BuildBookArt(const BookParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  // Invalid data or a zero path count draws nothing and still returns kNoErr; this check notes no
  // fault.
  const BookData data = CheckBookData(p);
  const BookDrawingCounts counts = BookDrawingCountsOf(p);
  if (!data.valid || counts.pathCount == 0) return kNoErr;

  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = counts.pathCount;
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  d.textCount = counts.textCount;
  if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  BookGeometryContext ctx;
  ctx.symbol = CurrentGeometryContext(p.textStyle);
  ctx.isbnFontIndex = CurrentGeometryContext(p.isbnTextStyle).fontIndex;
  ctx.priceFontIndex = CurrentGeometryContext(p.priceTextStyle).fontIndex;
  // BuildBookGeometry gets a copy, so the caller's placement stays as passed.
  AIRealMatrix at = placement;
  if (AIErr err = BuildBookGeometry(p, data.encodedDigits(), data.textLine, ctx, d, at); err != kNoErr) return err;
  // artKind is set only once the geometry has succeeded.
  if (gQaviGlobals) gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kBook);
  return BuildBarcodeArt(OptionsOf(p), d, mergeRun != 0);
}

AIErr BookPlacementFromTextFrame(AIArtHandle frame, AIRealMatrix* placement) {
  std::vector<AIArtHandle> thread;
  if (AIErr err = HostSuite<AITextFrameSuite>()->GetThreadFrames(frame, &thread); err != kNoErr) return err;
  AIRealMatrix m;
  // The matrix is read from the first frame of the thread, or from the frame itself when the
  // thread list is empty.
  if (AIErr err = HostSuite<AIArtSuite>()->GetArtMatrix(thread.empty() ? frame : thread.front(), &m); err != kNoErr)
    return err;
  // The frame carries the symbol's scale in its matrix; the placement keeps only the turn and mirror.
  const double size = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  // size is the root of the determinant's magnitude: a matrix 2, 0, 0, 2 gives 2 and a placement
  // 1, 0, 0, 1 with the translation kept; a zero or non-finite size is refused.
  if (!std::isfinite(size) || size <= 0) return kBadParameterErr;
  *placement = {m.a / size, m.b / size, m.c / size, m.d / size, m.tx, m.ty};
  return kNoErr;
}

AIErr CreateBookArt(const BookParams& p, AIArtHandle locator) {
  // An empty work record means there is no checked data, so nothing is made.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  std::int16_t type = -1;
  // A text-frame locator gives the placement from its matrix; any other locator uses its symbol
  // transform and falls back, as with no locator, to a new symbol origin.
  if (locator && HostSuite<AIArtSuite>()->GetArtType(locator, &type) == kNoErr && type == kTextFrameArt) {
    if (AIErr err = BookPlacementFromTextFrame(locator, &placement); err != kNoErr) return err;
  } else if (!locator || GetSymbolTransform(locator, &placement) != kNoErr) {
    if (AIErr err = GetNewSymbolOrigin(&placement); err != kNoErr) return err;
  }
  char check[2] = {};
  // Returns -1 when the check fails; the check also stores the work strings and notes the fault
  // before BuildBookArt checks again.
  if (!CheckBookParams(p, check)) return -1;
  return BuildBookArt(p, placement, 0);
}
