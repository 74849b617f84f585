// One template copy per record: four records filled into 2 x 2 cells over two pages from a UTF-8
// TSV file and from a CP932 CSV file with quoted commas, with a heading change that opens the second
// page, page numbers (one mirrored on the even page), a threaded story, a group's text, a static
// heading on a locked layer, too few and empty fields, and control mnemonics; the failures a copy
// can meet; and what a copy costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "merge/assign/template_scan.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/record_copy.h"
#include "merge/fill/text_fill.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DataTable;

// The cells of a page: two columns 300 pt apart, two rows 400 pt apart; the second page lies 700 pt
// to the right of the first.
constexpr double kCellDx = 300, kCellDy = 400, kPageDx = 700;

const DataTable kRecords = {
    {"H1", "Alpha", "Story one", "490123456789", "a.png", "S1"},
    {"H1", "Beta, with comma", "x<TAB>y<CR><LF>z<;note>", "490123456789", "b.png", "S2"},
    {"H2", "Gamma", "Story three", "490123456789", "a.png", "S3"},
    {"H2", ""},  // too few fields, and an empty one
};

struct FrameSeen {
  std::string text;
  AIRealPoint anchor;
};

class RecordCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    std::strcpy(host_->globals().assignTagKey, "VKT_pvdla_Assign_L");
    t_ = testing_support::BuildFillTemplate(*host_);
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }

  // Scans the template with the given objects selected.
  void Scan(const std::vector<AIArtHandle>& selected) {
    ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
    for (AIArtHandle a : selected)
      ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
    objects_ = testing_support::AllTemplateObjects();
    entries_.assign(objects_.size(), ArtInfo{});
    ASSERT_EQ(ReadTemplateAssignments(objects_, entries_, false), kNoErr);
    fields_ = RecordFieldsOf(entries_);
  }

  // Fills records cells by cell, 4 cells a page, until `records` were placed. Returns the cell
  // index at which each page broke (4: it was full).
  std::vector<std::int32_t> Fill(const std::string& bytes, std::int16_t separator, std::int32_t encoding,
                                 bool allObjects, std::size_t records) {
    host_->globals().separatorInUse = separator;
    host_->globals().dataFileEncoding = encoding;
    const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
    std::strncpy(host_->globals().dataFilePath, path.string().c_str(), sizeof host_->globals().dataFilePath - 1);
    testing_support::WritePng(dir_.path() / "a.png", 40, 20, 72);
    testing_support::WritePng(dir_.path() / "b.png", 40, 20, 72);
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    EXPECT_NE(f, nullptr);
    std::vector<std::int32_t> breaks;
    PageContext page;
    page.pageCount = 2;
    HeadingValues headings;
    std::size_t placed = 0;
    for (std::int32_t p = 0; p < 2 && placed < records; ++p) {
      page.pageIndex = p;
      page.pageNumber = p + 1;
      page.offsetX = p * kPageDx;
      std::int32_t c = 0;
      for (; c < 4 && placed < records; ++c) {
        bool end = false, pageBreak = false;
        const CopyCell cell{(c % 2) * kCellDx, (c / 2) * kCellDy, c};
        EXPECT_EQ(PlaceRecordCopy(f, objects_, entries_, &fields_, &headings, &page, cell, allObjects, &end,
                                  &pageBreak),
                  kNoErr);
        EXPECT_TRUE(fields_.texts.empty()) << "the record's texts are released after every call";
        if (pageBreak) break;
        ++placed;
      }
      breaks.push_back(c);
    }
    std::fclose(f);
    return breaks;
  }

  // Every text frame of the document with its story and anchor, by story text.
  std::multimap<std::string, AIRealPoint> Frames() {
    std::multimap<std::string, AIRealPoint> seen;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtType(a, &type), kNoErr);
      if (type != kTextFrameArt) continue;
      std::int32_t index = 0;
      EXPECT_EQ(HostSuite<AITextFrameSuite>()->GetFrameIndex(a, &index), kNoErr);
      if (index != 0) continue;
      AIRealRect r{};
      EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(a, &r), kNoErr);
      seen.insert({testing_support::StoryText(a), {r.left, r.top}});
    }
    return seen;
  }
  std::size_t CountOfType(std::int16_t wanted) {
    std::size_t n = 0;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      n += type == wanted ? 1 : 0;
    }
    return n;
  }
  std::size_t SymbolGroups() {
    std::size_t n = 0;
    std::string v;
    for (AIArtHandle a : testing_support::AllTemplateObjects())
      n += HostSuite<AITagSuite>()->GetTag(a, "VKT_pvdla_Barcode", kTagString, &v) == kNoErr && v == "Parent" ? 1 : 0;
    return n;
  }
  AIRealPoint Corner(AIArtHandle a) {
    AIRealRect r{};
    EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(a, &r), kNoErr);
    return {r.left, r.top};
  }
  // Whether a frame with this text lies at the template object's place moved by (dx, -dy).
  ::testing::AssertionResult At(const std::multimap<std::string, AIRealPoint>& frames, const std::string& text,
                                AIArtHandle original, double dx, double dy) {
    const AIRealPoint o = Corner(original);
    const auto [from, to] = frames.equal_range(text);
    for (auto it = from; it != to; ++it)
      if (std::abs(it->second.h - (o.h + dx)) < 1e-6 && std::abs(it->second.v - (o.v - dy)) < 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no frame \"" << text << "\" at (" << o.h + dx << ", " << o.v - dy << ")";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::FillTemplate t_;
  std::vector<AIArtHandle> objects_;
  std::vector<ArtInfo> entries_;
  RecordFields fields_;
};

TEST_F(RecordCopyTest, FourRecordsFillTwoPagesAlikeFromUtf8TsvAndCp932Csv) {
  struct Source {
    const char* name;
    std::string bytes;
    std::int16_t separator;
    std::int32_t encoding;
  };
  const Source sources[] = {
      {"UTF-8 TSV", testing_support::Utf8Tsv(kRecords), 1, 1},
      {"CP932 CSV", testing_support::SpreadsheetCp932Csv(kRecords), 2, 256},
  };
  std::vector<std::multimap<std::string, AIRealPoint>> results;
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    TearDown();
    SetUp();
    Scan(t_.selection);
    // The heading changes on the third record: the first page breaks at its third cell.
    EXPECT_EQ(Fill(s.bytes, s.separator, s.encoding, false, 4), (std::vector<std::int32_t>{2, 2}));
    const auto frames = Frames();
    results.push_back(frames);

    EXPECT_TRUE(At(frames, "Alpha", t_.groupText, 0, 0));
    EXPECT_TRUE(At(frames, "Beta, with comma", t_.groupText, kCellDx, 0));
    EXPECT_TRUE(At(frames, "Gamma", t_.groupText, kPageDx, 0));
    EXPECT_TRUE(At(frames, "", t_.groupText, kPageDx + kCellDx, 0)) << "an empty field with \"*\" empties";
    EXPECT_TRUE(At(frames, "Field 2", t_.groupText, 0, 0)) << "the template stays";

    // Headings once per page, at the page's offset.
    EXPECT_TRUE(At(frames, "H1", t_.heading, 0, 0));
    EXPECT_TRUE(At(frames, "H2", t_.heading, kPageDx, 0));
    EXPECT_EQ(frames.count("H1") + frames.count("H2"), 2u);
    EXPECT_TRUE(At(frames, "S1", t_.lockedText, 0, 0));
    EXPECT_TRUE(At(frames, "S3", t_.lockedText, kPageDx, 0));

    // Page numbers: page 1 keeps 007 in the template itself, page 2 shows 008; "<N2>" is mirrored
    // about the centre of the imageable area on the even page.
    EXPECT_TRUE(At(frames, "No.008", t_.pageNumber, kPageDx, 0));
    AIDocumentViewHandle view = nullptr;
    AIRealRect area{};
    ASSERT_EQ(HostSuite<AIDocumentViewSuite>()->GetNthDocumentView(0, &view), kNoErr);
    ASSERT_EQ(HostSuite<AIDocumentViewSuite>()->GetPageTilingImageableArea(view, &area), kNoErr);
    const double centre = (area.left + area.right) / 2;
    EXPECT_TRUE(At(frames, "No.008", t_.pageNumberLR, 2 * (centre - 200) + kPageDx, 0));
    EXPECT_EQ(frames.count("No.007"), 2u);

    // The threaded story, whole in each copy's first frame; mnemonics decoded; the record without
    // the field leaves no copy.
    EXPECT_TRUE(At(frames, "Story one", t_.thread[0], 0, 0));
    EXPECT_TRUE(At(frames, "x\ty\r\nz", t_.thread[0], kCellDx, 0));
    EXPECT_TRUE(At(frames, "Story three", t_.thread[0], kPageDx, 0));
    EXPECT_EQ(frames.count("Story"), 1u);

    // Each record with an image name places that image where its placeholder stood; each record
    // with the symbol's field regenerates the symbol (the template's own stays).
    EXPECT_EQ(CountOfType(kPlacedArt), 3u);
    EXPECT_EQ(frames.count("=IMAGE"), 1u) << "only the template's placeholder is left";
    EXPECT_EQ(SymbolGroups(), 4u);
    // Every symbol on the page, the regenerated ones included, reads back with the record's data.
    std::string v;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      if (HostSuite<AITagSuite>()->GetTag(a, "VKT_pvdla_Barcode", kTagString, &v) != kNoErr || v != "Parent") continue;
      const auto read = testing_support::RenderAndDecode(host_->doc, host_->Art(a), 300, 4);
      ASSERT_FALSE(read.empty());
      EXPECT_EQ(read[0].text, "4901234567894");
    }

    AILayerHandle locked = nullptr;
    AIBoolean editable = 1;
    ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtLayer(t_.lockedText, &locked), kNoErr);
    ASSERT_EQ(HostSuite<AILayerSuite>()->GetLayerEditable(locked, &editable), kNoErr);
    EXPECT_FALSE(editable) << "the locked layer is locked again";
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].size(), results[1].size());
  for (const auto& [text, at] : results[0]) EXPECT_EQ(results[1].count(text), results[0].count(text)) << text;
}

