// Data Matrix and PDF417 symbols filled from a spreadsheet's UTF-8 CSV through a Layout one-page run,
// with the texts Japanese labels carry (matrix_character_sets.h): each copy's symbols hold their
// record's text in the one form the panels give it, Latin-1 bytes without an ECI when every
// character beyond ASCII lies in U+0080-U+00FF, otherwise UTF-8 announced by ECI 000026. Every
// regenerated symbol is read by zxing-cpp (and libdmtx for Data Matrix) and compared with zint's
// symbol for the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/matrix_character_sets.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace mcs = matrix_character_sets;

constexpr double kDpi = 600;

// The two symbols made through their panels side by side, the template saved; the Layout mode opens
// the data file and gives field 1 to both, 3 x 5 cells of 250 x 160 pt, one page on the current
// artboard.
std::string MatrixTextsRun(const std::string& data) {
  std::string script = "document new width=300 height=320\n";
  for (const mcs::Panel& panel : mcs::kPanels)
    script += std::string("menu \"") + panel.menu + "\"\ncontrol " + std::to_string(panel.data) +
              " text \"QAVI\"\ncontrol " + std::to_string(panel.create) + " click\n" +
              (panel.zint == BARCODE_DATAMATRIX ? "move -300 300\nselect none\n" : "move -200 300\n");
  return script +
         "document save template.svg\n"
         "menu \"レコード順次取り込み配列\"\n"
         "answer \"" + data + "\"\n"
         "control 2145 click\n"
         "select 1\ncontrol 2153 choose 0\ncontrol 2157 click\n"
         "select 2\ncontrol 2153 choose 0\ncontrol 2157 click\n"
         "select all\n"
         "control 2126 click\n"
         "control 2122 text \"250 pt\"\n"
         "control 2124 text \"160 pt\"\n"
         "control 2131 text \"3\"\n"
         "control 2133 text \"5\"\n"
         "answer ok\n"
         "control 2160 click\n"
         "journal journal.txt\n"
         "document save page.svg\n";
}

struct SymbolRead {
  testing_support::Decoded zxing;
  std::string dmtx;  // libdmtx's bytes (Data Matrix)
};

TEST(LayoutMatrixTextsScript, EveryCopyHoldsItsRecordsTextInOneForm) {
  testing_support::DataTable records;
  for (const mcs::Row& row : mcs::kRows) records.push_back({row.text});
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string data =
      testing_support::WriteBytes(out, "labels.csv", testing_support::SpreadsheetUtf8Csv(records)).string();
  const std::string report = testing_support::RunScript(dir, MatrixTextsRun(data), (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string journal = layout_test::FileBytes(out / "journal.txt");
  EXPECT_NE(journal.find("処理を完了しました。"), std::string::npos);
  EXPECT_EQ(journal.find("作成できなかった"), std::string::npos) << journal;
  const auto page = layout_test::ReadDocument(out / "page.svg");
  ASSERT_TRUE(page);

  // Every symbol group of the page, each read on its own.
  std::vector<SymbolRead> reads;
  std::size_t groups = 0;
  for (const host::doc::Art* a : page->AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    ++groups;
    const host::render::GrayImage image = testing_support::RenderForReading(*page, a, kDpi);
    for (const testing_support::Decoded& d : testing_support::Decode(image))
      reads.push_back({d, d.format == "DataMatrix" ? dm_symbol_test::ReadWithDmtx(image).bytes : std::string()});
  }
  // Two for each record (the template's own are not part of the page), each read once.
  EXPECT_EQ(groups, 2 * std::size(mcs::kRows));
  EXPECT_EQ(reads.size(), groups);

  for (const mcs::Row& row : mcs::kRows)
    for (const mcs::Panel& panel : mcs::kPanels) {
      SCOPED_TRACE(std::string(panel.name) + " " + row.text);
      std::vector<const SymbolRead*> found;
      for (const SymbolRead& r : reads)
        if (r.zxing.format == panel.format && r.zxing.bytes == mcs::ExpectedBytes(row)) found.push_back(&r);
      ASSERT_EQ(found.size(), 1u) << "symbols of the record's bytes";
      mcs::ExpectReadAsTyped(found[0]->zxing, row, panel);
      if (panel.zint == BARCODE_DATAMATRIX) {
        EXPECT_EQ(found[0]->dmtx, mcs::DmtxBytes(row));
      }
    }
}

}  // namespace
