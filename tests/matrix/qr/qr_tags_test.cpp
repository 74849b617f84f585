// The QR block's art tags and preset records: every stored field round-trips, the data keep their
// encoding in tags (also through the saved document file) and the typed text in presets, the
// older layouts and missing keys read as the key table says, and outside input is bounded: an
// over-long data tag, numbers out of range, "nan", and a line break in the data of a preset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "barcode/art/art_tags.h"
#include "host/doc/documents.h"
#include "plugin/errors.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"
#include "symbologies/matrix/micro_qr/micro_qr_tags.h"
#include "symbologies/matrix/qr_family/qr_family_keys.h"
#include "symbologies/matrix/qr/qr_presets.h"
#include "symbologies/matrix/qr/qr_tags.h"
#include "symbologies/matrix/rmqr/rmqr_presets.h"
#include "symbologies/matrix/rmqr/rmqr_tags.h"
#include "tests/matrix/qr_family/qr_panel_support.h"
#include "tests/support/temp_dir.h"

namespace {

using qr_panel_test::QrPanelTest;

// A block with every stored field away from its factory value.
std::unique_ptr<QrParams> FullBlock() {
  // The factory numbers are set first so that fields not listed below hold defined values; each
  // stored field is then set to something other than its factory value, so a field that a writer
  // or reader drops shows up as a difference in ExpectStoredFieldsEqual.
  auto p = std::make_unique<QrParams>();
  SetQrFactoryNumbers(*p, false);
  std::strcpy(p->header.presetName, "full");
  p->colorSettings.sameColor = 1;
  p->colorSettings.slots[0].kFraction = 0.5;
  p->overprintModules = 1;
  p->overprintText = 1;
  p->opacityOn = 1;
  p->opacity = 0.4;
  p->model = 0;
  p->level = 2;
  p->model1Version = 5;
  p->model2Version = 12;
  // Mode choice 4 is the one the tag test below expects to be written to the older E tag as "-1".
  p->modeChoice = 4;
  p->effectiveMode = 4;
  p->partsChoice = 3;
  // In points; the G tag stores it in millimetres, 2.5 × 25.4 / 72 = 0.881944.
  p->moduleSize = 2.5;
  p->moduleShape = 3;
  p->logoGuide = 1;
  p->gs1 = 1;
  std::strcpy(p->excluded, "#");
  p->reserved = 7;
  // The data hold a mnemonic and a non-ASCII character; the out-of-range test later reads this
  // same text back from a symbol as "DATA\t1 ü", so <TAB> becomes a real TAB there.
  StoreQrData(*p, "DATA<TAB>1 ü");
  // Negative on purpose: the L tag writes the minus as "_" ("_25.500000"), while the preset line
  // keeps "-".
  p->darkModuleCorrection = -25.5;
  p->quietZone = 6;
  p->columns = 5;
  p->lineEndCode = 1;
  p->mask = 6;
  p->inverted = 1;
  p->textShown = 0;
  p->outlineText = 1;
  p->textStyle.fontIndex = 2;
  // fontName is length-prefixed: byte 0 holds the count (6) and the next six bytes are "Font X",
  // copied with no terminator.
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

// Compares every field the tags and presets store; the macro streams the field's own name into the
// failure message. effectiveMode, partsCount and the header are not among the compared fields.
void ExpectStoredFieldsEqual(const QrParams& a, const QrParams& b) {
#define QR_FIELD(f) EXPECT_EQ(a.f, b.f) << #f
  QR_FIELD(colorSettings.sameColor);
  QR_FIELD(colorSettings.slots[0].kFraction);
  QR_FIELD(overprintModules);
  QR_FIELD(overprintText);
  QR_FIELD(opacityOn);
  QR_FIELD(opacity);
  QR_FIELD(model);
  QR_FIELD(level);
  QR_FIELD(model1Version);
  QR_FIELD(model2Version);
  QR_FIELD(modeChoice);
  QR_FIELD(partsChoice);
  QR_FIELD(moduleSize);
  QR_FIELD(moduleShape);
  QR_FIELD(logoGuide);
  QR_FIELD(gs1);
  QR_FIELD(dataFormatKind);
  QR_FIELD(reserved);
  QR_FIELD(darkModuleCorrection);
  QR_FIELD(quietZone);
  QR_FIELD(columns);
  QR_FIELD(lineEndCode);
  QR_FIELD(mask);
  QR_FIELD(inverted);
  QR_FIELD(textShown);
  QR_FIELD(outlineText);
  QR_FIELD(textStyle.fontIndex);
  QR_FIELD(textStyle.styleKind);
  QR_FIELD(textStyle.fontSize);
  QR_FIELD(textPlacement);
  QR_FIELD(textOffsetX);
  QR_FIELD(textOffsetY);
  QR_FIELD(lineBreakPerAi);
  QR_FIELD(lineSpacing);
  QR_FIELD(tracking);
  QR_FIELD(horizontalScale);
#undef QR_FIELD
  // Only the length byte and as many bytes as a's length says are compared, so bytes past the name
  // do not matter.
  EXPECT_EQ(std::memcmp(a.textStyle.fontName, b.textStyle.fontName, a.textStyle.fontName[0] + 1u), 0);
  EXPECT_STREQ(a.excluded, b.excluded);
  // Both the data as stored for the symbol and the text as typed must survive, since the readers
  // rebuild one from the other.
  EXPECT_STREQ(a.data, b.data);
  EXPECT_STREQ(a.enteredData, b.enteredData);
}

class QrTagsTest : public QrPanelTest {
 protected:
  // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions returning
  // void.
  AIArtHandle TaggedGroup(const QrParams& p) {
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(WriteQrArtTags(group, &p), kNoErr);
    return group;
  }
  // The preset writer gets only the block's header.
  std::string Preset(const QrParams& p) {
    std::string text;
    WriteQrPreset(text, p.header);
    return text;
  }
  host::doc::Tag* FindTag(AIArtHandle art, const std::string& key) { return ArtOf(art)->FindTag(key); }
  void RemoveTag(AIArtHandle art, const char* key) {
    // ASSERT here, so removing a tag that is not there stops the test and names the key.
    ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(art, key), kNoErr) << key;
  }
};

TEST_F(QrTagsTest, EveryStoredFieldRoundTripsThroughTagsAndPresets) {
  const auto full = FullBlock();
  auto fromTags = Factory();
  // Written to a fresh group's tags, then read into a factory block, so a field that is not read
  // keeps a factory value and differs.
  ASSERT_EQ(ReadQrArtTags(TaggedGroup(*full), *fromTags), kNoErr);
  ExpectStoredFieldsEqual(*full, *fromTags);

  auto fromPreset = Factory();
  ReadQrPreset(Preset(*full), *fromPreset, 3);
  ExpectStoredFieldsEqual(*full, *fromPreset);
}

TEST_F(QrTagsTest, ValuesAsTheyStandInTagsAndPresets) {
  const auto full = FullBlock();
  const AIArtHandle group = TaggedGroup(*full);
  EXPECT_EQ(TagText(group, kQrMarkerKey), "QAVI4");
  // Tags spell a negative number with a leading "_"; the preset record below spells the same value
  // with "-".
  EXPECT_EQ(TagText(group, "L"), "_25.500000");
  EXPECT_EQ(TagText(group, "G"), "0.881944");  // 2.5 pt in mm
  EXPECT_EQ(TagText(group, "E"), "-1");        // byte mode by mode choice 4
  EXPECT_EQ(TagText(group, "d0"), "1");
  const std::string preset = Preset(*full);
  EXPECT_NE(preset.find("\r\nL\t-25.500000\r\n"), std::string::npos);
  // The record begins with its "$" line; rfind from position 0 matches only at the start.
  EXPECT_EQ(preset.rfind("$\t", 0), 0u);
  // The tags in their order, then the colour tags.
  const std::vector<std::string> keys = TagKeys(group);
  // The first eleven keys are checked in their written order; the colour tags follow the others,
  // with A4 and then A0 at positions 39 and 40.
  const std::vector<std::string> head(keys.begin(), keys.begin() + 11);
  EXPECT_EQ(head, (std::vector<std::string>{kQrMarkerKey, "A", "B", "C", "D", "E", "J", "F", "G", "I", "K"}));
  EXPECT_EQ(keys[39], "A4");
  EXPECT_EQ(keys[40], "A0");
}

TEST_F(QrTagsTest, OlderModeCodeWithoutJ) {
  // Each pair is an older E code and the mode choice it reads as when J is absent: -2 reads as -1,
  // -1 as -2, and an unknown 9 as 0.
  const std::pair<std::int16_t, std::int16_t> cases[] = {{2, 5}, {-2, -1}, {-1, -2}, {0, 2}, {1, 3}, {3, 6}, {4, -1},
                                                         {9, 0}};
  for (const auto& [older, choice] : cases) {
    // A fresh group for each case, with J removed so that E is the only source of the mode.
    const AIArtHandle group = TaggedGroup(*FullBlock());
    RemoveTag(group, "J");
    Tag(group, "E", std::to_string(older));
    auto p = Factory();
    ASSERT_EQ(ReadQrArtTags(group, *p), kNoErr);
    EXPECT_EQ(p->modeChoice, choice) << older;
  }
  // Without J and E the tags are incomplete.
  const AIArtHandle group = TaggedGroup(*FullBlock());
  RemoveTag(group, "J");
  RemoveTag(group, "E");
  auto p = Factory();
  // With neither J nor E, the read fails as incomplete rather than falling back to a default mode.
  EXPECT_EQ(ReadQrArtTags(group, *p), kTagNotFoundErr);
}

TEST_F(QrTagsTest, TheOlderLayoutReadsThroughLongKeysExceptTheFixedOnes) {
  const auto full = FullBlock();
  const AIArtHandle current = TaggedGroup(*full);
  const AIArtHandle older = NewArt(kGroupArt);
  for (const host::doc::Tag& t : ArtOf(current)->tags) {
    std::string key = t.key;
    if (key == kQrMarkerKey) {
      Tag(older, kQrOlderMarkerKey, "QAVI3");
      continue;
    }
    // Two-character keys ending in a digit are colour tags and keep their short names, except T0,
    // d0 and A2 to A4, which are treated as ordinary keys and get the long prefix unless they are
    // fixed keys.
    const bool colour = key.size() == 2 && key[1] >= '0' && key[1] <= '9' && key != "T0" && key != "d0" &&
                        key != "A2" && key != "A3" && key != "A4";
    if (!colour && !IsQrFamilyFixedKey(key)) key = "VKT_pvdla_QR_" + key;
    Tag(older, key.c_str(), t.text);
  }
  auto p = Factory();
  ASSERT_EQ(ReadQrArtTags(older, *p), kNoErr);
  ExpectStoredFieldsEqual(*full, *p);
  // The fixed keys are not looked for under long names.
  RemoveTag(older, "T0");
  Tag(older, "VKT_pvdla_QR_T0", "0.9");
  ASSERT_EQ(ReadQrArtTags(older, *p), kNoErr);
  EXPECT_EQ(p->opacity, 0);
  // "QAVI4" under the older marker is the current layout: the single letters are looked for.
  auto q = Factory();
  // q is a fresh block; with the marker saying QAVI4, the reader looks for short keys, which this
  // group holds only under long names.
  Tag(older, kQrOlderMarkerKey, "QAVI4");
  EXPECT_EQ(ReadQrArtTags(older, *q), kTagNotFoundErr);
}

TEST_F(QrTagsTest, AMissingOrOverlongDataTagIsPartlyRestored) {
  for (bool overlong : {false, true}) {
    SCOPED_TRACE(overlong);
    const auto full = FullBlock();
    const AIArtHandle group = TaggedGroup(*full);
    // A data tag of 70,000 bytes is treated like a missing one: every other field is still read,
    // the read reports a partial restore, and the data become the sample.
    if (overlong)
      FindTag(group, "H")->text = std::string(70000, 'h');
    else
      RemoveTag(group, "H");
    auto p = Factory();
    EXPECT_EQ(ReadQrArtTags(group, *p), kPartlyRestoredErr);
    EXPECT_EQ(p->level, full->level);
    EXPECT_EQ(p->horizontalScale, full->horizontalScale);
    EXPECT_STREQ(p->data, kQrSampleData.data()) << "the data stay";
  }
}

TEST_F(QrTagsTest, AFormatDataKindKeepsPAndNotH) {
  auto full = FullBlock();
  // Format data kind 3 keeps its data in the P tag as fields separated by TABs and writes no H
  // tag.
  full->dataFormatKind = 3;
  std::strcpy(full->formatData, "name\tphone\tmail");
  const AIArtHandle group = TaggedGroup(*full);
  EXPECT_EQ(TagText(group, "P"), "name\tphone\tmail");
  // TagText gives "<missing>" for a key the group does not have.
  EXPECT_EQ(TagText(group, "H"), "<missing>");
  auto p = Factory();
  ASSERT_EQ(ReadQrArtTags(group, *p), kNoErr);
  EXPECT_STREQ(p->formatData, "name\tphone\tmail");
  EXPECT_STREQ(p->data, kQrSampleData.data());
  const std::string preset = Preset(*full);
  // In the preset a TAB inside a value is written as the two characters "\t", so it cannot be
  // taken for the key's separator.
  EXPECT_NE(preset.find("\r\nP\tname\\tphone\\tmail\r\n"), std::string::npos) << "its TABs escaped";
  EXPECT_EQ(preset.find("\r\nH\t"), std::string::npos);
  auto back = Factory();
  ReadQrPreset(preset, *back, 2);
  EXPECT_STREQ(back->formatData, "name\tphone\tmail");
}

TEST_F(QrTagsTest, AShiftJisSymbolKeepsShiftJisBytesAndReadsBackTheTypedText) {
  const std::string typed = "漢字のテスト";
  auto p = Factory();
  // Mode choice -1 lets the engine store kanji as Shift_JIS, which is what makes H hold Shift_JIS
  // bytes.
  p->modeChoice = -1;
  ASSERT_EQ(Generate(*p, typed), kNoErr);
  const host::doc::Art* group = NewGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->FindTag("H"), nullptr) << testing::PrintToString(TagKeys(HandleOf(group)));
  const std::string stored = group->FindTag("H")->text;
  EXPECT_EQ(stored, std::string(p->data));
  // Shift_JIS needs two bytes for each of the six characters, where UTF-8 would need three; 0x8A
  // is the first byte of 漢.
  EXPECT_EQ(stored.size(), 12u) << "six double-byte characters";
  EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0x8A);

  auto read = Factory();
  ASSERT_EQ(ReadQrArtTags(HandleOf(group), *read), kNoErr);
  // enteredData is rebuilt from the Shift_JIS tag as the UTF-8 the user typed.
  EXPECT_EQ(std::string(read->enteredData), typed);
  EXPECT_EQ(read->modeChoice, -1);

  // The same after the document was saved and opened again.
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "qr.svg").string();
  std::string error;
  ASSERT_EQ(docs().Save(doc(), path, &error), kNoErr) << error;
  host::doc::Document* reopened = nullptr;
  ASSERT_EQ(docs().Open(path, &reopened, &error), kNoErr) << error;
  const host::doc::Art* again = nullptr;
  for (host::doc::Art* a : reopened->AllArt())
    if (a->FindTag(kQrMarkerKey)) again = a;
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->FindTag("H"), nullptr);
  // The Shift_JIS bytes come back from the saved file byte for byte, not converted.
  EXPECT_EQ(again->FindTag("H")->text, stored);
  auto reread = Factory();
  ASSERT_EQ(ReadQrArtTags(docs().Handle(*reopened, *again), *reread), kNoErr);
  EXPECT_EQ(std::string(reread->enteredData), typed);
}