TEST_F(RecordCopyTest, AHeadingChangeRewindsTheStreamAndTheNextPageStartsWithThatRecord) {
  Scan(t_.selection);
  const auto bytes = testing_support::Utf8Tsv(kRecords);
  const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  PageContext page;
  page.pageNumber = 1;
  HeadingValues headings;
  bool end = false, pageBreak = false;
  for (std::int32_t c = 0; c < 2; ++c)
    ASSERT_EQ(PlaceRecordCopy(f, objects_, entries_, &fields_, &headings, &page, {0, 0, c}, false, &end, &pageBreak),
              kNoErr);
  const long third = std::ftell(f);
  ASSERT_EQ(PlaceRecordCopy(f, objects_, entries_, &fields_, &headings, &page, {0, 0, 2}, false, &end, &pageBreak),
            kNoErr);
  EXPECT_TRUE(pageBreak);
  EXPECT_EQ(std::ftell(f), third);
  EXPECT_EQ(headings.size(), 1u) << "only the heading field is kept";
  EXPECT_EQ(headings[1], "H2");
  std::fclose(f);
}

TEST_F(RecordCopyTest, AGroupedHeadingStopsTheRunWithItsMessage) {
  ASSERT_EQ(HostSuite<AIArtSuite>()->ReorderArt(t_.heading, kPlaceInsideOnTop, t_.group), kNoErr);
  Scan(t_.selection);
  const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", testing_support::Utf8Tsv(kRecords));
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  PageContext page;
  page.pageNumber = 1;
  bool end = false, pageBreak = false;
  host_->app.user.Queue({});  // the user closes the message
  EXPECT_EQ(PlaceRecordCopy(f, objects_, entries_, &fields_, nullptr, &page, {}, false, &end, &pageBreak), kStopErr);
  EXPECT_TRUE(fields_.texts.empty());
  std::fclose(f);
  const auto& shown = host_->app.user.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(kGroupedHeadingMessage), std::string::npos);
}

