#include "symbologies/linear/code128/code128_art.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "barcode/placement.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "symbologies/linear/code128/code128.h"


int CheckCode128Data(Code128Params& p, char* checkText) {
  const Code128Check c = CheckCode128(p);
  ClearDataFault();
  NoteGs1Fault(c.gs1Fault);
  NoteDataHint(c.completionNote);
  if (c.completed) {
    const std::size_t n = std::min<std::size_t>(c.completed->size(), sizeof p.data - 1);
    p.data[0] = static_cast<std::uint8_t>(n);
    std::memcpy(p.data + 1, c.completed->data(), n);
  }
  const Code128Encoding& e = c.encoding;
  // A module width of 0 (the setter's and the tag reader's lower limit) draws nothing readable, nor
  // does a bar-width correction that leaves the module, or the space beside it, no width: both are
  // refused as unencodable data is.
  const bool drawable =
      e.valid && p.moduleWidth > 0 && CorrectionDrawable(Code128Narrowest(p), p.barWidthCorrection);
  const int valid = StoreLinearEncoding(
      drawable, e.text, std::string_view(reinterpret_cast<const char*>(e.values.data()), e.values.size()), "",
      checkText);
  // The check value is up to three characters ("%3ld"), or "??".
  const std::string& check = drawable ? e.check : std::string("??");
  std::memcpy(checkText, check.c_str(), check.size() + 1);
  return valid;
}

AIErr BuildCode128Art(const Code128Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  const std::vector<std::uint8_t> values(encoded.begin(), encoded.end());
  const std::string_view text = WorkText(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = Code128PathCount(p, values.size());
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildCode128Geometry(p, text, values, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind =
      static_cast<std::int16_t>(p.gs1 ? BarcodeKind::kGs1_128 : BarcodeKind::kCode128);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

AIErr MakeCode128Art(Code128Params& p, AIArtHandle locator) {
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return kNoErr;
  AIRealMatrix placement;
  if (AIErr err = PlacementForLocator(locator, &placement); err != kNoErr) return err;
  char checkText[24] = {};
  if (!CheckCode128Data(p, checkText)) return -1;
  return BuildCode128Art(p, placement, 0);
}

int CheckCode128DataOf(ParamsHeader* block, char* checkText) { return CheckCode128Data(Code128Block(*block), checkText); }

AIErr BuildCode128ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCode128Art(Code128Block(*block), placement, mergeRun);
}

AIErr MakeCode128ArtOf(ParamsHeader* block, AIArtHandle locator) { return MakeCode128Art(Code128Block(*block), locator); }
