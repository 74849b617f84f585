// The rMQR block's art tags and preset records: every stored field round-trips, the data keep their
// encoding in tags (also through the saved document file) and the typed text in presets, missing
// keys read as the key table says, and outside input is bounded: an over-long data tag, numbers out
// of range, "nan", a line break in the data of a preset.
#include <gtest/gtest.h>

#include <zint.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "barcode/art/art_tags.h"
#include "host/doc/documents.h"
#include "plugin/errors.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "symbologies/matrix/rmqr/rmqr_presets.h"
#include "symbologies/matrix/rmqr/rmqr_tags.h"
#include "tests/matrix/qr_family/qr_panel_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

using qr_panel_test::RmqrPanelTest;

// A block with every stored field away from its factory value.
std::unique_ptr<RmqrParams> FullRmqrBlock() {
  // The block starts from the factory numbers, so fields that are left untouched still hold valid
  // values.
  auto p = std::make_unique<RmqrParams>();
  SetRmqrFactoryNumbers(*p, false);
  std::strcpy(p->header.presetName, "full");
  p->colorSettings.sameColor = 1;
  p->colorSettings.slots[0].kFraction = 0.5;
  p->overprintModules = 1;
  p->overprintText = 1;
  p->opacityOn = 1;
  p->opacity = 0.4;
  p->level = 1;
  p->requestedVersion = 20;
  p->versionOrder = 2;
  p->modeChoice = 4;
  p->effectiveMode = 4;
  p->moduleSize = 2.5;
  p->moduleShape = 3;
  p->gs1 = 1;
  std::strcpy(p->excluded, "#");
  // The data hold a mnemonic and a non-ASCII character, so the round trip covers both data and
  // enteredData.
  StoreRmqrData(*p, "DATA<TAB>1 ü");
  p->darkModuleCorrection = -25.5;
  p->quietZone = 6;
  p->lineEndCode = 1;
  p->inverted = 1;
  p->textShown = 0;
  p->outlineText = 1;
  p->textStyle.fontIndex = 2;
  // fontName is a length-prefixed string: the byte 6 is followed by six characters and no
  // terminator.
  p->textStyle.fontName[0] = 6;
  std::memcpy(p->textStyle.fontName + 1, "Font X", 6);
  p->textStyle.styleKind = 1;
  p->textStyle.fontSize = 7.5;
  p->textPlacement = 3;
  p->textOffsetX = 1.25;
  p->textOffsetY = -2.5;
  p->lineBreakPerAi = 0;
  p->lineSpacing = 1.5;
  p->tracking = 120;
  p->horizontalScale = 90;
  return p;
}

// Compares every stored field; the macro adds the field name to each failure message.
void ExpectRmqrFieldsEqual(const RmqrParams& a, const RmqrParams& b) {
#define RMQR_FIELD(f) EXPECT_EQ(a.f, b.f) << #f
  RMQR_FIELD(colorSettings.sameColor);
  RMQR_FIELD(colorSettings.slots[0].kFraction);
  RMQR_FIELD(overprintModules);
  RMQR_FIELD(overprintText);
  RMQR_FIELD(opacityOn);
  RMQR_FIELD(opacity);
  RMQR_FIELD(level);
  RMQR_FIELD(requestedVersion);
  RMQR_FIELD(versionOrder);
  RMQR_FIELD(modeChoice);
  RMQR_FIELD(moduleSize);
  RMQR_FIELD(moduleShape);
  RMQR_FIELD(gs1);
  RMQR_FIELD(darkModuleCorrection);
  RMQR_FIELD(quietZone);
  RMQR_FIELD(lineEndCode);
  RMQR_FIELD(inverted);
  RMQR_FIELD(textShown);
  RMQR_FIELD(outlineText);
  RMQR_FIELD(textStyle.fontIndex);
  RMQR_FIELD(textStyle.styleKind);
  RMQR_FIELD(textStyle.fontSize);
  RMQR_FIELD(textPlacement);
  RMQR_FIELD(textOffsetX);
  RMQR_FIELD(textOffsetY);
  RMQR_FIELD(lineBreakPerAi);
  RMQR_FIELD(lineSpacing);
  RMQR_FIELD(tracking);
  RMQR_FIELD(horizontalScale);
#undef RMQR_FIELD
  // Only the length byte and the characters it counts are compared, so bytes past the name do not
  // matter.
  EXPECT_EQ(std::memcmp(a.textStyle.fontName, b.textStyle.fontName, a.textStyle.fontName[0] + 1u), 0);
  EXPECT_STREQ(a.excluded, b.excluded);
  EXPECT_STREQ(a.data, b.data);
  EXPECT_STREQ(a.enteredData, b.enteredData);
}

