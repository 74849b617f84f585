// How Layout runs end, through the host program as a user meets them: a failure told once and the
// template as it was in every run kind; document runs whose write, copy or print fails keeping the
// documents written before and the panel at the first record not written; artboard runs that
// keep their pages at the host's artboard limit, ask again after a copy that could not be saved
// and start over after a dropped result; the end message naming what the run left out or
// overwrote; and the template's file kept while saves go through the save action, offered back
// after the host stopped in the middle of a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "merge/run/template_keep.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using layout_test::ReadOnlyFolder;
using layout_test::RunAlerts;
using testing_support::DataTable;

// Records of a name, JAN-13 data without the check digit and an image file of out_/images.
DataTable Records(int count) {
  DataTable table;
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    if (n.size() < 2) n.insert(0, "0");
    table.push_back({"Name " + n, "4900000000" + n, "img" + std::to_string((i - 1) % 10 + 1) + ".png"});
  }
  return table;
}

class LayoutRunEndTest : public layout_test::LayoutRunEnv {
 protected:
  // The template (without QR Code) assigned to data through the panel with columns x rows cells and
  // saved at relative, after change had its way with it.
  void AssignedTemplate(
      const std::string& data, int columns, int rows, const std::string& relative = "template.svg",
      const std::function<void(testing_support::TemplateHost&, const testing_support::LayoutTemplate&)>& change = {},
      const std::string& more = "") {
    SaveLayoutTemplate(relative, false, change);
    const std::string report =
        Run(Assigned(data, columns, rows, relative) + more + "document save \"" + relative + "\"\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
  }
  // The script's run between two journals, with the content dumped before and (when the run is to
  // leave the template as it was) after; a suffix names the files of one run among several.
  std::string Around(const std::string& run, bool dumpAfter = true, const std::string& suffix = "") const {
    return ContentDump(("before" + suffix + ".json").c_str()) + "journal before" + suffix + ".txt\n" + run +
           "journal after" + suffix + ".txt\n" + (dumpAfter ? ContentDump(("after" + suffix + ".json").c_str()) : "");
  }
  std::string ContentChange(const std::string& suffix = "") const {
    return layout_test::FirstDifference(FileBytes(out_ / ("before" + suffix + ".json")),
                                        FileBytes(out_ / ("after" + suffix + ".json")));
  }
};

// ---- a failure is told once, in every run kind, and the template stays as it was

struct RunButton {
  const char* name;
  int id;
  const char* dialog;  // what the run's dialog takes
};
const RunButton kRunButtons[] = {
    {"１レコード取込", 2162, ""},
    {"１ページ取込", 2160, ""},
    {"アートボードを追加して指定（全）ページ取込", 2163, "control 1 click\n"},
    {"ドキュメントファイルを追加して", 2161, "control 1 click\n"},
    {"印刷", 2167, "control 1 click\n"},
};

TEST_F(LayoutRunEndTest, AFailureIsToldOnceInEveryRunKindAndTheTemplateStays) {
  WriteImages(10);
  const std::string data = Data(Records(6));
  struct Broken {
    const char* name;
    std::function<void(testing_support::TemplateHost&, const testing_support::LayoutTemplate&)> change;
    const char* message;
  };
  const Broken broken[] = {
      {"a JAN-13 symbol without its tag C",
       [](testing_support::TemplateHost&, const testing_support::LayoutTemplate& t) {
         ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(t.jan13, "C"), kNoErr);
       },
       "alert.error バーコード種の指定が割り当て時と異なっているものがあります。"},
      {"a symbol group without its locator",
       [](testing_support::TemplateHost& host, const testing_support::LayoutTemplate& t) {
         testing_support::DeleteSymbolLocator(host, t.jan13);
       },
       "alert.error この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。"},
  };
  // Every run kind one after the other in one session: each must leave the template as it was.
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.name);
    AssignedTemplate(data, 2, 2, "template.svg", b.change);
    const std::string file = FileBytes(out_ / "template.svg");
    std::string script = Reopened();
    for (std::size_t i = 0; i < std::size(kRunButtons); ++i)
      script += Around("control " + std::to_string(kRunButtons[i].id) + " click\n" + kRunButtons[i].dialog + "answer ok\n",
                       true, std::to_string(i));
    const std::string report = Run(script);
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    for (std::size_t i = 0; i < std::size(kRunButtons); ++i) {
      SCOPED_TRACE(kRunButtons[i].name);
      EXPECT_EQ(RunAlerts(out_, std::to_string(i)), std::vector<std::string>{b.message});
      EXPECT_EQ(ContentChange(std::to_string(i)), "");
    }
    EXPECT_EQ(FileBytes(out_ / "template.svg"), file);
  }
  // A stop through the progress bar is told by its own message alone.
  AssignedTemplate(data, 2, 2);
  std::string script = Reopened();
  for (std::size_t i = 1; i < std::size(kRunButtons); ++i)  // not one record: one cell, no second query
    script += Around("cancel after 2\ncontrol " + std::to_string(kRunButtons[i].id) + " click\n" + kRunButtons[i].dialog +
                         "answer ok\n",
                     true, std::to_string(i));
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  for (std::size_t i = 1; i < std::size(kRunButtons); ++i) {
    SCOPED_TRACE(std::string("stopped: ") + kRunButtons[i].name);
    EXPECT_EQ(RunAlerts(out_, std::to_string(i)), std::vector<std::string>{"alert.message 処理を中止しました。"});
    EXPECT_EQ(ContentChange(std::to_string(i)), "");
  }
}

