// The Micro QR panel's steps through the framework's creation of type 24 into a stand-in document:
// each panel mode converts or refuses as its item says (symbols read back by zxing-cpp), the tags
// keep the converted data and the presets the typed text, every stored field round-trips, older
// layouts and missing keys read as the key table says, and outside input (tags edited in a file,
// a planted preset) is bounded and brought within range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "plugin/errors.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"
#include "symbologies/matrix/micro_qr/micro_qr_tags.h"
#include "tests/matrix/qr_family/qr_symbol_support.h"
#include "tests/support/render_decode.h"

namespace {

class MicroQrStepsTest : public qr_symbol_test::QrFamilyArtTest {
 protected:
  // The factory block without text and with 1 mm square modules (read quickly and cleanly).
  static std::unique_ptr<MicroQrParams> Factory() {
    // The factory numbers come first; only the text, shape and module size are then overridden.
    auto p = std::make_unique<MicroQrParams>();
    SetMicroQrFactoryNumbers(*p);
    p->textShown = 0;
    p->moduleShape = 0;
    p->moduleSize = MmToPoints(1.0);
    return p;
  }

  // The typed text as the panel leaves it (panelData only), then the framework's creation.
  AIErr Generate(MicroQrParams& p, std::string_view typed) {
    // The typed text is cut to leave a terminating zero. The data field is set to "stale" so each
    // row can see that creation rewrote it.
    std::memset(p.panelData, 0, sizeof p.panelData);
    std::memcpy(p.panelData, typed.data(), std::min(typed.size(), sizeof p.panelData - 1));
    std::strcpy(p.data, "stale");
    globals().currentParams = &p;
    // The block is registered as the current and the type-24 parameters only for the call, and
    // cleared after it, so no later test reaches a block that has gone.
    globals().typeParams[static_cast<std::size_t>(BarcodeSlot(24))] = &p;
    // encodedData[0] starts at 1, so a refusal is seen to clear it.
    globals().encodedData[0] = 1;
    globals().replacedGroup = nullptr;
    const AIErr e = GenerateBarcodeByType(BarcodeType::kMicroQr, nullptr, nullptr);
    globals().currentParams = nullptr;
    globals().typeParams[static_cast<std::size_t>(BarcodeSlot(24))] = nullptr;
    return e;
  }

  std::vector<testing_support::Decoded> ReadNew() {
    // Only the newest group is rendered, at 300 dpi, so the art of earlier rows cannot be read.
    return testing_support::Decode(testing_support::RenderForReading(doc(), NewGroup(), 300));
  }

