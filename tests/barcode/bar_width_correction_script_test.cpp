// The bar-width correction of the bar-code panels against what a digital proof reads, as a user meets
// it with `qavi run`: both ends of the range zxing-cpp reads from a clean render (a fraction of the
// narrowest element: the module, or the narrow bar, at the scale drawn), at 0.1 mm and at the common
// 0.33 mm, make symbols it reads back as typed; a correction 1 % past either end is taken all the same
// (a press spreads or loses ink, a screen image does not), and the correction's label notes it. A
// saved symbol and a preset holding -2 mm, which leaves no bar, come back with no correction, and the
// label says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "barcode/barcode_limits.h"
#include "symbologies/databar/databar_params_ops.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct CorrectionPanel {
  const char* name;
  const char* menu;
  const char* setup;  // lines after the panel is shown (the data typed)
  int live, create, check, element, correction, label;
  double elementPerText;   // the element (mm) per unit typed into the element field (EAN/UPC: the scale)
  const char* read;        // what zxing-cpp reads; empty where no reader decodes the symbology
  CorrectionProofRange range;
  // The correction's tag and preset key, and the preset file, where the fallback is checked.
  const char* correctionKey = nullptr;
  const char* presetFile = nullptr;
  // The page's width (mm) for the cases at 0.1 mm (see PageOf).
  const char* smallPageWidth = "43.8";
};

const CorrectionPanel kPanels[] = {
    {"JAN-13", "JAN13 (EAN13), アドオン", "control 1020 text \"4901234567894\"\n", 1178, 1179, 1022, 1176, 1197, 1196,
     0.0033, "4901234567894", kBarWidthProofRange, "E", "QAVI5_PST_JAN13_EAN13.txt"},
    {"Book", "書籍JANコード, 日本図書コード", "", 1040, 1041, 1129, 1032, 1068, 1067, 0.0033, "",
     kBarWidthProofRange},
    {"Magazine", "定期刊行物JANコード, 雑誌コード", "", 1241, 1242, 1212, 1237, 1260, 1259, 0.0033, "",
     kBarWidthProofRange},
    {"Code 39", "CODE39 標準, フルASCII", "control 1380 text \"QAVI7\"\n", 1405, 1406, 1382, 1409, 1434, 1433, 1,
     "QAVI7", kBarWidthProofRange},
    {"Code 93", "CODE93", "control 1750 text \"QAVI7\"\n", 1764, 1765, 1752, 1769, 1781, 1780, 1, "QAVI7",
     kBarWidthProofRange},
    {"Code 128", "CODE128", "control 1461 text \"QAVI7\"\n", 1478, 1479, 1463, 1483, 1502, 1501, 1, "QAVI7",
     kBarWidthProofRange, "F", "QAVI5_PST_CODE128.txt"},
    {"ITF", "ITF, GS1 ITF-14", "control 1528 text \"1234567890123\"\n", 1541, 1542, 1530, 1545, 1567, 1566, 1,
     "12345678901231", kBarWidthProofRange, nullptr, nullptr, "120"},
    {"NW-7", "コーダバー (NW-7)", "", 1328, 1329, 1306, 1332, 1357, 1356, 1, "0123456789", kBarWidthProofRange},
    {"Code 11", "CODE11", "", 1698, 1699, 1680, 1702, 1721, 1748, 1, "", kBarWidthProofRange},
    {"Matrix 2 of 5", "Matrix 2 of 5", "control 1603 text \"12345\"\n", 1623, 1624, 1605, 1628, 1653, 1652, 1, "",
     kBarWidthProofRange},
    {"Japan Post", "郵便カスタマ", "", 1820, 1821, 1813, 1825, 1847, 1846, 1, "", kBarWidthProofRange},
    {"DataBar-14", "GS1 データバー タイプ１, CC-A/B", "control 1965 text \"(01)0490123456789\"\n", 1908, 1909, 1904,
     1913, 1938, 1937, 1, "04901234567894", kDataBarProofRange, "F", "QAVI5_PST_GS1DBType1.txt"},
    {"DataBar Expanded", "GS1 データバー タイプ３, CC-A/B", "control 1965 text \"(01)98898765432106(3103)001750\"\n",
     1908, 1909, 1904, 1913, 1938, 1937, 1, "(01)98898765432106(3103)001750", kDataBarProofRange},
};