// ---- document runs that cannot write or print

// Six records, one a page, two pages a document: document d holds records 2d - 1 and 2d (printed,
// one page a document: record d). A failure keeps the documents written before, leaves older
// files of the names not written as they were, tells the output it concerns, never reports
// completion, and leaves the panel at the first record of the document not written; so does a stop
// inside a page, told by its own message.
TEST_F(LayoutRunEndTest, ADocumentRunThatCannotWriteOrPrintKeepsWhatItWroteAndTells) {
  WriteImages(10);
  const std::string data = Data(Records(6));
  struct Row {
    const char* name;
    std::string folder;   // of the template ("" out_ itself)
    std::string before;   // script lines before the run
    int button;           // 2161 documents, 2167 print
    int failedDocument;   // the first document not written (1-based)
    int panelRecord;
    bool readOnly = false;
    bool directoryInTheWay = false;
    const char* alert = nullptr;  // the alert's first line, where the row fixes it (a stop's is a message)
  };
  const Row rows[] = {
      {"a write that fails", "", "fail \"document.writeCopy\" 3\n", 2161, 3, 5},
      {"a full disk", "", "fail \"document.writeCopy\" 3 dFul\n", 2161, 3, 5, false, false,
       "alert.error ディスクがいっぱいになりました。"},
      // Saves through the save action (the first document written directly: Ctrl is held at OK);
      // the first copy is the template's kept bytes, the second the second document's.
      {"a copy that fails", "", "fail \"file.copy\" 2\nkey ctrl down\nkey alt down\nkey shift down\n"
       "key ctrl up after 1\nkey alt up after 1\nkey shift up after 1\n", 2161, 2, 3},
      {"a print job that fails", "", "fail \"print\" 2\n", 2167, 2, 2},
      {"a folder that takes no file", "ro", "", 2161, 1, 1, true},
      {"an output that cannot be replaced", "", "", 2161, 3, 5, false, true},
      {"a stop", "", "cancel after 4\n", 2161, 2, 3, false, false, "alert.message 処理を中止しました。"},
  };
  // One template assigned (and the page settings kept as "Last Setting"), copied where a row wants it.
  AssignedTemplate(data, 1, 1, "template.svg", {}, "control 2269 text \"2\"\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string relative = row.folder.empty() ? "template.svg" : row.folder + "/template.svg";
    if (!row.folder.empty()) {
      fs::create_directories(out_ / row.folder);
      fs::copy_file(out_ / "template.svg", out_ / relative, fs::copy_options::overwrite_existing);
    }
    const fs::path folder = (out_ / relative).parent_path();
    for (int d = 1; d <= 3; ++d) {
      const fs::path older = folder / (std::to_string(d) + "_template.svg");
      fs::remove_all(older);
      if (row.directoryInTheWay && d == row.failedDocument) {
        fs::create_directory(older);
      } else {
        testing_support::WriteBytes(folder, older.filename().string(), "older " + std::to_string(d));
      }
    }
    fs::remove_all(out_ / "print");
    const std::string file = FileBytes(out_ / relative);
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (row.readOnly) {
      readOnly = std::make_unique<ReadOnlyFolder>(folder);
      if (!readOnly->ok()) {
        std::cerr << "skipped: no folder can be made read-only here\n";
        continue;
      }
    }
    const std::string report =
        Run(Reopened(relative) + row.before +
            Around("control " + std::to_string(row.button) + " click\n" + "control 1 click\n" +
                   // The earlier files of the output names are replaced: asked once.
                   (row.button == 2161 ? "answer yes\n" : "") + "answer ok\n") +
            "expect 2148 text \"" + std::to_string(row.panelRecord) + "\"\n");
    readOnly.reset();
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::vector<std::string> alerts = RunAlerts(out_);
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    const std::string after = FileBytes(out_ / "after.txt");
    EXPECT_EQ(alerts[0].rfind("alert.error ", 0) == 0, !row.alert || std::string(row.alert).starts_with("alert.error"))
        << alerts[0];
    if (row.alert) {
      EXPECT_EQ(alerts[0], row.alert);
    }
    if (alerts[0].starts_with("alert.error")) {
      const std::string concerned =
          row.button == 2167 ? "template.svg" : std::to_string(row.failedDocument) + "_template.svg";
      EXPECT_NE(after.find(concerned + "\n"), std::string::npos) << "the alert names " << concerned;
    }
    EXPECT_EQ(after.find("処理を完了しました。"), std::string::npos);
    EXPECT_EQ(ContentChange(), "");
    EXPECT_EQ(FileBytes(out_ / relative), file) << "the template's file as it was";
    EXPECT_FALSE(fs::exists(KeptTemplateCopyPath((out_ / relative).string())));
    for (int d = 1; d <= 3; ++d) {
      const fs::path output = folder / (std::to_string(d) + "_template.svg");
      if (row.directoryInTheWay && d == row.failedDocument) continue;
      const bool written = row.button == 2161 && d < row.failedDocument;
      EXPECT_EQ(FileBytes(output) == "older " + std::to_string(d), !written) << output;
      if (written) {
        const auto doc = layout_test::ReadDocument(output);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->content().artboards.size(), 2u);
      }
    }
    if (row.button == 2167) {
      const std::string jobs = FileBytes(out_ / "print" / "jobs.log");
      EXPECT_EQ(std::count(jobs.begin(), jobs.end(), '\n'), row.failedDocument - 1) << jobs;
    }
  }
}

