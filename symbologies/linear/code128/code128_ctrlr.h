// `CODE128Ctrlr`: the logic half of the CODE128 panel (type 8) and the GS1-128 panel (type 9). The
// GS1 flag given at construction decides the preset file, the controls the panel shows and the
// kind of the symbols. Every setter clamps the value as shown (lengths multiplied by the scale),
// writes the clamped value back and stores lengths unscaled.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/code128/code128_params.h"

// The rows of the CODE128 limit tables.
enum Code128Limit : std::size_t {
  kC128SizeLimit,
  kC128ScaleLimit,
  kC128BarHeightLimit,
  kC128LeftMarginLimit,
  kC128RightMarginLimit,
  kC128TopMarginLimit,
  kC128BottomMarginLimit,
  kC128BearerWidthLimit,
  kC128BarWidthCorrectionLimit,
  kC128FontSizeLimit,  // multiplied by the scale before use
  kC128TextOffsetLimit,
  kC128TrackingLimit,
  kC128HorizontalScaleLimit,
  kC128ModuleWidthLimit,
  kC128LineSpacingLimit,  // percent
  kCode128LimitCount
};
extern const std::array<double, kCode128LimitCount> kCode128LowerLimits;
extern const std::array<double, kCode128LimitCount> kCode128UpperLimits;

// What the panel shows of the block's code.
struct Code128PanelData {
  std::string data;       // the typed data (GS1 data completed by the last check)
  std::string check;      // the check value ("%3ld") or "??"
  std::string excluded;
  std::int32_t gs1 = 0;
  std::int16_t mode = 0;
  std::string gs1Fault;   // GS1 data the GS1 check refused: the first fault, in the panel's words
  bool tooLong = false;   // the typed data were longer than the record holds: refused, not stored
};

// Notes, for the fault line, that the typed data were longer than the record holds, in place of the
// fault of the empty record the refusal left.
void NoteCode128DataTooLong();

class CODE128Ctrlr : public LinearCtrlr<Code128Params> {
 public:
  // The controller without its block: the limit tables and the GS1 flag.
  explicit CODE128Ctrlr(std::int32_t gs1);
  // Saves the block as "Last Setting" and frees it when the factory has not already done so.
  ~CODE128Ctrlr() override;

  // Allocates "Params_CODE128" into *slot and as the current block, names the preset files by the
  // GS1 flag, sets the flag (mode 0 with GS1) and runs InitCode128Params. 0 or the host's error.
  AIErr AttachBlock(void** slot);

  std::int32_t Gs1() const { return gs1_; }

  double ComputeSize() override;
  // Takes the total height shown and derives the bar height by the size basis; a text offset
  // inside the bars (negative) moves with the top of the bars. Bars that would fall below 0 stay at
  // 0, and the total they give is written back.
  std::int32_t SetSize(double* value) override;
  // The standard text size for a 1.75 mm character; returned scaled.
  double ResetTextSize() override;

  // The panel's own values.
  std::int32_t SetModuleWidth(double* value);
  // Percent shown; stored as a factor.
  std::int32_t SetLineSpacing(double* value);
  void SetTextShown(std::int32_t flag);
  void SetUtilityPayment(std::int32_t flag);

  // The block's code for the panel and the data check; 0 when the data is valid, 1 when not.
  std::int32_t GetPanelData(Code128PanelData& out);
  // Stores typed data (cut at a character boundary to 249 bytes), excluded characters (31 bytes)
  // and the mode (the GS1 panel always 0) and runs the data check; 0 when valid, 1 when not.
  std::int32_t SetPanelData(std::string_view data, std::string_view excluded, std::int16_t mode, Code128PanelData& out);

  // The symbol width at 100 % of the work record's values, in mm.
  double MeasureWidth() const;
  // Looks the text style's font up again; a style that names no font takes the factory font and
  // size.
  void ResolveTextStyle();


 protected:
  LimitPair LimitOf(LinearValue value) const override;
  double WidthAt100() const override { return MeasureWidth(); }

 private:
  std::int32_t gs1_;
};