  AIArtHandle TaggedGroup(const MicroQrParams& p) {
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(WriteMicroQrArtTags(group, &p), kNoErr);
    return group;
  }
  static std::string Preset(const MicroQrParams& p) {
    std::string text;
    WriteMicroQrPreset(text, p.header);
    return text;
  }
  host::doc::Tag* FindTag(AIArtHandle art, const std::string& key) { return ArtOf(art)->FindTag(key); }
  std::size_t ArtCount() { return doc().AllArt().size(); }
};

std::unique_ptr<MicroQrParams> FullMicroQrBlock() {
  // The stored fields take values that are easy to tell apart. The font name is length-prefixed:
  // byte 6, then the six characters of "Font X".
  auto p = std::make_unique<MicroQrParams>();
  SetMicroQrFactoryNumbers(*p);
  std::strcpy(p->header.presetName, "full");
  p->colorSettings.sameColor = 1;
  p->colorSettings.slots[0].kFraction = 0.5;
  p->overprintModules = 1;
  p->overprintText = 1;
  p->opacityEnabled = 1;
  p->opacity = 0.4;
  p->level = 1;
  p->requestedVersion = 3;
  p->mode = 4;
  p->engineMode = 4;
  p->moduleSize = 2.5;
  p->moduleShape = 3;
  // The data holds a mnemonic and a non-ASCII letter, so both the tags and the presets must carry
  // them unchanged.
  StoreMicroQrData(*p, "DATA<TAB>1 ü");
  p->darkModuleCorrection = -25.5;
  p->quietZone = 6;
  p->lineEndCode = 1;
  p->mask = 3;
  p->inverted = 1;
  p->textShown = 0;
  p->outlineText = 1;
  p->textStyle.fontIndex = 2;
  p->textStyle.fontName[0] = 6;
  std::memcpy(p->textStyle.fontName + 1, "Font X", 6);
  p->textStyle.styleKind = 1;
  p->textStyle.fontSize = 7.5;
  p->textPlacement = 3;
  p->textOffsetX = 1.25;
  p->textOffsetY = -2.5;
  p->tracking = 120;
  p->horizontalScale = 90;
  return p;
}

void ExpectMicroQrFieldsEqual(const MicroQrParams& a, const MicroQrParams& b) {
// Each mismatch names its field through #f.
#define MQR_FIELD(f) EXPECT_EQ(a.f, b.f) << #f
  MQR_FIELD(colorSettings.sameColor);
  MQR_FIELD(colorSettings.slots[0].kFraction);
  MQR_FIELD(overprintModules);
  MQR_FIELD(overprintText);
  MQR_FIELD(opacityEnabled);
  MQR_FIELD(opacity);
  MQR_FIELD(level);
  MQR_FIELD(requestedVersion);
  MQR_FIELD(mode);
  MQR_FIELD(moduleSize);
  MQR_FIELD(moduleShape);
  MQR_FIELD(darkModuleCorrection);
  MQR_FIELD(quietZone);
  MQR_FIELD(lineEndCode);
  MQR_FIELD(mask);
  MQR_FIELD(inverted);
  MQR_FIELD(textShown);
  MQR_FIELD(outlineText);
  MQR_FIELD(textStyle.fontIndex);
  MQR_FIELD(textStyle.styleKind);
  MQR_FIELD(textStyle.fontSize);
  MQR_FIELD(textPlacement);
  MQR_FIELD(textOffsetX);
  MQR_FIELD(textOffsetY);
  MQR_FIELD(tracking);
  MQR_FIELD(horizontalScale);
#undef MQR_FIELD
  // The length byte plus that many characters are compared, so bytes after the name do not count.
  EXPECT_EQ(std::memcmp(a.textStyle.fontName, b.textStyle.fontName, a.textStyle.fontName[0] + 1u), 0);
  EXPECT_STREQ(a.data, b.data);
  EXPECT_STREQ(a.panelData, b.panelData);
}

TEST_F(MicroQrStepsTest, EachModeConvertsOrRefusesAsItsItemSays) {
  struct Row {
    std::int16_t mode;
    std::string typed;
    int engineMode;     // -1: refused
    std::string data;   // the data field after the creation (converted bytes, or the typed text kept)
  };
  // Mode -2 keeps the typed UTF-8, and -1 and 0 convert to Shift_JIS where the rows show it. A
  // refused row still rewrites the data field with the typed text.
  const Row rows[] = {
      {-2, "12345", 0, "12345"},
      {-2, "ｱｲ漢", 0, "ｱｲ漢"},
      {-1, "漢字", 1, "\x8A\xBF\x8E\x9A"},
      {-1, "~", 1, "~"},           // pinned: the tilde stays ASCII under the host's conversion
      {-1, "A\\B", -1, "A\\B"},    // a backslash is refused in the Shift_JIS modes
      {0, "ABCxyz", 1, "ABCxyz"},  // ASCII letters convert unchanged: Shift_JIS
      {0, "漢", 1, "\x8A\xBF"},
      {0, "ｱ", 0, "ｱ"},            // half-width katakana stays UTF-8
      {0, "a\\b", 0, "a\\b"},      // a backslash does not come back unchanged: UTF-8
      {2, "0123456789", 2, "0123456789"},
      {2, "12A", -1, "12A"},
      {3, "MICRO QR", 3, "MICRO QR"},
      {3, "micro", -1, "micro"},   // lower case is not alphanumeric
      {4, "café", 4, "café"},
      {5, "ｱｲｳ", 4, "\xB1\xB2\xB3"},
      {5, "ｱ漢", -1, "ｱ漢"},       // outside JIS X 0201
      {6, "漢字", 5, "\x8A\xBF\x8E\x9A"},
      {6, "漢\\", -1, "漢\\"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mode) + " " + r.typed);
    DeleteAll();
    auto p = Factory();
    p->mode = r.mode;
    const std::size_t before = ArtCount();
    const AIErr e = Generate(*p, r.typed);
    EXPECT_EQ(std::string(p->data), r.data);
    // A refusal returns kCannotEncodeErr, clears the encodedData flag set by Generate and adds no
    // art.
    if (r.engineMode < 0) {
      EXPECT_EQ(e, kCannotEncodeErr);
      EXPECT_EQ(globals().encodedData[0], 0);
      EXPECT_EQ(ArtCount(), before);
      continue;
    }
    ASSERT_EQ(e, kNoErr);
    EXPECT_EQ(p->engineMode, r.engineMode);
    EXPECT_EQ(globals().encodedData[0], 1);
    const auto read = ReadNew();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, "MicroQRCode");
    // The reader must return the typed text even where the data were converted, so the conversion
    // is undone on reading.
    EXPECT_EQ(read[0].text, r.typed);
    EXPECT_EQ(NewGroup()->FindTag("H")->text, r.data) << "the tags keep the converted data";
  }
}

