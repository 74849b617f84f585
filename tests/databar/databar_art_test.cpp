// GS1 DataBar symbols through the panels' rows of the symbology table into a stand-in document: every
// version position of the three families checked and built with the factory data (the path count
// within the drawing's capacity), the linear parts read by zxing-cpp, Limited and every composite
// component judged by zint's module rows; what the check hands the encoders per version; the text
// records.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_versions.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/databar/databar_rows.h"
#include "tests/support/render_decode.h"

namespace databar_art_testing {

constexpr double kModuleMm = 25.4 / 72.0;  // one module = one point
constexpr AIRealMatrix kAt{1, 0, 0, 1, 100, 700};

BarcodeType TypeOf(RssFamily f) {
  switch (f) {
    case RssFamily::k14: return BarcodeType::kDataBar;
    case RssFamily::kExpanded: return BarcodeType::kDataBarExpanded;
    case RssFamily::kLimited: return BarcodeType::kDataBarLimited;
  }
  return BarcodeType::kDataBar;
}
const char* NameOf(RssFamily f) {
  return f == RssFamily::k14 ? "DataBar-14" : f == RssFamily::kExpanded ? "Expanded" : "Limited";
}

std::string ZintData(std::string s) {
  for (char& c : s) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return s;
}

using databar_testing::Bands;

class DataBarArtTest : public art_builder_test::ArtBuilderTest {
 protected:
  void SetUp() override {
    ArtBuilderTest::SetUp();
    globals().bitStr_RSSExp = bits_.data();
  }
  void TearDown() override {
    globals().bitStr_RSSExp = nullptr;
    ArtBuilderTest::TearDown();
  }

  // A record of the family's factory values with fonts of the host's list.
  Params_RSS Factory(RssFamily f, std::int16_t version) {
    Params_RSS p{};
    SetRssFactoryValues(p, f);
    p.version = version;
    return p;
  }
  // Every height one module of one point, no margins, no text.
  Params_RSS Modules(RssFamily f, std::int16_t version) {
    Params_RSS p = Factory(f, version);
    p.moduleWidth = p.barHeight = p.truncatedHeight = p.stackedRowHeight = p.rowHeight2D = p.separatorHeight =
        p.limitedSeparatorHeight = kModuleMm;
    p.linearTextShown = 0;
    return p;
  }

  // The row's check, then its drawing into the document (the old symbols removed first).
  AIErr Make(RssFamily f, Params_RSS& p, int* checked = nullptr) {
    DeleteAll();
    globals().replacedGroup = nullptr;
    const SymbologyOps& row = SymbologyOf(TypeOf(f));
    char check[kCheckTextBytes] = "?";
    const int ok = row.check(&p.header, check);
    if (checked) *checked = ok;
    if (!ok) return -1;
    return row.build(&p.header, kAt, 0);
  }

  // The symbol's module rows read from the document, as bands.
  std::vector<std::string> ReadBands(int columns) {
    return Bands(testing_support::ReadModuleGrid(doc(), NewGroup(), {kAt.tx - 4, kAt.ty + 2}, 1.0, 80, columns + 8));
  }

  std::array<char, kBitStrRssExpBytes> bits_{};
};

TEST_F(DataBarArtTest, EveryVersionChecksAndBuildsWithinItsPathCapacity) {
  for (RssFamily f : {RssFamily::k14, RssFamily::kExpanded, RssFamily::kLimited}) {
    int built = 0;
    for (std::int16_t v = 0; v < RssVersionCount(f); ++v) {
      if (!RssVersionOf(f, v).valid) continue;
      SCOPED_TRACE(std::string(NameOf(f)) + " version " + std::to_string(v));
      Params_RSS p = Factory(f, v);
      char check[kCheckTextBytes] = "?";
      ASSERT_EQ(CheckRssData(p, f, check), 1);
      const std::int32_t capacity = RssPathCapacity(p, f);
      BarcodeDrawing d;
      AIRealMatrix at = kAt;
      ASSERT_EQ(DrawRssSymbol(p, f, d, at, HeapTextInfoAllocator::Instance()), kNoErr);
      EXPECT_EQ(d.pathCapacity(), capacity);
      EXPECT_LE(d.pathCount, capacity);
      EXPECT_GT(d.pathCount, 20);
      ASSERT_EQ(Make(f, p), kNoErr);
      EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(KindOfType(TypeOf(f))));
      ASSERT_NE(NewGroup(), nullptr);
      ++built;
    }
    EXPECT_EQ(built, f == RssFamily::k14 ? 12 : f == RssFamily::kExpanded ? 6 : 3);
  }
}