// The correction of a case: an end of the panel's range, or 1 % of the element past it.
enum class At { kShrinkEnd, kGrowthEnd, kPastShrink, kPastGrowth };

struct CorrectionCase {
  double elementMm;  // 0.1 (read at 1200 dpi) or 0.33 (600 dpi)
  At at;
};

const CorrectionCase kCases[] = {
    {0.1, At::kShrinkEnd},  {0.1, At::kGrowthEnd},  {0.33, At::kShrinkEnd},  {0.33, At::kGrowthEnd},
    {0.1, At::kPastShrink}, {0.1, At::kPastGrowth}, {0.33, At::kPastShrink}, {0.33, At::kPastGrowth},
};

// Whether a case lies at an end of what a digital proof reads (else past it, and noted).
bool AtAnEnd(At at) { return at == At::kShrinkEnd || at == At::kGrowthEnd; }

// Whether zxing-cpp reads a case's symbol: the ends of the range, on the panels it decodes. Only
// these are exported (a page at 1200 dpi is most of the run); the others are judged by their dump.
bool Read(const CorrectionPanel& p, const CorrectionCase& c) { return *p.read != '\0' && AtAnEnd(c.at); }

constexpr const char* kOwnLabel = "暗バー幅の補正値(1/1000mm, 負の値で縮小):";
constexpr const char* kProofNote = "※画面上の校正では読めない補正値です（印刷の太り・細りに合わせた値か確認）";
constexpr const char* kDroppedNote = "補正値が大きすぎるため 0 にしました";

// The element typed (a little above the size, so that an end typed in hundredths of 1/1000 mm stays
// inside the range).
std::string ElementText(const CorrectionPanel& p, double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", mm * 1.0001 / p.elementPerText);
  return text;
}

// The correction typed for a case (1/1000 mm), cut towards 0 to hundredths.
std::string CorrectionText(const CorrectionPanel& p, const CorrectionCase& c) {
  double fraction = 0;
  switch (c.at) {
    case At::kShrinkEnd: fraction = -p.range.mostShrink; break;
    case At::kGrowthEnd: fraction = p.range.mostGrowth; break;
    case At::kPastShrink: fraction = -p.range.mostShrink - 0.01; break;
    case At::kPastGrowth: fraction = p.range.mostGrowth + 0.01; break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::trunc(fraction * c.elementMm * 1000 * 100) / 100);
  return text;
}

std::string CaseName(std::size_t i) { return "case" + std::to_string(i); }

// The page of the cases at an element size: 120 x 40 mm holds the widest symbol at 0.33 mm (a new
// symbol's top left corner goes 40 % across and 15 % down the view, the page and half an inch around
// it). The symbols at 0.1 mm, a third as wide, are made on a page 76.2 mm narrower, which makes the
// page exported at 1200 dpi a third as large and puts the symbol at the same place in the grid of
// 1200-dpi pixels (0.4 x 76.2 mm is 1440 pixels); the test checks that it holds the symbol and the
// light read around it. ITF-14's bearer frame, whose size does not follow the bar's, keeps the wide
// page.
std::string PageOf(const CorrectionPanel& p, double elementMm) {
  return std::string("document new width=") + (elementMm < 0.2 ? p.smallPageWidth : "120") + " height=40\n";
}