// The host killed in the middle of a run (a crash, a power cut) with saves written directly: the
// template's file is as it was, the documents written before the kill are whole, and nothing of the
// run is left beside the template once the program starts again.
TEST_F(LayoutRunEndTest, AKilledRunLeavesTheTemplatesFileAsItWas) {
  WriteImages(10);
  AssignedTemplate(Data(Records(6)), 1, 1, "template.svg", {}, "control 2269 text \"2\"\n");
  const std::string file = FileBytes(out_ / "template.svg");
  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n" + Selection();  // an edit not saved
  struct Row {
    const char* name;
    std::string run;
    int documentsWritten;
  };
  const Row rows[] = {
      {"documents: at the third write", "fail \"document.writeCopy\" 3 KILL\ncontrol 2161 click\ncontrol 1 click\n", 2},
      {"documents after an edit: at the write of the edit",
       edit + "fail \"document.writeCopy\" 1 KILL\ncontrol 2161 click\ncontrol 1 click\n", 0},
      {"print: at the second job", "fail \"print\" 2 KILL\ncontrol 2167 click\ncontrol 1 click\n", 0},
      {"added artboards: at the fourth artboard", "fail \"artboard.add\" 4 KILL\ncontrol 2163 click\ncontrol 1 click\n", 0},
      {"added artboards: at the save of the copy",
       "fail \"command.saveacopy\" 1 KILL\ncontrol 2163 click\ncontrol 1 click\nanswer ok\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& e : fs::directory_iterator(out_))
      if (e.path().filename().string().ends_with("_template.svg")) fs::remove(e.path());
    int status = 0;
    const std::string report = RunKilled(Reopened() + row.run, &status);
    EXPECT_EQ(status, 137) << report;
    EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "template.svg"), file), "");
    // A name the run had taken for its next file beside the template goes at the next start.
    ASSERT_NE(Run("document open template.svg\n").find("done"), std::string::npos);
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(out_)) {
      const std::string name = e.path().filename().string();
      if (name.find("qavi") != std::string::npos || name.ends_with(".tmp")) beside.push_back(name);
    }
    EXPECT_EQ(beside, std::vector<std::string>{}) << "left beside the template";
    for (int d = 1; d <= 3; ++d) {
      const fs::path output = out_ / (std::to_string(d) + "_template.svg");
      EXPECT_EQ(fs::exists(output), d <= row.documentsWritten) << output;
      if (d > row.documentsWritten) continue;
      const auto doc = layout_test::ReadDocument(output);
      ASSERT_TRUE(doc);
      EXPECT_EQ(doc->content().artboards.size(), 2u);
    }
  }
}

