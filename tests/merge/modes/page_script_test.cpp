// The Page mode through the host program: assignments set, renumbered, shown and reset through the
// panel, and the bulk import of every assigned object from its own record and field, cancelled or
// not.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "barcode/art/art_tags.h"
#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/host_app.h"
#include "merge/modes/mode_assign.h"
#include "merge/modes/page_ctrlr.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Nine records: a name, 12 digits, an image name and an empty field.
testing_support::DataTable PageRecords() {
  // Builds the nine rows in memory; each record r gets the name 山田r and the twelve digits
  // 49000000000r, so record 4 carries "490000000004". The third field is always "img.png" and the
  // fourth is always empty.
  testing_support::DataTable table;
  for (int r = 1; r <= 9; ++r)
    table.push_back({"山田" + std::to_string(r), "49000000000" + std::to_string(r), "img.png", ""});
  return table;
}

// Appends the EAN-13 check digit by weighting the digits 1,3,1,3,… from the left. For
// "490000000004" that is 4·1 + 9·3 + 4·3 = 43, and (10 − 43 % 10) % 10 = 7, which gives
// "4900000000047".
std::string PageEan13Digits(const std::string& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
  return twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string PageBytesOf(const fs::path& file) {
  // Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, so two
  // missing files compare equal.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PagePdfText(const fs::path& pdf) {
  std::string out;
  // Runs pdftotext and collects its standard output. If the process cannot be started, the text
  // stays empty and every later find on it fails.
  FILE* p = popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

std::unique_ptr<host::doc::Document> PageLoadDoc(const fs::path& file) {
  std::unique_ptr<host::doc::Document> doc;
  std::string why;
  // Uses EXPECT rather than ASSERT so that a failed read is recorded and a null document is
  // returned. Each caller then stops on its own ASSERT_TRUE.
  EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &why)) << why;
  return doc;
}

std::string PageTagOf(const host::doc::Document& doc, std::uint32_t id, const std::string& key) {
  const host::doc::Art* a = doc.Find(id);
  if (!a) return "<gone>";
  for (const auto& t : a->tags)
    if (t.key == key) return t.text;
  return "<none>";
}

class PageScriptTest : public ::testing::Test {
 protected:
  // Builds the template, saves it as template.svg and writes the records file into out_, so every
  // script can open both by plain names. The home folder is created here because each run is given
  // it.
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    fs::create_directories(home());
    testing_support::TemplateHost host;
    t_ = testing_support::BuildMergeTemplate(host);
    // The order of these pushes must match the enum below, since tests index ids_ by its names.
    for (AIArtHandle a : {t_.pointText, t_.areaText, t_.pathText, t_.jan13, t_.code128, t_.placedImage,
                          t_.imagePlaceholder, t_.nestedText})
      ids_.push_back(host.Art(a)->id);
    // Only the first two of the three thread frames have enum names: kThreadFirst and
    // kThreadSecond. The third frame's id sits at index 10.
    for (AIArtHandle frame : testing_support::AddTemplateThread(3, 600, "Story")) ids_.push_back(host.Art(frame)->id);
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
    data_ = testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(PageRecords())).string();
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  // Each call is a separate run of the host program against the same folder and home. State
  // carries between runs only through saved files.
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  // Opens the template, picks the mode's menu item, answers the file dialog with the records file
  // and clicks control 2167. Tests then expect the panel to show record 1.
  std::string Opened() const {
    return "document open template.svg\n"
           "menu \"レコードちらし取り込み\"\n"
           "answer \"" + data_ + "\"\n"
           "control 2167 click\n";
  }
  // Each click steps the shown record by one. Four clicks after Opened() show "5", and four more
  // show "9".
  static std::string Next(int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "control 2175 click\n";
    return s;
  }
  // Select exactly the objects of these indexes into ids_.
  std::string Select(std::initializer_list<int> which) const {
    std::string s = "select id";
    for (int i : which) s += " " + std::to_string(ids_[static_cast<std::size_t>(i)]);
    return s + "\n";
  }
  // Assigns record and field to the objects: selected first (a selection shows the record of its
  // assignment), then the record typed into the record number.
  std::string Assign(std::initializer_list<int> which, int record, int field) const {
    return Select(which) + "control 2172 text \"" + std::to_string(record) + "\"\ncontrol 2177 choose " +
           std::to_string(field - 1) + "\ncontrol 2182 click\n";
  }
  // Maps an enum index to the object id recorded in SetUp.
  std::uint32_t Id(int i) const { return ids_[static_cast<std::size_t>(i)]; }

  enum { kPoint, kArea, kPath, kJan, kCode128, kImage, kPlaceholder, kNested, kThreadFirst, kThreadSecond };
  // Holds the folder that the scripts run in and that out_ lies under.
  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string data_;
  testing_support::MergeTemplate t_;
  std::vector<std::uint32_t> ids_;
};

