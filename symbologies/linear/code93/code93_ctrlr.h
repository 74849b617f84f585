// `CODE93Ctrlr`: the logic half of the Code 93 panel (type 11). Its constructor builds the whole
// panel: the "Params_CODE93" block with its initial values, the dialog and the shown panel. Its
// setters store the panel's values in `Code93Params` (lengths unscaled, clamped to the barcode
// limits).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/code93/code93_params.h"

// The longest data and exclusion list the panel takes, in bytes.
inline constexpr std::size_t kCode93PanelDataBytes = 252;
inline constexpr std::size_t kCode93PanelExcludedBytes = 31;
// The module width as shown, mm.
inline constexpr LimitPair kCode93ModuleWidthLimits{kMinModuleMm, kMaxLengthMm};

class CODE93Ctrlr : public LinearCtrlr<Code93Params> {
 public:
  // The controller alone, for a block and view set up by the caller.
  CODE93Ctrlr() = default;
  // The whole panel: the block allocated into *slot (and made the current block), its initial
  // values, the dialog and the panel shown. Throws `ai::Error` on a host failure; the block is then
  // in *slot for the factory to take back.
  explicit CODE93Ctrlr(void** slot);

  double ComputeSize() override;
  // The height by the size basis; the bar height follows (never below 0: the height obtained is
  // written back), and with the text inside the bars (negative offset) the offset moves with their
  // top.
  std::int32_t SetSize(double* value) override;
  // The standard size for 1.75 mm characters, returned scaled.
  double ResetTextSize() override;
  std::int32_t SetAddOnGap(double* value) override;

  // ---- own operations

  // The stored data and list as text, and the check characters ("??" when the data cannot be
  // encoded; the work record is then emptied). 0 when encodable, 1 when not.
  int CheckCodeData(std::string& data, std::string& checkText, std::string& excluded);
  // The data and exclusion edits: data cut to 252 bytes and the list to 31 (at character
  // boundaries), stored, then checked as CheckCodeData; both hold the stored texts afterwards.
  int SetCodeData(std::string& data, std::string& excluded, std::string& checkText);
  // The module width edit: clamped to 0.1..5779.558 mm, stored unscaled, the clamped value written
  // back.
  std::int32_t SetModuleWidth(double* value);

 protected:
  double WidthAt100() const override;

};
