// Recognising a symbol's kind from its tags, tagging a new symbol group and copying string tags.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbol_tags.h"
#include "barcode/symbology_table.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;
using Tags = std::vector<std::pair<const char*, const char*>>;

// Each case's tags are set in order on a fresh group; kind is the result IdentifyBarcodeKind must
// give.
struct KindCase {
  const char* name;
  Tags tags;  // in the order they are set
  BarcodeKind kind;
};

class IdentifyBarcodeKindTest : public BarcodeHostTest {};

// An unknown last marker gives kNone even after a known one. For CODE128_2, GS1-128 needs a to be
// exactly "1" and then either g equal to "2", or no g and b equal to "1"; a=1 with g=4 stays
// Code128. The older layout reads only the long keys VKT_pvdla_CODE128_a and _b.
TEST_F(IdentifyBarcodeKindTest, FollowsTheLastMarkerAndTheCode128Flags) {
  const KindCase cases[] = {
      {"no tags", {}, BarcodeKind::kNone},
      {"group tag only", {{"VKT_pvdla_Barcode", "Parent"}}, BarcodeKind::kNone},
      {"older QR key", {{"VKT_pvdla_Barcode", "Parent"}, {"VKT_pvdla_QR__", "1"}}, BarcodeKind::kQr},
      {"older book key", {{"VKT_pvdla_TOSHO__", "QAVI4"}}, BarcodeKind::kBook},
      {"last marker wins", {{"VKT_pvdla_JAN8__", "QAVI4"}, {"VKT_pvdla_JAN13__", "QAVI4"}}, BarcodeKind::kJan13},
      {"unknown last marker", {{"VKT_pvdla_JAN13__", "QAVI4"}, {"VKT_pvdla_FOO__", "QAVI4"}}, BarcodeKind::kNone},
      {"parameter tags after the marker",
       {{"VKT_pvdla_UPCE__", "QAVI4"}, {"A", "0123456"}, {"VKT_pvdla_Assign_L", "1"}},
       BarcodeKind::kUpcE},
      {"CODE128 plain", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "0"}, {"b", "1"}}, BarcodeKind::kCode128},
      {"a=1 g=4", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "1"}, {"g", "4"}}, BarcodeKind::kCode128},
      {"a=1 g=2", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "1"}, {"g", "2"}, {"b", "0"}}, BarcodeKind::kGs1_128},
      {"a=1 no g b=1", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "1"}, {"b", "1"}}, BarcodeKind::kGs1_128},
      {"a=1 no g no b", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "1"}}, BarcodeKind::kCode128},
      {"a=true is not 1", {{"VKT_pvdla_CODE128_2__", "QAVI4"}, {"a", "true"}, {"b", "1"}}, BarcodeKind::kCode128},
      {"older layout",
       {{"VKT_pvdla_CODE128__", "1"}, {"VKT_pvdla_CODE128_a", "1"}, {"VKT_pvdla_CODE128_b", "1"}},
       BarcodeKind::kGs1_128},
      {"older layout ignores short keys",
       {{"VKT_pvdla_CODE128__", "1"}, {"a", "1"}, {"b", "1"}},
       BarcodeKind::kCode128},
  };
  for (const KindCase& c : cases) {
    AIArtHandle g = NewArt(kGroupArt);
    for (const auto& [key, value] : c.tags) Tag(g, key, value);
    // Starting from kJan8 shows that a kNone result was written by the call and not left over.
    BarcodeKind kind = BarcodeKind::kJan8;
    ASSERT_EQ(IdentifyBarcodeKind(g, &kind), kNoErr) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
}

// A failing read of the flag tag a is passed back to the caller instead of being treated as a
// missing flag.
TEST_F(IdentifyBarcodeKindTest, HostErrorsOfTheFlagsAreReturned) {
  AIArtHandle g = NewArt(kGroupArt);
  Tag(g, "VKT_pvdla_CODE128_2__", "QAVI4");
  Tag(g, "a", "1");
  app().faults.Fail("tag.get:a", FourCC("EXPT"));
  BarcodeKind kind = BarcodeKind::kJan8;
  EXPECT_EQ(IdentifyBarcodeKind(g, &kind), FourCC("EXPT"));
}

class CopyStringTagsTest : public BarcodeHostTest {};

