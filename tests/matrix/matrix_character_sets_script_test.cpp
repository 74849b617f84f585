// Data Matrix and PDF417 through their panels with the texts Japanese labels carry
// (matrix_character_sets.h): each text goes into its symbol in one form, Latin-1 bytes when every
// character beyond ASCII lies in U+0080-U+00FF (no ECI), otherwise UTF-8 announced by ECI 000026,
// so that zxing-cpp (and libdmtx for Data Matrix) reads back exactly the text typed; the bytes equal
// those zint encodes for the same text (with ECI 26 for the mixed rows). One `qavi run` makes every
// symbol.
#include <gtest/gtest.h>

#include <string>

#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/matrix_character_sets.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using matrix_character_sets::kPanels;
using matrix_character_sets::kRows;
using matrix_character_sets::Panel;
using matrix_character_sets::Row;

constexpr double kDpi = 300;

TEST(MatrixCharacterSetsScript, EveryTextReadsBackAsTypedInOneForm) {
  std::string script;
  for (const Panel& panel : kPanels)
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      const std::string name = std::string(panel.name) + std::to_string(i);
      // The panel's menu once: choosing it again would hide the panel.
      script += "document new width=200 height=120\n";
      if (i == 0) script += std::string("menu \"") + panel.menu + "\"\n";
      script += "control " + std::to_string(panel.data) + " text \"" + kRows[i].text + "\"\n";
      script += "expect " + std::to_string(panel.create) + " enabled\n";
      script += "control " + std::to_string(panel.create) + " click\n";
      script += "dump \"" + name + ".json\"\nexport \"" + name + ".png\" dpi=300\n";
    }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string out = (dir.path() / "out").string();

  for (const Panel& panel : kPanels)
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      const Row& row = kRows[i];
      SCOPED_TRACE(std::string(panel.name) + " " + row.text);
      const std::string name = std::string(panel.name) + std::to_string(i);
      // The page and its image read once: zxing-cpp, and libdmtx for Data Matrix, read the one crop.
      const testing_support::DumpedPage page = testing_support::ReadDumpedPage(out + "/" + name + ".json");
      ASSERT_EQ(page.symbols.size(), 1u);
      const auto crop = testing_support::CropPage(testing_support::ReadPng(out + "/" + name + ".png"), page.artboard,
                                                  page.symbols[0].bounds, kDpi);
      const auto read = testing_support::Decode(crop);
      ASSERT_EQ(read.size(), 1u);
      matrix_character_sets::ExpectReadAsTyped(read[0], row, panel);
      if (panel.zint == BARCODE_DATAMATRIX) {
        const dm_symbol_test::DmRead dmtx = dm_symbol_test::ReadWithDmtx(crop);
        ASSERT_TRUE(dmtx.found);
        EXPECT_EQ(dmtx.bytes, matrix_character_sets::DmtxBytes(row));
      }
    }
}

}  // namespace
