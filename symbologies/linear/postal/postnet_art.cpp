#include "symbologies/linear/postal/postnet_art.h"

#include "plugin/globals.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/common/linear_art.h"

int CheckPostNetData(const PostParams& p, char* checkText) {
  const PostNetEncoding e = EncodePostNet(p.dataText());
  return StoreLinearEncoding(e.valid, e.text, e.digits, std::string_view(&e.check, 1), checkText) ? 0 : 1;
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
