#include "symbologies/linear/postal/japan_post_art.h"

#include <cstring>
#include <string>
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/art/linear_art.h"
#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/geometry_context.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/post_params_ops.h"

namespace {

constexpr std::string_view kPostalHyphenReadAwayText = "郵便番号の 3 桁の後の「-」は省いて読みました";

// Why Japan Post data are refused: empty, too long, or the first character the walk cannot take
// (digits, "-" and capital letters only, in the 20 positions it reads).
std::string PostDataFault(std::string_view data) {
  if (data.empty()) return EmptyFault("データ");
  if (data.size() > kPostMaxDataBytes) return "データが長すぎます（" + std::to_string(kPostMaxDataBytes) + " バイトまで）";
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (!((c >= '0' && c <= '9') || c == '-' || (c >= 'A' && c <= 'Z'))) return CharacterFault("データ", data, i);
  }
  if (const std::size_t at = PostalCodeHyphenAt(data); at != std::string_view::npos)
    return "郵便番号は 7 桁の数字で入力してください（" + CharacterFault("", data, at) +
           "。3 桁の後の「-」は省いて読みます: 100-0013）";
  return "";
}

}  // namespace

int CheckPostData(const PostParams& p, char* checkText) {
  ClearDataFault();
  const PostEncoding e = EncodePost(p.dataText());
  // A bar width or pitch of 0 (the setters' lower limit) puts every bar in one place, and a bar-width
  // correction that leaves a bar, or the space between two, no width draws no symbol: both are
  // refused as unencodable data is.
  const bool spaced = p.barWidth > 0 && p.barPitch > 0;
  const bool drawable = e.valid && spaced && PostCorrectionDrawable(p, PostPanel::kJapanPost);
  const std::string fault = !e.valid ? PostDataFault(p.dataText())
                            : !spaced ? std::string("バーの幅とピッチは 0 より大きくしてください")
                                      : std::string(kCorrectionFault);
  const int ok = StoreLinearEncoding(drawable, p.dataText(), e.encoded, {}, checkText, fault);
  // Data past the symbol's 20 positions are left out, as the postal rules cut them: told beside
  // "作成" and, in a data merge, with the record.
  if (ok && e.postalHyphen) NoteDataReadAway(kPostalHyphenReadAwayText);
  if (ok) NoteDataLeftOut(PostLeftOutNote(p.dataText(), e));
  if (drawable) std::memcpy(checkText, e.check.c_str(), e.check.size() + 1);  // at most "CC8"
  else std::memcpy(checkText, "?", 2);
  return ok ? 0 : 1;
}

AIErr BuildPostalArt(const PostParams& p, std::int32_t pathCount, BarcodeKind kind, PostalGeometry geometry,
                     const AIRealMatrix& placement, std::int32_t mergeRun) {
  if (!gQaviGlobals) return kBadParameterErr;
  const std::string_view encoded = WorkText(gQaviGlobals->encodedData);
  if (encoded.empty()) return kBadParameterErr;
  HostBlockTextInfoAllocator textBlocks(HostSuite<SPBlocksSuite>());
  BarcodeDrawing d;  // frees its paths and text records on every way out
  d.pathCount = pathCount;
  if (AIErr err = d.AllocPaths(); err != kNoErr) return err;
  if (p.textShown) {
    d.textCount = 1;
    if (AIErr err = d.AllocTextInfo(textBlocks); err != kNoErr) return err;
  }
  AIRealMatrix at = placement;
  if (AIErr err = geometry(p, encoded, CurrentGeometryContext(p.textStyle), d, at); err != kNoErr) return err;
  gQaviGlobals->artKind = static_cast<std::int16_t>(kind);
  return BuildBarcodeArt(LinearArtOptions(p), d, mergeRun != 0);
}

AIErr BuildPostArt(const PostParams& p, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildPostalArt(p, kPostPathCount, BarcodeKind::kJapanPost, BuildPostGeometry, placement, mergeRun);
}

int CheckPostDataOf(ParamsHeader* block, char* checkText) { return CheckPostData(PostBlock(*block), checkText) == 0; }

AIErr BuildPostArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildPostArt(PostBlock(*block), placement, mergeRun);
}