TEST_F(PageScriptTest, SetRenumberShowAndReset) {
  // The first set is record 5, field 2, with 2272 checked, which stores "5-2*". Renumbering then
  // moves the same three objects to record 9. A mixed selection with different assignments shows
  // "?", and resetting two objects needs a "yes" answer.
  const std::string report = Run(Opened() + Next(4) +
                                 "expect 2172 text \"5\"\n" + Select({kPoint, kArea, kPath}) +
                                 "control 2177 choose 1\n"
                                 "control 2272 check on\n"
                                 "control 2182 click\n"
                                 "document save set.svg\n" +
                                 Next(4) +
                                 "expect 2172 text \"9\"\n"
                                 "control 2186 click\n"
                                 "document save renumbered.svg\n" +
                                 Assign({kPoint}, 7, 4) +
                                 "select none\n" + Select({kPoint}) +
                                 "expect 2172 text \"7\"\n"
                                 "expect 2180 text \"フィールド番号: 7-4（空文字出力）\"\n" +
                                 Select({kPoint, kArea}) +
                                 "expect 2180 text \"?\"\n"
                                 "control 2183 click\n"
                                 "answer yes\n"
                                 "document save reset.svg\n");
  // The report contains "done" only when the script ran to its end. Otherwise the saved files
  // below may be missing or stale.
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto set = PageLoadDoc(out_ / "set.svg");
  const auto renumbered = PageLoadDoc(out_ / "renumbered.svg");
  const auto reset = PageLoadDoc(out_ / "reset.svg");
  ASSERT_TRUE(set && renumbered && reset);
  for (int i : {kPoint, kArea, kPath}) {
    // Only the first four characters are compared, so anything stored after "5-2*" is not checked.
    EXPECT_EQ(PageTagOf(*set, Id(i), "VKT_pvdla_Assign_P").substr(0, 4), "5-2*") << i;
    EXPECT_EQ(PageTagOf(*renumbered, Id(i), "VKT_pvdla_Assign_P").substr(0, 4), "9-2*") << i;
  }
  // kPoint carried an L tag in the template, as the reset test shows ("<HD>1"). Setting a Page
  // assignment removes it.
  EXPECT_EQ(PageTagOf(*set, Id(kPoint), "VKT_pvdla_Assign_L"), "<none>") << "setting replaces every mode's tag";
  EXPECT_EQ(PageTagOf(*reset, Id(kPoint), "VKT_pvdla_Assign_P"), "<none>");
  EXPECT_EQ(PageTagOf(*reset, Id(kArea), "VKT_pvdla_Assign_P"), "<none>");
  // kPath was not in the last selection, so its tag from the first set must survive the reset.
  EXPECT_NE(PageTagOf(*reset, Id(kPath), "VKT_pvdla_Assign_P"), "<none>") << "not selected";
}

