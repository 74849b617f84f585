// The OneByOne mode through the host program as a user works with it: a data file opened in
// "任意取り込み", a list item double-clicked at the caret, on a selection of a text, a nested JAN-13
// symbol and a placed image, and with nothing selected; the line view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "merge/modes/item_readers.h"
#include "merge/modes/one_by_one_ctrlr.h"
#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"
#include "platform/suites/layer.h"
#include "plugin/suites.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataTable;

// Record 1: a name, 12 digits (also the name of an image file), the image file.
DataTable OneByOneRecords() {
  // The first name is 4 characters long, which the caret test's selection relies on. Record 3's
  // code "ABC" cannot be encoded as JAN-13. Record 1's 12 digits also name the PNG that SetUp
  // writes.
  return {{"田中一郎", "490123456789", "img1.png"},
          {"鈴木花子", "490000000002", "img2.png"},
          {"佐藤次郎", "ABC", "img3.png"}};
}

// This yields the EAN-13 check digit. Digits at even indexes weigh 1 and those at odd indexes
// weigh 3, and the check is (10 - sum % 10) % 10. For "490123456789" the sum is 126, so the check
// is 4, giving "4901234567894". The input is assumed to be twelve digits.
std::string OneByOneEan13Of(const std::string& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The whole file is read as raw bytes, and a file that cannot be opened gives an empty string.
// Dumps can then be compared byte for byte.
std::string OneByOneFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// EXPECT rather than ASSERT records the reader's reason yet still returns, possibly null. Every
// caller asserts on the result before using it.
std::unique_ptr<host::doc::Document> OneByOneReadDoc(const fs::path& file) {
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &why)) << why;
  return doc;
}