TEST_F(MicroQrStepsTest, CapacityOfM4AndTheVersionChoice) {
  // Mode 2 is numeric. 35 digits fill M4-L, and 36 are refused and clear encodedData.
  auto p = Factory();
  p->mode = 2;
  std::int32_t capacity = 0, length = 0;
  StoreMicroQrData(*p, std::string(35, '7'));
  ASSERT_EQ(CheckMicroQrData(*p, &capacity, &length), 1);
  EXPECT_EQ(p->version, 4);
  EXPECT_EQ(capacity, 35);
  EXPECT_EQ(length, 35);
  StoreMicroQrData(*p, std::string(36, '7'));
  EXPECT_EQ(CheckMicroQrData(*p, &capacity, &length), 0);
  EXPECT_EQ(globals().encodedData[0], 0);
  // The version is chosen again for each text, not kept: five digits go back to M1.
  StoreMicroQrData(*p, "12345");
  ASSERT_EQ(CheckMicroQrData(*p, &capacity, &length), 1);
  EXPECT_EQ(p->version, 1);
  EXPECT_EQ(capacity, 5);
}

TEST_F(MicroQrStepsTest, ADataMergeDrawingTakesTheAutomaticMask) {
  auto p = Factory();
  // A fixed mask of 1 is set; the final argument 1 of BuildMicroQrArt, the data-merge drawing,
  // sets it back to automatic.
  p->mask = 1;
  StoreMicroQrData(*p, "MERGE");
  ASSERT_EQ(CheckMicroQrData(*p, nullptr, nullptr), 1);
  globals().replacedGroup = nullptr;
  ASSERT_EQ(BuildMicroQrArt(*p, {1, 0, 0, 1, 100, 700}, 1), kNoErr);
  EXPECT_EQ(p->mask, kMicroQrAutomatic);
  EXPECT_EQ(globals().artKind, static_cast<std::int16_t>(BarcodeKind::kMicroQr));
}

TEST_F(MicroQrStepsTest, EveryStoredFieldRoundTripsThroughTagsAndPresets) {
  const auto full = FullMicroQrBlock();
  auto fromTags = Factory();
  ASSERT_EQ(ReadMicroQrArtTags(TaggedGroup(*full), *fromTags), kNoErr);
  ExpectMicroQrFieldsEqual(*full, *fromTags);
  auto fromPreset = Factory();
  // The preset is read at setting index 3, which takes the record's values; compare
  // kDefaultSettingIndex below.
  ReadMicroQrPreset(Preset(*full), *fromPreset, 3);
  ExpectMicroQrFieldsEqual(*full, *fromPreset);

  const AIArtHandle group = TaggedGroup(*full);
  const std::vector<std::string> keys = TagKeys(group);
  // The first twelve keys are fixed in order, marker first. A negative number such as -25.5 is
  // written as "_25.500000" in L.
  const std::vector<std::string> head(keys.begin(), keys.begin() + 12);
  EXPECT_EQ(head,
            (std::vector<std::string>{kMicroQrMarkerKey, "B", "C", "E", "J", "G", "I", "K", "L", "M", "H", "N"}));
  EXPECT_EQ(TagText(group, kMicroQrMarkerKey), "QAVI4");
  EXPECT_EQ(TagText(group, "L"), "_25.500000");
  EXPECT_EQ(TagText(group, "E"), "-1");
  // Key A4 sits at position 28 of the tag order.
  EXPECT_EQ(keys[28], "A4");
}