// "UTF-8 または Shift_JIS" (J 0): the data tag's encoding is the one the older code E records
// (-2 Shift_JIS, -1 UTF-8), for every QR-family reader. A tag set without a usable E keeps the
// reading by the bytes: Shift_JIS unless valid UTF-8, so 凜子's bytes (EA A3 8E 71) read "꣎q" there.
TEST_F(QrTagsTest, EitherModeDataReadByTheRecordedEncoding) {
  // rinka's bytes are not valid UTF-8: EA A3 89 make one whole character, but D4 starts one that
  // never ends. Without a usable E they therefore read as Shift_JIS, while rinko's valid bytes
  // read as UTF-8.
  const std::string rinko = "\xEA\xA3\x8E\x71", rinka = "\xEA\xA3\x89\xD4";  // 凜子, 凜花 in Shift_JIS
  struct Row {
    const char* older;  // E, or null for none
    const std::string& data;
    const char* entered;
  } rows[] = {
      {"-2", rinko, "凜子"}, {"-1", rinko, "\xEA\xA3\x8E\x71"}, {nullptr, rinko, "\xEA\xA3\x8E\x71"},
      {"4", rinko, "\xEA\xA3\x8E\x71"}, {nullptr, rinka, "凜花"}, {"-2", rinka, "凜花"},
  };
  // The same edit is applied to each family's tags: J "0" is the either-encoding mode, H gets the
  // raw bytes, and E is set or removed.
  const auto edit = [&](AIArtHandle group, const Row& r) {
    FindTag(group, "J")->text = "0";
    FindTag(group, "H")->text = r.data;
    if (r.older)
      FindTag(group, "E")->text = r.older;
    else
      RemoveTag(group, "E");
  };
  for (const Row& r : rows) {
    // Rows with E "4" behave like rows with no E, since only -2 and -1 name an encoding.
    SCOPED_TRACE(std::string(r.older ? r.older : "no E") + " " + r.entered);
    const AIArtHandle qr = TaggedGroup(*Factory());
    edit(qr, r);
    auto p = Factory();
    ASSERT_EQ(ReadQrArtTags(qr, *p), kNoErr);
    EXPECT_EQ(std::string(p->enteredData), r.entered) << "QR Code";
    // The stored data stay the raw bytes whatever encoding the typed text is read in.
    EXPECT_EQ(std::string(p->data), r.data);

    const AIArtHandle rmqr = NewArt(kGroupArt);
    auto q = std::make_unique<RmqrParams>();
    SetRmqrFactoryNumbers(*q, false);
    ASSERT_EQ(WriteRmqrArtTags(rmqr, q.get()), kNoErr);
    edit(rmqr, r);
    ASSERT_EQ(ReadRmqrArtTags(rmqr, *q), kNoErr);
    EXPECT_EQ(std::string(q->enteredData), r.entered) << "rMQR";

    const AIArtHandle micro = NewArt(kGroupArt);
    auto m = std::make_unique<MicroQrParams>();
    SetMicroQrFactoryNumbers(*m);
    ASSERT_EQ(WriteMicroQrArtTags(micro, m.get()), kNoErr);
    edit(micro, r);
    ASSERT_EQ(ReadMicroQrArtTags(micro, *m), kNoErr);
    // Micro QR keeps the typed text in panelData rather than enteredData.
    EXPECT_EQ(std::string(m->panelData), r.entered) << "Micro QR";
  }
}

