/*
 * Implements the controller shared by the 2 of 5 family panels. Its setters clamp panel values and
 * store lengths in the TofParams block divided by the scale. Its getters run the subclass's data
 * check and measure the encoded data. Subclasses supply only the data check, the width measure,
 * the check-kind captions and the gap caption. NEC 2 of 5 inherits Matrix 2 of 5's check and
 * caption and measures with its own layout.
 */
#include "symbologies/linear/two_of_five/tof_ctrlr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "barcode/art/linear_art.h"
#include "barcode/fonts.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "symbologies/linear/common/linear_block.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "symbologies/linear/two_of_five/msi.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"

namespace {

// Built at compile time in TofCheckKinds' order, so a caption's list index is its kind value.
constexpr std::array<std::string_view, TofCheckKinds.size()> TofCaptions() {
  std::array<std::string_view, TofCheckKinds.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = TofCheckKinds[i].caption;
  return out;
}
constexpr auto kTofCaptions = TofCaptions();

}  // namespace

TOFCtrlr::~TOFCtrlr() {
  if (params) {
    SaveLastSettingOrAlert(static_cast<ParamsHeader*>(params));
    // Clears the global pointer before the block is freed, so it never names freed memory.
    if (gQaviGlobals && gQaviGlobals->currentParams == params) gQaviGlobals->currentParams = nullptr;
    if (const auto* blocks = HostSuite<SPBlocksSuite>()) blocks->FreeBlock(params);
    // Nulled so the block is freed at most once.
    params = nullptr;
  }
}

// ---- switches

// ---- heights

double TOFCtrlr::ComputeSize() {
  if (!HasBlock()) return 0.0;
  // The stored height is unscaled; multiplying by the scale gives the value shown.
  return StoreStackedHeight(Block(), &TofParams::symbolHeight) * Scale();
}

std::int32_t TOFCtrlr::SetSize(double* value) {
  if (!HasBlock() || !value) return 0;
  TofParams& p = Block();
  return SetLinearSize(p, &TofParams::symbolHeight, value, Scale(),
                       [&] { StoreLength(value, kLengthLimits, p.symbolHeight, Scale()); });
}

// ---- widths

std::int32_t TOFCtrlr::SetAddOnGap(double*) { return 0; }
std::int32_t TOFCtrlr::SetNarrowWidth(double* value) {
  if (!HasBlock() || !value) return 0;
  StoreLength(value, kNarrowElementLimits, Block().narrowWidth, Scale());
  // Takes the narrow width as StoreLength left it. The copy keeps the gap's own clamp from
  // rewriting the narrow width's displayed value.
  double gap = *value;
  return SetCharGap(&gap);
}
std::int32_t TOFCtrlr::SetWideRatio(double* value) {
  // The ratio is stored as is, not divided by the scale.
  if (HasBlock() && value) StorePlain(value, kWideToNarrowLimits, Block().wideRatio);
  return 0;
}
std::int32_t TOFCtrlr::SetCharGap(double* value) {
  if (HasBlock() && value) StoreLength(value, kLengthLimits, Block().charGap, Scale());
  return 0;
}

// ---- plain values

// ---- text style

double TOFCtrlr::ResetTextSize() {
  if (!HasBlock()) return 0.0;
  // Stored unscaled; the returned size is multiplied by the scale for display.
  Block().textStyle.fontSize = StandardTextSize(kTofTextHeightMm * kPointsPerMm, 0);
  return Block().textStyle.fontSize * Scale();
}
void TOFCtrlr::ResolveTextStyle() {
  if (!HasBlock()) return;
  TextStyle& style = Block().textStyle;
  // A style with no font name resolves at the factory text height; otherwise 0 is passed.
  ResolveTextFont(style, style.fontName[0] == 0 ? kTofTextHeightMm : 0);
}

// ---- data and width

TofCodeData TOFCtrlr::GetCodeData() {
  TofCodeData out;
  if (!HasBlock()) return out;
  const TofParams& p = Block();
  // Eight bytes exceed every check routine's stated minimum (3 for MSI Plessey).
  char check[8] = "?";
  // A non-zero result means the data can be drawn.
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
  // 250 bytes fit the one-byte length prefix and the 256-byte data array (1 + 250).
  const std::string_view kept = Utf8Prefix(typed, kTofTypedDataBytes);
  p.data[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(p.data + 1, kept.data(), kept.size());
  p.checkOption = option;
  p.checkKind = kind;
  // The result comes from re-running the data check on the newly stored values.
  return GetCodeData();
}

double TOFCtrlr::MeasureWidth() const {
  if (!HasBlock() || !gQaviGlobals) return 0.0;
  // Measures the work record's encoded digits, check digits included, not the typed text.
  return Measure(Block(), WorkText(gQaviGlobals->encodedData));
}

// ---- Interleaved 2 of 5

int TwoOf5Ctrlr::CheckData(const TofParams& p, char* checkText) const { return CheckTwoOf5Data(p, checkText); }
double TwoOf5Ctrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureTwoOf5Size(p, encoded);
}

// ---- the other panels

std::span<const std::string_view> TOFCtrlr::CheckKindCaptions() const { return kTofCaptions; }

std::string_view CodeTOFCtrlr::CharGapCaption() const { return "スペースの幅(mm)"; }
int CodeTOFCtrlr::CheckData(const TofParams& p, char* checkText) const {
  return CheckCodeTofData(p, checkText, Type());
}
double CodeTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureCodeTofSize(p, encoded);
}

std::string_view MtrxTOFCtrlr::CharGapCaption() const { return "キャラクタ間ギャップ(mm):"; }
int MtrxTOFCtrlr::CheckData(const TofParams& p, char* checkText) const {
  return CheckCodeTofData(p, checkText, Type());
}
double MtrxTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureMtrxTofSize(p, encoded);
}
// Only the layout differs from Matrix 2 of 5; the data check and gap caption are inherited.
double NecTOFCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureNecTofSize(p, encoded);
}

// MSI Plessey's four captions replace the shared list, so list indices 0–3 are its kinds.
std::span<const std::string_view> MSIPlssyCtrlr::CheckKindCaptions() const { return kMsiCheckKindCaptions; }
int MSIPlssyCtrlr::CheckData(const TofParams& p, char* checkText) const { return CheckMsiPlssyData(p, checkText); }
double MSIPlssyCtrlr::Measure(const TofParams& p, std::string_view encoded) const {
  return MeasureMsiPlssySize(p, encoded);
}
