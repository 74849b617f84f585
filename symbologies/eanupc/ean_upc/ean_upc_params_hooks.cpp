/*
 * Connects the shared EanUpcParams block to each panel's encoder, drawing counts and geometry
 * builder through a table indexed by symbology. CheckEanUpcData encodes the typed data, publishes
 * the work strings and the check digit, and records the add-on kind in the block. BuildEanUpcArt
 * encodes again, sizes the drawing from the counts, builds the geometry and passes it to the
 * shared art builder. Building depends on a prior check: an add-on kind of Unknown, which a failed
 * check or the clamp leaves behind, makes it draw nothing.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"

#include "barcode/art/art_builder.h"
#include "barcode/barcode_limits.h"
#include "barcode/panel/data_fault.h"
#include "barcode/geometry_context.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"
#include "symbologies/eanupc/ean_upc/ean_upc_work_strings.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/jan8.h"
#include "symbologies/eanupc/ean_upc/upca.h"
#include "symbologies/eanupc/ean_upc/upce.h"

namespace {

// The engine of each panel.
struct EanUpcEngine {
  EanUpcEncoding (*encode)(std::string_view data, std::string_view addOn);
  EanDrawingCounts (*counts)(const EanUpcParams& p, const EanUpcEncoding& e);
  AIErr (*build)(const EanUpcParams& p, const EanUpcEncoding& e, const EanGeometryContext& ctx, BarcodeDrawing& d,
                 AIRealMatrix& placement);
};
// Rows are in symbology order so that EngineOf can index the table by the enum value.
constexpr EanUpcEngine kEngines[kEanUpcSymbologyCount] = {
    {EncodeJan13, Jan13DrawingCounts, BuildJan13Geometry},  // JAN-13
    {EncodeJan8, Jan8DrawingCounts, BuildJan8Geometry},     // JAN-8
    {EncodeUpca, UpcaDrawingCounts, BuildUpcaGeometry},     // UPC-A
    {EncodeUpce, UpceDrawingCounts, BuildUpceGeometry},     // UPC-E
};
static_assert(std::size(kEngines) == kEanUpcSymbologyCount);

const EanUpcEngine& EngineOf(EanUpcSymbology s) {
  const auto i = static_cast<std::size_t>(s);
  // A value out of range uses the JAN-13 engine instead of reading past the table.
  return kEngines[i < std::size(kEngines) ? i : 0];
}

BarcodeArtOptions OptionsOf(const EanUpcParams& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityOn;
  o.opacity = p.opacity;
  o.textOn = p.textOn;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  // Always zero for EAN/UPC drawings; the other options copy the block's switches one to one.
  o.perEntryCaps = 0;
  o.colorSettings = p.colorSettings;
  return o;
}

}  // namespace

void InitEanUpcParams(EanUpcParams& p, EanUpcSymbology s) {
  // The factory values overwrite the whole block, header included, so the preset header must be
  // initialised after them.
  SetEanUpcFactoryValues(p, s);
  InitialisePresetBlock(&p.header);
}

EanUpcEncoding EncodeEanUpcOf(EanUpcSymbology s, std::string_view data, std::string_view addOn) {
  return EngineOf(s).encode(data, addOn);
}

std::optional<TwoReadings> EanUpcTwoReadingsOf(EanUpcSymbology s, std::string_view data) {
  switch (s) {
    case EanUpcSymbology::Jan13: return Jan13TwoReadings(data);
    case EanUpcSymbology::UpcA: return UpcaTwoReadings(data);
    case EanUpcSymbology::UpcE: return UpceTwoReadings(data);
    // JAN-8, and any other value, has no second reading.
    default: return std::nullopt;
  }
}

int CheckEanUpcData(EanUpcParams& p, EanUpcSymbology s, char* checkText) {
  ClearDataFault();
  const EanUpcEncoding e = EncodeEanUpcOf(s, p.dataText(), p.addOnText());
  if (gQaviGlobals) StoreEanUpcWorkStrings(e, *gQaviGlobals);
  // checkText must have room for two chars: the check digit and its terminator.
  checkText[0] = e.checkDigit;
  checkText[1] = '\0';
  if (!e.valid) {
    NoteDataFault(e.fault);
    // Marking the add-on kind Unknown makes BuildEanUpcArt skip this block.
    p.addOnKind = static_cast<std::int16_t>(EanAddOnKind::Unknown);
    return 0;
  }
  p.addOnKind = static_cast<std::int16_t>(EanAddOnKindOf(e));
  NoteDataHint(e.note);
  // A bar-width correction that leaves the narrowest bar, or the narrowest space, no width is refused
  // as unencodable data is: nothing to draw, the check digit shown "?".
  if (!CorrectionDrawable(EanNarrowestOf(p), p.barWidthCorrection)) {
    NoteDataFault(EanCorrectionFault(p));
    // The encoded data is emptied and the check digit shown as '?', as for unencodable data.
    if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
    checkText[0] = '?';
    return 0;
  }
  return 1;
}

AIErr BuildEanUpcArt(const EanUpcParams& p, EanUpcSymbology s, const AIRealMatrix& placement, std::int32_t mergeRun) {
  // Only None, TwoDigits and FiveDigits, the kinds a successful check sets, are drawn; Unknown or
  // any other value returns no error and no art.
  if (p.addOnKind < static_cast<std::int16_t>(EanAddOnKind::None) ||
      p.addOnKind > static_cast<std::int16_t>(EanAddOnKind::FiveDigits))
    return kNoErr;
  const EanUpcEngine& engine = EngineOf(s);
  // The data is encoded again from the block instead of reusing the check's result, and invalid
  // data again draws nothing.
  const EanUpcEncoding e = engine.encode(p.dataText(), p.addOnText());
  if (!e.valid) return kNoErr;

  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  const EanDrawingCounts counts = engine.counts(p, e);
  d.pathCount = counts.pathCount;
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  // Paths are always allocated, but text records only when text is shown.
  if (p.textOn) {
    d.textCount = counts.textCount;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  // The builder receives a copy of the placement, so the caller's matrix stays unchanged.
  AIRealMatrix at = placement;
  if (AIErr err = engine.build(p, e, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr) return err;
  // Records in the globals, when they exist, which symbology drew last.
  if (gQaviGlobals) gQaviGlobals->artKind = static_cast<std::int16_t>(s);
  return BuildBarcodeArt(OptionsOf(p), d, mergeRun != 0);
}