TEST_F(QrTagsTest, TheInitialSettingsOfTheGs1PanelGiveTheGs1Sample) {
  // The record comes from a block whose fields are all changed, so any GS1 sample value seen below
  // comes from the initial-settings index and not from the record.
  const std::string record = Preset(*FullBlock());
  auto p = Factory(true);
  // The data and the line-break setting are changed first so the test can see that reading the
  // initial settings overwrites them.
  StoreQrData(*p, "something else");
  p->lineBreakPerAi = 0;
  ReadQrPreset(record, *p, kDefaultSettingIndex);
  EXPECT_EQ(p->gs1, 1);
  EXPECT_STREQ(p->data, kQrGs1SampleData.data());
  EXPECT_STREQ(p->enteredData, kQrGs1SampleData.data());
  EXPECT_EQ(p->lineBreakPerAi, 1);
  EXPECT_EQ(p->modeChoice, -2);
  EXPECT_EQ(p->moduleSize, 1.0);
  EXPECT_EQ(p->moduleShape, 1);
  EXPECT_EQ(p->logoGuide, 0);
  EXPECT_STREQ(p->excluded, "");
}

TEST_F(QrTagsTest, NumbersOutOfRangeAreHeldAndTheSymbolStillReads) {
  // Reset to plain settings so that the symbol built after the read is one zxing-cpp can read.
  auto full = FullBlock();
  full->gs1 = 0;
  full->model = 1;
  full->partsChoice = -1;
  full->textShown = 0;
  full->moduleShape = 0;
  full->moduleSize = MmToPoints(1.0);
  full->inverted = 0;
  full->colorSettings = ColorSettings{};
  const AIArtHandle group = TaggedGroup(*full);
  // Out-of-range or unparsable texts; each field falls back to the value the expectations below
  // list, and the read still returns kNoErr.
  FindTag(group, "M")->text = "9";
  FindTag(group, "S")->text = "0";
  FindTag(group, "n")->text = "nan";
  FindTag(group, "B")->text = "7";
  FindTag(group, "D")->text = "40";
  FindTag(group, "I")->text = "-3";
  FindTag(group, "L")->text = "_999999999";
  FindTag(group, "N")->text = "31";
  auto p = Factory();
  // Set before the read; after it the size must be finite and positive despite the "nan" written
  // into the tags.
  p->moduleSize = MmToPoints(1.0);
  ASSERT_EQ(ReadQrArtTags(group, *p), kNoErr);
  EXPECT_EQ(p->mask, -2);
  EXPECT_EQ(p->columns, 16);
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->model2Version, -2);
  EXPECT_EQ(p->quietZone, 4);
  EXPECT_EQ(p->darkModuleCorrection, 0) << "a correction that leaves the dark modules no width falls back";
  EXPECT_EQ(p->dataFormatKind, 0);
  EXPECT_TRUE(std::isfinite(p->moduleSize) && p->moduleSize > 0);
  StoreQrData(*p, std::string(p->data));
  ASSERT_EQ(GenerateCurrent(*p), kNoErr);
  const auto read = ReadNew();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "DATA\t1 ü");
}