class RmqrTagsTest : public RmqrPanelTest {
 protected:
  // Writes the block's tags onto a new empty group and returns that group for reading back.
  AIArtHandle TaggedGroup(const RmqrParams& p) {
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(WriteRmqrArtTags(group, &p), kNoErr);
    return group;
  }
  static std::string Preset(const RmqrParams& p) {
    std::string text;
    WriteRmqrPreset(text, p.header);
    return text;
  }
  // Returns the host's tag object itself, so a test can overwrite its text in place.
  host::doc::Tag* FindTag(AIArtHandle art, const std::string& key) { return ArtOf(art)->FindTag(key); }
  void RemoveTag(AIArtHandle art, const char* key) {
    ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(art, key), kNoErr) << key;
  }
};

TEST_F(RmqrTagsTest, EveryStoredFieldRoundTripsThroughTagsAndPresets) {
  const auto full = FullRmqrBlock();
  auto fromTags = Factory();
  ASSERT_EQ(ReadRmqrArtTags(TaggedGroup(*full), *fromTags), kNoErr);
  ExpectRmqrFieldsEqual(*full, *fromTags);

  auto fromPreset = Factory();
  // The preset is read into a factory block, so any field the record does not carry would show up
  // as a mismatch.
  ReadRmqrPreset(Preset(*full), *fromPreset, 3);
  ExpectRmqrFieldsEqual(*full, *fromPreset);
  // The store's row names the rMQR record.
  const PresetFileRow* row = FindPresetFileRow("QAVI7_PST_rMQR.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->write, &WriteRmqrPreset);
  EXPECT_EQ(row->blockSize, sizeof(RmqrParams));
  EXPECT_FALSE(row->copied);
}

TEST_F(RmqrTagsTest, ValuesAsTheyStandInTagsAndPresets) {
  const auto full = FullRmqrBlock();
  const AIArtHandle group = TaggedGroup(*full);
  EXPECT_EQ(TagText(group, kRmqrMarkerKey), "QAVI7");
  // In a tag, a negative number is written with '_' in place of '-': -25.5 becomes "_25.500000",
  // while the preset line below keeps "-25.500000".
  EXPECT_EQ(TagText(group, "L"), "_25.500000");
  EXPECT_EQ(TagText(group, "C"), "2");
  EXPECT_EQ(TagText(group, "E"), "-1");  // byte mode by mode choice 4
  // Keys that only QR blocks use must not be written on an rMQR group.
  for (const char* qrOnly : {"A", "F", "M", "N", "O", "P", "S", "r"}) EXPECT_EQ(TagText(group, qrOnly), "<missing>");
  const std::string preset = Preset(*full);
  EXPECT_NE(preset.find("\r\nL\t-25.500000\r\n"), std::string::npos);
  // A preset record opens with its "$" line.
  EXPECT_EQ(preset.rfind("$\t", 0), 0u);
  const std::vector<std::string> keys = TagKeys(group);
  // The tag order is fixed: the marker and ten keys come first, and A4 and A0 sit at positions 32
  // and 33.
  const std::vector<std::string> head(keys.begin(), keys.begin() + 11);
  EXPECT_EQ(head, (std::vector<std::string>{kRmqrMarkerKey, "B", "C", "D", "E", "J", "G", "I", "K", "L", "H"}));
  EXPECT_EQ(keys[32], "A4");
  EXPECT_EQ(keys[33], "A0");
}

TEST_F(RmqrTagsTest, MissingKeysReadAsTheTableSays) {
  // E = 2 without J is mode choice 5; without either the tags are incomplete.
  {
    const AIArtHandle group = TaggedGroup(*FullRmqrBlock());
    RemoveTag(group, "J");
    // Tag overwrites E on the group, which no longer has J.
    Tag(group, "E", "2");
    auto p = Factory();
    ASSERT_EQ(ReadRmqrArtTags(group, *p), kNoErr);
    EXPECT_EQ(p->modeChoice, 5);
    RemoveTag(group, "E");
    EXPECT_EQ(ReadRmqrArtTags(group, *p), kTagNotFoundErr);
  }
  // A missing strategy is 0; a missing version choice or marker ends the reading.
  {
    const AIArtHandle group = TaggedGroup(*FullRmqrBlock());
    RemoveTag(group, "C");
    auto p = Factory();
    // Starting from 3 shows that a missing C sets the strategy to 0 rather than leaving the old
    // value.
    p->versionOrder = 3;
    ASSERT_EQ(ReadRmqrArtTags(group, *p), kNoErr);
    EXPECT_EQ(p->versionOrder, 0);
    RemoveTag(group, "D");
    EXPECT_EQ(ReadRmqrArtTags(group, *p), kTagNotFoundErr);
    RemoveTag(group, kRmqrMarkerKey);
    EXPECT_EQ(ReadRmqrArtTags(group, *p), kTagNotFoundErr);
  }
  // The marker's value is not examined.
  {
    const auto full = FullRmqrBlock();
    const AIArtHandle group = TaggedGroup(*full);
    // Only the presence of the marker is checked, so a different value still gives a complete
    // read.
    Tag(group, kRmqrMarkerKey, "QAVI9");
    auto p = Factory();
    ASSERT_EQ(ReadRmqrArtTags(group, *p), kNoErr);
    ExpectRmqrFieldsEqual(*full, *p);
  }
  // A missing or over-long data tag: everything else read, '!rSc', the data as they were.
  for (bool overlong : {false, true}) {
    SCOPED_TRACE(overlong);
    const auto full = FullRmqrBlock();
    const AIArtHandle group = TaggedGroup(*full);
    // 70000 characters exceed the data field, so the tag is treated as if it were missing.
    if (overlong)
      FindTag(group, "H")->text = std::string(70000, 'h');
    else
      RemoveTag(group, "H");
    auto p = Factory();
    EXPECT_EQ(ReadRmqrArtTags(group, *p), kPartlyRestoredErr);
    EXPECT_EQ(p->requestedVersion, full->requestedVersion);
    EXPECT_EQ(p->horizontalScale, full->horizontalScale);
    // The data fall back to the QR sample, and every other field keeps what the tags gave.
    EXPECT_STREQ(p->data, kQrSampleData.data());
  }
}

TEST_F(RmqrTagsTest, AShiftJisSymbolKeepsShiftJisBytesAndReadsBackTheTypedText) {
  const std::string typed = "漢字のテスト";
  auto p = Factory();
  // This mode choice stores the data in the tag as Shift JIS bytes rather than as the typed UTF-8.
  p->modeChoice = -1;
  ASSERT_EQ(Generate(*p, typed), kNoErr);
  const host::doc::Art* group = NewGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->FindTag("H"), nullptr);
  const std::string stored = group->FindTag("H")->text;
  EXPECT_EQ(stored.size(), 12u) << "six double-byte characters";
  EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0x8A);

  // Saves and reopens the document as SVG: the H tag's bytes must come back unchanged and be
  // converted back to the typed UTF-8 text.
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "rmqr.svg").string();
  std::string error;
  ASSERT_EQ(docs().Save(doc(), path, &error), kNoErr) << error;
  host::doc::Document* reopened = nullptr;
  ASSERT_EQ(docs().Open(path, &reopened, &error), kNoErr) << error;
  const host::doc::Art* again = nullptr;
  // The reopened document's art is searched for the group that carries the rMQR marker.
  for (host::doc::Art* a : reopened->AllArt())
    if (a->FindTag(kRmqrMarkerKey)) again = a;
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->FindTag("H"), nullptr);
  EXPECT_EQ(again->FindTag("H")->text, stored);
  auto reread = Factory();
  ASSERT_EQ(ReadRmqrArtTags(docs().Handle(*reopened, *again), *reread), kNoErr);
  EXPECT_EQ(std::string(reread->enteredData), typed);
  EXPECT_EQ(reread->modeChoice, -1);
}

