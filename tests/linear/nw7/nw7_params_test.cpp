// The NW-7 block's art tags and preset records: round trips through the type row and the preset
// table, an older symbol's long keys, missing and out-of-range values, and the factory file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "symbologies/linear/nw7/nw7_keys.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/nw7/nw7_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// Writes a length-prefixed field: byte 0 takes the text's length and the characters follow from
// byte 1, with no terminator, so the text must be shorter than 256 bytes for its length to fit
// that byte.
void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(field + 1, text.data(), text.size());
}

// A block whose every stored field differs from the factory values.
Nw7Params Distinctive() {
  // Starting from the factory block leaves the header and any field not assigned here at its
  // factory value; a field that a round trip loses then reads back as the factory value and
  // differs from what was written.
  Nw7Params p = Nw7FactoryNumbers();
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.textShown = 0;
  p.sizeBasis = 2;
  p.size = 9.5;
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  // The stored data need not encode: tags and presets keep the text as typed, though the encoder
  // refuses a T between the start and stop letters.
  SetPascal(p.data, "A12T34B");
  std::strcpy(p.excludedChars, " -");
  p.checkOption = 2;
  p.checkKind = 6;
  // A start character of 0 means the data carry their own start letter, as the encoder test's
  // framing case shows.
  p.startChar = 0;
  p.stopChar = 8;
  p.barWidthCorrection = -15;
  p.narrowWidth = 0.3;
  p.wideRatio = 2.75;
  p.barHeight = 9.5;
  p.charGap = 0.35;
  p.leftMargin = 3.5;
  p.rightMargin = 4.5;
  p.topMargin = -0.5;
  p.bottomMargin = 1.25;
  p.bearerKind = 1;
  p.bearerWidth = 0.75;
  p.textStyle.fontIndex = 3;
  SetPascal(p.textStyle.fontName, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 7.5;
  p.textPlacement = 4;
  p.textOffset = -1.75;
  p.showStartStop = 0;
  p.tracking = 40;
  p.horizontalScale = 90;
  return p;
}

void ExpectSameFields(const Nw7Params& a, const Nw7Params& b) {
  // Copies are taken because k.field hands out pointers into a block it can write through; x and y
  // are only read here.
  Nw7Params x = a, y = b;
  for (const Nw7Key& k : kNw7Keys) {
    SCOPED_TRACE(std::string(k.key));
    std::visit(
        [&](auto* f) {
          using T = std::remove_pointer_t<decltype(f)>;
          // Both pointers come from the same key, so y's field has the same alternative as x's and
          // std::get finds it; uint8_t fields are length-prefixed texts and are compared by their
          // first f[0] bytes, the rest by value.
          auto* g = std::get<T*>(k.field(y));
          if constexpr (std::is_same_v<T, std::uint8_t>)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), std::string(reinterpret_cast<char*>(g + 1), g[0]));
          else
            EXPECT_EQ(*f, *g);
        },
        k.field(x));
  }
  // The excluded characters are compared again as text, apart from the keyed fields.
  EXPECT_EQ(x.excludedText(), y.excludedText());
}

class Nw7TagsTest : public ArtBuilderTest {};

TEST_F(Nw7TagsTest, CurrentLayoutRoundTripsThroughTheTypeRow) {
  const SymbologyOps& row = SymbologyOf(BarcodeType::kNw7);
  AIArtHandle group = NewArt(kGroupArt);
  const Nw7Params written = Distinctive();
  ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
  // The marker tag carries the layout name; a reader uses it to choose between this layout and the
  // older long-key one below.
  EXPECT_EQ(TagText(group, "VKT_pvdla_NW7__"), "QAVI4");
  EXPECT_EQ(TagText(group, "X"), "_1.750000");
  EXPECT_EQ(TagText(group, "b"), "A12T34B");
  EXPECT_EQ(TagText(group, "c"), " -");
  // Reading into a factory block, not a copy of the written one, makes every matching field prove
  // it was read from a tag.
  Nw7Params read = Nw7FactoryNumbers();
  ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
  ExpectSameFields(written, read);
}

