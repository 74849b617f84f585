// `MAGZCtrlr`: the logic half of the magazine code panel (type 5). Its setters store the panel's
// values in `MagzParams` (lengths unscaled, clamped to the barcode limits), and its three code
// operations keep the stored data and add-on in step with the seven digit fields the panel edits.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/eanupc/magazine/magazine_code_fields.h"
#include "symbologies/eanupc/magazine/magazine_params.h"

// What the panel shows of the code: data and add-on as stored, the check digit ("?" when the data
// cannot be drawn), the seven fields and the four label texts.
struct MagzCodeDisplay {
  std::string data;
  std::string addOn;
  char checkDigit[2] = {'?', '\0'};
  MagzCodeFieldTexts fields;
  std::string labelPrefix;
  std::string codeSeparator;
  std::string suffixSeparator;
  std::string labelSuffix;
};

class MAGZCtrlr : public BarcodeCtrlr {
 public:
  MAGZCtrlr() = default;

  MagzParams& Block() const { return MagzBlock(*static_cast<ParamsHeader*>(params)); }

  // ---- slot operations
  void SetSizeBasis(std::int16_t basis) override;
  // "?" unless the work record holds encoded digits; then the width at the scale, 4 decimals.
  void FormatSymbolWidth(std::span<char> text) override;
  double ComputeSize() override;
  // The total height; the bar height follows by the size basis and never goes below 0, and the
  // total actually obtained is written back.
  std::int32_t SetSize(double* value) override;
  // The digits record's standard size (10.83 pt), returned scaled.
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
  std::int32_t SetBarWidthReduction(double* value) override;
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  std::int32_t SetFontSize(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  std::int32_t SetTracking(double* value) override;
  std::int32_t SetHorizontalScale(double* value) override;
  void SetRoundBarEnds(std::int32_t flag) override;
  void GetSymbolWidth(double* widthAt100, double* width) override;

  // ---- code operations (0 when the data can be drawn, 1 otherwise)

  // The panel's refresh: the stored data split into the fields, the label texts, the check.
  int GetCodeFields(MagzCodeDisplay& out);
  // The JAN-code and add-on edits: both normalised (12 and 5 digits), stored, split and checked;
  // data and addOn hold the stored texts afterwards.
  int SetCode(std::string& data, std::string& addOn, char* checkDigit, MagzCodeFieldTexts& fields);
  // The seven digit edits: composed into the data and add-on and checked; fields hold the
  // normalised fields afterwards.
  int SetCodeFields(std::string& data, std::string& addOn, char* checkDigit, MagzCodeFieldTexts& fields);
};
