// `POSTCtrlr` and `PostNetCtrlr`: the logic halves of the Japan Post customer barcode panel (type 18)
// and the POSTNET panel (type 19). They share every operation; the panel they serve picks the data
// check, the measuring and whether the second dimension is a length (Japan Post bar pitch) or a
// plain ratio (POSTNET space / bar width). Setters store lengths unscaled, clamped to the barcode
// limits, and write the clamped value back.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbologies/linear/common/linear_ctrlr.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/postal/post_params_ops.h"

// The longest data the panel takes, in bytes.
inline constexpr std::size_t kPostPanelDataBytes = 255;
// Text positions as shown, points.
inline constexpr LimitPair kPostTextPositionLimits{-kPostTextPositionLimit, kPostTextPositionLimit};

class POSTCtrlr : public LinearCtrlr<PostParams> {
 public:
  // The controller alone, for a block and view set up by the caller.
  explicit POSTCtrlr(PostPanel panel = PostPanel::kJapanPost) : panel_(panel) {}
  // The whole panel: the block ("Params_POST" or "Params_PostNet") allocated into *slot (and made
  // the current block), its initial values, the dialog and the panel shown. Throws `ai::Error` on a
  // host failure; the block is then in *slot for the factory to take back.
  POSTCtrlr(void** slot, PostPanel panel);

  PostPanel Panel() const { return panel_; }

  void FormatSymbolWidth(std::span<char> text) override;
  double ComputeSize() override;
  std::int32_t SetSize(double* value) override;
  double ResetTextSize() override;
  std::int32_t SetAddOnGap(double* value) override;
  void GetSymbolWidth(double* widthAt100, double* width) override;

  // ---- own operations

  // The stored data as text and the check text ("?" when the data cannot be encoded; the work
  // record is then emptied). 0 when encodable, 1 when not.
  int CheckCodeData(std::string& data, std::string& checkText);
  // The data edit: cut to 255 bytes (at a character boundary), stored, then checked as
  // CheckCodeData; `data` holds the stored text afterwards.
  int SetCodeData(std::string& data, std::string& checkText);
  // The dimension edits (mm as shown): clamped to 0..5779.558, stored unscaled. The second one is
  // the Japan Post bar pitch, or the POSTNET space ratio, which is clamped alike but not scaled.
  std::int32_t SetBarWidth(double* value);
  std::int32_t SetPitchOrRatio(double* value);
  std::int32_t SetLongBarHeight(double* value);
  std::int32_t SetTimingBarHeight(double* value);
  // The text position (points as shown): clamped to -16383..16383, stored unscaled.
  std::int32_t SetTextX(double* value);
  std::int32_t SetTextY(double* value);
  void SetTextShown(std::int32_t flag);
  // The symbol's width and height in mm at the scale, each rounded to four decimals; false (both 0)
  // when the work record holds nothing encoded or a size would be negative.
  bool SymbolSize(double* width, double* height) const;

 protected:
  // The top and bottom margins are never negative.
  LimitPair LimitOf(LinearValue value) const override;

 private:
  PostPanel panel_;
};

class PostNetCtrlr : public POSTCtrlr {
 public:
  PostNetCtrlr() : POSTCtrlr(PostPanel::kPostNet) {}
  explicit PostNetCtrlr(void** slot) : POSTCtrlr(slot, PostPanel::kPostNet) {}
};
