// A data file written again in place by another program while a Layout run into documents reads it:
// 1,200 records "R0001" ... into 4 x 5 cells, two pages a document (forty records a document). The
// run is held while it writes its third document, and the file is written again then: emptied, cut
// to its first 500 records, or its same records written again. The run stops before it writes the
// fourth document, whose records it read from a file that changed: "処理を中止しました。" names record
// 121, the 1,200 records the run started with and the next run's line, and no record past 120 is in
// a document. With the file whole again, the same button goes on from record 121 under the next
// name, asks nothing, and every record is in the folder once: read from the texts and, by zxing-cpp,
// from the symbols. Under the sanitizers 160 records, two of the three rewrites.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/merge/run/document_run_env.h"
#include "tests/support/data_files.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using document_run_test::Held;
using document_run_test::Outputs;
using document_run_test::Range;
using document_run_test::RecordLines;
using document_run_test::RecordsIn;

TEST(DataFileRewrittenTest, ARunStopsAtTheDocumentItReadFromAChangedFileAndTheNextGoesOnThere) {
  const int records = static_cast<int>(testing_support::TableSize(1200, 160));
  constexpr int kPerDocument = 40;  // 4 x 5 cells, two pages
  constexpr int kStop = 3 * kPerDocument + 1;
  struct Row {
    const char* name;
    int kept;  // the records the file holds after it was written again
  };
  const Row rows[] = {{"emptied", 0}, {"cut to its first 200 records", std::min(200, records)}, {"its same records written again", records}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    if (!testing_support::RunsRow(i, std::size(rows), 2)) continue;
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    testing_support::TempDir dir(testing_support::TempDir::kMemory);
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    const document_run_test::LabelIds ids = document_run_test::SaveLabelTemplate(out / "t.svg");
    const fs::path data = testing_support::WriteBytes(out, "records.txt", RecordLines(1, records));
    testing_support::WriteBytes(out, "whole.txt", RecordLines(1, records));
    testing_support::WriteBytes(out, "rewrite.txt", RecordLines(1, row.kept));
    const std::string width = std::to_string(std::to_string((records + kPerDocument - 1) / kPerDocument).size());

    const std::string report = testing_support::RunScript(
        dir,
        document_run_test::LabelRunSetup("t", data, ids, true, 4, 5, 2, 1) +
            "journal a.txt\n"
            "fail \"document.writeCopy\" 3 HOLD\n"
            "control 2161 click\n"
            "control 1 click\n"
            // held while the third document is written: another program writes the file again
            "file copy rewrite.txt records.txt\n"
            "go on\n"
            "answer ok\n"
            "journal b.txt\n"
            // the file whole again, the same button (at the record the stop named: typed where the
            // panel, finding no record in the emptied file, went back to the first), the dialog as
            // it comes
            "file copy whole.txt records.txt\n" +
            (row.kept > 0 ? "expect" : "control") + " 2148 text \"" + std::to_string(kStop) + "\"\n"
            "control 2161 click\n"
            "expect 2281 text \"4\"\n"
            "control 1 click\n"
            "answer ok\n"
            "journal c.txt\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_NE(report.find("held: document.writeCopy call 3"), std::string::npos) << report;
    const std::string a = layout_test::FileBytes(out / "a.txt"), b = layout_test::FileBytes(out / "b.txt"),
                      c = layout_test::FileBytes(out / "c.txt");
    const std::string stopped = b.substr(a.size()), goneOn = c.substr(b.size());
    EXPECT_EQ(stopped.find("処理を完了しました。"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("alert.message 処理を中止しました。\n（データファイルが実行中に変わったため、レコード " +
                           std::to_string(kStop) + " で止めました: 実行を始めたときのレコード数は " +
                           std::to_string(records) + " 件です）\n（次の実行はレコード " + std::to_string(kStop) +
                           // the next document's name where the file holds its record to name it from
                           (row.kept > 0 ? " から続け、出力ドキュメントには「" + std::string(width == "1" ? "4" : "04") +
                                               "_t.svg」から名前を付けます）"
                                         : std::string(" から続けます）"))),
              std::string::npos)
        << stopped;
    EXPECT_EQ(goneOn.find("question."), std::string::npos) << goneOn;
    EXPECT_NE(goneOn.find("alert.message 処理を完了しました。"), std::string::npos) << goneOn;

    // Every record once; the symbols read where the file was written again with the same records.
    const bool decode = row.kept == records;
    Held held;
    for (const auto& [name, bytes] : Outputs(out, "t")) {
      Held one = RecordsIn(out / name, decode);
      held.texts.merge(one.texts);
      held.symbols.merge(one.symbols);
    }
    EXPECT_EQ(held.texts, Range(1, records));
    if (decode) {
      EXPECT_EQ(held.symbols, Range(1, records)) << "read by zxing-cpp";
    }
  }
}

// Pages on added artboards from a file written again while they were filled (held as the second
// artboard is added): the run stops, keeps no page (no copy is asked for, the template comes back
// as it was) and the next run starts where this one did.
TEST(DataFileRewrittenTest, PagesOnAddedArtboardsFromAChangedFileAreNotKept) {
  testing_support::TempDir dir(testing_support::TempDir::kMemory);
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const document_run_test::LabelIds ids = document_run_test::SaveLabelTemplate(out / "t.svg");
  const std::string before = layout_test::FileBytes(out / "t.svg");
  const fs::path data = testing_support::WriteBytes(out, "records.txt", RecordLines(1, 60));
  testing_support::WriteBytes(out, "rewrite.txt", RecordLines(1, 60));
  const std::string report = testing_support::RunScript(
      dir, document_run_test::LabelRunSetup("t", data, ids, true, 2, 5, 6, 1) +
               "journal a.txt\n"
               "fail \"artboard.add\" 2 HOLD\n"
               "control 2163 click\n"
               "control 1 click\n"
               "file copy rewrite.txt records.txt\n"
               "go on\n"
               "answer ok\n"
               "journal b.txt\n"
               "expect 2148 text \"1\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal =
      layout_test::FileBytes(out / "b.txt").substr(layout_test::FileBytes(out / "a.txt").size());
  EXPECT_NE(journal.find("alert.message 処理を中止しました。\n（データファイルが実行中に変わったため、レコード 1 "
                         "で止めました: 実行を始めたときのレコード数は 60 件です）\n［組版QAVI7］"),
            std::string::npos)
      << journal;
  EXPECT_EQ(journal.find("Save a Copy"), std::string::npos) << journal;
  EXPECT_EQ(layout_test::FileBytes(out / "t.svg"), before);
}

}  // namespace
