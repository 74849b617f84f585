// Japan Post and POSTNET parameters: art tags in both key layouts, preset records of both files,
// and the bounds that values from outside are held to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "symbologies/linear/postal/post_keys.h"
#include "symbologies/linear/postal/post_params_ops.h"
#include "symbologies/linear/postal/post_presets.h"
#include "symbologies/linear/postal/post_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// Ties each panel to the barcode type whose symbology row it uses and to the marker tag key its
// symbols carry.
struct ParamsPanel {
  PostPanel panel;
  BarcodeType type;
  const char* marker;
};
constexpr ParamsPanel kPanels[] = {
    {PostPanel::kJapanPost, BarcodeType::kJapanPost, "VKT_pvdla_POST__"},
    {PostPanel::kPostNet, BarcodeType::kPostNet, "VKT_pvdla_PostNet__"},
};

// Writes a length-prefixed string: byte 0 holds the length and the text's bytes follow it, with no
// terminator; bytes past the text keep whatever they held.
void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(field + 1, text.data(), text.size());
}

// A block whose every keyed field differs from the factory values.
PostParams Distinctive(PostPanel panel) {
  // The copy starts from the factory values, so any field not set below keeps its factory value.
  PostParams p = PostFactoryNumbers(panel);
  p.scale = 1.25;
  p.barWidthCorrection = -20;
  p.barWidth = 0.7;
  p.barPitch = 1.5;
  p.longBarHeight = 4.5;
  p.timingBarHeight = 1.5;
  p.leftMargin = 3.5;
  p.rightMargin = 4.5;
  p.topMargin = 0.5;
  p.bottomMargin = 2.75;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  SetPascal(p.data, "1540023-5-2");
  p.textShown = 1;
  p.outlineText = 1;
  p.textStyle.fontIndex = 3;
  SetPascal(p.textStyle.fontName, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 7.5;
  p.textPlacement = 2;
  p.textX = -3.5;
  p.textY = 12.25;
  p.tracking = 40;
  p.horizontalScale = 90;
  p.inverted = 1;
  p.overprintBars = 1;
  p.overprintText = 1;
  return p;
}

// Compares a and b at every key in kPostKeys. A byte-array field is read as a length-prefixed
// string, so only its counted bytes are compared; any other field is compared by value.
void ExpectSameFields(PostParams a, PostParams b) {
  for (const PostKey& k : kPostKeys) {
    SCOPED_TRACE(std::string(k.key));
    std::visit(
        [&](auto* f) {
          using T = std::remove_pointer_t<decltype(f)>;
          // The same key yields the same variant alternative for both blocks, so std::get takes
          // the pointer of the type already visited in a.
          auto* g = std::get<T*>(k.field(b));
          if constexpr (std::is_same_v<T, std::uint8_t>)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), std::string(reinterpret_cast<char*>(g + 1), g[0]));
          else
            EXPECT_EQ(*f, *g);
        },
        k.field(a));
  }
}

// The text a symbol or record without text keys gets.
void ExpectResetText(const PostParams& p, PostPanel panel) {
  // The reset text uses the panel's factory font size, placement 0, a horizontal scale of 100, and
  // zero text offsets and tracking.
  EXPECT_EQ(p.textStyle.fontSize, PostFactoryNumbers(panel).textStyle.fontSize);
  EXPECT_EQ(p.textPlacement, 0);
  EXPECT_EQ(p.horizontalScale, 100);
  EXPECT_EQ(p.textX, 0);
  EXPECT_EQ(p.textY, 0);
  EXPECT_EQ(p.tracking, 0);
}

// The ArtBuilderTest base supplies NewArt, Tag and TagText, which the tests use to build art and
// to read and write its tags.
class PostTagsTest : public ArtBuilderTest {};

