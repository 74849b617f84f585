// Art tags of PDF417 symbols through the panel's row of the symbology table: the round trip of every
// field in key order, the data whole and byte for byte, symbols of the older layout, missing keys
// and values from outside the panel's ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "symbologies/matrix/pdf417/pdf417_tags.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/matrix/pdf417/pdf417_params_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

const std::vector<std::string> kPdf417ParamKeys = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "I0", "J", "K", "L", "M",
                                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "A3", "A4"};
using Pdf417Tags = std::vector<std::pair<std::string, std::string>>;

const SymbologyOps& Pdf417Row() { return SymbologyOf(BarcodeType::kPdf417); }

class Pdf417TagsTest : public ArtBuilderTest {
 protected:
  AIArtHandle Tagged(const Pdf417Tags& tags) {
    AIArtHandle group = NewArt(kGroupArt);
    for (const auto& [key, value] : tags) Tag(group, key.c_str(), value);
    return group;
  }
  // The tags of a written block with some keys removed and others set.
  AIArtHandle Edited(const std::vector<std::string>& dropped, const Pdf417Tags& set,
                     const Pdf417Params& written = pdf417_test::Distinctive()) {
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(Pdf417Row().writeTags(group, &written.header), kNoErr);
    Pdf417Tags tags;
    for (const std::string& k : TagKeys(group))
      if (std::find(dropped.begin(), dropped.end(), k) == dropped.end()) tags.emplace_back(k, TagText(group, k.c_str()));
    tags.insert(tags.end(), set.begin(), set.end());
    return Tagged(tags);
  }
};