TEST_F(MicroQrStepsTest, TagsKeepTheConvertedDataAndPresetsTheTypedText) {
  auto p = Factory();
  p->mode = 6;
  ASSERT_EQ(Generate(*p, "漢字"), kNoErr);
  const AIArtHandle group = HandleOf(NewGroup());
  EXPECT_EQ(TagText(group, "H"), "\x8A\xBF\x8E\x9A");
  auto back = Factory();
  ASSERT_EQ(ReadMicroQrArtTags(group, *back), kNoErr);
  EXPECT_STREQ(back->panelData, "漢字");
  EXPECT_NE(Preset(*p).find("\r\nH\t漢字\r\n"), std::string::npos);
}

TEST_F(MicroQrStepsTest, TheOlderLayoutAndItsModeCode) {
  const auto full = FullMicroQrBlock();
  const AIArtHandle current = TaggedGroup(*full);
  const AIArtHandle older = NewArt(kGroupArt);
  // An older layout is rebuilt from the current tags. The marker becomes QAVI3 and J is dropped. E
  // is written prefixed with value 3, and two-character colour keys and the listed fixed keys keep
  // their bare names. All other keys get the long prefix.
  for (const host::doc::Tag& t : ArtOf(current)->tags) {
    std::string key = t.key;
    if (key == kMicroQrMarkerKey) {
      Tag(older, kMicroQrMarkerKey, "QAVI3");
      continue;
    }
    if (key == "J") continue;  // an older symbol knows only E
    const bool fixed = key == "N0" || key == "d0" || key == "A2" || key == "A3" || key == "A4";
    const bool colour = key.size() == 2 && key[1] >= '0' && key[1] <= '9' && !fixed;
    if (key == "E") Tag(older, "VKT_pvdla_MicroQR_E", "3");
    else Tag(older, (colour || fixed ? key : "VKT_pvdla_MicroQR_" + key).c_str(), t.text);
  }
  auto p = Factory();
  ASSERT_EQ(ReadMicroQrArtTags(older, *p), kNoErr);
  // The older mode code 3 in E reads as mode 6.
  EXPECT_EQ(p->mode, 6);
  EXPECT_EQ(p->opacity, full->opacity);
  EXPECT_EQ(p->horizontalScale, full->horizontalScale);
  EXPECT_EQ(p->moduleSize, full->moduleSize);
}

TEST_F(MicroQrStepsTest, InitialSettingsAndAPresetWithoutModuleShape) {
  const auto full = FullMicroQrBlock();
  auto p = Factory();
  // At kDefaultSettingIndex the record's values are not taken: the initial settings are 1 pt
  // modules, shape 1, mode -2, text shown and opacity 0.
  ReadMicroQrPreset(Preset(*full), *p, kDefaultSettingIndex);
  EXPECT_EQ(p->moduleSize, 1.0);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_EQ(p->mode, -2);
  EXPECT_EQ(p->textShown, 1);
  EXPECT_EQ(p->opacity, 0);

  std::string record = Preset(*full);
  // Each erase removes a line from its leading CRLF up to the next one, so the following line
  // stays intact.
  record.erase(record.find("\r\nk\t"), record.find("\r\n", record.find("\r\nk\t") + 2) - record.find("\r\nk\t"));
  const std::size_t g = record.find("\r\nn\t");
  record.erase(g, record.find("\r\n", g + 2) - g);
  ReadMicroQrPreset(record, *p, 3);
  // Without k and n, the shape reads as 0 and the size is taken from G in millimetres, converted
  // back to 2.5 within rounding.
  EXPECT_EQ(p->moduleShape, 0);
  EXPECT_NEAR(p->moduleSize, 2.5, 1e-5) << "from G in millimetres";
  // Neither n nor G: 1 pt.
  const std::size_t mm = record.find("\r\nG\t");
  record.erase(mm, record.find("\r\n", mm + 2) - mm);
  ReadMicroQrPreset(record, *p, 3);
  EXPECT_EQ(p->moduleSize, 1.0);
}

