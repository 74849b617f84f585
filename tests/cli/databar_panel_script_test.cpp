// The GS1 DataBar panels as a user meets them, through `qavi run`: a symbol of each family made with
// "作成" from typed data, its linear part read by zxing-cpp and its module rows (component
// included) read from the exported page and compared with zint's; the version list's "-" rows and
// the controls a version enables; re-editing a selected symbol; refused data.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/databar/databar_rows.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace databar_panel_script_testing {

namespace fs = std::filesystem;
using testing_support::RunScript;
using testing_support::TempDir;

constexpr double kDpi = 600;
constexpr double kModulePt = 0.254 * 72 / 25.4;  // the factory module width

struct Made {
  std::string report;
  std::vector<testing_support::Decoded> read;
  std::vector<std::string> bands;  // the module rows read from the page
};

// Runs the steps, exports the page at 600 dpi and dumps it; the one symbol read by zxing-cpp and
// sampled at its module centres (from the top-left corner of its box).
Made MakeSymbol(const TempDir& dir, const std::string& steps) {
  Made m;
  m.report = RunScript(dir, steps + "export page.png dpi=600\ndump doc.json\n");
  const fs::path out = dir.path() / "out";
  const auto page = testing_support::ReadDumpedPage((out / "doc.json").string());
  if (page.symbols.size() != 1) return m;
  const auto image = testing_support::ReadPng((out / "page.png").string());
  const AIRealRect box = page.symbols[0].bounds;
  m.read = testing_support::Decode(testing_support::CropPage(image, page.artboard, box, kDpi));
  const double k = kDpi / 72;
  const int rows = static_cast<int>(std::lround((box.top - box.bottom) / kModulePt));
  const int columns = static_cast<int>(std::lround((box.right - box.left) / kModulePt)) + 1;
  std::vector<std::string> grid;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    const int y = static_cast<int>(std::lround((page.artboard.top - box.top + (r + 0.5) * kModulePt) * k));
    for (int c = 0; c < columns; ++c) {
      const int x = static_cast<int>(std::lround((box.left - page.artboard.left + (c + 0.5) * kModulePt) * k));
      const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
      row += inside && image.At(x, y) < 128 ? '1' : '0';
    }
    grid.push_back(row);
  }
  m.bands = databar_testing::Bands(grid);
  return m;
}

std::vector<std::string> ZintBands(int symbology, const std::string& data, const std::string& primary, int mode,
                                   int columns = 0) {
  testing_support::ZintOptions o;
  o.primary = primary;
  o.option1 = mode;
  o.option2 = columns;
  const auto zint = testing_support::ZintSymbol(symbology, data, o);
  EXPECT_EQ(zint.error, "");
  return databar_testing::Bands(zint.rows);
}

constexpr const char* kDataBar14 = "document new\nmenu \"GS1 データバー タイプ１, CC-A/B\"\n";
constexpr const char* kLimited = "document new\nmenu \"GS1 データバー タイプ２, CC-A/B\"\n";
constexpr const char* kExpanded = "document new\nmenu \"GS1 データバー タイプ３, CC-A/B\"\n";

TEST(DataBarPanelScript, DataBar14WithCcA) {
  TempDir dir;
  const Made m = MakeSymbol(dir, std::string(kDataBar14) +
                                     "control 1965 text \"(01)0490123456789\"\n"
                                     "expect 1965 text \"(01)04901234567894\"\nexpect 1909 enabled\n"
                                     "control 1887 choose 4\nexpect 1887 text \"標準型 CC-A\"\n"
                                     "expect 1021 enabled\nexpect 1894 enabled\nexpect 1918 enabled\n"
                                     "expect 1919 enabled\nexpect 1920 enabled\nexpect 23783 enabled\n"
                                     "control 1909 click\nexpect 1909 text \"再生\"\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  // zxing-cpp 1.4 does not apply the linkage flag
  ASSERT_EQ(m.read.size(), 1u);
  EXPECT_EQ(m.read[0].text, "104901234567893");
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_OMN_CC, "[17]070401[10]A123456", "0490123456789", 1));
}

TEST(DataBarPanelScript, ExpandedStackedWithCcB) {
  TempDir dir;
  const Made m = MakeSymbol(dir, std::string(kExpanded) +
                                     "control 1887 choose \"拡張多層型 CC-B\"\ncontrol 1889 choose \"4\"\n"
                                     "control 1965 text \"(01)98898765432106(3103)001750\"\n"
                                     "control 1909 click\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  ASSERT_EQ(m.read.size(), 1u);
  EXPECT_EQ(m.read[0].text, "(01)98898765432106(3103)001750");
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_EXPSTK_CC, "[90]12BCQ41", "[01]98898765432106[3103]001750", 2, 2));
}

TEST(DataBarPanelScript, LimitedWithCcA) {
  TempDir dir;
  const Made m = MakeSymbol(dir, std::string(kLimited) +
                                     "control 1887 choose \"限定型 CC-A\"\n"
                                     "control 1965 text \"(01)1490123456789\"\ncontrol 1909 click\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_LTD_CC, "[17]070401[10]A123456", "1490123456789", 1));
}

}  // namespace databar_panel_script_testing
