// Art tags of GS1 DataBar symbols through the panels' rows: the round trip of each family in the
// writer's order, an older group (prefixed keys, two-letter keys bare, "E", fixed-point "S"), the
// missing-key rules, and hostile values brought within the panel's limits before the symbol is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_keys.h"
#include "symbologies/databar/databar_tags.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/databar/databar_record_support.h"
#include "tests/support/render_decode.h"

namespace databar_tags_testing {

using databar_testing::Distinctive;
using databar_testing::ExpectSameStoredFields;
using databar_testing::TextOf;
using Tags = std::vector<std::pair<std::string, std::string>>;

// Checks that DataBar records round-trip through tags on group art, using each family's symbology
// row. RowOf maps a family to its row. The fixture's helpers form one chain: Written writes a
// record and lists its tags in order, Edited drops or replaces some of them, Tagged builds a fresh
// group from a tag list, and Read fills a record from that group. The record being read is
// preloaded (with factory numbers or a copy), so any field no tag sets keeps its earlier value.
// The last test installs its own Expanded bit-string buffer in the globals and clears it at the
// end.
const SymbologyOps& RowOf(RssFamily f) {
  return SymbologyOf(f == RssFamily::k14         ? BarcodeType::kDataBar
                     : f == RssFamily::kExpanded ? BarcodeType::kDataBarExpanded
                                                 : BarcodeType::kDataBarLimited);
}

class DataBarTagsTest : public art_builder_test::ArtBuilderTest {
 protected:
  // The tags a record's writer leaves, in order.
  Tags Written(const Params_RSS& p, RssFamily f) {
    // A fresh group per call, so tags from earlier calls never mix in.
    AIArtHandle group = NewArt(kGroupArt);
    EXPECT_EQ(RowOf(f).writeTags(group, &p.header), kNoErr);
    Tags tags;
    // TagKeys gives the keys in the order they were written, so this list keeps the writer's
    // order.
    for (const std::string& k : TagKeys(group)) tags.emplace_back(k, TagText(group, k.c_str()));
    return tags;
  }
  AIArtHandle Tagged(const Tags& tags) {
    AIArtHandle group = NewArt(kGroupArt);
    // Tags are written in list order, so Edited's replacements land after every kept written key.
    for (const auto& [key, value] : tags) Tag(group, key.c_str(), value);
    return group;
  }
  // The written tags of p with keys dropped and others set (a set key replaces a written one).
  AIArtHandle Edited(const Params_RSS& p, RssFamily f, const std::vector<std::string>& dropped, const Tags& set = {}) {
    Tags tags;
    for (const auto& t : Written(p, f)) {
      // A key is kept only when it is not dropped and no set entry names it. Set entries are then
      // appended, so a replaced key moves to the end.
      bool keep = std::find(dropped.begin(), dropped.end(), t.first) == dropped.end();
      for (const auto& s : set) keep = keep && s.first != t.first;
      if (keep) tags.push_back(t);
    }
    tags.insert(tags.end(), set.begin(), set.end());
    return Tagged(tags);
  }
  // readTags fills only the fields it finds. The caller chooses into's starting values.
  AIErr Read(AIArtHandle group, RssFamily f, Params_RSS& into) { return RowOf(f).readTags(group, &into.header); }
};

TEST_F(DataBarTagsTest, EveryFamilyRoundTripsInWriterOrder) {
  for (RssFamily f : {RssFamily::k14, RssFamily::kExpanded, RssFamily::kLimited}) {
    SCOPED_TRACE(static_cast<int>(f));
    const Params_RSS written = Distinctive(f);
    const Tags tags = Written(written, f);
    // The marker, every ordered key, and at least one more tag.
    ASSERT_GT(tags.size(), RssTagOrder(f).size() + 1);
    EXPECT_EQ(tags[0], std::make_pair(std::string(RssMarkerKey(f)), std::string("QAVI4")));
    for (std::size_t i = 0; i < RssTagOrder(f).size(); ++i) EXPECT_EQ(tags[i + 1].first, RssTagOrder(f)[i]);
    // Starting from factory numbers rather than the written values, so a field left unread would
    // show as a mismatch.
    Params_RSS read = RssFactoryNumbers(f);
    ASSERT_EQ(Read(Tagged(tags), f, read), kNoErr);
    ExpectSameStoredFields(written, read, f);
  }
  // The older alignment and the constants: placement 7 is written as 7 mod 3 + 1, "U" 1.75, "f" 1.2.
  const Tags tags = Written(Distinctive(RssFamily::k14), RssFamily::k14);
  // "<missing>" makes an absent key fail the comparisons below with a readable value.
  const auto value = [&](const std::string& k) {
    for (const auto& t : tags)
      if (t.first == k) return t.second;
    return std::string("<missing>");
  };
  EXPECT_EQ(value("T"), "2");
  EXPECT_EQ(value("U"), "1.750000");
  EXPECT_EQ(value("f"), "1.200000");
  EXPECT_EQ(value("N"), "_1.250000");
  // Writing with a null record still returns kNoErr.
  EXPECT_EQ(RowOf(RssFamily::k14).writeTags(NewArt(kGroupArt), nullptr), kNoErr) << "a null record writes nothing";
}

TEST_F(DataBarTagsTest, OlderGroupsReadThroughTheMarkerKey) {
  // An older DataBar-14 group: every one-letter key prefixed with the older marker, the two-letter
  // keys bare, "E" present, "S", "V", "W" in 16.16 fixed point
  const Params_RSS written = Distinctive(RssFamily::k14);
  // 6.5 is exact in 16.16 fixed point, while 6.3 is not, so the second pass checks the rounding.
  for (const char* size : {"6.5", "6.3"}) {
    Tags older;
    for (const auto& [key, value] : Written(written, RssFamily::k14)) {
      if (key == RssMarkerKey(RssFamily::k14)) continue;
      // Only one- or two-letter keys the family knows count as parameters. Of those, only
      // one-letter keys take the older prefix. Every "S" value is replaced by the size under test.
      const bool parameter = key.size() <= 2 && FindRssKey(RssFamily::k14, key);
      older.emplace_back(parameter && key.size() == 1 ? "VKT_pvdla_RSS14_" + key : key, key == "S" ? size : value);
    }
    // The older marker, with "QAVI3" in place of the current marker written above.
    older.emplace_back("VKT_pvdla_RSS14__", "QAVI3");
    older.emplace_back("VKT_pvdla_RSS14_E", "1");
    Params_RSS read = RssFactoryNumbers(RssFamily::k14);
    ASSERT_EQ(Read(Tagged(older), RssFamily::k14, read), kNoErr) << size;
    EXPECT_EQ(TextOf(read.linearData), TextOf(written.linearData));
    EXPECT_EQ(read.opacity, written.opacity) << "\"P0\" bare";
    EXPECT_EQ(read.inverted, 1) << "\"A2\" bare";
    EXPECT_EQ(read.linearTracking, 50);
    // For 6.3: the float 6.3f times 65536, floored, then divided by 65536. This is what a 16.16
    // reading gives, not 6.3 itself.
    const double expected = std::string(size) == "6.5" ? 6.5 : std::floor(6.3f * 65536.0) / 65536.0;
    EXPECT_EQ(read.linearStyle.fontSize, expected);
    EXPECT_NE(read.linearStyle.fontSize, 6.3);
  }
  // Without "E" the older group is refused ('!rSc' when "X" is missing too).
  Tags withoutE = {{"VKT_pvdla_RSS14__", "QAVI3"}, {"VKT_pvdla_RSS14_X", "(01)0490123456789"}};
  Params_RSS read = RssFactoryNumbers(RssFamily::k14);
  EXPECT_EQ(Read(Tagged(withoutE), RssFamily::k14, read), kTagNotFoundErr);
  // Drops "X", leaving only the older marker.
  withoutE.pop_back();
  EXPECT_EQ(Read(Tagged(withoutE), RssFamily::k14, read), kPartlyRestoredErr);
  // An empty group has no marker at all.
  EXPECT_EQ(Read(NewArt(kGroupArt), RssFamily::k14, read), kTagNotFoundErr) << "no marker";
}

TEST_F(DataBarTagsTest, MissingKeys) {
  const Params_RSS written = Distinctive(RssFamily::k14);
  // Without "Y": '!rSc', every other field read, the 2-D data kept.
  Params_RSS read = RssFactoryNumbers(RssFamily::k14);
  ASSERT_EQ(Read(Edited(written, RssFamily::k14, {"Y"}), RssFamily::k14, read), kPartlyRestoredErr);
  Params_RSS expected = written;
  // The 2-D data are the one field expected to differ, so read's own copy is put in expected
  // before comparing the rest.
  std::memcpy(expected.compositeData, read.compositeData, sizeof read.compositeData);
  // The record's value from before the read, since no "Y" tag replaced it.
  EXPECT_EQ(TextOf(read.compositeData), "(17)070401(10)A123456");
  ExpectSameStoredFields(expected, read, RssFamily::k14);

  // "T" = 7 without "t": placement 4.
  read = RssFactoryNumbers(RssFamily::k14);
  // The set "T" replaces the written one, and "t" is absent.
  ASSERT_EQ(Read(Edited(written, RssFamily::k14, {"t"}, {{"T", "7"}}), RssFamily::k14, read), kNoErr);
  EXPECT_EQ(read.linearPlacement, 4);
  // read is not reset here, so 5 must come from this reading and not from the 4 above.
  ASSERT_EQ(Read(Edited(written, RssFamily::k14, {"t", "u"}, {{"T", "3"}}), RssFamily::k14, read), kNoErr);
  EXPECT_EQ(read.linearPlacement, 5);
  EXPECT_EQ(read.compositePlacement, 5) << "\"u\" follows the linear placement";

  // Without "j" and "f": the 2-D vertical offset is -1.2 x the linear font size; without "i" 0.
  ASSERT_EQ(Read(Edited(written, RssFamily::k14, {"j", "f", "i"}), RssFamily::k14, read), kNoErr);
  // The linear font size is 7.5 here, so the expected offset is -1.2 × 7.5 = -9.
  EXPECT_DOUBLE_EQ(read.compositeOffsetY, -1.2 * 7.5);
  EXPECT_EQ(read.compositeOffsetX, 0);
  // With "f" = 2 the factor follows it: -2 × 7.5 = -15.
  ASSERT_EQ(Read(Edited(written, RssFamily::k14, {"j"}, {{"f", "2"}}), RssFamily::k14, read), kNoErr);
  EXPECT_DOUBLE_EQ(read.compositeOffsetY, -2 * 7.5);

  // The 2-D font follows the linear one; a missing required key ends the reading with its error.
  ASSERT_EQ(Read(Edited(written, RssFamily::kLimited, {"q", "r", "s"}), RssFamily::kLimited, read), kNoErr);
  EXPECT_EQ(read.compositeStyle.fontIndex, 3);
  EXPECT_EQ(TextOf(read.compositeStyle.fontName), "OCRB");
  EXPECT_EQ(read.compositeStyle.fontSize, 7.5);
  read = RssFactoryNumbers(RssFamily::kExpanded);
  const Params_RSS expanded = Distinctive(RssFamily::kExpanded);
  EXPECT_EQ(Read(Edited(expanded, RssFamily::kExpanded, {"b"}), RssFamily::kExpanded, read), kTagNotFoundErr);
  // The font size comes before "b" in the read order, so it is set even though the read fails.
  EXPECT_EQ(read.linearStyle.fontSize, 7.5) << "keys before the missing one are read";
}

TEST_F(DataBarTagsTest, HostileValuesAreBoundedAndTheSymbolStillDraws) {
  std::array<char, kBitStrRssExpBytes> bits{};
  // The Expanded encoder works in this buffer. It is cleared at the end of the test, after all
  // cases.
  globals().bitStr_RSSExp = bits.data();
  struct Case {
    RssFamily family;
    Tags set;
    void (*expect)(const Params_RSS&);
    bool decodes;
  };
  const std::string longX = "(01)0490123456789" + std::string(300, '9');
  // Each case sets hostile tags, checks how the read bounds them, and says whether the symbol must
  // also pass the check and decode.
  const Case cases[] = {
      {RssFamily::k14, {{"a", "99"}}, [](const Params_RSS& p) { EXPECT_EQ(p.version, 0); }, true},
      {RssFamily::k14, {{"a", "4"}}, [](const Params_RSS& p) { EXPECT_EQ(p.version, 0); }, true},
      {RssFamily::kExpanded, {{"b", "0"}}, [](const Params_RSS& p) { EXPECT_EQ(p.segmentsPerRow, 4); }, true},
      {RssFamily::kExpanded, {{"b", "7"}}, [](const Params_RSS& p) { EXPECT_EQ(p.segmentsPerRow, 4); }, true},
      {RssFamily::k14, {{"C", "nan"}}, [](const Params_RSS& p) { EXPECT_TRUE(std::isfinite(p.totalHeight)); }, true},
      {RssFamily::k14, {{"D", "1e308"}}, [](const Params_RSS& p) { EXPECT_EQ(p.scale, 200); }, false},
      {RssFamily::kLimited, {{"G", "0"}}, [](const Params_RSS& p) { EXPECT_DOUBLE_EQ(p.moduleWidth, 0.1); }, true},
      {RssFamily::k14, {{"t", "-3"}, {"u", "12"}},
       [](const Params_RSS& p) { EXPECT_EQ(p.linearPlacement * 100 + p.compositePlacement, 404); }, true},
      {RssFamily::k14, {{"X", longX}}, [](const Params_RSS& p) { EXPECT_EQ(p.linearData[0], 255); }, false},
      {RssFamily::k14, {{"d", std::string(40, '-')}},
       [](const Params_RSS& p) { EXPECT_EQ(std::string(p.excluded), std::string(31, '-')); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.front().first + " = " + c.set.front().second.substr(0, 20));
    Params_RSS p{};
    SetRssFactoryValues(p, c.family);
    // Version 0 makes the written tags, and read's starting copy, the plain symbol.
    p.version = 0;
    Params_RSS read = p;
    ASSERT_EQ(Read(Edited(p, c.family, {}, c.set), c.family, read), kNoErr);
    c.expect(read);
    // Prefilled with "?", so an untouched message buffer is visible.
    char check[kCheckTextBytes] = "?";
    const int ok = RowOf(c.family).check(&read.header, check);
    if (!c.decodes) {
      // A value that need not decode must still draw whenever the check accepts it.
      if (ok) {
        BarcodeDrawing d;
        AIRealMatrix at{1, 0, 0, 1, 0, 0};
        EXPECT_EQ(DrawRssSymbol(read, c.family, d, at, HeapTextInfoAllocator::Instance()), kNoErr);
      }
      continue;
    }
    ASSERT_EQ(ok, 1);
    // The symbol is built in an emptied document, so the later render holds only this symbol.
    DeleteAll();
    globals().replacedGroup = nullptr;
    ASSERT_EQ(RowOf(c.family).build(&read.header, AIRealMatrix{1, 0, 0, 1, 100, 700}, 0), kNoErr);
    if (c.family == RssFamily::kLimited) continue;  // no reader here: drawn is enough
    // The render at 1200 must decode exactly one symbol.
    EXPECT_EQ(testing_support::RenderAndDecode(doc(), NewGroup(), 1200).size(), 1u);
  }
  globals().bitStr_RSSExp = nullptr;
}

}  // namespace databar_tags_testing
