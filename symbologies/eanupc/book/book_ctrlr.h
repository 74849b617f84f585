// `BOOKCtrlr`: the controller of the Japanese book code panel (type 4). It turns each value the
// panel hands it into a field of the `BookParams` block within the book code's limits, and gives
// the panel the texts of the two codes. Creating and regenerating symbols is the base's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/barcode_ctrlr.h"
#include "symbologies/eanupc/book/book_params.h"

// The standard size of the JAN digits and the ISBN line: a character of 2.75 mm (cap height
// 7.7952755905511815 pt), 10.83 pt.
double BookStandardTextSize();

// What the panel shows of the codes.
struct BookCodeTexts {
  std::string isbn;         // the ISBN as typed
  char check = '?';         // the ISBN line's check character, "?" when it does not check
  std::string priceCode;    // the classification-and-price code, "\" shown as "¥"
  std::string upperPrefix;  // the two rows' prefixes
  std::string lowerPrefix;
  std::string upperDigits;  // digits 4-13 of each row, or "?"
  std::string lowerDigits;
  bool valid = false;       // both rows check (the Create button is available)
};

class BOOKCtrlr final : public BarcodeCtrlr {
 public:
  BOOKCtrlr();
  ~BOOKCtrlr() override;

  BookParams* Block() const { return static_cast<BookParams*>(params); }

  double ResetTextSize() override;
  void SetOutlineText(std::int32_t flag) override;
  void SetInverted(std::int32_t flag) override;
  std::int32_t SetScale(double* value) override;
  std::int32_t SetBarHeight(double* value) override;
  std::int32_t SetAddOnGap(double* value) override;  // the gap between the two rows
  std::int32_t SetLeftMargin(double* value) override;
  std::int32_t SetRightMargin(double* value) override;
  std::int32_t SetTopMargin(double* value) override;
  std::int32_t SetBottomMargin(double* value) override;
  std::int32_t SetBarWidthReduction(double* value) override;
  // The font operations act on the JAN digits' style.
  std::int32_t SelectFont(std::int32_t index) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(std::int16_t style) override;
  std::int32_t SetFontSize(double* value) override;
  std::int32_t SetTextOffset(double* value) override;
  void SetTextPlacement(std::int16_t index) override;
  std::int32_t SetTracking(double* value) override;
  std::int32_t SetHorizontalScale(double* value) override;
  void SetRoundBarEnds(std::int32_t flag) override;

  // The code texts for the panel: a price code typed with "\" is stored with "¥", the price texts
  // are recomputed, and both rows are checked into the work record. Empty texts without a block.
  BookCodeTexts PrepareCodeTexts();

 private:
  // A length setter: *value (mm, scaled) held to the limits at index limit, stored / scale.
  std::int32_t StoreBookLength(double* value, double BookParams::*field, std::size_t limit);
};