TEST_F(RecordCopyTest, FailuresLeaveTheLayerLockedAndNoBlockBehind) {
  Scan(t_.selection);
  const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", testing_support::Utf8Tsv(kRecords));
  auto once = [&](bool allObjects) {
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    PageContext page;
    page.pageNumber = 1;
    bool end = false, pageBreak = false;
    const AIErr err = PlaceRecordCopy(f, objects_, entries_, &fields_, nullptr, &page, {}, allObjects, &end, &pageBreak);
    std::fclose(f);
    return err;
  };
  // The object on the locked layer comes first: its copy fails once the layer was unlocked.
  host_->app.faults.Clear();  // calls are counted from here
  host_->app.faults.Fail("art.duplicate", kCantHappenErr, 1);
  EXPECT_EQ(once(true), kCantHappenErr);
  AILayerHandle locked = nullptr;
  AIBoolean editable = 1;
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtLayer(t_.lockedText, &locked), kNoErr);
  ASSERT_EQ(HostSuite<AILayerSuite>()->GetLayerEditable(locked, &editable), kNoErr);
  EXPECT_FALSE(editable);
  host_->app.faults.Clear();

  // Every host block a copy takes is given back, also when any one allocation fails.
  const std::size_t live = host_->app.blocks.LiveBlocks().size();
  host_->app.faults.Clear();
  ASSERT_EQ(once(false), kNoErr);
  EXPECT_EQ(host_->app.blocks.LiveBlocks().size(), live);
  const int allocations = host_->app.faults.Calls("block");
  for (int n = 1; n <= allocations; ++n) {
    SCOPED_TRACE(n);
    host_->app.faults.Clear();
    host_->app.faults.Fail("block", kOutOfMemoryErr, n);
    const AIErr err = once(false);
    EXPECT_TRUE(err == kNoErr || err == kOutOfMemoryErr) << err;
    EXPECT_EQ(host_->app.blocks.LiveBlocks().size(), live);
  }
}