TEST_F(QrTagsTest, ALineBreakInThePresetDataStaysInItsRecord) {
  for (std::int16_t lineEnd : {0, 1, 2}) {
    SCOPED_TRACE(lineEnd);
    auto p = Factory();
    p->lineEndCode = lineEnd;
    // The data embed a forged "$" line and an H line; if line breaks were written unescaped they
    // would start a second record or replace the data.
    StoreQrData(*p, "first\r\n$\tForged\r\nH\tevil\r\nlast\t<TAB>");
    std::strcpy(p->excluded, "\r\n#");
    const std::string record = Preset(*p);
    // The search starts at 1 to skip the record's own leading "$\t".
    EXPECT_EQ(record.find("$\t", 1), std::string::npos) << "one record";
    auto back = Factory();
    ReadQrPreset(record, *back, 2);
    EXPECT_STREQ(back->excluded, "\r\n#") << "escaped on its line and read back whole";
    // Both texts check to the same raw data.
    ASSERT_EQ(CheckQrData(*p, nullptr, nullptr), 1);
    const std::string raw(reinterpret_cast<const char*>(globals().rawData_QR), globals().rawDataLength);
    ASSERT_EQ(CheckQrData(*back, nullptr, nullptr), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(globals().rawData_QR), globals().rawDataLength), raw);
  }
  // A data line longer than any other value is within the record's limits.
  auto p = Factory();
  // 5,000 bytes, longer than any other value, still fits a record.
  StoreQrData(*p, std::string(5000, 'd'));
  EXPECT_TRUE(PresetRecordWithinLimits(Preset(*p), kPresetRecordMaxBytes));
}

