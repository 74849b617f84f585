#include "symbologies/linear/code39/code39_art.h"

#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/common/wide_narrow_art.h"

int CheckCode39Data(const Code39Params& p, char* checkText) {
  ClearDataFault();
  const Code39Encoding e = CheckCode39(p);
  // A bar-width correction that leaves the narrow bar, or the narrowest space
  // (the intercharacter gap among them), no width is refused
  // as unencodable data is, the check shown "?".
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable = scaleFault.empty() && CorrectionDrawable(Code39Narrowest(p), p.barWidthCorrection);
  if (e.valid && readable) NoteCheckCorrection(e.correctedFrom, e.check);
  return StoreLinearEncoding(e.valid && readable, e.text, e.encoded, readable ? std::string_view(e.check) : "?",
                             checkText, LinearFault(e.valid, e.fault, scaleFault));
}

double MeasureCode39Size(const Code39Params& p) { return MeasureCode39Size(p, CurrentEncodedData()); }

AIErr BuildCode39Art(const Code39Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildWideNarrowArt(WideNarrowSettingsOf(p), kCode39Shape, LinearArtOptions(p), BarcodeKind::kCode39,
                            placement, mergeRun);
}

int CheckCode39DataOf(ParamsHeader* block, char* checkText) { return CheckCode39Data(Code39Block(*block), checkText); }

AIErr BuildCode39ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildCode39Art(Code39Block(*block), placement, mergeRun);
}