TEST_F(RmqrTagsTest, NumbersOutOfRangeAreHeldAndTheSymbolStillMatchesZint) {
  auto full = FullRmqrBlock();
  full->gs1 = 0;
  full->modeChoice = -2;
  full->textShown = 0;
  full->moduleShape = 0;
  full->inverted = 0;
  full->colorSettings = ColorSettings{};
  StoreRmqrData(*full, "RMQR 7");
  const AIArtHandle group = TaggedGroup(*full);
  // Each rewritten tag holds a value outside its range, "nan" or, in L, a correction too large for
  // the modules; each one must read back in range, e.g. D = 32 as automatic and C = 9 as strategy
  // 0.
  FindTag(group, "B")->text = "7";
  FindTag(group, "D")->text = "32";
  FindTag(group, "C")->text = "9";
  FindTag(group, "I")->text = "-3";
  FindTag(group, "n")->text = "nan";
  FindTag(group, "q")->text = "8";
  FindTag(group, "L")->text = "_999999999";
  auto p = Factory();
  ASSERT_EQ(ReadRmqrArtTags(group, *p), kNoErr);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->requestedVersion, kRmqrVersionAutomatic);
  EXPECT_EQ(p->versionOrder, 0);
  EXPECT_EQ(p->quietZone, kRmqrFactoryQuietZone);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_EQ(p->darkModuleCorrection, 0) << "a correction that leaves the dark modules no width falls back";
  EXPECT_TRUE(std::isfinite(p->moduleSize) && p->moduleSize > 0);
  // Shape and size are reset only so that the sampled modules can be compared; the level, data and
  // mode still come from the tags.
  p->moduleShape = 0;
  p->moduleSize = MmToPoints(1.0);
  ASSERT_EQ(GenerateCurrent(*p), kNoErr);
  testing_support::ZintOptions o;
  // Level 0 is M, which zint takes as option1 2, and the version is the one the block chose.
  o.option1 = 2;
  o.option2 = p->chosenVersion;
  o.inputMode = UNICODE_MODE;
  EXPECT_EQ(SampleModules(*p), testing_support::ZintSymbol(BARCODE_RMQR, "RMQR 7", o).rows);
}

