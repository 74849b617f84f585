#include "symbologies/linear/postal/postnet_art.h"

#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/merge_data/digit_data.h"
#include "plugin/globals.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/postal/post_params_ops.h"

int CheckPostNetData(const PostParams& p, char* checkText) {
  ClearDataFault();
  const PostNetEncoding e = EncodePostNet(p.dataText());
  // A bar width of 0 (the setter's lower limit) draws no bars, and a bar-width correction that leaves
  // a bar, or the space between two, no width draws no symbol: both are refused as unencodable data is.
  const bool drawable = e.valid && p.barWidth > 0 && PostCorrectionDrawable(p, PostPanel::kPostNet);
  const std::string_view check = drawable ? std::string_view(&e.check, 1) : std::string_view("?");
  return StoreLinearEncoding(drawable, e.text, e.digits, check, checkText,
                             LinearFault(e.valid, DigitFieldFault(p.dataText(), kDigitsGroupedBySpaceOrHyphen))) ? 0 : 1;
}

PostNetSize MeasurePostNetSize(const PostParams& p) {
  return MeasurePostNetSize(p, gQaviGlobals ? gQaviGlobals->encodedData[0] : 0);
}

AIErr BuildPostNetArt(const PostParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  const std::size_t digits = gQaviGlobals ? gQaviGlobals->encodedData[0] : 0;
  return BuildPostalArt(p, PostNetPathCount(digits), BarcodeKind::kPostNet, BuildPostNetGeometry, placement,
                        mergeRun);
}

int CheckPostNetDataOf(ParamsHeader* block, char* checkText) { return CheckPostNetData(PostBlock(*block), checkText) == 0; }

AIErr BuildPostNetArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildPostNetArt(PostBlock(*block), placement, mergeRun);
}