TEST_F(MicroQrStepsTest, EditedTagsAreClampedOrReported) {
  const auto full = FullMicroQrBlock();
  const AIArtHandle group = TaggedGroup(*full);
  // Each edited value lies outside its range. Each reads back as a checked value below: automatic
  // version and mask, level 0, quiet zone 2, shape 1, placement 9, mode -2 and a finite positive
  // size.
  FindTag(group, "C")->text = "9";
  FindTag(group, "M")->text = "7";
  FindTag(group, "B")->text = "5";
  FindTag(group, "I")->text = "1";
  FindTag(group, "k")->text = "8";
  FindTag(group, "f")->text = "12";
  FindTag(group, "n")->text = "nan";
  FindTag(group, "J")->text = "9";
  auto p = Factory();
  ASSERT_EQ(ReadMicroQrArtTags(group, *p), kNoErr);
  EXPECT_EQ(p->requestedVersion, kMicroQrAutomatic);
  EXPECT_EQ(p->mask, kMicroQrAutomatic);
  EXPECT_EQ(p->level, 0);
  EXPECT_EQ(p->quietZone, 2);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_EQ(p->textPlacement, 9);
  EXPECT_EQ(p->mode, -2);
  EXPECT_TRUE(std::isfinite(p->moduleSize) && p->moduleSize > 0);

  FindTag(group, "H")->text = std::string(70000, '1');
  auto q = Factory();
  // An H value of 70,000 bytes is too long for the data field. The read reports
  // kPartlyRestoredErr, keeps the factory data and still restores the other fields.
  EXPECT_EQ(ReadMicroQrArtTags(group, *q), kPartlyRestoredErr);
  EXPECT_STREQ(q->data, "12345") << "the data stay";
  EXPECT_EQ(q->horizontalScale, full->horizontalScale);
}

TEST_F(MicroQrStepsTest, APlantedPresetIsBoundedAndClamped) {
  auto p = Factory();
  // Line ends, a tab and a "$" inside the data would otherwise start new preset lines or a new
  // record.
  StoreMicroQrData(*p, "first\r\n$\tForged\r\nM\t7\r\nlast");
  const std::string record = Preset(*p);
  EXPECT_EQ(record.find("$\t", 1), std::string::npos) << "one record";
  // The preset writes CR, LF and tab as mnemonics and the "$" escaped, so the record has one "$\t"
  // only, at its start.
  EXPECT_NE(record.find("\r\nH\tfirst<CR><LF>\\d<HT>Forged<CR><LF>M<HT>7<CR><LF>last\r\n"), std::string::npos);
  auto back = Factory();
  ReadMicroQrPreset(record, *back, 2);
  // The planted "M\t7" stays inside the H value and is never read as the mask.
  EXPECT_EQ(back->mask, kMicroQrAutomatic);

  // Values a hand-edited file may hold.
  std::string planted = record;
  // The factory's -2 in M and C is replaced by the out-of-range 7 and 4; both read back as
  // automatic.
  planted.replace(planted.find("\r\nM\t-2"), 6, "\r\nM\t7");
  planted.replace(planted.find("\r\nC\t-2"), 6, "\r\nC\t4");
  const std::size_t h = planted.find("\r\nH\t") + 4;
  // Seventy thousand nines replace the data line, and the reader leaves panelData at the factory
  // "12345".
  planted.replace(h, planted.find("\r\n", h) - h, std::string(70000, '9'));
  auto q = Factory();
  ReadMicroQrPreset(planted, *q, 2);
  EXPECT_EQ(q->mask, kMicroQrAutomatic);
  EXPECT_EQ(q->requestedVersion, kMicroQrAutomatic);
  EXPECT_STREQ(q->panelData, "12345") << "an over-long data line is not taken";
}

TEST_F(MicroQrStepsTest, NoDataPartBlockOutlivesTheNextInitialValues) {
  // This counts the live blocks named "QRDataInfo".
  const auto live = [&] {
    int n = 0;
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == "QRDataInfo";
    return n;
  };
  auto p = Factory();
  ASSERT_EQ(CheckMicroQrData(*p, nullptr, nullptr), 1);
  EXPECT_EQ(live(), 1);
  auto next = std::make_unique<MicroQrParams>();
  // CheckMicroQrData leaves one such block, and InitMicroQrParams for the next block frees it
  // while setting the factory data and an automatic version.
  InitMicroQrParams(*next);
  EXPECT_EQ(live(), 0);
  EXPECT_STREQ(next->panelData, "12345");
  EXPECT_EQ(next->requestedVersion, kMicroQrAutomatic);
}

}  // namespace