// The symbology row's writeTags and readTags act on the block's header. The marker key holds
// "QAVI4", and a leading underscore stands for the minus sign, so a correction of -20 is written
// as "_20.000000".
TEST_F(PostTagsTest, CurrentLayoutRoundTripsThroughTheTypeRows) {
  for (const ParamsPanel& panel : kPanels) {
    SCOPED_TRACE(panel.marker);
    const SymbologyOps& row = SymbologyOf(panel.type);
    AIArtHandle group = NewArt(kGroupArt);
    const PostParams written = Distinctive(panel.panel);
    ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
    EXPECT_EQ(TagText(group, panel.marker), "QAVI4");
    EXPECT_EQ(TagText(group, "B"), "_20.000000");
    EXPECT_EQ(TagText(group, "K"), "1");
    // The read starts from the factory values, so any field that readTags skips stays at factory
    // and shows up as a mismatch against the distinctive values.
    PostParams read = PostFactoryNumbers(panel.panel);
    ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
    ExpectSameFields(written, read);
  }
}

// An older symbol: long keys built from the marker key, no text keys and none of the keys added
// later; those take the reset text and their defaults.
TEST_F(PostTagsTest, OlderLayoutWithoutTextKeys) {
  // Each older key is the marker key with its last character replaced by a letter; for example
  // "VKT_pvdla_POST__" plus "A" gives "VKT_pvdla_POST_A".
  const std::pair<const char*, const char*> older[] = {
      {"A", "1.000000"}, {"B", "_20.000000"}, {"C", "0.600000"}, {"D", "1.200000"}, {"E", "3.600000"},
      {"F", "1.200000"}, {"G", "2.000000"},   {"H", "2.000000"}, {"I", "2.000000"}, {"J", "1.500000"},
      {"K", "0"},        {"L", "1008799"},
  };
  for (const ParamsPanel& panel : kPanels) {
    SCOPED_TRACE(panel.marker);
    AIArtHandle group = NewArt(kGroupArt);
    const std::string marker = panel.marker;
    Tag(group, panel.marker, "QAVI3");
    for (const auto& [letter, value] : older)
      Tag(group, (marker.substr(0, marker.size() - 1) + letter).c_str(), value);
    // The block starts distinctive, so each expectation shows a field that was either read (B
    // gives -20, J gives 1.5, L gives the data) or reset because its key is missing.
    PostParams p = Distinctive(panel.panel);
    ASSERT_EQ(ReadPostArtTags(group, &p, panel.panel), kNoErr);
    EXPECT_EQ(p.barWidthCorrection, -20);
    EXPECT_EQ(p.bottomMargin, 1.5);
    EXPECT_EQ(p.dataText(), "1008799");
    EXPECT_EQ(p.opacity, 0) << "missing K0";
    for (std::int32_t flag : {p.textShown, p.outlineText, p.inverted, p.overprintBars, p.overprintText})
      EXPECT_EQ(flag, 0);
    ExpectResetText(p, panel.panel);
  }
}

TEST_F(PostTagsTest, MissingDataIsReportedAndTheRestRead) {
  AIArtHandle full = NewArt(kGroupArt);
  const PostParams source = Distinctive(PostPanel::kJapanPost);
  ASSERT_EQ(WritePostArtTags(full, &source, PostPanel::kJapanPost), kNoErr);
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_POST__", "QAVI4");
  for (const PostKey& k : kPostKeys)
    if (k.key != "L") Tag(group, std::string(k.key).c_str(), TagText(full, std::string(k.key).c_str()));
  PostParams p = PostFactoryNumbers(PostPanel::kJapanPost);
  // The read reports kPartlyRestoredErr, keeps the block's factory data in place of the missing L,
  // and still takes every other key.
  EXPECT_EQ(ReadPostArtTags(group, &p, PostPanel::kJapanPost), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "1008799") << "the data stays";
  EXPECT_EQ(p.longBarHeight, 4.5) << "the rest is read";
  // With a null parameter block, both the write and the read return kNoErr.
  EXPECT_EQ(WritePostArtTags(group, nullptr, PostPanel::kJapanPost), kNoErr);
  EXPECT_EQ(ReadPostArtTags(group, nullptr, PostPanel::kJapanPost), kNoErr);
}

