// `EANUPCCtrlr`: the logic half of the panel that JAN-13, JAN-8, UPC-A and UPC-E share, and its four
// leaf controllers, which differ only in the symbol width and the data check they run. Every setter
// clamps the value as shown in the panel (lengths multiplied by the scale), writes the clamped value
// back and stores lengths unscaled.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"

// The rows of the EAN/UPC limit tables (the same numbers for the four symbologies).
enum EanUpcLimit : std::size_t {
  kEanTotalHeightLimit,
  kEanScaleLimit,
  kEanBarWidthCorrectionLimit,
  kEanBarHeightLimit,
  kEanGuardBarHeightLimit,
  kEanAddOnBarHeightLimit,
  kEanAddOnGapLimit,
  kEanLeftMarginLimit,
  kEanRightMarginLimit,
  kEanTopMarginLimit,
  kEanBottomMarginLimit,
  kEanBearerWidthLimit,
  kEanFontSizeLimit,  // multiplied by the scale before use
  kEanTextOffsetLimit,
  kEanAddOnTextOffsetLimit,
  kEanTrackingLimit,
  kEanHorizontalScaleLimit,
  kEanUpcLimitCount
};
extern const std::array<double, kEanUpcLimitCount> kEanUpcLowerLimits;
extern const std::array<double, kEanUpcLimitCount> kEanUpcUpperLimits;

// Room of the buffers the code operations fill: data and add-on 256 bytes, zero-terminated.
inline constexpr std::size_t kEanCodeBufferBytes = 256;
// Room of the symbol-width text.
inline constexpr std::size_t kSymbolWidthTextBytes = 128;

class EANUPCCtrlr : public BarcodeCtrlr {
 public:
  explicit EANUPCCtrlr(EanUpcSymbology symbology);
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~EANUPCCtrlr() override;

  EanUpcSymbology Symbology() const { return symbology_; }
  // The block; only valid while params is set.
  EanUpcParams& Block() const { return *static_cast<EanUpcParams*>(params); }
  bool HasBlock() const { return params != nullptr; }

  void SetSizeBasis(std::int16_t basis) override;
  double ComputeSize() override;
  // Takes the total height shown; derives the bar height from it and moves the guard-bar and add-on
  // bar heights (and offsets of texts inside the bars) by the same amount. Heights that would fall
  // below 0 stay at 0, and the total they give is what is written back.
  std::int32_t SetSize(double* value) override;
  void SetBearerKind(std::int16_t kind) override;
  // The standard text size for a character height of 2.75 mm; returned scaled.
  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  std::int32_t SetScale(double* value) override;
  std::int32_t SetBarHeight(double* value) override;
  std::int32_t SetAddOnGap(double* value) override;
  std::int32_t SetLeftMargin(double* value) override;
  std::int32_t SetRightMargin(double* value) override;
  std::int32_t SetTopMargin(double* value) override;
  std::int32_t SetBottomMargin(double* value) override;
  std::int32_t SetBearerWidth(double* value) override;
  std::int32_t SetBarWidthReduction(double* value) override;
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  std::int32_t SetFontSize(double* value) override;
  std::int32_t SetTextOffset(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  std::int32_t SetTracking(double* value) override;
  std::int32_t SetHorizontalScale(double* value) override;
  void SetRoundBarEnds(std::int32_t flag) override;
  // "?" while the work record holds no encoded digits, else the width at the block's scale with 4
  // decimals as the host formats numbers.
  void FormatSymbolWidth(std::span<char> text) override;
  void GetSymbolWidth(double* widthAt100, double* width) override;

  // The stored data and add-on into the two buffers (kEanCodeBufferBytes each, zero-terminated),
  // then the data check; 1 when the data is invalid, 0 when valid. checkText gets the check digit
  // or "?" (room for two bytes).
  virtual std::int32_t ValidateCode(std::span<char> data, std::span<char> addOn, char* checkText);
  // Stores the typed data (zero-terminated in a buffer of kEanCodeBufferBytes) and add-on and runs
  // the data check (a typed check digit is checked, never corrected). 1 when invalid, 0 when
  // valid. Data or an add-on too long for the block is refused whole: the block holds no code and
  // the result is invalid. A refusal notes its fault (barcode/panel/data_fault.h).
  virtual std::int32_t SetCode(std::span<char> data, std::string_view addOn, char* checkText);

  // The panel's own values, each clamped by its limit row and stored unscaled like the setters.
  std::int32_t SetGuardBarHeight(double* value);
  std::int32_t SetAddOnBarHeight(double* value);
  std::int32_t SetAddOnTextOffset(double* value);

  // The symbol width at 100 %, by the symbology's engine.
  double MeasureWidth() const;
  // Looks the text style's font up again in the host's font list. A style that names no font, as
  // the preset files shipped with the module hold (they are written where there is no font list),
  // takes the font and the text size of the factory values.
  void ResolveTextStyle();

 private:
  double Scale() const;
  // The bearer bars' share of the total height on each side.
  double BearerShare() const;
  EanUpcSymbology symbology_;
};

class JAN13Ctrlr final : public EANUPCCtrlr {
 public:
  JAN13Ctrlr() : EANUPCCtrlr(EanUpcSymbology::Jan13) {}
};
class JAN8Ctrlr final : public EANUPCCtrlr {
 public:
  JAN8Ctrlr() : EANUPCCtrlr(EanUpcSymbology::Jan8) {}
};
class UPCACtrlr final : public EANUPCCtrlr {
 public:
  UPCACtrlr() : EANUPCCtrlr(EanUpcSymbology::UpcA) {}
};
class UPCECtrlr final : public EANUPCCtrlr {
 public:
  UPCECtrlr() : EANUPCCtrlr(EanUpcSymbology::UpcE) {}
};

// The leaf controller of a symbology.
EANUPCCtrlr* NewEanUpcCtrlr(EanUpcSymbology s);
