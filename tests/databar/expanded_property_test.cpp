// The read-back property of GS1 DataBar Expanded and Expanded Stacked (2 to 20 segments per row),
// alone and under CC-A and CC-B: seeded random element strings (GTINs, dates, weights, prices, lots
// and serials of digits with odd-length tails, capitals and GS1 characters; AI 90 followed by AI 21
// or 8004 in the component), each drawn, its linear part read by zxing-cpp and its component by the
// test-side decoder, must give back exactly the typed data; element strings the GS1 check refuses (a
// GTIN of 12 or 15 digits, a field of another length, a pair that holds no AI, a character outside
// the AI's set, a bracket inside data) are refused.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "symbologies/databar/rss_expanded.h"
#include "symbologies/databar/rss_expanded_geometry.h"
#include "tests/databar/composite/composite_decoder.h"
#include "tests/databar/databar_work_record.h"
#include "tests/support/drawing_raster.h"
#include "tests/support/gs1_random.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/table_size.h"

namespace expanded_property_testing {

// The inputs: all of them in the release build, the first quarter under the sanitizers (the same seeds).
constexpr int kInputs = static_cast<int>(testing_support::TableSize(2000, 500));


class ExpandedReadBack : public databar_testing::ExpandedWorkRecord {
 protected:
  // The linear data of a version checked and, for a composite, the 2-D data after it; false when
  // either is refused.
  bool Check(std::int16_t version, const std::string& linear, const std::string& twoD) {
    const int composite = RssExpandedCompositeOf(version);
    PascalText data = databar_testing::ToPascalText(linear);
    std::int16_t flag = 0;
    char check[2];
    if (EncodeRssExpanded(data, flag, RssExpandedStackedOf(version), composite > 0, "", check) != 1) return false;
    if (composite == 0) return true;
    globals_->composite.kind = composite == 1 ? kCompositeCcA : kCompositeCcB;
    PascalText d2 = databar_testing::ToPascalText(twoD);
    return CheckCompositeData(d2, "", RssExpandedStackedOf(version) ? 10 : 9) == 1;
  }
  // The checked symbol drawn (0.33 mm modules) and read by zxing-cpp.
  std::vector<testing_support::Decoded> DrawAndRead(std::int16_t version, std::int16_t segments) {
    DataBarGeometryParams p;
    p.version = version;
    p.moduleWidth = 0.33;
    p.barHeight = 5;
    p.separatorHeight = 0.33;
    p.rowHeight2D = 0.66;
    p.segmentsPerRow = segments;
    p.linearTextShown = false;
    auto d = std::make_unique<BarcodeDrawing>();
    d->pathCount = 1500;
    if (d->AllocPaths() != 0) return {};
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    if (BuildRssExpandedGeometry(p, globals_->bitStr_RSSExp, {}, *d, placement) != 0) return {};
    return testing_support::DecodeFormat(testing_support::RasterizeDrawing(*d, {.pixelsPerPoint = 3, .marginPoints = 10}),
                                         "DataBarExpanded", false, true);
  }
  // kInputs random element strings on the versions, with random segments per row on the stacked ones.
  void Run(std::uint32_t seed, std::vector<std::int16_t> versions) {
    std::mt19937 rng(seed);  // fixed: failures replay
    testing_support::RandomGs1 random(rng);
    testing_support::PropertyFailures failures;
    int read = 0, refused = 0, refusedMalformed = 0;
    for (int n = 0; n < kInputs; ++n) {
      const std::int16_t version = versions[static_cast<std::size_t>(random.Below(static_cast<int>(versions.size())))];
      const std::int16_t segments = static_cast<std::int16_t>(2 * (1 + random.Below(10)));
      // (zxing-cpp 1.4 reads no Expanded symbol of a GTIN alone, zint's neither: one more AI follows it)
      testing_support::Gs1ElementString linear = random.Elements(3, 12, random.Chance(60), true);
      testing_support::Gs1ElementString twoD;
      if (RssExpandedCompositeOf(version) > 0) {
        twoD = random.Chance(50) ? random.Ai90(10) : random.Elements(3, 12, false);
        if (random.Chance(15)) twoD.elements.front() = {"10", random.Variable(10)};  // method "10" without a date
      }
      // now and then element strings the GS1 check must refuse (a GTIN of 12 or 15 digits, a date of
      // four digits, a pair that holds no AI, a space in a lot ...), in the linear or the 2-D data
      using testing_support::Gs1Malformation;
      Gs1Malformation malformed = Gs1Malformation::kNone;
      if (random.Chance(12)) malformed = random.Malform(twoD.elements.empty() || random.Chance(50) ? linear : twoD);
      const std::string typed = linear.Bracketed(), typed2D = twoD.Bracketed();
      const std::string what = typed + (typed2D.empty() ? "" : " | " + typed2D) + " version " +
                               std::to_string(version) + " segments " + std::to_string(segments) + " input " +
                               std::to_string(n);
      const bool accepted = Check(version, typed, typed2D);
      if (malformed != Gs1Malformation::kNone) {
        if (accepted) failures.Add(std::string("accepted: ") + testing_support::Gs1MalformationName(malformed), what);
        ++refusedMalformed;
        continue;
      }
      if (!accepted) {
        ++refused;  // longer than the symbol or its component holds
        continue;
      }
      const auto found = DrawAndRead(version, segments);
      const std::string kind = RssExpandedStackedOf(version) ? " (stacked)" : " (one row)";
      if (found.size() != 1) {
        failures.Add("linear part read nothing" + kind, what);
        continue;
      }
      if (found[0].text != typed) {
        failures.Add("linear part read other data" + kind, what + " reads " + found[0].text);
        continue;
      }
      if (!typed2D.empty()) {
        std::string why;
        const auto component = databar_testing::ReadComponentState(globals_->composite, why);
        const std::string expected = twoD.Separated(kGs1Fnc1);
        if (!component || *component != expected) {
          std::string shown = component ? *component : "nothing (" + why + ")";
          for (char& c : shown) c = c == kGs1Fnc1 ? '|' : c;
          const bool nextAi = twoD.elements.size() > 1 && twoD.elements[0].ai == "90" &&
                              (twoD.elements[1].ai == "21" || twoD.elements[1].ai == "8004");
          failures.Add(std::string("component read other data") + (nextAi ? " (AI 90, then AI 21 or 8004)" : ""),
                       what + " reads " + shown);
          continue;
        }
      }
      ++read;
    }
    EXPECT_EQ(failures.Total(), 0) << failures.Summary();
    // Enough inputs fit for the property to say something.
    EXPECT_GT(read, kInputs / 2) << "refused as too long: " << refused;
    EXPECT_GT(refusedMalformed, kInputs / 20);
  }
};

TEST_F(ExpandedReadBack, ExpandedAndExpandedStacked) { Run(7101, {0, 1}); }

TEST_F(ExpandedReadBack, UnderCcAAndCcB) { Run(7102, {3, 4, 6, 7}); }

}  // namespace expanded_property_testing
