// Preset records of the JAN-13, JAN-8, UPC-A and UPC-E panels through the preset store's dispatch
// by file name: the round trip, the initial settings of each panel, the keys older versions lack,
// refused data, and the initialisation from factory values and "Last Setting".
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "barcode/text_style.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_presets.h"
#include "symbologies/symbology_rows.h"
#include "tests/eanupc/ean_upc/ean_upc_params_support.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

using eanupc_test::Distinctive;
using eanupc_test::ExpectSameFields;
using eanupc_test::kSymbologies;
using eanupc_test::SymbologyName;
using preset_test::PresetStoreTest;

class EanUpcPresetsTest : public PresetStoreTest {
 protected:
  void SetUp() override {
    PresetStoreTest::SetUp();
    RegisterEanUpcRows();  // as the module's start-up does
  }
};

// The record of a block, written by its file's writer.
std::string RecordOf(const EanUpcParams& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

using preset_test::RecordKeys;

TEST_F(EanUpcPresetsTest, EveryFieldRoundTripsInRecordOrder) {
  const std::vector<std::string> order = {"A", "B", "C", "D", "E",  "F", "G",  "H", "i", "J", "K", "L", "M",
                                          "N", "O", "P", "Q0", "Q", "R", "S",  "S0", "T", "U", "V", "W", "X",
                                          "y", "Z", "a", "b",  "c", "d", "e",  "f", "A2", "A3", "A4"};
  for (EanUpcSymbology s : kSymbologies) {
    SCOPED_TRACE(SymbologyName(s));
    EanUpcParams written = Distinctive(s);
    CopyUtf8Bounded(written.header.presetName, "Shop labels");
    const std::string record = RecordOf(written);
    ASSERT_TRUE(record.starts_with("$\tShop labels\r\n~\t1\r\n")) << record;
    const std::vector<std::string> keys = RecordKeys(record);
    ASSERT_GT(keys.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
    EXPECT_EQ(keys[order.size()], "A0") << "the colour lines follow";

    EanUpcParams read = EanUpcFactoryNumbers(s);
    ReadPresetBlockByFile(record, read.header, 0);
    ExpectSameFields(written, read);
  }
}

// Applying the initial settings (preset -2) to a block whose every length the user changed to 1 mm:
// each panel resets its own set of heights, margins and offsets, and keeps the rest as read.
TEST_F(EanUpcPresetsTest, InitialSettingsResetEachPanelsOwnFields) {
  struct Row {
    int line;
    EanUpcSymbology s;
    double EanUpcParams::*field;
    double expected;  // 1 where the value read is kept
  };
  using P = EanUpcParams;
  const Row rows[] = {
      {__LINE__, EanUpcSymbology::Jan13, &P::barHeight, 22.85},     {__LINE__, EanUpcSymbology::Jan13, &P::guardBarHeight, 24.5},
      {__LINE__, EanUpcSymbology::Jan13, &P::addOnBarHeight, 21.9}, {__LINE__, EanUpcSymbology::Jan13, &P::addOnGap, 2.31},
      {__LINE__, EanUpcSymbology::Jan13, &P::bottomMargin, 3.41},   {__LINE__, EanUpcSymbology::Jan13, &P::textOffset, 3.08},
      {__LINE__, EanUpcSymbology::Jan13, &P::addOnTextOffset, -22.23},
      {__LINE__, EanUpcSymbology::Jan13, &P::leftMargin, 1},        {__LINE__, EanUpcSymbology::Jan13, &P::rightMargin, 1},
      {__LINE__, EanUpcSymbology::Jan13, &P::topMargin, 1},
      // JAN-8 keeps its bar height, add-on gap, bottom margin and text offset.
      {__LINE__, EanUpcSymbology::Jan8, &P::barHeight, 1},          {__LINE__, EanUpcSymbology::Jan8, &P::guardBarHeight, 19.88},
      {__LINE__, EanUpcSymbology::Jan8, &P::addOnBarHeight, 17.28}, {__LINE__, EanUpcSymbology::Jan8, &P::addOnGap, 1},
      {__LINE__, EanUpcSymbology::Jan8, &P::bottomMargin, 1},       {__LINE__, EanUpcSymbology::Jan8, &P::textOffset, 1},
      {__LINE__, EanUpcSymbology::Jan8, &P::addOnTextOffset, -17.61}, {__LINE__, EanUpcSymbology::Jan8, &P::leftMargin, 1},
      // UPC-A resets its quiet zones, unlike JAN-13.
      {__LINE__, EanUpcSymbology::UpcA, &P::leftMargin, 2.97},      {__LINE__, EanUpcSymbology::UpcA, &P::rightMargin, 2.97},
      {__LINE__, EanUpcSymbology::UpcA, &P::addOnGap, 2.97},        {__LINE__, EanUpcSymbology::UpcA, &P::bottomMargin, 3.08},
      {__LINE__, EanUpcSymbology::UpcA, &P::barHeight, 22.85},      {__LINE__, EanUpcSymbology::UpcA, &P::topMargin, 1},
      // UPC-E keeps only its top margin among these.
      {__LINE__, EanUpcSymbology::UpcE, &P::leftMargin, 2.97},      {__LINE__, EanUpcSymbology::UpcE, &P::rightMargin, 2.31},
      {__LINE__, EanUpcSymbology::UpcE, &P::addOnGap, 2.31},        {__LINE__, EanUpcSymbology::UpcE, &P::bottomMargin, 3.08},
      {__LINE__, EanUpcSymbology::UpcE, &P::textOffset, 3.08},      {__LINE__, EanUpcSymbology::UpcE, &P::addOnTextOffset, -22.23},
      {__LINE__, EanUpcSymbology::UpcE, &P::topMargin, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << " (" << SymbologyName(r.s) << ")");
    EanUpcParams changed = EanUpcFactoryNumbers(r.s);
    for (double P::*f : {&P::barHeight, &P::guardBarHeight, &P::addOnBarHeight, &P::addOnGap, &P::leftMargin,
                         &P::rightMargin, &P::topMargin, &P::bottomMargin, &P::textOffset, &P::addOnTextOffset})
      changed.*f = 1;
    changed.opacity = 0.5;
    changed.textStyle.fontSize = 20;
    EanUpcParams read = changed;
    ReadPresetBlockByFile(RecordOf(changed), read.header, kDefaultSettingIndex);
    EXPECT_DOUBLE_EQ(read.*r.field, r.expected);
    EXPECT_EQ(read.opacity, 0);
    EXPECT_DOUBLE_EQ(read.textStyle.fontSize, 10.83);
  }
}

// A record of an older version: the add-on bar height and add-on text offset under their older keys
// "I" and "Y", none of the keys added later; and data that a field of 255 bytes cannot hold with its
// check digit is refused.
TEST_F(EanUpcPresetsTest, OlderKeysAndMissingKeysAndRefusedData) {
  const std::string record =
      "$\tOld\r\nG\t22.850000\r\nH\t24.500000\r\nI\t20.250000\r\nY\t-20.580000\r\nb\t4912345678904\r\n"
      "D\t0\r\nJ\t-2\r\nU\t9\r\n";
  EanUpcParams p = Distinctive(EanUpcSymbology::Jan13);
  ReadJan13Preset(record, p.header, 0);
  EXPECT_NEAR(p.addOnBarHeight, 21.9, 1e-12);
  EXPECT_NEAR(p.addOnTextOffset, -22.23, 1e-12);
  EXPECT_EQ(p.symbolStyle, 2) << "custom, without key e";
  EXPECT_EQ(p.textStyle.styleKind, -1);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.outlineText, 0);
  EXPECT_EQ(p.inverted, 0);
  EXPECT_EQ(p.dataText(), "4912345678904");
  EXPECT_EQ(p.rightMargin, 3.25) << "missing keys leave the block's value";
  // Values from outside are clamped: a scale of 0, a negative margin, a placement out of range.
  EXPECT_EQ(p.scale, 0.1);
  EXPECT_EQ(p.leftMargin, 0);
  EXPECT_EQ(p.textPlacement, 0);

  ReadJan13Preset("$\tLong\r\nb\t" + std::string(243, '-') + "491234567890\r\n", p.header, 0);
  EXPECT_EQ(p.dataText(), "4912345678904") << "255 bytes of data are refused";
  ReadJan13Preset("$\tLong\r\nb\t" + std::string(242, '-') + "491234567890\r\n", p.header, 0);
  EXPECT_EQ(p.dataText().size(), 254u);
}

// A new preset folder: the panel's factory values, and its preset file with "Default Setting" and
// "Last Setting". Then a "Last Setting" that holds only some keys: the others keep their factory
// values, never zeros.
TEST_F(EanUpcPresetsTest, InitialisationStartsFromFactoryValuesThenLastSetting) {
  for (EanUpcSymbology s : kSymbologies) {
    SCOPED_TRACE(SymbologyName(s));
    EanUpcParams p{};
    std::memset(static_cast<void*>(&p), 0x5A, sizeof p);  // whatever the host's block held
    SymbologyOf(static_cast<BarcodeType>(s)).init(&p.header);
    EanUpcParams factory;
    SetEanUpcFactoryValues(factory, s);
    ExpectSameFields(factory, p);
    const std::string file = preset_test::ReadBytes(PathOf(PresetFileName(p.header).data()));
    EXPECT_NE(file.find("$\tDefault Setting\r\n~\t1\r\n"), std::string::npos);
    EXPECT_NE(file.find("$\tLast Setting\r\n~\t1\r\n"), std::string::npos);
  }

  const std::string partial = std::string(kPresetHeaderUtf8) +
                              "\tQAVI5_PST_UPCE.txt\r\n$\tDefault Setting\r\nb\t000000\r\n$\tLast Setting\r\n"
                              "b\t123453\r\nG\t30.000000\r\n";
  preset_test::WriteBytes(folder() / "QAVI5_PST_UPCE.txt", partial);
  EanUpcParams p{};
  std::memset(static_cast<void*>(&p), 0, sizeof p);
  InitUpceParams(&p.header);
  EXPECT_EQ(p.dataText(), "123453");
  EXPECT_EQ(p.barHeight, 30);
  EXPECT_EQ(p.guardBarHeight, 24.5);
  EXPECT_EQ(p.leftMargin, 2.97);
  EXPECT_EQ(p.topMargin, 0) << "UPC-E's factory top margin";
  EXPECT_EQ(p.scale, 1);
  EXPECT_EQ(p.horizontalScale, 100);
  EXPECT_GT(p.textStyle.fontSize, 0);
}

// Numbers that are not finite (a block from memory that nothing checked) take the panel's factory
// values; flags become 0 or 1.
TEST(EanUpcClamp, NonFiniteNumbersTakeFactoryValues) {
  EanUpcParams p = EanUpcFactoryNumbers(EanUpcSymbology::Jan8);
  p.scale = std::numeric_limits<double>::quiet_NaN();
  p.barHeight = std::numeric_limits<double>::infinity();
  p.addOnTextOffset = -std::numeric_limits<double>::infinity();
  p.textStyle.fontSize = std::numeric_limits<double>::quiet_NaN();
  p.quietZoneMark = 5;
  ClampEanUpcParams(p, EanUpcSymbology::Jan8);
  EXPECT_EQ(p.scale, 1);
  EXPECT_EQ(p.barHeight, 18.23);
  EXPECT_EQ(p.addOnTextOffset, -17.61);
  EXPECT_EQ(p.textStyle.fontSize, 0.1);
  EXPECT_EQ(p.quietZoneMark, 1);
}

// The data typed into a panel: at most 254 bytes (room for the appended check digit) and an add-on
// of at most 255; a refusal changes nothing.
TEST(EanUpcCode, StoreRefusesDataWithoutRoomForItsCheckDigit) {
  EanUpcParams p = EanUpcFactoryNumbers(EanUpcSymbology::Jan8);
  EXPECT_TRUE(StoreEanUpcCode(p, std::string(247, ' ') + "4912349", "12"));
  EXPECT_EQ(p.data[0], 254);
  EXPECT_FALSE(StoreEanUpcCode(p, std::string(248, ' ') + "4912349", ""));
  EXPECT_FALSE(StoreEanUpcCode(p, "4912349", std::string(256, '1')));
  EXPECT_EQ(p.data[0], 254);
  EXPECT_EQ(p.addOnText(), "12");
  EXPECT_TRUE(StoreEanUpcCode(p, "4912349", std::string(255, ' ')));
}

}  // namespace