// Cancel in the run's dialog after an edit not saved: the template's file is as it was (the edit is
// written to it only once a run starts) and the edit stays in the document.
TEST_F(LayoutRunEndTest, CancelInTheRunsDialogLeavesTheTemplatesFileAsItWas) {
  WriteImages(10);
  AssignedTemplate(Data(Records(6)), 1, 1, "template.svg", {}, "control 2269 text \"2\"\n");
  const std::string file = FileBytes(out_ / "template.svg");
  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n" + Selection();
  for (const RunButton& button : kRunButtons) {
    if (!*button.dialog) continue;  // runs of one record or one page have no dialog
    SCOPED_TRACE(button.name);
    const std::string report = Run(Reopened() + ContentDump("opened.json") + edit +
                                   Around("control " + std::to_string(button.id) + " click\nanswer cancel\n"));
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "template.svg"), file), "");
    EXPECT_NE(FileBytes(out_ / "opened.json"), FileBytes(out_ / "after.json")) << "the edit stays in the document";
    EXPECT_EQ(RunAlerts(out_), std::vector<std::string>{});
    for (const auto& e : fs::directory_iterator(out_))
      EXPECT_EQ(e.path().filename().string().find("qavi"), std::string::npos) << e.path();
  }
}

// ---- artboard runs keep their pages

TEST_F(LayoutRunEndTest, ACopyThatCannotBeSavedIsAskedAgainAndADroppedResultStartsOver) {
  WriteImages(10);
  AssignedTemplate(Data(Records(7)), 2, 2);
  fs::create_directories(out_ / "ro");
  const std::string copy = (out_ / "result.svg").string();
  {
    ReadOnlyFolder readOnly(out_ / "ro");
    if (!readOnly.ok()) GTEST_SKIP() << "no folder can be made read-only here";
    const std::string report = Run(Reopened() + Around("control 2163 click\ncontrol 1 click\n"
                                                       "answer ok\n"                       // done
                                                       "answer \"" + (out_ / "ro" / "result.svg").string() + "\"\n"
                                                       "answer ok\n"                       // the failed save
                                                       "answer no\n"                       // not dropped: again
                                                       "answer \"" + copy + "\"\n") +
                                   "expect 2148 text \"8\"\n");  // past the last record: the data ended
    ASSERT_NE(report.find("done"), std::string::npos) << report;
  }
  EXPECT_FALSE(fs::exists(out_ / "ro" / "result.svg"));
  const auto result = layout_test::ReadDocument(copy);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->content().artboards.size(), 2u) << "all pages in the one copy";
  const std::string text = FileBytes(copy);
  for (const auto& r : Records(7)) EXPECT_NE(text.find(r[0]), std::string::npos) << r[0];
  EXPECT_EQ(ContentChange(), "");

  // Cancel, then Yes: the result goes and the panel is at the run's first record again.
  const std::string report = Run(Reopened() + "control 2148 text \"3\"\n" +
                                 Around("control 2163 click\ncontrol 1 click\nanswer ok\nanswer cancel\nanswer yes\n") +
                                 "expect 2148 text \"3\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(ContentChange(), "");
}