// An older symbol: long keys, one switch for a modulus 16 check, the wide width instead of the
// ratio, a bearer switch, 16.16 text values, and the keys added later missing.
TEST_F(Nw7TagsTest, OlderLayoutWithLongKeys) {
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_NW7__", "QAVI3");
  const std::pair<const char*, const char*> older[] = {
      {"A", "1"},         {"B", "0"},         {"C", "12.418000"}, {"D", "1.000000"}, {"E", "1"},
      {"F", "1"},         {"G", "2"},         {"H", "0.000000"},  {"I", "0.254000"}, {"J", "1.000000"},
      {"K", "10.160000"}, {"L", "0.254000"},  {"M", "2.921000"},  {"N", "2.921000"}, {"O", "0.254000"},
      {"P", "2.004000"},  {"Q", "1"},         {"R", "0.500000"},  {"S", "0"},        {"T", "2"},
      {"U", "OCRB"},      {"V", "5.590000"},  {"W", "0"},         {"X", "1.750000"}, {"Y", "1"},
      {"Z", "12.300000"}, {"a", "95.300000"}, {"b", "0123"},
  };
  for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_NW7_") + letter).c_str(), value);
  // Starting from the distinctive block shows which fields the reader resets when the older layout
  // lacks their keys: opacity, style kind, excluded text and the five switches.
  Nw7Params p = Distinctive();
  ASSERT_EQ(ReadNw7ArtTags(group, &p), kNoErr);
  EXPECT_EQ(p.checkKind, 6);
  EXPECT_EQ(p.checkOption, 2);
  EXPECT_EQ(p.wideRatio, 3) << "1.0 / 0.254 held to 3";
  EXPECT_EQ(p.bearerKind, 0) << "the switch on: a frame";
  // Mirrors a 16.16 fixed-point value: through float, then truncated to steps of 1/65536, so 5.59
  // becomes 366346 / 65536, about 5.589996.
  const auto fixed = [](double v) { return std::trunc(static_cast<double>(static_cast<float>(v)) * 65536) / 65536; };
  EXPECT_EQ(p.textStyle.fontSize, fixed(5.59));
  EXPECT_EQ(p.tracking, fixed(12.3));
  EXPECT_EQ(p.horizontalScale, fixed(95.3));
  EXPECT_EQ(p.dataText(), "0123");
  EXPECT_EQ(p.excludedText(), "");
  EXPECT_EQ(p.textStyle.styleKind, -1);
  EXPECT_EQ(p.opacity, 0);
  for (int flag : {p.outlineText, p.roundBarEnds, p.inverted, p.overprintBars, p.overprintText}) EXPECT_EQ(flag, 0);

  // Without "E" no check; without "J" either the ratio is 2.5.
  AIArtHandle plain = NewArt(kGroupArt);
  Tag(plain, "VKT_pvdla_NW7__", "QAVI3");
  for (const auto& [letter, value] : older)
    if (std::string(letter) != "E" && std::string(letter) != "J")
      Tag(plain, (std::string("VKT_pvdla_NW7_") + letter).c_str(), value);
  Nw7Params q = Distinctive();
  // A kind of 3, unlike the distinctive 6, proves that a missing E tag leaves the block's kind
  // alone while the check option falls to 0.
  q.checkKind = 3;
  ASSERT_EQ(ReadNw7ArtTags(plain, &q), kNoErr);
  EXPECT_EQ(q.checkOption, 0);
  EXPECT_EQ(q.checkKind, 3) << "the block's kind stays";
  EXPECT_EQ(q.wideRatio, 2.5);
}

