// The setters every linear panel shares: without a block (the panel's controller before its block
// is attached, or after it was freed) none of them touches memory, and each answers as the panel
// expects.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "symbologies/linear/code11/code11_ctrlr.h"
#include "symbologies/linear/code128/code128_ctrlr.h"
#include "symbologies/linear/code39/code39_ctrlr.h"
#include "symbologies/linear/code93/code93_ctrlr.h"
#include "symbologies/linear/itf/itf_ctrlr.h"
#include "symbologies/linear/nw7/nw7_ctrlr.h"
#include "symbologies/linear/postal/post_ctrlr.h"
#include "symbologies/linear/two_of_five/tof_ctrlr.h"

namespace {

TEST(LinearCtrlr, SharedSettersWithoutABlockChangeNothing) {
  // Every maker builds a controller with no params block attached, as checked just below.
  const std::function<std::unique_ptr<BarcodeCtrlr>()> makers[] = {
      [] { return std::make_unique<CODE11Ctrlr>(); },   [] { return std::make_unique<CODE128Ctrlr>(0); },
      [] { return std::make_unique<CODE39Ctrlr>(); },   [] { return std::make_unique<CODE93Ctrlr>(); },
      [] { return std::make_unique<ITFCtrlr>(); },      [] { return std::make_unique<NW7Ctrlr>(); },
      [] { return std::make_unique<POSTCtrlr>(); },     [] { return std::make_unique<TwoOf5Ctrlr>(); },
  };
  using Setter = std::int32_t (BarcodeCtrlr::*)(double*);
  const Setter setters[] = {&BarcodeCtrlr::SetScale,        &BarcodeCtrlr::SetBarHeight,
                            &BarcodeCtrlr::SetLeftMargin,   &BarcodeCtrlr::SetRightMargin,
                            &BarcodeCtrlr::SetTopMargin,    &BarcodeCtrlr::SetBottomMargin,
                            &BarcodeCtrlr::SetBearerWidth,  &BarcodeCtrlr::SetBarWidthReduction,
                            &BarcodeCtrlr::SetFontSize,     &BarcodeCtrlr::SetTextOffset,
                            &BarcodeCtrlr::SetTracking,     &BarcodeCtrlr::SetHorizontalScale};
  for (std::size_t i = 0; i < std::size(makers); ++i) {
    SCOPED_TRACE(i);
    auto c = makers[i]();
    ASSERT_EQ(c->params, nullptr);
    for (Setter set : setters) {
      double value = 12.5;
      // Each numeric setter must return 0 and leave the value unchanged, whether it is given a
      // value or a null pointer.
      EXPECT_EQ(((*c).*set)(&value), 0);
      EXPECT_EQ(value, 12.5);
      EXPECT_EQ(((*c).*set)(nullptr), 0);
    }
    // The integer and font setters return nothing. They are called to show they run without a
    // block.
    c->SetSizeBasis(1);
    c->SetBearerKind(1);
    c->SetOutlineText(1);
    c->SetInverted(1);
    c->SetRoundBarEnds(1);
    c->SetTextPlacement(1);
    c->SetFontName("Font");
    c->SetFontStyle(1);
    // With no block, SelectFont answers with the index it was given.
    EXPECT_EQ(c->SelectFont(3), 3);
    double at100 = -1, width = -1;
    // Both outputs start at -1, so the zeros must come from GetSymbolWidth itself.
    c->GetSymbolWidth(&at100, &width);
    // Index 6 in makers is POSTCtrlr, which shows no width, so its outputs are not checked.
    if (i != 6) {  // the postal codes show no width
      EXPECT_EQ(at100, 0);
      EXPECT_EQ(width, 0);
      std::array<char, 16> text{};
      c->FormatSymbolWidth(text);
      EXPECT_STREQ(text.data(), "?");
    }
  }
}

}  // namespace
