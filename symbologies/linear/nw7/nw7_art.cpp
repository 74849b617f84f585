#include "symbologies/linear/nw7/nw7_art.h"

#include "barcode/barcode_limits.h"
#include "barcode/panel/field_names.h"
#include "symbologies/linear/nw7/nw7.h"
#include "symbologies/linear/common/wide_narrow_art.h"

int CheckNw7Data(const Nw7Params& p, char* checkText) {
  ClearDataFault();
  const Nw7Encoding e = CheckNw7(p);
  // A bar-width correction that leaves the narrow bar, or the narrowest space
  // (the intercharacter gap among them), no width is refused
  // as unencodable data is, the check shown "?".
  // So is a scale that leaves the narrow element narrower than any panel draws.
  const std::string scaleFault = ScaledElementFault(kNarrowWidthFieldName, p.narrowWidth, p.scale);
  const bool readable = scaleFault.empty() && CorrectionDrawable(Nw7Narrowest(p), p.barWidthCorrection);
  if (e.valid && readable) NoteCheckCorrection(e.correctedFrom, e.check);
  return StoreLinearEncoding(e.valid && readable, e.text, e.encoded, readable ? std::string_view(e.check) : "?",
                             checkText, LinearFault(e.valid, e.fault, scaleFault));
}

double MeasureNw7Size(const Nw7Params& p) { return MeasureNw7Size(p, CurrentEncodedData()); }

AIErr BuildNw7Art(const Nw7Params& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildWideNarrowArt(WideNarrowSettingsOf(p), kNw7Shape, LinearArtOptions(p), BarcodeKind::kNw7,
                            placement, mergeRun);
}

int CheckNw7DataOf(ParamsHeader* block, char* checkText) { return CheckNw7Data(Nw7Block(*block), checkText); }

AIErr BuildNw7ArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildNw7Art(Nw7Block(*block), placement, mergeRun);
}