TEST_F(Nw7TagsTest, MissingDataIsReportedAndTheDataKept) {
  const Nw7Params source = Distinctive();
  AIArtHandle full = NewArt(kGroupArt);
  ASSERT_EQ(WriteNw7ArtTags(full, &source), kNoErr);
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_NW7__", "QAVI4");
  // Every current key is copied from a fully written symbol except "b", the data.
  for (const Nw7Key& k : kNw7Keys)
    if (k.key != "b") Tag(group, std::string(k.key).c_str(), TagText(full, std::string(k.key).c_str()));
  Nw7Params p = Nw7FactoryNumbers();
  // A missing data tag yields kPartlyRestoredErr, yet the other tags are still read and the
  // block's data text is left as it was.
  EXPECT_EQ(ReadNw7ArtTags(group, &p), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "0123456789");
  EXPECT_EQ(p.narrowWidth, 0.3) << "the rest is read";
  // Both calls accept a null block and return kNoErr.
  EXPECT_EQ(WriteNw7ArtTags(group, nullptr), kNoErr);
  EXPECT_EQ(ReadNw7ArtTags(group, nullptr), kNoErr);
}

// Numbers from a symbol are held to what the panel accepts; texts that are not numbers keep the
// value the reader had, and choices out of range take their factory value.
TEST_F(Nw7TagsTest, ValuesFromTagsAreHeldToThePanelsLimits) {
  struct Case {
    const char* key;
    const char* text;
    double Nw7Params::*field;
    double expected;
  };
  // In these cases a leading underscore reads as a minus sign: "_99999" puts the top margin at its
  // floor of -5779.558, and "_3" puts the left margin at its floor of 0.
  const Case cases[] = {
      {"D", "1000.000000", &Nw7Params::scale, 200},
      {"D", "0.000000", &Nw7Params::scale, 0.1},
      {"I", "0.010000", &Nw7Params::narrowWidth, 0.1},
      {"f", "7.000000", &Nw7Params::wideRatio, 3},
      {"f", "1.000000", &Nw7Params::wideRatio, 2},
      {"K", "99999.000000", &Nw7Params::barHeight, 5779.558},
      {"M", "_3.000000", &Nw7Params::leftMargin, 0},
      {"O", "_99999.000000", &Nw7Params::topMargin, -5779.558},
      {"H", "5000.000000", &Nw7Params::barWidthCorrection, 0},  // leaves the narrow bar or space no width: none
      {"S0", "3.000000", &Nw7Params::opacity, 1},
      {"a", "1.000000", &Nw7Params::horizontalScale, 2},
      {"K", "nan", &Nw7Params::barHeight, 10.16},
      {"K", "inf", &Nw7Params::barHeight, 10.16},
  };
  const Nw7Params factory = Nw7FactoryNumbers();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    AIArtHandle group = NewArt(kGroupArt);
    // Each case starts from a complete factory symbol, so only the one overwritten tag can move
    // the field under test.
    ASSERT_EQ(WriteNw7ArtTags(group, &factory), kNoErr);
    Tag(group, c.key, c.text);
    Nw7Params p = Nw7FactoryNumbers();
    ASSERT_EQ(ReadNw7ArtTags(group, &p), kNoErr);
    // A member pointer picks the field; a nan or inf text keeps the block's factory bar height of
    // 10.16.
    EXPECT_DOUBLE_EQ(p.*c.field, c.expected);
  }
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(WriteNw7ArtTags(group, &factory), kNoErr);
  // Out-of-range choices: start character 9, check kind 11 (a kind the encoder refuses), and a
  // text switch of 7.
  Tag(group, "F", "9");
  Tag(group, "e", "11");
  Tag(group, "A", "7");
  Nw7Params p = Nw7FactoryNumbers();
  ASSERT_EQ(ReadNw7ArtTags(group, &p), kNoErr);
  EXPECT_EQ(p.startChar, 1);
  EXPECT_EQ(p.checkKind, 0);
  EXPECT_EQ(p.textShown, 0) << "on only for \"1\"";
}

