// docs/panels.md followed as a new user follows it: every id of the scripts below is read from the
// page by the row's meaning, never typed, and every number the jobs make is read back once from
// what they wrote. A serial job (a Code 128 and a QR Code symbol numbered with a typed step into
// 2 x 5 cells of one page) and the README's merge of the demo's labels into output documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/panel_page.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PageIds, TheSerialJobAndTheReadmeMergeRunOnTheIdsThePageNames) {
  const panel_page::Page id;
  // The dialogs the jobs use, by their files.
  constexpr int kCode128 = 131, kQr = 139, kSerial = 158, kLayout = 157, kDocuments = 146;
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  fs::copy(fs::path(QAVI_RESOURCE_DIR) / "demo" / "layout", out / "layout", fs::copy_options::recursive);

  // The selection's size as the cell, 2 x down cells 5 mm apart, in a panel's page settings.
  const auto cells = [&](int panel, int down) {
    return "control " + id(panel, "the selection's size as the cell") + " click\n"
           "control " + id(panel, "cells across") + " text \"2\"\n"
           "control " + id(panel, "cells down") + " text \"" + std::to_string(down) + "\"\n"
           "control " + id(panel, "gap across") + " text \"5\"\n"
           "control " + id(panel, "gap down") + " text \"5\"\n";
  };

  // The serial job: two symbols side by side, each counted from its start by the step 3; ten copies
  // of the pair into 2 x 5 cells of the selection's size, 5 mm apart, on one page.
  std::string script = "document new\n"
                       "menu \"CODE128\"\n"
                       "control " + id(kCode128, "data") + " text \"C1001\"\n"
                       "control " + id(kCode128, "作成") + " click\n"
                       "move -60 0\n"
                       "menu \"QRコード, GS1QRコード\"\n"
                       "control " + id(kQr, "data") + " text \"Q2001\"\n"
                       "control " + id(kQr, "作成") + " click\n"
                       "menu \"連番／複製オブジェクト配列\"\n";
  for (const char* symbol : {"1", "2"})
    script += std::string("select ") + symbol + "\n"
              "control " + id(kSerial, "role") + " choose \"繰り返し\"\n"
              "control " + id(kSerial, "step") + " text \"3\"\n"
              "control " + id(kSerial, "セット") + " click\n";
  script += "select all\n"
            "control " + id(kSerial, "copy count") + " text \"10\"\n"
            + cells(kSerial, 5) +
            "answer ok\n"
            "control " + id(kSerial, "run: one page") + " click\n"
            "document save \"serial.svg\"\n"
            "document close\n";

  // The README's merge: the name, the code and the image into the label, the page number onto its
  // text, 2 x 2 labels 5 mm apart, every page into output documents.
  const std::string field = id(kLayout, "field list"), set = id(kLayout, "セット");
  script += "document open \"layout/template.svg\"\n"
            "menu \"レコード順次取り込み配列\"\n"
            "answer \"layout/records.txt\"\n"
            "control " + id(kLayout, "open the data file") + " click\n"
            "select id 3\ncontrol " + field + " choose 0\ncontrol " + set + " click\n"
            "select id 4\ncontrol " + field + " choose 1\ncontrol " + set + " click\n"
            "select id 52\ncontrol " + field + " choose 2\ncontrol " + set + " click\n"
            "select id 53\ncontrol " + id(kLayout, "role") + " choose 3\ncontrol " + set + " click\n"
            "answer ok\n"
            "select id 3 4 52\n"
            + cells(kLayout, 2) +
            "control " + id(kLayout, "run: into new documents") + " click\n"
            "control " + id(kDocuments, "OK: run") + " click\n"
            "answer ok\n";
  ASSERT_FALSE(HasFailure()) << "an id the page does not name";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  // Every copy's number read once where it is printed, nothing drawn over another.
  const auto serial = layout_test::ReadDocument(out / "serial.svg");
  ASSERT_NE(serial, nullptr);
  std::multiset<std::string> numbers;
  for (int i = 0; i < 10; ++i) {
    numbers.insert("C" + std::to_string(1001 + 3 * i));
    numbers.insert("Q" + std::to_string(2001 + 3 * i));
  }
  EXPECT_EQ(layout_test::SymbolsReadOnThePage(*serial), numbers);
  EXPECT_EQ(layout_test::OverlappingObjects(*serial), std::vector<std::string>{});

  // Every record's code read once from the two sheets.
  std::multiset<std::string> codes, read;
  std::istringstream records(layout_test::FileBytes(out / "layout" / "records.txt"));
  for (std::string line; std::getline(records, line);)
    if (const auto tab = line.find('\t'); tab != std::string::npos) codes.insert(layout_test::Ean13(line.substr(tab + 1, 12)));
  for (const char* sheet : {"1_template.svg", "2_template.svg"}) {
    const auto doc = layout_test::ReadDocument(out / "layout" / sheet);
    ASSERT_NE(doc, nullptr) << sheet;
    read.merge(layout_test::SymbolsReadOnThePage(*doc));
    EXPECT_EQ(layout_test::OverlappingObjects(*doc), std::vector<std::string>{}) << sheet;
  }
  EXPECT_EQ(codes.size(), 6u);
  EXPECT_EQ(read, codes);
}

}  // namespace
