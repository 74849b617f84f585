// `TOFCtrlr`: the logic half shared by the five 2 of 5 family panels (Interleaved, Code, Matrix and
// NEC 2 of 5, MSI Plessey) on one block, `TofParams`. Its clamps are the shared limit constants;
// every length is stored divided by the scale. A subclass brings its data check and its width.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/barcode_types.h"
#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/common/check_kinds.h"
#include "symbologies/linear/two_of_five/tof_params.h"

// Room of the symbol-width text.
inline constexpr std::size_t kTofWidthTextBytes = 128;
// Bytes of typed data the panel stores.
inline constexpr std::size_t kTofTypedDataBytes = 250;

// What the panel shows of the data: the text, the check output ("" without a check option, the
// check digit, or "?"), option and kind, and whether the data can be drawn.
struct TofCodeData {
  std::string data;
  std::string check;
  std::int16_t option = 0;
  std::int16_t kind = 0;
  bool valid = false;
};

class TOFCtrlr : public LinearCtrlr<TofParams> {
 public:
  TOFCtrlr() = default;
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~TOFCtrlr() override;

  double ComputeSize() override;
  // Takes the height shown; derives the bar height from it. A height below the margins and bearers
  // leaves the bars at 0 and writes back the height they give.
  std::int32_t SetSize(double* value) override;
  // The standard text size for characters 1.75 mm high (5.6 pt), returned as shown.
  double ResetTextSize() override;
  std::int32_t SetAddOnGap(double* value) override;

  // The panel's own values, as shown. A narrow width also sets the character gap to it.
  std::int32_t SetNarrowWidth(double* value);
  std::int32_t SetWideRatio(double* value);
  std::int32_t SetCharGap(double* value);

  // The stored data, option and kind, run through the data check.
  TofCodeData GetCodeData();
  // Stores the typed data (its first 250 bytes, cut at a character boundary), option and kind and
  // runs the data check.
  TofCodeData SetCodeData(std::string_view typed, std::int16_t option, std::int16_t kind);
  // Looks the text style's font up again; a style that names no font takes the factory font and size.
  void ResolveTextStyle();
  // The width at 100 % of the encoded data in the work record (0 without them).
  double MeasureWidth() const;
  // The captions of the panel's check-digit kinds, in the list's order.
  virtual std::span<const std::string_view> CheckKindCaptions() const;
  // The caption of the character gap's controls; empty: the symbology has no gap (hidden).
  virtual std::string_view CharGapCaption() const { return {}; }
  // The panel's type, which tells how the block is drawn.
  virtual BarcodeType Type() const = 0;


 protected:
  double WidthAt100() const override { return MeasureWidth(); }

 protected:
  // The symbology's data check on the block: the work record takes the encoding; checkText (at
  // least 2 bytes) the check output. 1 when the data can be drawn.
  virtual int CheckData(const TofParams& p, char* checkText) const = 0;
  // The symbology's width at 100 % of the encoded data.
  virtual double Measure(const TofParams& p, std::string_view encoded) const = 0;
};

// Interleaved 2 of 5 (panel type 13).
class TwoOf5Ctrlr : public TOFCtrlr {
 public:
  BarcodeType Type() const override { return BarcodeType::kInterleaved2of5; }
 protected:
  int CheckData(const TofParams& p, char* checkText) const override;
  double Measure(const TofParams& p, std::string_view encoded) const override;
};

// Code 2 of 5 (14): its gap is the width of every space.
class CodeTOFCtrlr : public TOFCtrlr {
 public:
  BarcodeType Type() const override { return BarcodeType::kCode2of5; }
  std::string_view CharGapCaption() const override;
 protected:
  int CheckData(const TofParams& p, char* checkText) const override;
  double Measure(const TofParams& p, std::string_view encoded) const override;
};

// Matrix 2 of 5 (15).
class MtrxTOFCtrlr : public TOFCtrlr {
 public:
  BarcodeType Type() const override { return BarcodeType::kMatrix2of5; }
  std::string_view CharGapCaption() const override;
 protected:
  int CheckData(const TofParams& p, char* checkText) const override;
  double Measure(const TofParams& p, std::string_view encoded) const override;
};

// NEC 2 of 5 (16).
class NecTOFCtrlr : public MtrxTOFCtrlr {
 public:
  BarcodeType Type() const override { return BarcodeType::kNec2of5; }
 protected:
  double Measure(const TofParams& p, std::string_view encoded) const override;
};

// MSI Plessey (17): four check kinds of its own, no gap.
class MSIPlssyCtrlr : public TOFCtrlr {
 public:
  BarcodeType Type() const override { return BarcodeType::kMsi; }
  std::span<const std::string_view> CheckKindCaptions() const override;
 protected:
  int CheckData(const TofParams& p, char* checkText) const override;
  double Measure(const TofParams& p, std::string_view encoded) const override;
};