TEST(Nw7Presets, RoundTripThroughThePresetTable) {
  // The preset table is keyed by file name; a null row or writer would leave the round trip
  // nothing to call.
  const PresetFileRow* row = FindPresetFileRow("QAVI5_PST_NW7.txt");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->write, nullptr);
  Nw7Params written = Distinctive();
  std::strcpy(written.header.presetName, "mine");
  std::string text;
  row->write(text, written.header);
  // Records are tab-separated and CRLF-ended, opening with a "$" line that carries the preset
  // name, followed by A and B.
  EXPECT_EQ(text.rfind("$\t\tmine\r\nA\t0\r\nB\t2\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nS0\t0.25"), std::string::npos);
  EXPECT_LT(text.find("\r\nS0\t"), text.find("\r\nS\t")) << "the opacity before its switch";
  EXPECT_NE(text.find("\r\nb\tA12T34B\r\nc\t -\r\nd\t2\r\n"), std::string::npos) << text;
  Nw7Params read = Nw7FactoryNumbers();
  // Index 0 reads an ordinary preset, unlike kDefaultSettingIndex below.
  row->read(text, read.header, 0);
  ExpectSameFields(written, read);
}

TEST(Nw7Presets, MissingKeysKeepTheirFieldsButTheLaterOnes) {
  Nw7Params p = Distinctive();
  ReadNw7Preset("$\tx\r\nK\t8.5\r\nI\tinf\r\n", p, 0);
  EXPECT_EQ(p.barHeight, 8.5);
  EXPECT_EQ(p.narrowWidth, 0.3) << "not a number: the field stays";
  EXPECT_EQ(p.leftMargin, 3.5);
  EXPECT_EQ(p.wideRatio, 2.75);
  EXPECT_EQ(p.excludedText(), " -");
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.styleKind, -1);
  for (int flag : {p.outlineText, p.roundBarEnds, p.inverted, p.overprintBars, p.overprintText}) EXPECT_EQ(flag, 0);
}

class Nw7InitialSettingsTest : public ArtBuilderTest {};

// The initial settings reset the opacity and the text font, and keep every other value.
TEST_F(Nw7InitialSettingsTest, ResetOpacityAndFontOnly) {
  Nw7Params written = Distinctive();
  std::string text;
  WriteNw7Preset(text, written.header);
  Nw7Params p = Nw7FactoryNumbers();
  // Reading at the default-setting index resets opacity and font size, but the opacity switch and
  // all other fields stay as written.
  ReadNw7Preset(text, p, kDefaultSettingIndex);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.opacityEnabled, 1);
  EXPECT_DOUBLE_EQ(p.textStyle.fontSize, Nw7FactoryNumbers().textStyle.fontSize);
  EXPECT_EQ(p.narrowWidth, 0.3);
  EXPECT_EQ(p.dataText(), "A12T34B");
}

// The factory file the build installs holds the panel's factory values as both of its presets.
TEST_F(Nw7InitialSettingsTest, FactoryFileHoldsTheFactoryValues) {
  const PresetFileRow* row = FindPresetFileRow("QAVI5_PST_NW7.txt");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->factory, nullptr);
  Nw7Params p;
  // Zeroing the whole block first means any field the factory function leaves unset shows up as 0
  // in the built file.
  std::memset(static_cast<void*>(&p), 0, sizeof p);
  row->factory(p.header);
  // The one factory block produces both presets of the file, the default and the last setting.
  const std::string file = BuildPresetFile(&p.header);
  EXPECT_NE(file.find("Default Setting"), std::string::npos);
  EXPECT_NE(file.find("Last Setting"), std::string::npos);
  EXPECT_NE(file.find("\r\nb\t0123456789\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nM\t2.921"), std::string::npos);
  EXPECT_NE(file.find("\r\nC\t12.418"), std::string::npos);
  EXPECT_EQ(p.textStyle.fontSize, 5.6) << "the standard size for 1.75 mm";
}

}  // namespace