// A field goes into its frame whole, however long, up to what a story takes, and a longer one goes
// in no part, its copy named with the field and why (a field was cut to 132,095 bytes on reading,
// 44,031 kanji, and any text at the story's bound, both untold).
TEST_F(RecordCopyTest, AFieldGoesInWholeOrNotAtAll) {
  std::string kanji;
  for (int i = 0; i < 50000; ++i) kanji += "漢";
  const struct {
    std::string field, shown;
    std::vector<std::string> reasons;
  } rows[] = {
      {kanji, kanji, {}},
      {std::string(kFilledTextMaxUnits, 'x'), std::string(kFilledTextMaxUnits, 'x'), {}},
      {std::string(kFilledTextMaxUnits + 1, 'x'), "", {"フィールド 2: テキストが長すぎます（132,094 文字まで）"}},
      {std::string(kFieldTextMaxBytes + 10, 'x'), "", {"フィールド 2: テキストが長すぎます（132,094 文字まで）"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field.size());
    TearDown();
    SetUp();
    Scan(t_.selection);
    StartFillOmissions();
    BeginFillCell(1);
    Fill("H1\t" + row.field + "\n", 1, 1, false, 1);
    // The copy's frame at the template frame's place (its top moves with the glyphs it holds).
    const auto frames = Frames();
    const AIRealPoint o = Corner(t_.groupText);
    const auto [from, to] = frames.equal_range(row.shown);
    EXPECT_TRUE(std::any_of(from, to, [&](const auto& f) {
      return std::abs(f.second.h - o.h) < 1e-6 && std::abs(f.second.v - o.v) < 2;
    }));
    EXPECT_EQ(CurrentFillOmissions().reasons, row.reasons);
  }
}

TEST_F(RecordCopyTest, AFieldNumberFarOutKeepsOnlyTheFieldsUsed) {
  // An assignment to field 32767 (any document may carry one) keeps one field, not 32,767 buffers.
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(t_.groupText, "VKT_pvdla_Assign_L", kTagString, "32767"), kNoErr);
  Scan(t_.selection);
  EXPECT_EQ(fields_.used, (std::set<std::int16_t>{1, 3, 4, 5, 6, 32767}));
  std::string row;
  for (int i = 1; i <= 32767; ++i) row += (i > 1 ? "\t" : "") + std::to_string(i);
  std::string longField(200000, 'y');
  const auto bytes = "H1\t" + longField + "\t" + row + "\n";
  const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  PageContext page;
  page.pageNumber = 1;
  bool end = false, pageBreak = false;
  ASSERT_EQ(PlaceRecordCopy(f, objects_, entries_, &fields_, nullptr, &page, {}, false, &end, &pageBreak), kNoErr);
  std::fclose(f);
  const auto frames = Frames();
  EXPECT_EQ(frames.count("32765"), 1u) << "field 32767 of the record (the third field is 1)";
}

}  // namespace