TEST_F(Pdf417TagsTest, EveryFieldRoundTripsInKeyOrder) {
  std::vector<std::string> order = {"VKT_pvdla_PDF417__"};
  order.insert(order.end(), kPdf417ParamKeys.begin(), kPdf417ParamKeys.end());
  AIArtHandle group = NewArt(kGroupArt);
  const Pdf417Params written = pdf417_test::Distinctive();
  ASSERT_EQ(Pdf417Row().writeTags(group, &written.header), kNoErr);
  const std::vector<std::string> keys = TagKeys(group);
  ASSERT_GT(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  EXPECT_EQ(TagText(group, "VKT_pvdla_PDF417__"), "QAVI5");
  EXPECT_EQ(TagText(group, "A"), "-12");
  EXPECT_EQ(TagText(group, "O"), "_12.500000");
  EXPECT_EQ(TagText(group, "F"), "- ");

  Pdf417Params read = Pdf417FactoryNumbers();
  ASSERT_EQ(Pdf417Row().readTags(group, &read.header), kNoErr);
  pdf417_test::ExpectSameFields(written, read);
  EXPECT_EQ(Pdf417Row().writeTags(NewArt(kGroupArt), nullptr), kNoErr) << "a null block writes nothing";
}

// The data of a 2-D symbol is far longer than a short tag: 8,192 bytes come back whole; a longer
// value is no data of this block and counts as missing.
TEST_F(Pdf417TagsTest, LongDataWholeOrMissing) {
  Pdf417Params written = pdf417_test::Distinctive();
  std::string full(kPdf417DataBytes - 1, 'x');
  full.replace(8000, 3, "end");
  StorePdf417Data(written, full);
  Pdf417Params read = Pdf417FactoryNumbers();
  ASSERT_EQ(Pdf417Row().readTags(Edited({}, {}, written), &read.header), kNoErr);
  EXPECT_EQ(Pdf417DataText(read), full);

  read = Pdf417FactoryNumbers();
  EXPECT_EQ(Pdf417Row().readTags(Edited({"E"}, {{"E", std::string(10000, 'y')}}), &read.header), kPartlyRestoredErr);
  EXPECT_EQ(Pdf417DataText(read), kPdf417SampleData) << "the data stays";
  EXPECT_EQ(read.requestedColumns, 7) << "the rest is read";
}

TEST_F(Pdf417TagsTest, MissingKeys) {
  Pdf417Params read = Pdf417FactoryNumbers();
  EXPECT_EQ(Pdf417Row().readTags(Edited({"E"}, {}), &read.header), kPartlyRestoredErr) << "data missing";
  EXPECT_EQ(Pdf417Row().readTags(Edited({"K"}, {}), &read.header), kTagNotFoundErr) << "a required key";
  EXPECT_EQ(Pdf417Row().readTags(Edited({"F"}, {}), &read.header), kTagNotFoundErr);
  EXPECT_EQ(Pdf417Row().readTags(Edited({"E", "K"}, {}), &read.header), kPartlyRestoredErr);
  read = pdf417_test::Distinctive();
  ASSERT_EQ(Pdf417Row().readTags(Edited({"I0", "A3", "A4"}, {}), &read.header), kNoErr);
  EXPECT_EQ(read.opacity, 0);
  EXPECT_EQ(read.overprintModules + read.overprintText, 0);
  EXPECT_EQ(Pdf417Row().readTags(NewArt(kGroupArt), &read.header), kTagNotFoundErr) << "no marker";
}

// A document is outside input: values no panel could set are brought into range, so none reaches
// the encoder's tables.
TEST_F(Pdf417TagsTest, ValuesFromOutsideAreClamped) {
  struct Case {
    const char* key;
    const char* value;
    std::function<double(const Pdf417Params&)> field;
    double expected;
  };
  const Case cases[] = {
      {"A", "300", [](const Pdf417Params& p) { return p.requestedRows; }, 90},
      {"A", "-300", [](const Pdf417Params& p) { return p.requestedRows; }, -90},
      {"A", "1", [](const Pdf417Params& p) { return p.requestedRows; }, 3},
      {"B", "0", [](const Pdf417Params& p) { return p.requestedColumns; }, 1},
      {"B", "-7", [](const Pdf417Params& p) { return p.requestedColumns; }, -1},
      {"B", "31", [](const Pdf417Params& p) { return p.requestedColumns; }, 30},
      {"C", "9", [](const Pdf417Params& p) { return p.requestedLevel; }, 8},
      {"C", "-5", [](const Pdf417Params& p) { return p.requestedLevel; }, -1},
      {"D", "3", [](const Pdf417Params& p) { return p.compactionMode; }, -2},
      {"M", "1", [](const Pdf417Params& p) { return p.horizontalQuietZone; }, 2},
      {"N", "20000", [](const Pdf417Params& p) { return p.verticalQuietZone; }, 10000},
      {"K", "nan", [](const Pdf417Params& p) { return p.moduleWidth; }, 1.0},
      // A module of 0 draws nothing: a width of 0 or less takes the factory width, a height of 0
      // the automatic one.
      {"K", "_3", [](const Pdf417Params& p) { return p.moduleWidth; }, 1.0},
      {"K", "0.000000", [](const Pdf417Params& p) { return p.moduleWidth; }, 1.0},
      {"L", "_0.5", [](const Pdf417Params& p) { return p.moduleHeight; }, -1},
      {"L", "0.000000", [](const Pdf417Params& p) { return p.moduleHeight; }, -1},
      {"L", "99999", [](const Pdf417Params& p) { return p.moduleHeight; }, 16383},
      {"T", "12", [](const Pdf417Params& p) { return p.textPlacement; }, 4},
      {"S", "2000", [](const Pdf417Params& p) { return p.textStyle.fontSize; }, 1296},
      // held to -1000, which leaves no bar of a 1-pt module: no correction
      {"O", "_1500", [](const Pdf417Params& p) { return p.darkModuleCorrection; }, 0},
      {"V", "1", [](const Pdf417Params& p) { return p.horizontalScale; }, 2},
      {"W", "_99999", [](const Pdf417Params& p) { return p.textOffsetX; }, -16383},
      {"I0", "7", [](const Pdf417Params& p) { return p.opacity; }, 1},
      {"Y", "5", [](const Pdf417Params& p) { return p.compact; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    Pdf417Params read = Pdf417FactoryNumbers();
    ASSERT_EQ(Pdf417Row().readTags(Edited({c.key}, {{c.key, c.value}}), &read.header), kNoErr);
    EXPECT_EQ(c.field(read), c.expected);
  }
  Pdf417Params read = Pdf417FactoryNumbers();
  ASSERT_EQ(Pdf417Row().readTags(Edited({"F"}, {{"F", std::string(40, '*')}}), &read.header), kNoErr);
  EXPECT_EQ(Pdf417ExcludedText(read), std::string(31, '*'));
}

// A symbol whose marker holds another value than "QAVI5" ("QAVI4" included) keeps its keys as the
// marker key with its last character replaced by the letter.
TEST_F(Pdf417TagsTest, OlderLayout) {
  for (const char* marker : {"QAVI4", "QAVI3"}) {
    SCOPED_TRACE(marker);
    AIArtHandle current = NewArt(kGroupArt);
    const Pdf417Params written = pdf417_test::Distinctive();
    ASSERT_EQ(Pdf417Row().writeTags(current, &written.header), kNoErr);
    Pdf417Tags tags = {{"VKT_pvdla_PDF417__", marker}};
    for (const std::string& k : TagKeys(current)) {
      if (k == "VKT_pvdla_PDF417__") continue;
      const bool param = std::find(kPdf417ParamKeys.begin(), kPdf417ParamKeys.end(), k) != kPdf417ParamKeys.end();
      tags.emplace_back(param ? "VKT_pvdla_PDF417_" + k : k, TagText(current, k.c_str()));
    }
    Pdf417Params read = Pdf417FactoryNumbers();
    ASSERT_EQ(Pdf417Row().readTags(Tagged(tags), &read.header), kNoErr);
    pdf417_test::ExpectSameFields(written, read);
    // The short keys of the current layout are not read under an older marker.
    Tag(current, "VKT_pvdla_PDF417__", marker);
    EXPECT_EQ(Pdf417Row().readTags(current, &read.header), kPartlyRestoredErr);
  }
}

}  // namespace