// Numbers from a symbol are held to the setters' limits (lengths and text positions of the shown,
// scaled values); a value that is not finite takes the factory value.
TEST_F(PostTagsTest, ValuesFromTagsAreClamped) {
  struct Case {
    PostPanel panel;
    const char* key;
    const char* text;
    double PostParams::*field;
    double expected;
  };
  constexpr PostPanel J = PostPanel::kJapanPost;
  constexpr PostPanel N = PostPanel::kPostNet;
  // Worked bounds: 9999 is cut to 5779.558; "_3" means -3 and is raised to 0; nan or inf gives the
  // panel's factory value (0.6 for Japan Post, 0.508 for POSTNET); a tracking of -5000 becomes
  // -1000; a font size (Q) of 0 becomes 0.1; an opacity (K0) of 2 becomes 1; a scale of 0.01
  // becomes 0.1.
  const Case cases[] = {
      {J, "E", "9999.000000", &PostParams::longBarHeight, 5779.558},
      {J, "I", "_3.000000", &PostParams::topMargin, 0},
      {J, "C", "nan", &PostParams::barWidth, 0.6},
      {N, "C", "inf", &PostParams::barWidth, 0.508},
      {J, "D", "_1.000000", &PostParams::barPitch, 0},
      {N, "D", "9000.000000", &PostParams::barPitch, 5779.558},
      {J, "S", "_20000.000000", &PostParams::textX, -16383},
      {N, "T", "20000.000000", &PostParams::textY, 16383},
      {J, "B", "2000.000000", &PostParams::barWidthCorrection, 0},  // leaves the space between bars no width: none
      {J, "U", "_5000.000000", &PostParams::tracking, -1000},
      {N, "V", "1.000000", &PostParams::horizontalScale, 2},
      {J, "Q", "0.000000", nullptr, 0.1},
      {J, "K0", "2.000000", &PostParams::opacity, 1},
      {N, "A", "0.010000", &PostParams::scale, 0.1},
      {J, "A", "inf", &PostParams::scale, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    const PostParams factory = PostFactoryNumbers(c.panel);
    AIArtHandle group = NewArt(kGroupArt);
    // The group first holds every factory tag, and then one tag is overwritten, so only that key
    // differs from factory.
    ASSERT_EQ(WritePostArtTags(group, &factory, c.panel), kNoErr);
    Tag(group, c.key, c.text);
    PostParams p = PostFactoryNumbers(c.panel);
    ASSERT_EQ(ReadPostArtTags(group, &p, c.panel), kNoErr);
    // A null field pointer in a case selects the font size, which lives in textStyle rather than
    // in a double member of PostParams.
    EXPECT_DOUBLE_EQ(c.field ? p.*c.field : p.textStyle.fontSize, c.expected);
  }
  // With the scale at 200 % a length is stored at most half the largest shown length.
  PostParams p = PostFactoryNumbers(J);
  p.scale = 2;
  p.barPitch = 9000;
  p.textPlacement = 3;
  p.inverted = 7;
  // ClampPostParams also bounds enumerations and flags: a text placement of 3 is out of range and
  // becomes 0, and an inverted flag of 7 becomes 1.
  ClampPostParams(p, J);
  EXPECT_DOUBLE_EQ(p.barPitch, 5779.558 / 2);
  EXPECT_EQ(p.textPlacement, 0);
  EXPECT_EQ(p.inverted, 1);
}

TEST_F(PostTagsTest, PresetRoundTripThroughTheFileRows) {
  for (const ParamsPanel& panel : kPanels) {
    SCOPED_TRACE(panel.marker);
    const PostParams written = Distinctive(panel.panel);
    std::string text;
    WritePresetBlockByFile(text, written.header);
    // Records are "key<TAB>value" lines separated by CRLF, and the K0 line must come before the K
    // line.
    EXPECT_LT(text.find("\r\nK0\t0.25"), text.find("\r\nK\t"));
    PostParams read = PostFactoryNumbers(panel.panel);
    ReadPresetBlockByFile(text, read.header, 0);
    ExpectSameFields(written, read);

    // A record of an older version: K0, P0, M, N, A2, A3 and A4 missing take their defaults.
    PostParams older = Distinctive(panel.panel);
    // The older record has only the "$" header, C and O. The keys it lacks take their defaults:
    // opacity 0, style kind -1, font index 1 and every flag 0, while C is read as 0.5.
    ReadPostPreset("$\tx\r\nC\t0.5\r\nO\t1\r\n", older, 0, panel.panel);
    EXPECT_EQ(older.barWidth, 0.5);
    EXPECT_EQ(older.opacity, 0);
    EXPECT_EQ(older.textStyle.styleKind, -1);
    EXPECT_EQ(older.textStyle.fontIndex, 1);
    for (std::int32_t flag : {older.textShown, older.outlineText, older.inverted, older.overprintBars,
                              older.overprintText})
      EXPECT_EQ(flag, 0);
    // Without O the text is reset.
    PostParams plain = Distinctive(panel.panel);
    // With O absent as well, the text fields fall back to the reset text.
    ReadPostPreset("$\tx\r\nC\t0.5\r\n", plain, 0, panel.panel);
    ExpectResetText(plain, panel.panel);
  }
}

// The initial settings: opacity 0 for both; Japan Post always its factory data, POSTNET always the
// reset text.
TEST_F(PostTagsTest, InitialSettings) {
  for (const ParamsPanel& panel : kPanels) {
    SCOPED_TRACE(panel.marker);
    std::string text;
    const PostParams written = Distinctive(panel.panel);
    WritePostPreset(text, written.header);
    PostParams p = PostFactoryNumbers(panel.panel);
    // kDefaultSettingIndex selects the initial-settings reading: opacity is forced to 0, and then
    // Japan Post replaces the data with its factory data while POSTNET keeps the recorded data but
    // resets the text.
    ReadPostPreset(text, p, kDefaultSettingIndex, panel.panel);
    EXPECT_EQ(p.opacity, 0);
    EXPECT_EQ(p.barWidth, 0.7) << "the rest as recorded";
    if (panel.panel == PostPanel::kJapanPost) {
      EXPECT_EQ(p.dataText(), "1008799");
      EXPECT_EQ(p.textStyle.fontSize, 7.5);
      EXPECT_EQ(p.textX, -3.5);
    } else {
      EXPECT_EQ(p.dataText(), "1540023-5-2");
      ExpectResetText(p, panel.panel);
    }
  }
}

TEST(PostPresets, LineBreaksInTheDataCannotForgeKeys) {
  PostParams written = PostFactoryNumbers(PostPanel::kJapanPost);
  // The data holds CRLF followed by an "N<TAB>1" line, which a raw write would turn into a
  // separate key line.
  SetPascal(written.data, "12\r\nN\t1\r\n3");
  std::string text;
  WritePostPreset(text, written.header);
  PostParams read = PostFactoryNumbers(PostPanel::kJapanPost);
  ReadPostPreset(text, read, 0, PostPanel::kJapanPost);
  EXPECT_EQ(read.dataText(), "12\r\nN\t1\r\n3") << "escaped on its line and read back whole";
  // The outline flag staying 0 shows that the embedded N line was not read as a key.
  EXPECT_EQ(read.outlineText, 0);
}

}  // namespace