// 1,100 records, one a 60 x 60 pt artboard: the host refuses the 1,001st artboard; the 1,000 pages
// made are kept as a copy, the records left are told and the panel is at the first record not placed.
TEST_F(LayoutRunEndTest, AtTheHostsArtboardLimitThePagesMadeAreKept) {
  DataTable table;
  for (int i = 1; i <= 1100; ++i) table.push_back({"R" + std::to_string(i)});
  const std::string data = Data(table);
  std::uint32_t name = 0;
  {
    testing_support::TemplateHost host;
    ASSERT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 60, 60, 0}), kNoErr);
    const AIArtHandle text = testing_support::AddTemplatePointText({10, 30}, "Name");
    name = host.Art(text)->id;
    testing_support::SaveTemplate(host, out_ / "small.svg");
    host.Finish();
  }
  const std::string copy = (out_ / "pages.svg").string();
  const std::string report = Run("document open small.svg\nmenu \"レコード順次取り込み配列\"\n"
                                 "answer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select id " + Id(name) + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "control 2126 click\n"
                                 "journal before.txt\n"
                                 "control 2163 click\n"
                                 "answer ok\n"         // more pages than the host's artboards
                                 "control 1 click\n"   // the dialog, adding beyond the limit
                                 "answer ok\n"         // the limit reached
                                 "answer ok\n"         // the records left
                                 "answer \"" + copy + "\"\n"
                                 "journal after.txt\n"
                                 "expect 2148 text \"1001\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::vector<std::string> alerts = RunAlerts(out_);
  EXPECT_NE(std::find(alerts.begin(), alerts.end(), "alert.message Illustrator の最大アートボード数に達しました。"), alerts.end())
      << ::testing::PrintToString(alerts);
  EXPECT_NE(FileBytes(out_ / "after.txt").find("（100 件のレコードが残っています: レコード 1001 から）"), std::string::npos);
  const auto result = layout_test::ReadDocument(copy);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->content().artboards.size(), 1000u);
  const std::string text = FileBytes(copy);
  EXPECT_NE(text.find("R1000"), std::string::npos);
  EXPECT_EQ(text.find("R1001"), std::string::npos);
}

// ---- what a run leaves out or overwrites is told at its end