TEST_F(RmqrTagsTest, ALineBreakInThePresetDataStaysInItsRecord) {
  auto p = Factory();
  p->modeChoice = 4;
  // The data and the excluded set contain CR LF followed by text shaped like a record head and a
  // key line, so the writer must escape them to keep a single record.
  StoreRmqrData(*p, "first\r\n$\tForged\r\nH\tevil\r\nlast");
  std::strcpy(p->excluded, "\r\n#");
  const std::string record = Preset(*p);
  EXPECT_EQ(record.find("$\t", 1), std::string::npos) << "one record";
  auto back = Factory();
  ReadRmqrPreset(record, *back, 2);
  EXPECT_STREQ(back->excluded, "\r\n#") << "escaped on its line and read back whole";
  // The check leaves its bytes in globals(); they are copied before the second check overwrites
  // them, so that the original and the reread block give identical raw data.
  ASSERT_EQ(CheckRmqrData(*p, nullptr, nullptr), 1);
  const std::string raw(reinterpret_cast<const char*>(globals().rawData_QR), globals().rawDataLength);
  ASSERT_EQ(CheckRmqrData(*back, nullptr, nullptr), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(globals().rawData_QR), globals().rawDataLength), raw);
}

TEST_F(RmqrTagsTest, HostilePresetNumbersAreHeld) {
  // Each number is out of range or not finite, and each must end up inside its range; H "0123" is
  // data, so its leading zero stays.
  const std::string record =
      "$\tbad\r\nB\t9\r\nC\t7\r\nD\t99\r\nJ\t12\r\nI\t20000\r\nn\tnan\r\nq\t-4\r\nf\t30\r\nK\t5\r\n"
      "h\tinf\r\nH\t0123\r\n";
  auto p = Factory();
  ReadRmqrPreset(record, *p, 1);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->versionOrder, 0);
  EXPECT_EQ(p->requestedVersion, kRmqrVersionAutomatic);
  EXPECT_EQ(p->modeChoice, -2);
  EXPECT_EQ(p->quietZone, kRmqrFactoryQuietZone);
  EXPECT_TRUE(std::isfinite(p->moduleSize) && p->moduleSize > 0);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_EQ(p->textPlacement, 9);
  EXPECT_EQ(p->lineEndCode, 2);
  EXPECT_EQ(p->horizontalScale, 100);
  EXPECT_STREQ(p->enteredData, "0123");
  EXPECT_EQ(CheckRmqrData(*p, nullptr, nullptr), 1);
}

