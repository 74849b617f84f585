// The look-ahead of automatic encodation. The symbol size users see depends on it, so its
// arithmetic is fixed to the last bit: every count is a single-precision float, each step adds a
// double-precision constant to the count widened to double and rounds the sum back to float, and the
// comparisons run in double on those floats. No product feeds a sum anywhere in this file (the
// constants are folded exactly at compile time), so there is nothing a compiler could contract into
// a fused multiply-add whatever its -ffp-contract setting; the file must not be built with
// -ffast-math, which could reorder or widen the steps.
#include <algorithm>
#include <cmath>

#include "symbologies/matrix/datamatrix/datamatrix_codewords.h"

namespace datamatrix_lookahead {

// Per-byte costs in codewords, as doubles (2/3 is 0.6666666666666666 and so on).
constexpr double kLookTwoThirds = 2.0 / 3.0;
constexpr double kLookFourThirds = 4.0 / 3.0;
constexpr double kLookEightThirds = 8.0 / 3.0;
constexpr double kLookTenThirds = 10.0 / 3.0;
constexpr double kLookThirteenThirds = 13.0 / 3.0;
constexpr double kLookThreeQuarters = 3.0 / 4.0;
constexpr double kLookThirteenQuarters = 13.0 / 4.0;
constexpr double kLookSeventeenQuarters = 17.0 / 4.0;

// count + step computed in double and stored as single.
float AddCost(float count, double step) {
  const double sum = static_cast<double>(count) + step;
  return static_cast<float>(sum);
}

// A count cut to a whole number towards zero, and rounded up.
double Cut(float count) { return std::trunc(static_cast<double>(count)); }
double RoundUp(float count) { return std::ceil(static_cast<double>(count)); }

enum LookIndex { kLookAscii, kLookC40, kLookText, kLookX12, kLookEdifact, kLookBase256, kLookCount };

// The least of the given values.
double Least(std::initializer_list<double> values) { return std::min(values); }

}  // namespace datamatrix_lookahead

DataMatrixScheme datamatrix_detail::BreakC40X12Tie(std::span<const std::uint8_t> input, std::size_t from) {
  for (std::size_t k = from; k < input.size(); ++k) {
    if (ClassifyDataMatrixChar(input[k], DataMatrixCharClass::kX12Special)) return DataMatrixScheme::kX12;
    if (!ClassifyDataMatrixChar(input[k], DataMatrixCharClass::kX12)) return DataMatrixScheme::kC40;
  }
  return DataMatrixScheme::kC40;
}