namespace {

// The POSTNET operations the framework and the data merge call by name.
TEST_F(PostTagsTest, PostNetNamedOperations) {
  const PostParams written = Distinctive(PostPanel::kPostNet);
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(WritePostNetArtTags(group, &written.header), kNoErr);
  EXPECT_EQ(TagText(group, "VKT_pvdla_PostNet__"), "QAVI4");
  // The read gives the same fields whether or not it runs as part of a data merge.
  for (std::int32_t mergeRun : {0, 1}) {
    PostParams read = PostFactoryNumbers(PostPanel::kPostNet);
    ASSERT_EQ(ReadPostNetArtTags(group, &read.header, mergeRun), kNoErr);
    ExpectSameFields(written, read);
  }
  EXPECT_EQ(WritePostNetArtTags(group, nullptr), kNoErr);
  EXPECT_EQ(ReadPostNetArtTags(group, nullptr), kNoErr);

  std::string record;
  WritePostPreset(record, written.header);
  PostParams read = PostFactoryNumbers(PostPanel::kPostNet);
  // Reading the preset with kDefaultSettingIndex applies the POSTNET initial settings: opacity 0
  // and the reset text, while the other recorded values, such as the bar width, are kept.
  ReadPostNetPreset(record, read.header, kDefaultSettingIndex);
  EXPECT_EQ(read.opacity, 0) << "the initial settings";
  ExpectResetText(read, PostPanel::kPostNet);
  EXPECT_EQ(read.barWidth, written.barWidth);
}

}  // namespace