// This turns UTF-16 into UTF-8, so stories can be compared with the UTF-8 literals in the tests. A
// high surrogate is joined with the unit after it. For example, D83D DE00 gives 0x10000 + (0x3D <<
// 10) + 0x200 = 0x1F600, which is written as four bytes. A character such as U+7530 takes the
// three-byte branch.
std::string OneByOneUtf8Of(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A deleted object gives "<gone>" instead of a null dereference. A test that expects text then
// fails with a readable value.
std::string OneByOneStoryOf(const host::doc::Document& doc, std::uint32_t id) {
  const host::doc::Art* a = doc.Find(id);
  return a ? OneByOneUtf8Of(a->Detail().text.story.Text()) : std::string("<gone>");
}

// This collects every object tagged as a barcode's parent group. A test can then find the new
// symbol even though its id is not known in advance.
std::vector<const host::doc::Art*> OneByOneSymbolGroups(const host::doc::Document& doc) {
  std::vector<const host::doc::Art*> groups;
  for (const host::doc::Art* a : doc.AllArt())
    for (const auto& t : a->tags)
      if (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent) groups.push_back(a);
  return groups;
}

class OneByOneScriptTest : public ::testing::Test {
 protected:
  // The template is built once per test and saved twice. The TemplateHost is finished before any
  // script runs, so the host program starts from the saved files alone.
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    fs::create_directories(home());
    testing_support::TemplateHost host;
    t_ = testing_support::BuildMergeTemplate(host);
    ids_.text = host.Art(t_.pointText)->id;
    ids_.area = host.Art(t_.areaText)->id;
    ids_.janOuter = host.Art(t_.janOuter)->id;
    ids_.jan = host.Art(t_.jan13)->id;
    ids_.image = host.Art(t_.placedImage)->id;
    // Three threaded frames sharing the story "Story". Only the first two ids are kept, for the
    // test that selects the second frame.
    const std::vector<AIArtHandle> thread = testing_support::AddTemplateThread(3, 600, "Story");
    ids_.threadFirst = host.Art(thread[0])->id;
    ids_.threadSecond = host.Art(thread[1])->id;
    testing_support::SaveTemplate(host, out_ / "template.svg");
    // The same document with the locked layer current.
    const auto* layers = HostSuite<AILayerSuite>();
    std::int32_t count = 0;
    ASSERT_EQ(layers->CountLayers(&count), kNoErr);
    for (std::int32_t i = 0; i < count; ++i) {
      AILayerHandle layer = nullptr;
      std::string title;
      if (layers->GetNthLayer(i, &layer) == kNoErr && layers->GetLayerTitle(layer, &title) == kNoErr && title == "Locked") {
        ASSERT_EQ(layers->SetCurrentLayer(layer), kNoErr);
      }
    }
    testing_support::SaveTemplate(host, out_ / "locked.svg");
    host.Finish();
    // The image file has no extension and is named by record 1's 12 digits. When that item is
    // applied to the placed image, it resolves to this file in out_.
    testing_support::WritePng(out_ / "490123456789", 30, 12, 72, 0.5);
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  // Each call rewrites records.txt with the three original records and returns its path. The
  // row-driven test depends on this to undo the previous row's save.
  std::string Tsv() {
    return testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(OneByOneRecords())).string();
  }
  // The same records, encoded as CP932 in a spreadsheet's CSV form. Each test run on both files
  // must give the same result.
  std::string Csv() {
    return testing_support::WriteBytes(out_, "records.csv", testing_support::SpreadsheetCp932Csv(OneByOneRecords()))
        .string();
  }
  // The whole script runs in one host program with its own home directory. The tests check the
  // returned report for "done" before reading any output file.
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  static std::string Id(std::uint32_t n) { return std::to_string(n); }
  // This opens the template, picks the mode's menu item and answers the file dialog with the data
  // path. It then clicks control 2188, as every opening in these tests does.
  std::string Opened(const std::string& data) {
    return "document open template.svg\n"
           "menu \"任意取り込み\"\n"
           "answer \"" + data + "\"\n"
           "control 2188 click\n";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  testing_support::MergeTemplate t_;
  struct {
    std::uint32_t text = 0, area = 0, janOuter = 0, jan = 0, image = 0, threadFirst = 0, threadSecond = 0;
  } ids_;
};

TEST_F(OneByOneScriptTest, AtTheCaretTheSelectedCharactersAreReplacedAndTheItemIsLeftSelected) {
  // Both encodings must give the same result, so one check covers both readers.
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    const std::string report = Run(Opened(csv ? Csv() : Tsv()) +
                                   "text " + Id(ids_.area) + " select 1 4\n"  // "Address" -> "A" + item + "ess"
                                   "control 2198 dblclick 0\n"
                                   "dump focus.json\n"
                                   "document save after.svg\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = OneByOneReadDoc(out_ / "after.svg");
    ASSERT_TRUE(doc);
    // Characters 1 to 4 of "Address" are replaced, and the rest of the story stays around the
    // item.
    EXPECT_EQ(OneByOneStoryOf(*doc, ids_.area), "A田中一郎ess");
    const nlohmann::json focus = nlohmann::json::parse(OneByOneFileText(out_ / "focus.json"))["textFocus"];
    EXPECT_EQ(focus["story"], ids_.area);
    // The new selection runs from 1 to 5: the four characters of the item, placed after the "A" at
    // index 0.
    EXPECT_EQ(focus["selection"], nlohmann::json::parse("[[1, 5]]"));
  }
}

TEST_F(OneByOneScriptTest, TheSelectedTextSymbolAndImageTakeTheItem) {
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    // Double-click index 1 takes record 1's second field, the 12 digits. It is applied to each of
    // the three selected objects.
    const std::string report = Run(Opened(csv ? Csv() : Tsv()) +
                                   "select id " + Id(ids_.text) + " " + Id(ids_.jan) + " " + Id(ids_.image) + "\n"
                                   "control 2198 dblclick 1\n"
                                   "document save after.svg\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = OneByOneReadDoc(out_ / "after.svg");
    ASSERT_TRUE(doc);
    EXPECT_EQ(OneByOneStoryOf(*doc, ids_.text), "490123456789");
    EXPECT_EQ(doc->Find(ids_.jan), nullptr) << "the old symbol is replaced";
    const host::doc::Art* image = doc->Find(ids_.image);
    ASSERT_NE(image, nullptr);
    // The image now links to the file named by the item, which SetUp wrote.
    EXPECT_EQ(fs::path(image->Detail().file).filename(), "490123456789");
    const auto groups = OneByOneSymbolGroups(*doc);
    bool found = false;
    for (const host::doc::Art* g : groups) {
      // Only a symbol group whose parent is the old outer group counts, so the new symbol has to
      // be nested where the old one was.
      if (!g->parent || g->parent->id != ids_.janOuter) continue;
      found = true;
      // The symbol is rendered at 600 and decoded. It must yield exactly one code: the item's 12
      // digits plus the check digit worked out above.
      const auto decoded = testing_support::RenderAndDecode(*doc, g, 600);
      ASSERT_EQ(decoded.size(), 1u);
      EXPECT_EQ(decoded[0].text, OneByOneEan13Of("490123456789"));
    }
    EXPECT_TRUE(found) << "the new symbol stays in the old one's group";
  }
}

// The second frame of a threaded story selected alone: the item fills the story through the
// thread's first frame.
TEST_F(OneByOneScriptTest, TheSecondFrameOfAThreadFillsItsStory) {
  // Only the second frame is selected, yet the story is read back through the first frame's id.
  const std::string report = Run(Opened(Tsv()) +
                                 "select id " + Id(ids_.threadSecond) + "\n"
                                 "control 2198 dblclick 0\n"
                                 "document save after.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = OneByOneReadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  EXPECT_EQ(OneByOneStoryOf(*doc, ids_.threadFirst), "田中一郎");
}

// A symbol the item does not fill goes: the template's own symbol holds other data than the item.
TEST_F(OneByOneScriptTest, AnItemThatCannotBeEncodedRemovesTheSymbolAndIsNamed) {
  const std::string report = Run(Opened(Tsv()) +
                                 "control 2196 click\ncontrol 2196 click\n"  // record 3: "ABC"
                                 "select id " + Id(ids_.jan) + " " + Id(ids_.text) + "\n"
                                 "control 2198 dblclick 1\n"
                                 "answer ok\n"  // the symbol that could not be made is told
                                 "journal journal.txt\n"
                                 "document save after.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = OneByOneReadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Find(ids_.jan), nullptr) << "the template's symbol, of other data, stays beside the item";
  EXPECT_EQ(OneByOneStoryOf(*doc, ids_.text), "ABC") << "the objects after the symbol are filled";
  std::ifstream in(out_ / "journal.txt");
  const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The journal has to hold the completion message naming one record, record 3, whose object could
  // not be made.
  EXPECT_NE(journal.find("処理を完了しました。\n（1 件のレコードで作成できなかったオブジェクトがあります: レコード 3）"),
            std::string::npos);
}

TEST_F(OneByOneScriptTest, WithNothingSelectedANewPointTextIsMadeAndSelected) {
  const std::string report = Run(Opened(Tsv()) +
                                 "select none\n"
                                 "control 2198 dblclick 0\n"
                                 "document save after.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = OneByOneReadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  const host::doc::Art* made = nullptr;
  // Every text frame is scanned for the item's story, since the new text's id is not known. If
  // several match, the last one found wins.
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt && OneByOneUtf8Of(a->Detail().text.story.Text()) == "田中一郎") made = a;
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Selected());
}

TEST_F(OneByOneScriptTest, ALockedCurrentLayerTakesNoNewText) {
  const std::string report = Run("document open locked.svg\n"
                                 "menu \"任意取り込み\"\n"
                                 "answer \"" + Tsv() + "\"\n"
                                 "control 2188 click\n"
                                 "select none\n"
                                 "dump before.json\n"
                                 "control 2198 dblclick 0\n"
                                 "answer ok\n"
                                 "journal journal.txt\n"
                                 "dump after.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(OneByOneFileText(out_ / "journal.txt").find("レイヤーがロックされているか不可視になっているので実行できません。"),
            std::string::npos);
  // The dumps are equal byte for byte, which shows the refused double-click made no new text or
  // any other change.
  EXPECT_EQ(OneByOneFileText(out_ / "after.json"), OneByOneFileText(out_ / "before.json"));
}

// The lines per page take a typed count within 1 to 32767 and refuse one beyond, telling the range
// and keeping the count they held; the up-down stops at the ends without a word.
TEST_F(OneByOneScriptTest, TheLineViewShowsNumberedLinesAndKeepsAtLeastOneLineAPage) {
  const std::string report = Run(Opened(Tsv()) +
                                 "expect 2200 disabled\n"
                                 "expect 2348 text \"レコード番号:\"\n"
                                 "control 2189 choose 3\n"
                                 "expect 2200 enabled\n"
                                 "expect 2348 text \"ページ番号:\"\n"
                                 "answer ok\n"
                                 "control 2200 text \"40000\"\n"
                                 "expect 2200 text \"32\"\n"
                                 "answer ok\n"
                                 "control 2200 text \"0\"\n"
                                 "expect 2200 text \"32\"\n"
                                 "control 2200 text \"1\"\n"
                                 "control 2201 spin -1\n"
                                 "expect 2200 text \"1\"\n"
                                 "control 2200 text \"32767\"\n"
                                 "control 2201 spin 1\n"
                                 "expect 2200 text \"32767\"\n"
                                 "control 2200 text \"1\"\n"
                                 "select id " + Id(ids_.text) + "\n"
                                 "control 2198 dblclick 0\n"
                                 "document save after.svg\n");
  // Matching "\ndone\n" as a whole line keeps an echoed command or message containing "done" from
  // passing the test.
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  // The report echoes each command, followed by any message it raised. The range message must
  // follow each refused count directly.
  for (const char* typed : {"40000", "0"})
    EXPECT_NE(report.find(std::string("control 2200 text \"") + typed + "\"\n  message: " + kListLinesRangeMessage),
              std::string::npos)
        << typed;
  const auto doc = OneByOneReadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  // In the line view, index 0 is the whole first line, tabs included, not a single field.
  EXPECT_EQ(OneByOneStoryOf(*doc, ids_.text), "田中一郎\t490123456789\timg1.png");
}

}  // namespace

namespace {

// The data file saved again between the list shown and the double-click: the item the user chose is
// put in only while it still reads as the list showed it; one that another line or field has taken
// the place of is told, nothing changed.
TEST_F(OneByOneScriptTest, AnItemTheFileSavedAgainChangedIsToldAndNotApplied) {
  struct Row {
    const char* what;
    bool lineView;
    DataTable saved;
    const char* applied;  // nullptr: refused
  };
  const Row rows[] = {
      {"a record put in above", false,
       {{"新人", "490999000001", "img0.png"}, {"田中一郎", "490123456789", "img1.png"}, {"鈴木花子", "490000000002", "img2.png"}},
       nullptr},
      {"the columns in another order", false,
       {{"490123456789", "田中一郎", "img1.png"}, {"490000000002", "鈴木花子", "img2.png"}}, nullptr},
      {"the record gone", false, {{"田中一郎", "490123456789", "img1.png"}}, nullptr},
      {"a record added at the end", false,
       {{"田中一郎", "490123456789", "img1.png"}, {"鈴木花子", "490000000002", "img2.png"}, {"佐藤次郎", "ABC", "img3.png"},
        {"高橋", "490000000004", "img4.png"}},
       "鈴木花子"},
      {"a line put in above, line view", true,
       {{"新人", "490999000001", "img0.png"}, {"田中一郎", "490123456789", "img1.png"}, {"鈴木花子", "490000000002", "img2.png"}},
       nullptr},
      {"a line added at the end, line view", true,
       {{"田中一郎", "490123456789", "img1.png"}, {"鈴木花子", "490000000002", "img2.png"}, {"佐藤次郎", "ABC", "img3.png"},
        {"高橋", "490000000004", "img4.png"}},
       "鈴木花子\t490000000002\timg2.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Tsv() restores the three original records, because the previous row overwrote records.txt.
    const std::string data = Tsv();
    // The piped script keeps one host program running. The data file can then be rewritten after
    // the list is shown and before the double-click.
    testing_support::PipedScript script(dir_, home());
    // Record 2 shown (the line view: line 2 of the first page).
    script.Write(Opened(data) + (row.lineView ? "control 2189 choose 3\n" : "control 2196 click\n") +
                 "select id " + Id(ids_.text) + "\n"
                 "dump before.json\n");
    // The script waits until the first part has run, so the list is read from the original file
    // before it is rewritten.
    ASSERT_TRUE(script.WaitFor("dump before.json: ok"));
    // The file is rewritten at the same path the mode opened. The mode therefore sees the new
    // content only when it reads the file again for the double-click.
    testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(row.saved));
    // Index 0 picks record 2's first field, while index 1 in the line view picks the second line.
    // "answer ok" is queued only when a refusal alert is expected.
    script.Write(std::string("control 2198 dblclick ") + (row.lineView ? "1" : "0") + "\n" +
                 (row.applied ? "" : "answer ok\n") +
                 "journal journal.txt\n"
                 "document save after.svg\n"
                 "dump after.json\n");
    const std::string report = script.Finish();
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    // Whether the user was told is judged from the journal alone. It is then checked against
    // whether the row expects the item to be applied.
    const bool told = OneByOneFileText(out_ / "journal.txt").find(kChosenItemChangedMessage) != std::string::npos;
    if (row.applied) {
      EXPECT_FALSE(told);
      const auto doc = OneByOneReadDoc(out_ / "after.svg");
      ASSERT_TRUE(doc);
      EXPECT_EQ(OneByOneStoryOf(*doc, ids_.text), row.applied);
    } else {
      EXPECT_TRUE(told);
      // For a refused item, the dumps are equal byte for byte: the document has not changed.
      EXPECT_EQ(OneByOneFileText(out_ / "after.json"), OneByOneFileText(out_ / "before.json"));
    }
  }
}

}  // namespace