// Two symbols selected with the objects after them: the renumbering passes each symbol's own parts
// and reaches every object after it.
TEST_F(PageScriptTest, RenumberPassesASymbolsPartsAndReachesWhatFollows) {
  const std::string report = Run(Opened() + Assign({kJan, kCode128, kImage, kNested}, 5, 2) +
                                 Select({kJan, kCode128, kImage, kNested}) +
                                 "control 2172 text \"9\"\n"
                                 "control 2186 click\n"
                                 "document save renumbered.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto renumbered = PageLoadDoc(out_ / "renumbered.svg");
  ASSERT_TRUE(renumbered);
  // Three characters cover "9-2" and leave whatever follows unchecked.
  for (int i : {kJan, kCode128, kImage, kNested})
    EXPECT_EQ(PageTagOf(*renumbered, Id(i), "VKT_pvdla_Assign_P").substr(0, 3), "9-2") << i;
}

TEST_F(PageScriptTest, AResetOfOneObjectDoesNotAskAndKeepsTheOtherModesTags) {
  // before.svg is saved without opening the panel. The reset of a single object is then clicked
  // with no "answer" line, so a confirmation prompt would leave the script without an answer.
  const std::string report = Run("document open template.svg\n" + Select({kPoint}) +
                                 "document save before.svg\n"
                                 "menu \"レコードちらし取り込み\"\n"
                                 "answer \"" + data_ + "\"\n"
                                 "control 2167 click\n" +
                                 Select({kPoint}) + "control 2183 click\n"
                                 "document save after.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto after = PageLoadDoc(out_ / "after.svg");
  ASSERT_TRUE(after);
  // The L tag that the template gave kPoint survives a Page reset.
  EXPECT_EQ(PageTagOf(*after, Id(kPoint), "VKT_pvdla_Assign_L"), "<HD>1");
}

TEST_F(PageScriptTest, TheBulkImportFillsEveryObjectFromItsOwnRecordAndField) {
  // Each object gets its own record. Field 1 is the name and field 2 is the digits, and record 2's
  // field 4 is empty.
  const std::string report = Run(Opened() + Assign({kPoint}, 3, 1) + Assign({kArea}, 5, 1) +
                                 Assign({kCode128}, 2, 4) +  // an empty field: the symbol goes
                                 Assign({kJan}, 4, 2) + Assign({kNested}, 6, 1) +
                                 Select({kPoint, kArea, kJan, kCode128, kImage, kPlaceholder, kNested}) +
                                 "control 2185 click\n"
                                 "answer ok\n"
                                 "document save after.svg\n"
                                 "export after.pdf\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  // Text objects are checked through the exported PDF. Records 3, 5 and 6 were assigned to field
  // 1, so their names must appear.
  const std::string text = PagePdfText(out_ / "after.pdf");
  for (const char* name : {"山田3", "山田5", "山田6"}) EXPECT_NE(text.find(name), std::string::npos) << name;
  const auto doc = PageLoadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  std::multiset<std::string> decoded;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool parent = false;
    // Only objects tagged as a barcode parent are rendered at 600 and decoded, so each symbol is
    // counted once and not once per part.
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    for (const auto& d : testing_support::RenderAndDecode(*doc, a, 600)) decoded.insert(d.text);
  }
  // kJan took record 4, field 2, which holds "490000000004". Its decoded value is that number plus
  // the check digit 7.
  EXPECT_EQ(decoded.count(PageEan13Digits("490000000004")), 1u);
  EXPECT_EQ(decoded.count("QAVI-128"), 0u) << "the template's own data stand where record 2's field is empty";
  // The import removed the Code 128 symbol whose field was empty.
  EXPECT_EQ(doc->Find(Id(kCode128)), nullptr);
  EXPECT_EQ(doc->Find(Id(kJan)), nullptr) << "the replaced symbol is gone";
  ASSERT_NE(doc->Find(Id(kPlaceholder)), nullptr) << "an unassigned placeholder is left alone";
  EXPECT_NE(doc->Find(Id(kImage)), nullptr) << "an unassigned image is left alone";
}

// A story threaded through three frames, assigned and selected on its second frame: the import
// fills the story through the thread's first frame.
TEST_F(PageScriptTest, AThreadAssignedOnItsSecondFrameIsFilled) {
  // Only the second frame is assigned and selected. The filled text is read back from the first
  // frame, which holds the story.
  const std::string report = Run(Opened() + Assign({kThreadSecond}, 3, 1) + Select({kThreadSecond}) +
                                 "control 2185 click\n"
                                 "answer ok\n"
                                 "document save after.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = PageLoadDoc(out_ / "after.svg");
  ASSERT_TRUE(doc);
  const host::doc::Art* first = doc->Find(Id(kThreadFirst));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(host::ToUtf8(first->Detail().text.story.Text()), "山田3");
}

TEST_F(PageScriptTest, ACancelledImportLeavesTheDocumentAsItWas) {
  const std::string report = Run(Opened() + Assign({kPoint}, 3, 1) + Assign({kArea}, 5, 1) +
                                 Assign({kNested}, 6, 1) + Select({kPoint, kArea, kNested}) +
                                 "dump before.json\n"
                                 "cancel after 2\n"
                                 "control 2185 click\n"
                                 "dump after.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  // Comparing the whole dumps catches any object the import touched before it stopped.
  EXPECT_EQ(PageBytesOf(out_ / "after.json"), PageBytesOf(out_ / "before.json"));
}

}  // namespace

namespace {

// What the bulk import leaves out is told at its end, as every run tells it: a symbol whose
// record's field it refuses (letters for a JAN-13), an image placeholder whose file is missing.
TEST_F(PageScriptTest, TheEndMessageNamesTheRecordsWithObjectsLeftOut) {
  // The placeholder's folder (asked for at the assignment) holds no "img.png".
  const std::string report = Run(Opened() + Assign({kJan}, 4, 1) + Assign({kPlaceholder}, 2, 3) + "answer \"" +
                                 out_.string() + "\"\n" + Assign({kPoint}, 3, 1) + Select({kPoint, kJan, kPlaceholder}) +
                                 "control 2185 click\n"
                                 "answer ok\n"
                                 "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal = PageBytesOf(out_ / "journal.txt");
  // The search is anchored on the message head naming two records. On failure, the tail of the
  // journal from its last "alert." is printed.
  const std::size_t at = journal.find("処理を完了しました。\n（2 件のレコードで作成できなかったオブジェクトがあります: レコード ");
  ASSERT_NE(at, std::string::npos) << journal.substr(journal.rfind("alert."));
  const std::string records = journal.substr(journal.find("レコード ", journal.find("あります", at)), 30);
  // The two records may be listed in either order.
  EXPECT_TRUE(records.starts_with("レコード 4, 2）") || records.starts_with("レコード 2, 4）")) << records;
}

}  // namespace

namespace {

// Assignments set against nine records, the data file then saved with five: the panel tells, for a
// selected object, that its record is not in the file, and the bulk import asks before it deletes the
// objects whose records are gone ("no" leaves the document as it was).
TEST_F(PageScriptTest, AnImportOfRecordsTheFileNoLongerHoldsAsksFirst) {
  // Records 7 and 8 exist only while the file holds nine rows. Record 3 stays inside the five kept
  // below.
  std::string report = Run(Opened() + Assign({kPoint}, 7, 1) + Assign({kArea}, 3, 1) + Assign({kImage}, 8, 3) +
                           "document save assigned.svg\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  testing_support::DataTable five = PageRecords();
  five.resize(5);
  // The records file is overwritten in place, so the reopened document reads only five rows.
  testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(five));
  const std::string reopened = "document open assigned.svg\nmenu \"レコードちらし取り込み\"\n";
  // The "no" pass runs first and must leave the document unchanged. The "yes" pass then reopens
  // the same assigned.svg, so both passes start from one saved state.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    report = Run(reopened + Select({kPoint}) +
                 "expect 2180 text \"フィールド番号: 7-1（データファイルにないレコード）\"\n" +
                 Select({kArea}) + "expect 2180 text \"フィールド番号: 3-1\"\n" +
                 Select({kPoint, kArea, kImage}) +
                 "dump before.json\n"
                 "control 2185 click\n" +
                 (yes ? "answer yes\nanswer ok\n" : "answer no\n") +
                 "journal journal.txt\n"
                 "dump after.json\n"
                 "document save after.svg\n");
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    // Both passes must journal the count 5 and the missing records 7 and 8 before the yes/no
    // answer takes effect.
    EXPECT_NE(PageBytesOf(out_ / "journal.txt").find(std::string(kMissingRecordsHead) + "5" + kMissingRecordsMiddle + "7, 8\n"),
              std::string::npos);
    const auto doc = PageLoadDoc(out_ / "after.svg");
    ASSERT_TRUE(doc);
    if (!yes) {
      EXPECT_EQ(PageBytesOf(out_ / "after.json"), PageBytesOf(out_ / "before.json"));
      continue;
    }
    // With "yes", the objects of records 7 and 8 are deleted and record 3's text is filled.
    EXPECT_EQ(doc->Find(Id(kPoint)), nullptr);
    EXPECT_EQ(doc->Find(Id(kImage)), nullptr);
    ASSERT_NE(doc->Find(Id(kArea)), nullptr);
    EXPECT_EQ(host::ToUtf8(doc->Find(Id(kArea))->Detail().text.story.Text()), "山田3");
  }
}

// A Page value in a document that names no record and field is shown as it stands, never read in
// part nor as another kind of assignment.
TEST_F(PageScriptTest, AValueThatNamesNoRecordAndFieldIsShownAsItStands) {
  std::string report = Run(Opened() + Assign({kPoint}, 7, 1) + "document save assigned.svg\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  // The saved document must hold the assignment as the quoted value "7-1", so that it can be
  // edited textually below.
  const std::string saved = PageBytesOf(out_ / "assigned.svg");
  ASSERT_NE(saved.find("\"7-1\""), std::string::npos);
  for (const std::string value : {"12x", "5-2.7", "7", "x-3"}) {
    SCOPED_TRACE(value);
    std::string edited = saved;
    // The 5 replaced characters are the quotes plus "7-1". Each value is one the parse table reads
    // as no record and field.
    edited.replace(edited.find("\"7-1\""), 5, "\"" + value + "\"");
    std::ofstream(out_ / "edited.svg", std::ios::binary) << edited;
    report = Run("document open edited.svg\nmenu \"レコードちらし取り込み\"\n" + Select({kPoint}) +
                 "expect 2180 text \"" + kUnreadableAssignmentHead + value + "\"\n");
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// The data file saved again between the record's fields shown and "セット": a field whose column
// another took is told and nothing assigned; the same field in a file that only grew is assigned.
TEST_F(PageScriptTest, AFieldTheFileSavedAgainChangedIsToldAndNotAssigned) {
  // The true pass swaps the first two columns, so field 1 now holds digits instead of names. The
  // false pass only appends record 10 and keeps every existing column.
  for (const bool swapColumns : {true, false}) {
    SCOPED_TRACE(swapColumns ? "the columns in another order" : "a record added at the end");
    // Each pass restarts from the nine-row file, because the previous pass rewrote it.
    testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(PageRecords()));
    testing_support::PipedScript script(dir_, home());
    script.Write(Opened() + Next(1) + Select({kPoint}) + "dump before.json\n");
    // Waiting for this line makes the panel read record 2's fields before the file is rewritten
    // beneath it.
    ASSERT_TRUE(script.WaitFor("dump before.json: ok"));
    testing_support::DataTable saved = PageRecords();
    if (swapColumns)
      for (auto& record : saved) std::swap(record[0], record[1]);
    else
      saved.push_back({"山田10", "4900000000010", "img.png", ""});
    testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(saved));
    // Choose 0 is field 1. Only the swapped file raises a message that needs "ok".
    script.Write(std::string("control 2177 choose 0\ncontrol 2182 click\n") + (swapColumns ? "answer ok\n" : "") +
                 "journal journal.txt\n"
                 "document save after.svg\n");
    const std::string report = script.Finish();
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    EXPECT_EQ(PageBytesOf(out_ / "journal.txt").find(kChosenFieldChangedMessage) != std::string::npos, swapColumns);
    const auto doc = PageLoadDoc(out_ / "after.svg");
    ASSERT_TRUE(doc);
    // Next(1) moved from record 1 to record 2, so an accepted assignment reads "2-1".
    EXPECT_EQ(PageTagOf(*doc, Id(kPoint), "VKT_pvdla_Assign_P"), swapColumns ? "<none>" : "2-1");
  }
}

}  // namespace
