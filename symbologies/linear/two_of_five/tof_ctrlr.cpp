#include "symbologies/linear/two_of_five/tof_ctrlr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "barcode/fonts.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/common/linear_art.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "symbologies/linear/two_of_five/msi.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/common/linear_block.h"

namespace {

double Usable(double s) { return std::isfinite(s) && s > 0 ? s : 1.0; }

constexpr std::array<std::string_view, TofCheckKinds.size()> TofCaptions() {
  std::array<std::string_view, TofCheckKinds.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = TofCheckKinds[i].caption;
  return out;
}
constexpr auto kTofCaptions = TofCaptions();

// The MSI Plessey kinds (MsiCheckKind), in the list's order.
constexpr std::array<std::string_view, 4> kMsiCaptions = {"モジュラス10", "モジュラス10 ダブル", "モジュラス11",
                                                          "モジュラス11, モジュラス10"};

}  // namespace

TOFCtrlr::~TOFCtrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    params = nullptr;
  }
}

double TOFCtrlr::Scale() const { return HasBlock() ? Usable(Block().scale) : 1.0; }

// ---- switches

void TOFCtrlr::SetSizeBasis(std::int16_t basis) {
  if (HasBlock()) Block().sizeBasis = basis;
}
void TOFCtrlr::SetBearerKind(std::int16_t kind) {
  if (HasBlock()) Block().bearerKind = kind;
}
void TOFCtrlr::SetOutlineText(std::int32_t flag) {
  if (HasBlock()) Block().outlineText = flag;
}
void TOFCtrlr::SetInverted(std::int32_t flag) {
  if (HasBlock()) Block().inverted = flag;
}
void TOFCtrlr::SetRoundBarEnds(std::int32_t flag) {
  if (HasBlock()) Block().roundBarEnds = flag;
}
void TOFCtrlr::SetTextPlacement(std::int16_t index) {
  if (HasBlock()) Block().textPlacement = index;
}

// ---- heights

double TOFCtrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  return StoreStackedHeight(Block(), &TofParams::symbolHeight) * Scale();
}

std::int32_t TOFCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  TofParams& p = Block();
  const bool number = std::isfinite(*value);
  StoreLength(value, kLengthLimits, p.symbolHeight, Scale());
  if (number && DeriveBarHeight(p, &TofParams::symbolHeight)) *value = p.symbolHeight * Scale();
  return 0;
}

std::int32_t TOFCtrlr::SetBarHeight(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().barHeight, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetTopMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().topMargin, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetBottomMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().bottomMargin, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetBearerWidth(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().bearerWidth, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetTextOffset(double* value) {
  if (HasBlock() && value) StoreLength(value, kSignedLengthLimits, Block().textOffset, Scale());
  return 0;
}

// ---- widths

std::int32_t TOFCtrlr::SetScale(double* value) {
  if (HasBlock() && value) StoreScale(value, kScaleLimits, Block().scale);
  return 0;
}
std::int32_t TOFCtrlr::SetAddOnGap(double*) { return 0; }
std::int32_t TOFCtrlr::SetLeftMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().leftMargin, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetRightMargin(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().rightMargin, Scale());
  return 0;
}
std::int32_t TOFCtrlr::SetNarrowWidth(double* value) {
  if (!HasBlock() || !value) return 0;
  StoreLength(value, kNarrowElementLimits, Block().narrowWidth, Scale());
  double gap = *value;
  return SetCharGap(&gap);
}
std::int32_t TOFCtrlr::SetWideRatio(double* value) {
  if (HasBlock() && value) StorePlain(value, kWideToNarrowLimits, Block().wideRatio);
  return 0;
}
std::int32_t TOFCtrlr::SetCharGap(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().charGap, Scale());
  return 0;
}

// ---- plain values

std::int32_t TOFCtrlr::SetBarWidthReduction(double* value) {
  if (HasBlock() && value) StorePlain(value, kBarWidthCorrectionLimits, Block().barWidthCorrection);
  return 0;
}
std::int32_t TOFCtrlr::SetTracking(double* value) {
  if (HasBlock() && value) StorePlain(value, kTrackingLimits, Block().tracking);
  return 0;
}
std::int32_t TOFCtrlr::SetHorizontalScale(double* value) {
  if (HasBlock() && value) StorePlain(value, kHorizontalScaleLimits, Block().horizontalScale);
  return 0;
}

// ---- text style

double TOFCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  Block().textStyle.fontSize = StandardTextSize(kTofTextHeightMm * kPointsPerMm, 0);
  return Block().textStyle.fontSize * Scale();
}
std::int32_t TOFCtrlr::SelectFont(std::int32_t index) {
  if (!HasBlock()) return index;
  const std::int32_t before = Block().textStyle.fontIndex;
  if (index >= 0) Block().textStyle.fontIndex = static_cast<std::int16_t>(std::min(index, 0x7FFF));
  return before;
}
void TOFCtrlr::SetFontName(std::string_view name) {
  if (!HasBlock()) return;
  std::uint8_t* field = Block().textStyle.fontName;
  const std::string_view kept = Utf8Prefix(name, 255);
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(field + 1, kept.data(), kept.size());
}
void TOFCtrlr::SetFontStyle(std::int16_t style) {
  if (HasBlock()) Block().textStyle.styleKind = style;
}
std::int32_t TOFCtrlr::SetFontSize(double* value) {
  if (HasBlock() && value) StoreFontSize(value, kFontSizeLimits, Block().textStyle.fontSize, Scale());
  return 0;
}
void TOFCtrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  ResolveTextFont(style, style.fontName[0] == 0 ? kTofTextHeightMm : 0);
}

// ---- data and width

TofCodeData TOFCtrlr::GetCodeData() {
  TofCodeData out;
  if (!HasBlock()) return out;
  const TofParams& p = Block();
  char check[8] = "?";
  out.valid = CheckData(p, check) != 0;
  out.data = std::string(p.dataText());
  out.check = check;
  out.option = p.checkOption;
  out.kind = p.checkKind;
  return out;
}

TofCodeData TOFCtrlr::SetCodeData(std::string_view typed, std::int16_t option, std::int16_t kind) {
  if (!HasBlock()) return {};
  TofParams& p = Block();
  const std::string_view kept = Utf8Prefix(typed, kTofTypedDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(p.data + 1, kept.data(), kept.size());
  p.checkOption = option;
  p.checkKind = kind;
  return GetCodeData();
}

double TOFCtrlr::MeasureWidth() const {
  if (!HasBlock() || !gQaviGlobals) return 0.0;
  return Measure(Block(), WorkText(gQaviGlobals->encodedData));
}

void TOFCtrlr::FormatSymbolWidth(std::span<char> text) {
  if (text.empty()) return;
  CopyUtf8Bounded(text, "?");
  if (!HasBlock() || !gQaviGlobals || gQaviGlobals->encodedData[0] == 0) return;
  const double width = MeasureWidth() * Scale();
  if (!(width >= 0)) return;
  std::u16string formatted;
  const auto* user = HostSuite<AIUserSuite>();
  if (!user || user->FormatReal(width, 4, &formatted) != kNoErr) return;
  CopyUtf8Bounded(text.first(std::min(text.size(), kTofWidthTextBytes)), FromHostText(formatted));
}

void TOFCtrlr::GetSymbolWidth(double* widthAt100, double* width) {
  const double w = MeasureWidth();
  if (widthAt100) *widthAt100 = w;
  if (width) *width = w * Scale();
}

// ---- Interleaved 2 of 5

int TwoOf5Ctrlr::CheckData(const TofParams& p, char* checkText) const { return CheckTwoOf5Data(p, checkText); }
double TwoOf5Ctrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureTwoOf5Size(p, encoded);
}

// ---- the other panels

std::span<const std::string_view> TOFCtrlr::CheckKindCaptions() const { return kTofCaptions; }

std::string_view CodeTOFCtrlr::CharGapCaption() const { return "スペースの幅(mm)"; }
int CodeTOFCtrlr::CheckData(const TofParams& p, char* checkText) const { return CheckCodeTofData(p, checkText); }
double CodeTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureCodeTofSize(p, encoded);
}

std::string_view MtrxTOFCtrlr::CharGapCaption() const { return "キャラクタ間ギャップ(mm):"; }
int MtrxTOFCtrlr::CheckData(const TofParams& p, char* checkText) const { return CheckCodeTofData(p, checkText); }
double MtrxTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureMtrxTofSize(p, encoded);
}
double NecTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureNecTofSize(p, encoded);
}

std::span<const std::string_view> MSIPlssyCtrlr::CheckKindCaptions() const { return kMsiCaptions; }
int MSIPlssyCtrlr::CheckData(const TofParams& p, char* checkText) const { return CheckMsiPlssyData(p, checkText); }
double MSIPlssyCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureMsiPlssySize(p, encoded);
}