TEST_F(LayoutRunEndTest, TheEndMessageNamesTheRecordsWithObjectsLeftOut) {
  WriteImages(3);
  const DataTable left = {{"A", "490000000001", "img1.png"},
                          {"B", "49000000000X", "img2.png"},  // letters in the JAN-13 field
                          {"C", "490000000003", "img3.png"},
                          {"D", "490000000004", "missing.png"}};
  DataTable whole = left;
  whole[1][1] = "490000000002";
  whole[3][2] = "img1.png";
  const std::string leftOut = "処理を完了しました。\n（2 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 4）";
  struct Row {
    const char* name;
    const DataTable* table;
    std::string button;
    std::string message;
  };
  // One template, the data file written again for each row (the history opens it by its path).
  AssignedTemplate(Data(left), 2, 2);
  for (const Row& row : {Row{"one page", &left, "control 2160 click\n", leftOut},
                         Row{"added artboards", &left, "control 2163 click\ncontrol 1 click\n", leftOut},
                         Row{"documents", &left, "control 2161 click\ncontrol 1 click\n", leftOut},
                         Row{"print", &left, "control 2167 click\ncontrol 1 click\n", leftOut},
                         Row{"one record: the second", &left, "control 2148 text \"2\"\ncontrol 2162 click\n",
                             "処理を完了しました。\n（1 件のレコードで作成できなかったオブジェクトがあります: レコード 2）"},
                         Row{"nothing left out: the codes of 12 digits completed", &whole, "control 2160 click\n",
                             "処理を完了しました。\n（4 件のレコードでチェックデジットを付けました: レコード 1, 2, 3, 4）\n［組版QAVI7］"}}) {
    SCOPED_TRACE(row.name);
    Data(*row.table);
    const bool artboards = row.button.find("2163") != std::string::npos;
    const std::string report = Run(Reopened() + Around(row.button + "answer ok\n" +
                                                           (artboards ? "answer \"" + (out_ / "r.svg").string() + "\"\n" : ""),
                                                       false));
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::vector<std::string> alerts = RunAlerts(out_);
    ASSERT_EQ(alerts.size(), 1u) << ::testing::PrintToString(alerts);
    EXPECT_NE(FileBytes(out_ / "after.txt").find(row.message), std::string::npos) << alerts[0];
  }
}