std::string CorrectionScript(const CorrectionPanel& p) {
  const auto id = [](int n) { return std::to_string(n); };
  const std::string element = "control " + id(p.element) + " text ", correction = "control " + id(p.correction) + " text ";
  const std::string taken = "expect " + id(p.create) + " enabled\n";
  const auto label = [&](const char* text) { return "expect " + id(p.label) + " text \"" + text + "\"\n"; };
  std::string script = PageOf(p, 0.1) + "menu \"" + p.menu + "\"\n" + p.setup + "control " + id(p.live) +
                       " check on\n";
  // The cases at 0.1 mm on their page, then those at 0.33 mm on theirs: each page's symbol made at
  // its size, then regenerated live case by case.
  for (const double size : {0.1, 0.33}) {
    if (size != 0.1) script += PageOf(p, size) + correction + "\"0\"\n";
    script += element + "\"" + ElementText(p, size) + "\"\n" + taken + "control " + id(p.create) + " click\n";
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const CorrectionCase& c = kCases[i];
      if (c.elementMm != size) continue;
      const std::string name = CaseName(i);
      script += correction + "\"0\"\n" + element + "\"" + ElementText(p, c.elementMm) + "\"\n" + taken + label(kOwnLabel);
      script += correction + "\"" + CorrectionText(p, c) + "\"\n" + taken +
                label(AtAnEnd(c.at) ? kOwnLabel : kProofNote) + "dump \"" + name + ".json\"\n";
      if (Read(p, c)) script += "export \"" + name + ".png\" dpi=" + (c.elementMm < 0.2 ? "1200" : "600") + "\n";
    }
  }
  script += correction + "\"0\"\n" + label(kOwnLabel) + "document save \"saved.svg\"\n";
  return script;
}

TEST(BarWidthCorrectionScript, TheEndsOfWhatAProofReadsReadAndValuesPastThemAreTakenAndNoted) {
  for (const CorrectionPanel& p : kPanels) {
    SCOPED_TRACE(p.name);
    testing_support::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    std::string report = testing_support::RunScript(dir, CorrectionScript(p), home);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const fs::path out = dir.path() / "out";
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const CorrectionCase& c = kCases[i];
      const std::string name = CaseName(i);
      SCOPED_TRACE(std::to_string(c.elementMm) + " mm, correction " + CorrectionText(p, c));
      const auto page = testing_support::ReadDumpedPage((out / (name + ".json")).string());
      ASSERT_EQ(page.symbols.size(), 1u) << "made";
      if (!Read(p, c)) continue;
      // A narrowed page holds the symbol with the light read around it (CropPage's margin, 12 points).
      const AIRealRect& b = page.symbols[0].bounds;
      if (PageOf(p, c.elementMm) != PageOf(p, 0.33)) {
        EXPECT_TRUE(b.left - 12 >= page.artboard.left && b.right + 12 <= page.artboard.right) << "cut by the page";
      }
      const auto image = testing_support::ReadPng((out / (name + ".png")).string());
      const auto read = testing_support::Decode(
          testing_support::CropPage(image, page.artboard, b, c.elementMm < 0.2 ? 1200 : 600));
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].text, p.read);
    }
    if (!p.correctionKey) continue;

    // A saved symbol whose correction is -2 mm, which leaves no bar: selected, it shows no correction,
    // the label says why, and it can be made.
    std::ifstream in(out / "saved.svg", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto id = [](int n) { return std::to_string(n); };
    const std::string fellBack = "expect " + id(p.correction) + " text \"0\"\nexpect " + id(p.label) + " text \"" +
                                 kDroppedNote + "\"\nexpect " + id(p.create) + " enabled\n";
    report = testing_support::RunOnDocument(testing_support::WithStringTag(saved, p.correctionKey, "_2000.000000"),
                                            "narrowed", std::string("menu \"") + p.menu + "\"\nselect all\n" + fellBack);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;

    // The same value planted in a preset of the user's folder, chosen from the flyout: the preset is
    // refused, the field named, and the panel keeps its correction.
    const fs::path file = fs::path(home) / "QAVI7 User Settings" / p.presetFile;
    ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Narrowed", {{p.correctionKey, "-2000.000000"}}), "");
    testing_support::TempDir third;
    report = testing_support::RunScript(
        third,
        std::string("document new width=120 height=40\nmenu \"") + p.menu + "\"\ncontrol " + id(p.correction) +
            " text \"0\"\nanswer ok\nflyout 7\nexpect " + id(p.correction) + " text \"0\"\nexpect " + id(p.label) +
            " text \"" + kOwnLabel + "\"\njournal told.txt\n",
        home);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::ifstream journal(third.path() / "out" / "told.txt", std::ios::binary);
    const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
    EXPECT_NE(told.find("プリセット「Narrowed」の「補正値」の値はパネルで使えないため"), std::string::npos) << told;
  }
}

}  // namespace