// A QR Code set carries 47,216 bytes, a preset record 32,768. A record that fits holds the data
// as they stand; one byte more and the store refuses the record whole: nothing is built, so no
// other data (a sample, a cut) ever takes the place of the typed data.
TEST_F(QrTagsTest, ARecordPastTheLimitIsRefusedNeverBuiltWithOtherData) {
  struct Panel {
    const char* name;
    const char* file;
    // Blocks of three types are held through ParamsHeader, so each deleter casts back to the type
    // that was allocated.
    std::unique_ptr<ParamsHeader, void (*)(ParamsHeader*)> block;
    void (*store)(ParamsHeader&, std::string_view);
  };
  const auto qr = [] {
    auto* p = new QrParams;
    SetQrFactoryNumbers(*p, true);
    p->level = 0;
    return reinterpret_cast<ParamsHeader*>(p);
  };
  const auto rmqr = [] {
    auto* p = new RmqrParams;
    SetRmqrFactoryNumbers(*p, false);
    p->quietZone = 9;
    return reinterpret_cast<ParamsHeader*>(p);
  };
  const auto micro = [] {
    auto* p = new MicroQrParams;
    SetMicroQrFactoryNumbers(*p);
    p->level = 2;
    return reinterpret_cast<ParamsHeader*>(p);
  };
  Panel panels[] = {
      {"QR Code", "QAVI5_PST_QR.txt", {qr(), [](ParamsHeader* h) { delete reinterpret_cast<QrParams*>(h); }},
       [](ParamsHeader& h, std::string_view d) { StoreQrData(QrBlock(h), d); }},
      {"rMQR", "QAVI7_PST_rMQR.txt", {rmqr(), [](ParamsHeader* h) { delete reinterpret_cast<RmqrParams*>(h); }},
       [](ParamsHeader& h, std::string_view d) { StoreRmqrData(RmqrBlock(h), d); }},
      {"Micro QR", "QAVI5_PST_MicroQR.txt",
       {micro(), [](ParamsHeader* h) { delete reinterpret_cast<MicroQrParams*>(h); }},
       [](ParamsHeader& h, std::string_view d) { StoreMicroQrData(MicroQrBlock(h), d); }},
  };
  for (Panel& panel : panels) {
    SCOPED_TRACE(panel.name);
    ParamsHeader& block = *panel.block;
    std::strcpy(block.presetFile, panel.file);
    std::strcpy(block.presetName, "Last Setting");
    std::string empty;
    // A record with empty data measures everything but the data. With the 32,768-byte limit, an
    // empty-data record of n bytes leaves room for exactly 32,768 − n data bytes.
    panel.store(block, "");
    ASSERT_EQ(BuildPresetRecord(block, &empty), kNoErr);
    const std::string atLimit(kPresetRecordMaxBytes - empty.size(), 'd');
    std::string record;
    panel.store(block, atLimit);
    ASSERT_EQ(BuildPresetRecord(block, &record), kNoErr);
    EXPECT_EQ(record.size(), kPresetRecordMaxBytes);
    std::string value;
    ASSERT_TRUE(FindPresetValue(record, "H", &value));
    EXPECT_EQ(value, atLimit) << "a record that fits is written as it always was";
    EXPECT_TRUE(PresetRecordWithinLimits(record, kPresetRecordMaxBytes));

    // One byte past the limit: the build fails and the record that held the earlier data is
    // cleared.
    panel.store(block, atLimit + "d");
    EXPECT_EQ(BuildPresetRecord(block, &record), kPresetRecordTooLongErr);
    EXPECT_TRUE(record.empty()) << "no record of other data";
    // "$" needs no escape (the data's control bytes are written as mnemonics): data of "$" is
    // written as typed up to the same limit, never doubled, and refused one byte past it.
    const std::string dollars(atLimit.size(), '$');
    // "$" marks a record's start, but it needs no escape inside a value, so a value of only "$"
    // has the same limit as the "d" value.
    panel.store(block, dollars);
    ASSERT_EQ(BuildPresetRecord(block, &record), kNoErr);
    EXPECT_EQ(record.size(), kPresetRecordMaxBytes);
    ASSERT_TRUE(FindPresetValue(record, "H", &value));
    EXPECT_EQ(value, dollars);
    panel.store(block, dollars + "$");
    EXPECT_EQ(BuildPresetRecord(block, &record), kPresetRecordTooLongErr);
    EXPECT_TRUE(record.empty()) << "no record of other data";
  }
}

TEST_F(QrTagsTest, NoDataPartBlockOutlivesTheNextInitialValues) {
  const auto live = [&] {
    int n = 0;
    // Each data part lives in its own host block under this name, so the count is the number of
    // parts still allocated.
    for (const auto& b : app().blocks.LiveBlocks()) n += b.name == "QRDataInfo_rawData";
    return n;
  };
  auto p = Factory();
  p->level = 3;
  p->modeChoice = 4;
  // 19,200 bytes at level 3 in mode 4 do not fit one symbol and split into 16 parts.
  StoreQrData(*p, std::string(16 * 1200, 'x'));
  ASSERT_EQ(CheckQrData(*p, nullptr, nullptr), 1);
  EXPECT_EQ(p->partsCount, 16);
  EXPECT_EQ(live(), 16);
  auto next = std::make_unique<QrParams>();
  // Initialising any other block frees the previous block's parts, since they are held in shared
  // globals and not in the block.
  InitQrParams(*next);
  EXPECT_EQ(live(), 0);
  EXPECT_EQ(globals().dataPartCount, 0);
}

}  // namespace