TEST_F(DataBarArtTest, ZxingReadsTheLinearParts) {
  // zxing-cpp 1.4 reads no component and ignores the linkage flag: the linear part of a DataBar-14
  // composite reads "1", the 13 digits and a check digit over those 14
  struct Row {
    RssFamily family;
    std::int16_t version;
    std::string text;
  };
  const std::string expanded = "(01)04901234567894(3103)001750(11)070401";
  std::vector<Row> rows;
  for (std::int16_t v : {0, 1, 2, 3}) rows.push_back({RssFamily::k14, v, "04901234567894"});
  for (std::int16_t v : {5, 6, 7, 8, 10, 11, 12, 13}) rows.push_back({RssFamily::k14, v, "104901234567893"});
  for (std::int16_t v : {0, 1, 3, 4, 6, 7}) rows.push_back({RssFamily::kExpanded, v, expanded});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(NameOf(row.family)) + " version " + std::to_string(row.version));
    Params_RSS p = Factory(row.family, row.version);
    p.moduleWidth = 0.33;
    p.barHeight = 11;
    p.truncatedHeight = 5;
    p.stackedRowHeight = 2.5;
    ASSERT_EQ(Make(row.family, p), kNoErr);
    const auto found = testing_support::RenderAndDecode(doc(), NewGroup(), 600);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, row.text);
  }
}

TEST_F(DataBarArtTest, LimitedAndComponentsEqualZintsRows) {
  // Where no reader here decodes, the rows read back from the document are zint's; the light columns
  // all rows share are trimmed (the component of DataBar-14 versions 5, 6, 10, 11 stands one module
  // further right than zint's)
  struct Row {
    RssFamily family;
    std::int16_t version;
    int zint;
  };
  const Row rows[] = {
      {RssFamily::kLimited, 0, BARCODE_DBAR_LTD},      {RssFamily::kLimited, 2, BARCODE_DBAR_LTD_CC},
      {RssFamily::kLimited, 4, BARCODE_DBAR_LTD_CC},   {RssFamily::k14, 5, BARCODE_DBAR_OMN_CC},
      {RssFamily::k14, 6, BARCODE_DBAR_OMN_CC},        {RssFamily::k14, 7, BARCODE_DBAR_STK_CC},
      {RssFamily::k14, 8, BARCODE_DBAR_OMNSTK_CC},     {RssFamily::k14, 10, BARCODE_DBAR_OMN_CC},
      {RssFamily::k14, 11, BARCODE_DBAR_OMN_CC},       {RssFamily::k14, 12, BARCODE_DBAR_STK_CC},
      {RssFamily::k14, 13, BARCODE_DBAR_OMNSTK_CC},    {RssFamily::kExpanded, 3, BARCODE_DBAR_EXP_CC},
      {RssFamily::kExpanded, 6, BARCODE_DBAR_EXP_CC},  {RssFamily::kExpanded, 4, BARCODE_DBAR_EXPSTK_CC},
      {RssFamily::kExpanded, 7, BARCODE_DBAR_EXPSTK_CC},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(NameOf(row.family)) + " version " + std::to_string(row.version));
    Params_RSS p = Modules(row.family, row.version);
    // zint chooses another encodation method for the factory data's (11) date after (3103); this
    // GTIN and weight take the same in both
    if (row.family == RssFamily::kExpanded) StoreRssLinearData(p, "(01)98898765432106(3103)001750");
    ASSERT_EQ(Make(row.family, p), kNoErr);
    const RssVersionInfo v = RssVersionOf(row.family, row.version);
    testing_support::ZintOptions o;
    std::string data;
    if (v.composite == 0) {
      data = "0490123456789";
    } else {
      o.primary = row.family == RssFamily::kExpanded ? ZintData(std::string(p.linearText())) : "0490123456789";
      o.option1 = v.composite;
      if (v.stacked) o.option2 = p.segmentsPerRow / 2;
      data = ZintData(std::string(p.compositeText()));
    }
    const auto zint = testing_support::ZintSymbol(row.zint, data, o);
    ASSERT_EQ(zint.error, "");
    EXPECT_EQ(ReadBands(zint.width), Bands(zint.rows));
  }
}