DataMatrixScheme LookAheadDataMatrixMode(std::span<const std::uint8_t> input, std::size_t p, DataMatrixScheme s) {
  using namespace datamatrix_lookahead;
  // 1.
  if (p >= input.size()) return s;
  // 2. Start counts; the current scheme costs nothing to stay in.
  float n[kLookCount];
  if (s == DataMatrixScheme::kAscii) {
    n[kLookAscii] = 0.0f, n[kLookC40] = 1.0f, n[kLookText] = 1.0f, n[kLookX12] = 1.0f, n[kLookEdifact] = 1.0f;
    n[kLookBase256] = 1.25f;
  } else {
    n[kLookAscii] = 1.0f, n[kLookC40] = 2.0f, n[kLookText] = 2.0f, n[kLookX12] = 2.0f, n[kLookEdifact] = 2.0f;
    n[kLookBase256] = 2.25f;
    const int own = static_cast<int>(s);  // DataMatrixScheme 0-5 are the indices above
    if (own >= 0 && own < kLookCount) n[own] = 0.0f;
  }

  using C = DataMatrixCharClass;
  for (std::size_t i = p; i < input.size();) {
    // 3. The cost of the byte in every scheme.
    const std::uint8_t c = input[i];
    const bool extended = ClassifyDataMatrixChar(c, C::kExtended);
    if (ClassifyDataMatrixChar(c, C::kDigit)) {
      n[kLookAscii] = AddCost(n[kLookAscii], 0.5);
    } else {
      n[kLookAscii] = std::ceil(n[kLookAscii]);
      n[kLookAscii] = AddCost(n[kLookAscii], extended ? 2.0 : 1.0);
    }
    n[kLookC40] = AddCost(n[kLookC40], ClassifyDataMatrixChar(c, C::kC40Basic) ? kLookTwoThirds
                                       : extended                              ? kLookEightThirds
                                                                               : kLookFourThirds);
    n[kLookText] = AddCost(n[kLookText], ClassifyDataMatrixChar(c, C::kTextBasic) ? kLookTwoThirds
                                         : extended                               ? kLookEightThirds
                                                                                  : kLookFourThirds);
    n[kLookX12] = AddCost(n[kLookX12], ClassifyDataMatrixChar(c, C::kX12Special) ? kLookTwoThirds
                                       : extended                                ? kLookThirteenThirds
                                                                                 : kLookTenThirds);
    n[kLookEdifact] = AddCost(n[kLookEdifact], ClassifyDataMatrixChar(c, C::kEdifact) ? kLookThreeQuarters
                                               : extended                             ? kLookSeventeenQuarters
                                                                                      : kLookThirteenQuarters);
    n[kLookBase256] = AddCost(n[kLookBase256], ClassifyDataMatrixChar(c, C::kBase256Heavy) ? 4.0 : 1.0);
    ++i;

    // 4. From the fourth byte on: the own count real, the others cut towards zero.
    if (i - p < 4) continue;
    const double ascii = n[kLookAscii], c40 = n[kLookC40], text = n[kLookText], x12 = n[kLookX12];
    const double edifact = n[kLookEdifact], base256 = n[kLookBase256];
    const double cutAscii = Cut(n[kLookAscii]), cutC40 = Cut(n[kLookC40]), cutText = Cut(n[kLookText]);
    const double cutX12 = Cut(n[kLookX12]), cutEdifact = Cut(n[kLookEdifact]), cutBase256 = Cut(n[kLookBase256]);
    if (ascii + 1.0 <= Least({cutC40, cutText, cutX12, cutEdifact, cutBase256})) return DataMatrixScheme::kAscii;
    if (base256 + 1.0 <= ascii || base256 + 1.0 < Least({cutC40, cutText, cutX12, cutEdifact}))
      return DataMatrixScheme::kBase256;
    if (edifact + 1.0 < Least({cutAscii, cutC40, cutText, cutX12, cutBase256})) return DataMatrixScheme::kEdifact;
    if (text + 1.0 < Least({cutAscii, cutC40, cutX12, cutEdifact, cutBase256})) return DataMatrixScheme::kText;
    if (x12 + 1.0 < Least({cutAscii, cutC40, cutText, cutEdifact, cutBase256})) return DataMatrixScheme::kX12;
    if (c40 + 1.0 < Least({cutAscii, cutText, cutEdifact, cutBase256})) {
      if (c40 < x12) return DataMatrixScheme::kC40;
      if (c40 == x12) return datamatrix_detail::BreakC40X12Tie(input, i);
    }
  }

  // 5. The end of the data: every count rounded up.
  const double ascii = RoundUp(n[kLookAscii]), c40 = RoundUp(n[kLookC40]), text = RoundUp(n[kLookText]);
  const double x12 = RoundUp(n[kLookX12]), edifact = RoundUp(n[kLookEdifact]), base256 = RoundUp(n[kLookBase256]);
  if (ascii <= Least({c40, text, x12, edifact, base256})) return DataMatrixScheme::kAscii;
  if (base256 < Least({ascii, c40, text, x12, edifact})) return DataMatrixScheme::kBase256;
  if (edifact < Least({ascii, c40, text, x12, base256})) return DataMatrixScheme::kEdifact;
  if (text < Least({ascii, c40, x12, edifact, base256})) return DataMatrixScheme::kText;
  if (x12 < Least({ascii, c40, text, edifact, base256})) return DataMatrixScheme::kX12;
  return DataMatrixScheme::kC40;
}
