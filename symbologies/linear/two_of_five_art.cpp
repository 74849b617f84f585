/*
 * CheckTwoOf5Data encodes the block's data and leaves the readable text and encoded digits in the
 * global state. BuildTwoOf5Art reads them back from there to size and build the drawing, so the
 * check must run before each build with the same block.
 */
#include "symbologies/linear/two_of_five_art.h"

#include <algorithm>
#include <string_view>

#include "barcode/art_builder.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "symbologies/linear/two_of_five.h"

namespace {

void SetPascal(PascalText& out, std::string_view text) {
  // Text beyond the array's capacity minus the length byte is cut, e.g. 300 characters into a
  // 256-byte array keep 255.
  const std::size_t n = std::min<std::size_t>(text.size(), out.size() - 1);
  out[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, out.begin() + 1);
}

std::string_view PascalView(const PascalText& text) {
  return {reinterpret_cast<const char*>(text.data() + 1), text[0]};
}

BarcodeArtOptions OptionsOf(const TofParams& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityEnabled;
  o.opacity = p.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colors;
  return o;
}

}  // namespace

int CheckTwoOf5Data(const TofParams& p, char* checkText) {
  const TwoOf5Encoding e = EncodeTwoOf5(p.dataText(), p.checkOption, p.checkKind);
  // The check text is at most one character ("", a digit or "?").
  checkText[0] = e.check.empty() ? '\0' : e.check[0];
  // Terminates after the one check character, or at index 0 when there is none, so checkText must
  // hold at least two bytes.
  checkText[e.check.empty() ? 0 : 1] = '\0';
  if (gQaviGlobals) {
    SetPascal(gQaviGlobals->readableText, e.text);
    SetPascal(gQaviGlobals->encodedData, e.digits);
    gQaviGlobals->addOnText[0] = 0;
  }
  return e.valid ? 1 : 0;
}

AIErr BuildTwoOf5Art(const TofParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  // Without the global state there are no encoded digits to draw, so the build fails with
  // kBadParameterErr.
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view digits = PascalView(gQaviGlobals->encodedData);
  const std::string_view text = PascalView(gQaviGlobals->readableText);
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  // The path count is computed from the digits before allocation. The single text record is
  // allocated only when text is shown.
  d.pathCount = TwoOf5PathCount(p, digits);
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = BuildTwoOf5Geometry(p, text, digits, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr)
    return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(BarcodeKind::kInterleaved2of5);
  // mergeRun is passed on only as a yes/no flag.
  return BuildBarcodeArt(OptionsOf(p), d, mergeRun != 0);
}

int CheckTwoOf5DataOf(ParamsHeader* block, char* checkText) { return CheckTwoOf5Data(TofBlock(*block), checkText); }

AIErr BuildTwoOf5ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildTwoOf5Art(TofBlock(*block), placement, mergeRun);
}
