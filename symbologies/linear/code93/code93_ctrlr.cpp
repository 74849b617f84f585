#include "symbologies/linear/code93/code93_ctrlr.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/ui/panels.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "platform/ui/window.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/code93/code93_art.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_view.h"
#include "symbologies/linear/common/linear_block.h"

namespace {

constexpr const char* kBlockName = "Params_CODE93";

}  // namespace

CODE93Ctrlr::CODE93Ctrlr(void** slot) {
  ai::Check(PanelError());
  void* block = nullptr;
  ai::Check(HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(Code93Params), kBlockName, &block));
  std::memset(block, 0, sizeof(Code93Params));
  *slot = block;  // the factory frees it from there when the build fails
  if (gQaviGlobals) gQaviGlobals->currentParams = block;
  auto* header = static_cast<ParamsHeader*>(block);
  CopyUtf8Bounded(header->presetFile, kCode93PresetFile);
  CopyUtf8Bounded(header->oldPresetFile, kCode93OldPresetFile);
  InitCode93Params(header);
  params = block;
  ui::Dialog* dialog = NewCode93View(this, PanelWindow(panel));
  if (!dialog) throw ai::Error(kCantHappenErr);
  view = dialog;
  std::int32_t detailsWidth = 0;
  if (ui::WindowRef separator = dialog->Item(code93_ids::kDetailsSeparator))
    detailsWidth = ui::GetWindowRect(dialog->Hwnd()).right - ui::GetWindowRect(separator).left;
  ShowPanel(detailsWidth);
}

void CODE93Ctrlr::SetSizeBasis(std::int16_t basis) { Block().sizeBasis = basis; }

void CODE93Ctrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  CopyUtf8Bounded(text, "?");
  if (!gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const Code93Params& p = Block();
  const double width = MeasureCode93Size(p) * p.scale;
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string shown;
  if (width >= 0 && user && user->FormatReal(width, 4, &shown) == kNoErr) CopyUtf8Bounded(text, FromHostText(shown));
}

double CODE93Ctrlr::ComputeSize() {
  Code93Params& p = Block();
  return StoreStackedHeight(p, &Code93Params::size) * p.scale;
}

std::int32_t CODE93Ctrlr::SetSize(double* value) {
  Code93Params& p = Block();
  StoreLength(value, kLengthLimits, p.size, p.scale);
  if (DeriveBarHeight(p, &Code93Params::size)) *value = p.size * p.scale;
  return 0;
}

void CODE93Ctrlr::SetBearerKind(std::int16_t kind) { Block().bearerKind = kind; }

double CODE93Ctrlr::ResetTextSize() {
  Code93Params& p = Block();
  p.textStyle.fontSize = Code93StandardTextSize();
  return p.textStyle.fontSize * p.scale;
}

void CODE93Ctrlr::SetOutlineText(std::int32_t flag) { Block().outlineText = flag; }
void CODE93Ctrlr::SetInverted(std::int32_t flag) { Block().inverted = flag; }

std::int32_t CODE93Ctrlr::SetScale(double* value) {
  StoreScale(value, kScaleLimits, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetBarHeight(double* value) {
  StoreLength(value, kLengthLimits, Block().barHeight, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetAddOnGap(double*) { return 0; }
std::int32_t CODE93Ctrlr::SetLeftMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().leftMargin, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetRightMargin(double* value) {
  StoreLength(value, kLengthLimits, Block().rightMargin, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetTopMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().topMargin, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetBottomMargin(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().bottomMargin, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetBearerWidth(double* value) {
  StoreLength(value, kLengthLimits, Block().bearerWidth, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetBarWidthReduction(double* value) {
  StorePlain(value, kBarWidthCorrectionLimits, Block().barWidthCorrection);
  return 0;
}

std::int32_t CODE93Ctrlr::SelectFont(std::int32_t index) {
  TextStyle& style = Block().textStyle;
  const std::int32_t before = style.fontIndex;
  if (index >= 0) style.fontIndex = static_cast<std::int16_t>(std::min<std::int32_t>(index, INT16_MAX));
  return before;
}

void CODE93Ctrlr::SetFontName(std::string_view name) { SetTextStyleFontName(Block().textStyle, name); }
void CODE93Ctrlr::SetFontStyle(std::int16_t style) { Block().textStyle.styleKind = style; }

std::int32_t CODE93Ctrlr::SetFontSize(double* value) {
  StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, Block().scale);
  return 0;
}
std::int32_t CODE93Ctrlr::SetTextOffset(double* value) {
  StoreLength(value, kSignedLengthLimits, Block().textOffset, Block().scale);
  return 0;
}
void CODE93Ctrlr::SetTextPlacement(std::int16_t index) { Block().textPlacement = index; }

std::int32_t CODE93Ctrlr::SetTracking(double* value) {
  StorePlain(value, kTrackingLimits, Block().tracking);
  return 0;
}
std::int32_t CODE93Ctrlr::SetHorizontalScale(double* value) {
  StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
  return 0;
}

void CODE93Ctrlr::SetRoundBarEnds(std::int32_t flag) { Block().roundBarEnds = flag; }

void CODE93Ctrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const Code93Params& p = Block();
  *widthAt100 = MeasureCode93Size(p);
  *width = *widthAt100 * p.scale;
}

int CODE93Ctrlr::CheckCodeData(std::string& data, std::string& checkText, std::string& excluded) {
  const Code93Params& p = Block();
  data = p.dataText();
  excluded = p.excludedText();
  char check[8] = "??";
  const int ok = CheckCode93Data(p, check);
  checkText = check;
  return ok ? 0 : 1;
}

int CODE93Ctrlr::SetCodeData(std::string& data, std::string& excluded, std::string& checkText) {
  Code93Params& p = Block();
  const std::string_view kept = Utf8Prefix(data, kCode93PanelDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), p.data + 1);
  const std::string_view list = Utf8Prefix(excluded, kCode93PanelExcludedBytes);
  std::fill(std::begin(p.excludedChars), std::end(p.excludedChars), '\0');
  std::copy(list.begin(), list.end(), p.excludedChars);
  return CheckCodeData(data, checkText, excluded);
}

std::int32_t CODE93Ctrlr::SetModuleWidth(double* value) {
  StoreLength(value, kCode93ModuleWidthLimits, Block().moduleWidth, Block().scale);
  return 0;
}
