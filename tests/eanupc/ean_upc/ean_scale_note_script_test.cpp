// A JAN or UPC symbol below the 80 % its rules allow is made as typed, and the panel's fault line
// says it is below them: the JAN-13 and UPC-E panels (one panel for the four), the book code and
// the magazine code.
#include <gtest/gtest.h>

#include <string>

#include "symbologies/eanupc/ean_upc/ean_upc_geometry_kit.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(EanScaleNote, BelowEightyPercentOnlyAndAsThePanelShowsTheScale) {
  EXPECT_EQ(EanScaleNote(0.6), "※拡大縮小率 60% は JAN・UPC の規格の最小 80% より小さい倍率です（読めない機器があります）");
  EXPECT_EQ(EanScaleNote(0.7999), "※拡大縮小率 79.99% は JAN・UPC の規格の最小 80% より小さい倍率です（読めない機器があります）");
  EXPECT_NE(EanScaleNote(0.1), "");
  EXPECT_EQ(EanScaleNote(0.8), "");
  EXPECT_EQ(EanScaleNote(0.8 - 1e-12), "");  // 80 % as typed, in binary
  EXPECT_EQ(EanScaleNote(1.0), "");
  EXPECT_EQ(EanScaleNote(200.0), "");
}

TEST(EanScaleNote, ThePanelsNoteItAndMakeTheSymbol) {
  struct Panel {
    const char* menu;
    int scale, create;
  };
  const Panel panels[] = {
      {"JAN13 (EAN13), アドオン", 1176, 1179},
      {"UPC E, アドオン", 1176, 1179},
      {"書籍JANコード, 日本図書コード", 1032, 1041},
      {"定期刊行物JANコード, 雑誌コード", 1237, 1242},
  };
  const std::string note = "※拡大縮小率 60% は JAN・UPC の規格の最小 80% より小さい倍率です（読めない機器があります）";
  std::string script;
  for (const Panel& p : panels) {
    const std::string scale = "control " + std::to_string(p.scale) + " text ";
    const std::string create = std::to_string(p.create);
    script += "document new width=150 height=100\nmenu \"" + std::string(p.menu) + "\"\nexpect 24060 text \"\"\n" + scale +
              "\"60\"\nexpect 24060 text \"" + note + "\"\nexpect " + create + " enabled\ncontrol " + create +
              " click\nexpect " + create + " text \"再生\"\n" + scale + "\"80\"\nexpect 24060 text \"\"\n" + scale +
              "\"60\"\nselect none\nselect all\nexpect 24060 text \"" + note + "\"\ndocument close\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