TEST_F(RmqrTagsTest, TheInitialSettingsOfTheGs1PanelGiveTheGs1Sample) {
  const std::string record = Preset(*FullRmqrBlock());
  // The true argument makes a GS1 panel block, whose default setting index loads the GS1 sample
  // and its settings in place of the record's data.
  auto p = Factory(true);
  StoreRmqrData(*p, "something else");
  p->lineBreakPerAi = 0;
  ReadRmqrPreset(record, *p, kDefaultSettingIndex);
  EXPECT_EQ(p->gs1, 1);
  EXPECT_STREQ(p->data, kQrGs1SampleData.data());
  EXPECT_STREQ(p->enteredData, kQrGs1SampleData.data());
  EXPECT_EQ(p->lineBreakPerAi, 1);
  EXPECT_EQ(p->modeChoice, -2);
  EXPECT_EQ(p->versionOrder, 0);
  EXPECT_EQ(p->moduleSize, 1.0);
  EXPECT_STREQ(p->excluded, "");
  // The GS1 sample checks as GS1 data (the record's fixed version and level H do not hold it).
  p->requestedVersion = kRmqrVersionAutomatic;
  EXPECT_EQ(CheckRmqrData(*p, nullptr, nullptr), 1);
  EXPECT_EQ(p->aiDelimiter, '(');
}

TEST_F(RmqrTagsTest, NoDataPartBlockOutlivesTheRmqrDefaults) {
  // Counts the data-part blocks still alive by their block name.
  const auto live = [&] {
    int n = 0;
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == "QRDataInfo_rawData";
    return n;
  };
  auto qr = std::make_unique<QrParams>();
  SetQrFactoryNumbers(*qr, false);
  qr->level = 3;
  qr->modeChoice = 4;
  // 16 × 1200 bytes at level 3 in byte mode make the QR check keep 16 data-part blocks, which the
  // rMQR defaults must then free.
  StoreQrData(*qr, std::string(16 * 1200, 'x'));
  ASSERT_EQ(CheckQrData(*qr, nullptr, nullptr), 1);
  EXPECT_EQ(live(), 16);
  auto p = std::make_unique<RmqrParams>();
  // InitRmqrParams must release every data part left from the QR block and reset the global part
  // count to 0.
  InitRmqrParams(*p);
  EXPECT_EQ(live(), 0);
  EXPECT_EQ(globals().dataPartCount, 0);
  EXPECT_STREQ(p->header.presetFile, "QAVI7_PST_rMQR.txt");
  EXPECT_EQ(p->quietZone, kRmqrFactoryQuietZone);
}

}  // namespace