TEST_F(DataBarArtTest, TheCheckHandsEachVersionItsComponentAndFlags) {
  // DataBar-14 version 12 (Stacked with CC-B): column entry 6, two columns
  Params_RSS p = Factory(RssFamily::k14, 12);
  char check[kCheckTextBytes] = "";
  ASSERT_EQ(CheckRss14Data(p, check), 1);
  EXPECT_STREQ(check, "4");
  EXPECT_EQ(globals().composite.kind, kCompositeCcB);
  EXPECT_EQ(globals().composite.columns, kCompositeColumnTable[6]);
  EXPECT_EQ(p.linearText(), "(01)04901234567894") << "the normalised data is stored back";
  for (std::int16_t v : {5, 8}) {
    Params_RSS q = Factory(RssFamily::k14, v);
    ASSERT_EQ(CheckRss14Data(q, check), 1);
    EXPECT_EQ(globals().composite.kind, kCompositeCcA);
    EXPECT_EQ(globals().composite.columns, kCompositeColumnTable[v == 5 ? 4 : 7]);
  }
  // Expanded: stacked for 1, 4, 7 (an even symbol-character count), linkage and CC-A for 3 and 4.
  const std::string odd = "(01)98898765432106";  // 48 bits: 4 data characters and the check character
  for (std::int16_t v : {0, 1, 3, 4, 6, 7}) {
    SCOPED_TRACE(v);
    Params_RSS q = Factory(RssFamily::kExpanded, v);
    StoreRssLinearData(q, odd);
    ASSERT_EQ(CheckRssExpandedData(q, check), 1);
    const bool stacked = v == 1 || v == 4 || v == 7;
    const bool linkage = v >= 3;
    EXPECT_EQ(globals().expanded.symbolCharacters, stacked ? 6 : 5);
    EXPECT_EQ(bits_[0], linkage ? '1' : '0');
    if (v >= 3) {
      EXPECT_EQ(globals().composite.kind, v <= 4 ? kCompositeCcA : kCompositeCcB);
    }
  }

  // A refused part empties the encoded data and keeps the typed text.
  Params_RSS refused = Factory(RssFamily::kLimited, 2);
  StoreRssCompositeData(refused, "(10)AB#1");
  EXPECT_EQ(CheckRssLimitedData(refused, check), 0);
  EXPECT_EQ(globals().encodedData[0], 0);
  StoreRssLinearData(refused, "(01)2490123456789");
  EXPECT_EQ(CheckRssLimitedData(refused, check), 0);
  EXPECT_STREQ(check, "?");
  EXPECT_EQ(refused.linearText(), "(01)2490123456789");
}

TEST_F(DataBarArtTest, TextRecordsOnlyWithTheLinearText) {
  for (std::int32_t linear : {0, 1}) {
    Params_RSS p = Factory(RssFamily::k14, 5);
    p.linearTextShown = linear;
    p.compositeTextShown = 1;
    char check[kCheckTextBytes] = "?";
    ASSERT_EQ(CheckRss14Data(p, check), 1);
    BarcodeDrawing d;
    AIRealMatrix at = kAt;
    ASSERT_EQ(DrawRssSymbol(p, RssFamily::k14, d, at, HeapTextInfoAllocator::Instance()), kNoErr);
    EXPECT_EQ(d.textCount, linear ? 2 : 0);
    EXPECT_EQ(d.textInfo == nullptr, linear == 0);
  }
}

}  // namespace databar_art_testing

namespace databar_merge_parts_testing {

// A data-merge field is split at "&" only where the template draws both parts: without a 2-D part
// every "&" is a character of the linear data (a GS1 lot may hold one); with one the first single
// "&" divides, "&&" before it standing for one "&". A part past the 255 bytes its data hold refuses
// the field, never cut.
TEST(DataBarMergeParts, SplitOnlyWhereTheTemplateDrawsBothParts) {
  const std::string lot200(200, 'L');
  const struct {
    int line;
    RssFamily family;
    std::int16_t version;
    std::string field;
    std::string linear;  // "-" when refused
    std::string composite = "";
  } rows[] = {
      {__LINE__, RssFamily::kExpanded, 0, "(01)04901234567894(10)A&B", "(01)04901234567894(10)A&B"},
      {__LINE__, RssFamily::kExpanded, 0, "(01)04901234567894(10)&X", "(01)04901234567894(10)&X"},
      {__LINE__, RssFamily::kExpanded, 0, "(01)04901234567894(10)A&&B", "(01)04901234567894(10)A&&B"},
      {__LINE__, RssFamily::k14, 0, "(01)04901234567894&(10)ABC", "(01)04901234567894&(10)ABC"},
      {__LINE__, RssFamily::kLimited, 0, "(01)04901234567894&(10)ABC", "(01)04901234567894&(10)ABC"},
      {__LINE__, RssFamily::kExpanded, 3, "(01)04901234567894(10)A&&B&(21)C&D", "(01)04901234567894(10)A&B",
       "(21)C&D"},
      {__LINE__, RssFamily::k14, 5, "(01)04901234567894&(10)ABC", "(01)04901234567894", "(10)ABC"},
      {__LINE__, RssFamily::kLimited, 2, "(01)04901234567894", "(01)04901234567894", ""},
      {__LINE__, RssFamily::kExpanded, 0, "(10)" + lot200 + lot200, "-"},
      {__LINE__, RssFamily::kExpanded, 3, "(10)" + lot200 + "&(21)" + lot200, "(10)" + lot200, "(21)" + lot200},
      {__LINE__, RssFamily::kExpanded, 3, "(10)A&(21)" + lot200 + lot200, "-"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line);
    Params_RSS templ{};
    templ.version = r.version;
    const std::optional<RssMergeParts> parts = RssMergePartsOf(templ, r.family, r.field);
    ASSERT_EQ(parts.has_value(), r.linear != "-");
    if (!parts) continue;
    EXPECT_EQ(parts->linear, r.linear);
    EXPECT_EQ(parts->composite, r.composite);
  }
}

}  // namespace databar_merge_parts_testing