// Only string tags are copied, each cut before its first colon, so "field:folder:x" becomes
// "field". Tags are copied from the last to the first, so plain, set second on from, lands at
// index 0 of to. A failure while setting a tag is returned.
TEST_F(CopyStringTagsTest, CopiesStringTagsCutBeforeTheFirstColon) {
  AIArtHandle from = NewArt(kGroupArt);
  AIArtHandle to = NewArt(kGroupArt);
  Tag(from, "VKT_pvdla_Assign_L", "field:folder:x");
  Tag(from, "plain", "value");
  std::int32_t number = 3;
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(from, "n", kTagInteger, &number), kNoErr);
  ASSERT_EQ(CopyStringTags(from, to), kNoErr);
  EXPECT_EQ(TagText(to, "VKT_pvdla_Assign_L"), "field");
  EXPECT_EQ(TagText(to, "plain"), "value");
  std::int32_t count = 0;
  ASSERT_EQ(HostSuite<AITagSuite>()->CountTags(to, &count), kNoErr);
  EXPECT_EQ(count, 2) << "the integer tag is not copied";
  const char* key = nullptr;
  ASSERT_EQ(HostSuite<AITagSuite>()->GetNthTagInfo(to, 0, &key), kNoErr);
  EXPECT_STREQ(key, "plain") << "copied from the last tag to the first";
  app().faults.Fail("tag.set:plain", FourCC("EXPT"));
  EXPECT_EQ(CopyStringTags(from, NewArt(kGroupArt)), FourCC("EXPT"));
}

// A tag writer that records the block it was given.
const ParamsHeader* gWrittenBlock = nullptr;
// When given a block, the writer writes the NW7 marker; given null, it writes nothing and
// succeeds.
AIErr RecordingWriter(AIArtHandle group, const ParamsHeader* block) {
  gWrittenBlock = block;
  return block ? WriteStringTag(group, "VKT_pvdla_NW7__", "QAVI4") : kNoErr;
}

class WriteBarcodeTagsTest : public BarcodeHostTest {
 protected:
  // The base SetUp runs first and the base TearDown runs last. The NW7 row is swapped for the
  // recording writer and restored afterwards, so other tests see the real table.
  void SetUp() override {
    BarcodeHostTest::SetUp();
    previous_ = ReplaceSymbologyRow({.type = BarcodeType::kNw7, .writeTags = RecordingWriter});
  }
  void TearDown() override {
    ReplaceSymbologyRow(previous_);
    BarcodeHostTest::TearDown();
  }
  SymbologyOps previous_;
};

// With false, the writer gets the block kept in typeParams at NW7's slot; with true, it gets
// runParams. The group tag "Parent" is written beside the writer's marker.
TEST_F(WriteBarcodeTagsTest, TagsTheGroupAndCallsTheWriterWithThePanelOrRunBlock) {
  ParamsHeader panelBlock{}, runBlock{};
  globals().typeParams[static_cast<std::size_t>(BarcodeSlot(static_cast<std::int16_t>(BarcodeType::kNw7)))] = &panelBlock;
  globals().runParams = &runBlock;
  AIArtHandle g = NewArt(kGroupArt);
  ASSERT_EQ(WriteBarcodeTags(g, BarcodeKind::kNw7, false), kNoErr);
  EXPECT_EQ(gWrittenBlock, &panelBlock);
  EXPECT_EQ(TagText(g, "VKT_pvdla_Barcode"), "Parent");
  EXPECT_EQ(TagText(g, "VKT_pvdla_NW7__"), "QAVI4");
  ASSERT_EQ(WriteBarcodeTags(NewArt(kGroupArt), BarcodeKind::kNw7, true), kNoErr);
  EXPECT_EQ(gWrittenBlock, &runBlock);

  AIArtHandle pending = NewArt(kGroupArt);  // a kind whose symbology has no writer yet
  ASSERT_EQ(WriteBarcodeTags(pending, BarcodeKind::kQr, false), kNoErr);
  EXPECT_EQ(TagText(pending, "VKT_pvdla_Barcode"), "Parent");
  app().faults.Fail("tag.set:VKT_pvdla_Barcode", FourCC("EXPT"));
  // gWrittenBlock is reset so the check can show that the writer was never reached once setting
  // the group tag failed.
  gWrittenBlock = nullptr;
  EXPECT_EQ(WriteBarcodeTags(NewArt(kGroupArt), BarcodeKind::kNw7, false), FourCC("EXPT"));
  EXPECT_EQ(gWrittenBlock, nullptr) << "stops at the group tag";
}

}  // namespace
