/*
 * Carries out the postal panels' edits on the PostParams block and measures the symbol. The
 * constructor allocates and zeroes the block, puts it in *slot before anything else can throw,
 * initialises it for the panel and opens the view. Setters clamp each value and store it unscaled.
 * SetCodeData stores the data and then reruns the check. A refused check empties the work record,
 * which SymbolSize reads as nothing to measure.
 */
#include "symbologies/linear/postal/post_ctrlr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <charconv>
#include <system_error>

#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/ui/panels.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/ui/window.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/postal/post_view.h"
#include "symbologies/linear/postal/postnet_art.h"

namespace {

// A shown size as the panel keeps it: written with four decimals and read back.
double FourDecimals(double v) {
  // The buffer has room for any finite double in fixed notation with four decimals. 12.34567 is
  // written as "12.3457" and read back as 12.3457; a failed write keeps v.
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
  double read = v;
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, read);
  return read;
}

}  // namespace

POSTCtrlr::POSTCtrlr(void** slot, PostPanel kind) : panel_(kind) {
  const bool japan = kind == PostPanel::kJapanPost;
  ai::Check(PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(PostParams), japan ? "Params_POST" : "Params_PostNet",
                                                      &block));
  std::memset(block, 0, sizeof(PostParams));
  *slot = block;  // the factory frees it from there when the build fails
  if (gQaviGlobals) gQaviGlobals->currentParams = block;
  auto* header = static_cast<ParamsHeader*>(block);
  CopyUtf8Bounded(header->presetFile, japan ? kPostPresetFile : kPostNetPresetFile);
  CopyUtf8Bounded(header->oldPresetFile, japan ? kPostOldPresetFile : kPostNetOldPresetFile);
  if (japan)
    InitPostParams(header);
  else
    InitPostNetParams(header);
  params = block;
  ui::Dialog* dialog = NewPostView(this, PanelWindow(panel));
  if (!dialog) throw ai::Error(kCantHappenErr);
  view = dialog;
  std::int32_t detailsWidth = 0;
  const int separator = japan ? kPostViewIds.detailsSeparator : kPostNetViewIds.detailsSeparator;
  // The details width runs from the separator's left edge to the dialog's right edge.
  if (ui::WindowRef line = dialog->Item(separator))
    detailsWidth = ui::GetWindowRect(dialog->Hwnd()).right - ui::GetWindowRect(line).left;
  ShowPanel(detailsWidth);
}

void POSTCtrlr::FormatSymbolWidth(std::span<char>) {}
double POSTCtrlr::ComputeSize() { return 0.0; }
std::int32_t POSTCtrlr::SetSize(double*) { return 0; }
double POSTCtrlr::ResetTextSize() { return 0.0; }

std::int32_t POSTCtrlr::SetAddOnGap(double*) { return 0; }

void POSTCtrlr::GetSymbolWidth(double*, double*) {}

int POSTCtrlr::CheckCodeData(std::string& data, std::string& checkText) {
  const PostParams& p = Block();
  data = p.dataText();
  // Eight bytes hold the longest check name, "CC8", with its terminator. "?" stays when the check
  // fails.
  char check[8] = "?";
  const int ok = (panel_ == PostPanel::kJapanPost ? CheckPostData(p, check) : CheckPostNetData(p, check)) == 0;
  // An empty work record makes SymbolSize report no size.
  if (!ok && gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
  checkText = ok ? check : "?";
  return ok ? 0 : 1;
}

int POSTCtrlr::SetCodeData(std::string& data, std::string& checkText) {
  PostParams& p = Block();
  // A prefix of at most 255 bytes fits the Pascal length byte: data[0] holds the count and the
  // bytes follow it.
  const std::string_view kept = Utf8Prefix(data, kPostPanelDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), p.data + 1);
  return CheckCodeData(data, checkText);
}

std::int32_t POSTCtrlr::SetBarWidth(double* value) {
  StoreLength(value, kLengthLimits, Block().barWidth, Block().scale);
  return 0;
}
std::int32_t POSTCtrlr::SetPitchOrRatio(double* value) {
  // Only the Japan Post pitch is treated as a scaled length. The POSTNET ratio is clamped alike
  // but stored as given.
  if (panel_ == PostPanel::kJapanPost)
    StoreLength(value, kLengthLimits, Block().barPitch, Block().scale);
  else
    StorePlain(value, kLengthLimits, Block().barPitch);
  return 0;
}
std::int32_t POSTCtrlr::SetLongBarHeight(double* value) {
  StoreLength(value, kLengthLimits, Block().longBarHeight, Block().scale);
  return 0;
}
std::int32_t POSTCtrlr::SetTimingBarHeight(double* value) {
  StoreLength(value, kLengthLimits, Block().timingBarHeight, Block().scale);
  return 0;
}
std::int32_t POSTCtrlr::SetTextX(double* value) {
  StoreLength(value, kPostTextPositionLimits, Block().textX, Block().scale);
  return 0;
}
std::int32_t POSTCtrlr::SetTextY(double* value) {
  StoreLength(value, kPostTextPositionLimits, Block().textY, Block().scale);
  return 0;
}
void POSTCtrlr::SetTextShown(std::int32_t flag) { Block().textShown = flag ? 1 : 0; }

bool POSTCtrlr::SymbolSize(double* width, double* height) const {
  *width = *height = 0;
  // Both outputs are zeroed first, so every false return leaves them at 0.
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return false;
  const PostParams& p = Block();
  double w = 0, h = 0;
  if (panel_ == PostPanel::kJapanPost) {
    const PostSize size = MeasurePostSize(p);
    w = size.width, h = size.height;
  } else {
    const PostNetSize size = MeasurePostNetSize(p);
    w = size.width, h = size.height;
  }
  // Sizes follow the symbol's scale: 30 mm at a scale of 0.5 gives 15 mm.
  w = FourDecimals(w * p.scale);
  h = FourDecimals(h * p.scale);
  // Written as !(>= 0) so that a NaN size is refused as well.
  if (!(w >= 0 && h >= 0)) return false;
  *width = w;
  *height = h;
  return true;
}

LimitPair POSTCtrlr::LimitOf(LinearValue value) const {
  // Top and bottom margins take the length limits; every other value takes the shared linear
  // limits.
  return value == LinearValue::kTopMargin || value == LinearValue::kBottomMargin ? kLengthLimits
                                                                                 : SharedLinearLimits(value);
}