TEST_F(LayoutRunEndTest, AnImageFolderThatDoesNotExistIsToldAtTheAssignment) {
  fs::remove_all(out_ / "images");
  SaveLayoutTemplate("template.svg", false);
  const std::string data = Data(Records(2));
  const std::string report = Run("document open template.svg\nmenu \"レコード順次取り込み配列\"\n"
                                 "answer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select id " + Id(image_) + "\ncontrol 2153 choose 2\n"
                                 "journal before.txt\ncontrol 2157 click\nanswer ok\njournal after.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(RunAlerts(out_), std::vector<std::string>{"alert.message 選択オブジェクトに記述のフォルダパスは現在見つかりません。[組版QAVI7]"});
}

// Without the duplicate-name preference, field names that repeat overwrite the earlier documents of
// the run where the file system does not tell case apart: the end message says how many and names
// the first, for ASCII names and for names that differ in the case of full-width, accented or Greek
// letters.
TEST_F(LayoutRunEndTest, ARunWithRepeatedNamesTellsTheOverwrittenDocuments) {
  WriteImages(10);
  struct Row {
    const char* name;
    std::vector<const char*> names;
    std::vector<const char*> files;
    const char* message;
  };
  const Row rows[] = {
      {"ASCII", {"Alpha", "Beta", "Alpha", "Gamma", "Beta"}, {"Alpha.svg", "Beta.svg", "Gamma.svg"},
       "\n（2 件の出力ドキュメントが同じ実行の後のドキュメントで上書きされました: 最初は「Alpha.svg」）"},
      {"full-width, accented and Greek", {"ＡＢＣ", "Äpfel", "ａｂｃ", "äpfel", "ΣΟΦΙΑ", "σοφια"},
       {"ＡＢＣ.svg", "Äpfel.svg", "ａｂｃ.svg", "äpfel.svg", "ΣΟΦΙΑ.svg", "σοφια.svg"},
       "\n（3 件の出力ドキュメントが同じ実行の後のドキュメントで上書きされました: 最初は「ａｂｃ.svg」）"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DataTable table = Records(static_cast<int>(row.names.size()));
    for (std::size_t i = 0; i < row.names.size(); ++i) table[i][0] = row.names[i];
    AssignedTemplate(Data(table), 1, 1);
    const std::string report = Run(Reopened() + Around("control 2161 click\n"
                                                       "control 24020 click\n"   // names from a field
                                                       "control 2290 text \"1\"\n"
                                                       "control 24042 click\n"   // without serial numbers
                                                       "control 1 click\n"
                                                       "answer ok\n"));
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    for (const char* file : row.files) EXPECT_TRUE(fs::exists(out_ / file)) << file;
    EXPECT_EQ(RunAlerts(out_),
              std::vector<std::string>{"alert.message 処理を完了しました。"});  // the first line of the message
    EXPECT_NE(FileBytes(out_ / "after.txt").find(row.message), std::string::npos) << FileBytes(out_ / "after.txt");
  }
}

// A document never saved, with a JAN-13 symbol made through its panel and assigned a field: runs of
// many pages and printing say that the template must be saved first, and write nothing.
TEST_F(LayoutRunEndTest, ANeverSavedTemplateIsToldToBeSavedFirst) {
  const std::string data = Data(Records(4));
  const std::string made = "document new width=100 height=70\n"
                           "menu \"JAN13 (EAN13), アドオン\"\n"
                           "control 1020 text \"491234567890\"\n"
                           "control 1179 click\n"
                           "menu \"レコード順次取り込み配列\"\n"
                           "answer \"" + data + "\"\ncontrol 2145 click\n"
                           "control 2153 choose 1\ncontrol 2157 click\n";
  for (const RunButton& button : kRunButtons) {
    if (button.id == 2162 || button.id == 2160) continue;  // the current artboard needs no file
    SCOPED_TRACE(button.name);
    const std::string report =
        Run(made + "journal before.txt\ncontrol " + std::to_string(button.id) + " click\nanswer ok\njournal after.txt\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_EQ(RunAlerts(out_), std::vector<std::string>{"alert.message ドキュメント（ひな型）が一度も保存されていないため、"
                                                        "ファイルフォーマットが不明です。実行前に保存してください。"});
    EXPECT_EQ(FileBytes(out_ / "after.txt").find("document.writeCopy"), std::string::npos);
  }
}

// ---- the template's file while saves go through the save action

// The host stops (killed) after the second document: the template's bytes wait in the kept copy,
// and the next start offers them back.
TEST_F(LayoutRunEndTest, AKeptCopyLeftByAStoppedRunIsOfferedAtTheNextStart) {
  WriteImages(10);
  AssignedTemplate(Data(Records(10)), 1, 1, "template.svg", {}, "control 2269 text \"2\"\n");
  const std::string file = FileBytes(out_ / "template.svg");
  const std::string kept = KeptTemplateCopyPath((out_ / "template.svg").string());
  // Copies: the kept bytes, then each document's but the first (written directly: Ctrl at OK).
  int status = 0;
  const std::string killed = RunKilled(Reopened() +
                                           "fail \"file.copy\" 3 KILL\n"
                                           "key ctrl down\nkey alt down\nkey shift down\n"
                                           "key ctrl up after 1\nkey alt up after 1\nkey shift up after 1\n"
                                           "control 2161 click\ncontrol 1 click\nanswer ok\n",
                                       &status);
  EXPECT_EQ(status, 137) << killed;
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(FileBytes(kept), file);
  EXPECT_TRUE(fs::exists(out_ / "2_template.svg"));

  // No at the start (first use, here by a new document): both files stay. A question left without
  // its answer, or an answer left over, fails a script.
  const std::string filled = FileBytes(out_ / "template.svg");
  EXPECT_NE(filled, file) << "the save action wrote the second document into the template's file";
  const std::string declined = Run("document new\nanswer no\n");
  ASSERT_NE(declined.find("done"), std::string::npos) << declined;
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(FileBytes(out_ / "template.svg"), filled);
  // Offered again when the template is opened: Yes puts the bytes back and opens it again.
  const std::string accepted = Run("document open template.svg\nanswer yes\ndump reopened.json\n");
  ASSERT_NE(accepted.find("done"), std::string::npos) << accepted;
  EXPECT_EQ(FileBytes(out_ / "template.svg"), file);
  EXPECT_FALSE(fs::exists(kept));
  // Nothing is offered once the bytes are back.
  const std::string again = Run("document open template.svg\n");
  ASSERT_NE(again.find("done"), std::string::npos) << again;
}

}  // namespace
