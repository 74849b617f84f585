// The one bound of the bar-width and dark-module corrections as a user meets it with `qavi run`: a
// correction is refused ("?", "作成" disabled, the selected symbol left as it was) only when it
// leaves the narrowest bar the symbol draws, or the narrowest space between two of its bars, no
// width. Every 2-D panel and a sample of the bar-code and DataBar panels at elements of 0.1, 0.3528,
// 0.5 and 1 mm, and every other bar-code panel at sizes of its own (Code, Matrix and NEC 2 of 5 with
// gaps of 0.1 and 0.3 mm beside a 0.3 mm bar at 100 % and 80 %, Code 2 of 5 with no space; the
// EAN/UPC family's 0.305 mm bars and spaces at 100 % and 80 %, and the 0.1 mm gap before an add-on of
// JAN-13, UPC-E and the magazine code): the ends 1 nm inside are taken and the symbol made draws its
// narrowest bar, or space, that close to no width and nothing of none (its
// dump measured), exactly the narrowest bar or space and beyond are refused, a module made smaller
// under a taken correction is refused and taken again when it grows back; "-20" and "-100" on Data
// Matrix and QR Code at the factory 0.3528 mm make symbols zxing-cpp reads once the ink spread they
// compensate closes their seams. A document and presets holding -20, -60 and +30 come back as they
// were saved, and a remembered correction a scale edit left undrawable opens at 0 with its note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nlohmann/json.hpp"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

// A namespace of its own: the test sources are built together.
namespace correction_bound_test {
namespace {

namespace fs = std::filesystem;

// One size of a panel's symbol: the lines typed to set it (the data typed already), and the narrowest
// bar and the narrowest space between two bars the symbol draws at it (mm).
struct BoundSize {
  std::string lines;
  double bar, space;
};

struct BoundPanel {
  const char* name;
  const char* menu;
  const char* setup;  // lines after the panel is shown (the data typed, live switched on)
  int create, check, element, correction, label;
  const char* refused;  // what the check field shows for a refused correction
  // The text typed into the element field for an element of mm (the module size, the narrow bar or
  // the scale that makes the narrowest bar mm); null for a panel walked at sizes of its own only.
  std::string (*elementText)(double mm);
  // The narrowest bar, and the narrowest space beside it, drawn for an element of mm.
  double (*bar)(double mm);
  double (*space)(double mm);
  // Lines typed after the element, for an element of mm.
  std::string (*afterElement)(double mm) = nullptr;
  // Sizes of the panel's own, walked after the element sizes.
  std::vector<BoundSize> (*ownSizes)() = nullptr;
  // Whether the dump's spaces are measured: a bar code's bars are its dark runs, the module columns
  // of a 2-D symbol touch their neighbours.
  bool spacesMeasured = true;
  int scale = 0;  // the scale field, where the panel has one besides its element
};

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
std::string Millimetres(double mm) { return Number("%.4f", mm); }
double Same(double mm) { return mm; }
// The 2-D module fields keep points to 4 decimals: the module drawn for mm typed is a little off it
// (0.5 mm is drawn 0.499989 mm), and the narrower of the two bounds the correction.
double DrawnModule(double mm) { return std::min(mm, std::round(mm * 72 / 25.4 * 1e4) / 1e4 * 25.4 / 72); }
// The narrowest bar and space of the EAN/UPC family are 0.305 mm at 100 % (the bars and spaces of the
// compensated characters 1, 2, 7 and 8): the scale that makes them mm.
std::string EanScale(double mm) { return Number("%.12g", mm / 0.305 * 100); }
// Japan Post: a pitch of 1.5 bars, centre to centre, leaves half a bar between two: the space bounds
// a widening.
double JapanPostSpace(double mm) { return mm / 2; }
std::string JapanPostPitch(double mm) { return "control 1828 text \"" + Millimetres(1.5 * mm) + "\"\n"; }

// The EAN/UPC sizes at 100 % and 80 %, then with a 2-digit add-on 0.1 mm after the main part: that gap
// is the space between the main part's last bar and the add-on's first.
std::vector<BoundSize> EanSizes() {
  return {{"control 1176 text \"100\"\n", 0.305, 0.305},
          {"control 1176 text \"80\"\n", 0.244, 0.244},
          {"control 1025 text \"12\"\ncontrol 1176 text \"100\"\ncontrol 1184 text \"0.1\"\n", 0.305, 0.1},
          {"control 1176 text \"80\"\ncontrol 1184 text \"0.1\"\n", 0.244, 0.1}};
}
// Code, Matrix and NEC 2 of 5: a narrow bar of 0.3 mm with gaps of 0.1 and 0.3 mm, at 100 % and at
// 80 % (typed at 100 %, then scaled). In Code 2 of 5 the gap is every space.
std::vector<BoundSize> TofSizes(bool gapIsEverySpace) {
  std::vector<BoundSize> sizes;
  for (const double scale : {1.0, 0.8})
    for (const double gap : {0.1, 0.3})
      sizes.push_back({"control 1616 text \"100\"\ncontrol 1628 text \"0.3\"\ncontrol 1637 text \"" + Millimetres(gap) +
                           "\"\ncontrol 1616 text \"" + Number("%g", scale * 100) + "\"\n",
                       0.3 * scale, gap * scale});
  // A space width of 0 leaves Code 2 of 5 no space at all: only a correction that narrows the bars
  // opens one.
  if (gapIsEverySpace)
    sizes.push_back({"control 1616 text \"100\"\ncontrol 1628 text \"0.3\"\ncontrol 1637 text \"0\"\n", 0.3, 0});
  return sizes;
}
std::vector<BoundSize> CodeTofSizes() { return TofSizes(true); }
std::vector<BoundSize> MtrxTofSizes() { return TofSizes(false); }
// One size of each other bar-code panel: the narrow element (or module, or bar) typed, and the gap
// between characters narrower than it where the panel has one.
std::vector<BoundSize> ScaleOnly() { return {{"control 1176 text \"100\"\n", 0.305, 0.305}}; }
std::vector<BoundSize> BookSize() { return {{"control 1032 text \"100\"\n", 0.305, 0.305}}; }
std::vector<BoundSize> MagazineSize() {
  return {{"control 1237 text \"100\"\n", 0.305, 0.305}, {"control 1248 text \"0.1\"\n", 0.305, 0.1}};
}
std::vector<BoundSize> ItfSize() { return {{"control 1545 text \"0.5\"\n", 0.5, 0.5}}; }
std::vector<BoundSize> TofNarrowSize() { return {{"control 1628 text \"0.3\"\n", 0.3, 0.3}}; }
std::vector<BoundSize> Nw7Size() { return {{"control 1332 text \"0.3\"\ncontrol 1341 text \"0.1\"\n", 0.3, 0.1}}; }
std::vector<BoundSize> Code11Size() { return {{"control 1702 text \"0.3\"\ncontrol 1708 text \"0.1\"\n", 0.3, 0.1}}; }
std::vector<BoundSize> Code93Size() { return {{"control 1769 text \"0.3\"\n", 0.3, 0.3}}; }
// POSTNET: the space is the bar times the ratio typed.
std::vector<BoundSize> PostNetSize() { return {{"control 1863 text \"0.5\"\ncontrol 1866 text \"1.2\"\n", 0.5, 0.6}}; }
std::vector<BoundSize> DataBarSize() { return {{"control 1913 text \"0.3\"\n", 0.3, 0.3}}; }

// The EAN/UPC data draw both a bar and a space of the narrowest (a 1 or 2 and a 7 or 8 in the sets
// that narrow each), so that the ends are met in the symbol itself.
const BoundPanel kBoundPanels[] = {
    {"QR Code", "QRコード, GS1QRコード", "control 2292 check off\ncontrol 1974 text \"QAVI\"\n", 2001, 1142, 1981,
     1991, 1950, "?", Millimetres, DrawnModule, DrawnModule, nullptr, nullptr, false},
    {"Micro QR", "マイクロQRコード", "control 2293 check off\ncontrol 2011 text \"12345\"\n", 2026, 2015, 2018, 2032,
     2050, "?", Millimetres, DrawnModule, DrawnModule, nullptr, nullptr, false},
    {"rMQR", "rMQRコード, GS1 rMQRコード",
     "control 2292 check off\ncontrol 1974 text \"123\"\ncontrol 1969 choose \"R13x43\"\n", 2001, 1142, 1981, 1991,
     1950, "?", Millimetres, DrawnModule, DrawnModule, nullptr, nullptr, false},
    {"Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix",
     "control 2213 check off\ncontrol 2256 text \"QAVI7 Data Matrix\"\n", 2232, 2219, 2224, 2230, 2279, "?",
     Millimetres, DrawnModule, DrawnModule, nullptr, nullptr, false},
    {"PDF417", "PDF417, コンパクトPDF417", "control 23948 check off\ncontrol 23949 text \"QAVI7 PDF417\"\n", 23924,
     23918, 23904, 23926, 23972, "?", Millimetres, DrawnModule, DrawnModule, nullptr, nullptr, false},
    {"JAN-13", "JAN13 (EAN13), アドオン", "control 1178 check on\ncontrol 1020 text \"4912345678904\"\n", 1179, 1022,
     1176, 1197, 1196, "?", EanScale, Same, Same, nullptr, EanSizes},
    {"Code 39", "CODE39 標準, フルASCII", "control 1405 check on\ncontrol 1380 text \"QAVI7\"\n", 1406, 1382, 1409,
     1434, 1433, "?", Millimetres, Same, Same, nullptr, nullptr, true, 1398},
    {"Code 128", "CODE128", "control 1478 check on\ncontrol 1461 text \"QAVI7\"\n", 1479, 1463, 1483, 1502, 1501,
     "??", Millimetres, Same, Same, nullptr, nullptr, true, 1470},
    {"Japan Post", "郵便カスタマ", "control 1820 check on\n", 1821, 1813, 1825, 1847, 1846, "?", Millimetres, Same,
     JapanPostSpace, JapanPostPitch, nullptr, true, 1816},
    // GS1 DataBar shows a refusal as the width "?".
    {"DataBar-14", "GS1 データバー タイプ１, CC-A/B", "control 1908 check on\ncontrol 1965 text \"(01)0490123456789\"\n",
     1909, 1904, 1913, 1938, 1937, "?", Millimetres, Same, Same, nullptr, nullptr, true, 1901},
    // The panels walked at sizes of their own: every other bar-code panel.
    {"Code 2 of 5", "Code 2 of 5 (Industrial 2 of 5)", "control 1623 check on\ncontrol 1603 text \"1234567890\"\n",
     1624, 1605, 0, 1653, 1652, "?", nullptr, nullptr, nullptr, nullptr, CodeTofSizes},
    {"Matrix 2 of 5", "Matrix 2 of 5", "control 1623 check on\ncontrol 1603 text \"1234567890\"\n", 1624, 1605, 0, 1653,
     1652, "?", nullptr, nullptr, nullptr, nullptr, MtrxTofSizes},
    {"NEC 2 of 5", "NEC 2 of 5 (COOP 2 of 5)", "control 1623 check on\ncontrol 1603 text \"1234567890\"\n", 1624, 1605,
     0, 1653, 1652, "?", nullptr, nullptr, nullptr, nullptr, MtrxTofSizes},
    {"UPC-E", "UPC E, アドオン", "control 1178 check on\n", 1179, 1022, 0, 1197, 1196, "?", nullptr, nullptr, nullptr,
     nullptr, EanSizes},
    {"JAN-8", "JAN8 (EAN8), アドオン", "control 1178 check on\ncontrol 1020 text \"49012347\"\n", 1179, 1022, 0, 1197,
     1196, "?", nullptr, nullptr, nullptr, nullptr, ScaleOnly},
    {"UPC-A", "UPC A, アドオン", "control 1178 check on\ncontrol 1020 text \"071234567898\"\n", 1179, 1022, 0, 1197,
     1196, "?", nullptr, nullptr, nullptr, nullptr, ScaleOnly},
    {"Book", "書籍JANコード, 日本図書コード", "control 1040 check on\n", 1041, 1129, 0, 1068, 1067, "?", nullptr,
     nullptr, nullptr, nullptr, BookSize},
    {"Magazine", "定期刊行物JANコード, 雑誌コード", "control 1241 check on\n", 1242, 1212, 0, 1260, 1259, "?", nullptr,
     nullptr, nullptr, nullptr, MagazineSize},
    {"ITF", "ITF, GS1 ITF-14", "control 1541 check on\ncontrol 1528 text \"1234567890123\"\n", 1542, 1530, 0, 1567,
     1566, "?", nullptr, nullptr, nullptr, nullptr, ItfSize},
    {"Interleaved 2 of 5", "Interleaved 2 of 5", "control 1623 check on\n", 1624, 1605, 0, 1653, 1652, "?", nullptr,
     nullptr, nullptr, nullptr, TofNarrowSize},
    {"MSI", "MSI (Plessey)", "control 1623 check on\n", 1624, 1605, 0, 1653, 1652, "?", nullptr, nullptr, nullptr,
     nullptr, TofNarrowSize},
    {"NW-7", "コーダバー (NW-7)", "control 1328 check on\n", 1329, 1306, 0, 1357, 1356, "?", nullptr, nullptr, nullptr,
     nullptr, Nw7Size},
    {"Code 11", "CODE11", "control 1698 check on\n", 1699, 1680, 0, 1721, 1748, "?", nullptr, nullptr, nullptr,
     nullptr, Code11Size},
    {"Code 93", "CODE93", "control 1764 check on\ncontrol 1750 text \"QAVI7\"\n", 1765, 1752, 0, 1781, 1780, "?",
     nullptr, nullptr, nullptr, nullptr, Code93Size},
    {"PostNet", "PostNet", "control 1858 check on\n", 1859, 1851, 0, 1885, 1884, "?", nullptr, nullptr, nullptr,
     nullptr, PostNetSize},
    {"DataBar Limited", "GS1 データバー タイプ２, CC-A/B", "control 1908 check on\n", 1909, 1904, 0, 1938, 1937, "?",
     nullptr, nullptr, nullptr, nullptr, DataBarSize},
    {"DataBar Expanded", "GS1 データバー タイプ３, CC-A/B",
     "control 1908 check on\ncontrol 1965 text \"(01)98898765432106(3103)001750\"\n", 1909, 1904, 0, 1938, 1937, "?",
     nullptr, nullptr, nullptr, nullptr, DataBarSize},
};

const double kElements[] = {0.1, 0.3528, 0.5, 1};

// Every size of a panel: the element sizes, then its own.
std::vector<BoundSize> SizesOf(const BoundPanel& p) {
  std::vector<BoundSize> sizes;
  if (p.elementText)
    for (const double mm : kElements)
      sizes.push_back({"control " + std::to_string(p.element) + " text \"" + p.elementText(mm) + "\"\n" +
                           (p.afterElement ? p.afterElement(mm) : std::string()),
                       p.bar(mm), p.space(mm)});
  if (p.ownSizes)
    for (BoundSize& s : p.ownSizes()) sizes.push_back(std::move(s));
  return sizes;
}

// A length in whole nanometres, as the bound compares it.
std::int64_t Nanometres(double mm) { return std::llround(mm * 1e6); }
// A correction of nm nanometres as typed, in 1/1000 mm with three decimals.
std::string Typed(std::int64_t nm) { return Number("%.3f", static_cast<double>(nm) / 1000); }

std::string Id(int n) { return std::to_string(n); }

std::string SizeName(const BoundPanel& p, std::size_t i) {
  std::string name = std::string(p.name) + "_" + std::to_string(i);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// The whole table in one script: every panel, every size. Each panel makes its symbol on a document
// of its own, so that each dump holds that symbol alone rather than every panel's before it.
std::string BoundScript() {
  std::string script;
  for (const BoundPanel& p : kBoundPanels) {
    const std::string correction = "control " + Id(p.correction) + " text ";
    const std::string taken = "expect " + Id(p.create) + " enabled\n";
    const std::string refused =
        "expect " + Id(p.check) + " text \"" + p.refused + "\"\nexpect " + Id(p.create) + " disabled\n";
    const std::vector<BoundSize> sizes = SizesOf(p);
    script += std::string("document new width=400 height=200\nmenu \"") + p.menu + "\"\n" + p.setup + correction +
              "\"0\"\n" + sizes.front().lines + taken + "control " + Id(p.create) + " click\n";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const std::int64_t bar = Nanometres(sizes[i].bar), space = Nanometres(sizes[i].space);
      const std::string name = SizeName(p, i);
      script += correction + "\"0\"\n" + sizes[i].lines + (space > 0 ? taken : refused);
      // The ends 1 nm inside are taken, each symbol made live and dumped.
      script += correction + "\"" + Typed(1 - bar) + "\"\n" + taken + "dump \"" + name + "_shrunk.json\"\n";
      script += correction + "\"" + Typed(space - 1) + "\"\n" + taken + "dump \"" + name + "_end.json\"\n";
      // Exactly the narrowest bar, or space, and beyond are refused; the symbol stays as it was.
      for (std::int64_t c : {-bar, space, -bar * 3 / 2, space * 3 / 2})
        script += correction + "\"" + Typed(c) + "\"\n" + refused;
      script += "dump \"" + name + "_refused.json\"\n";
    }
    if (!p.elementText) continue;
    // A correction taken at 1 mm is refused once the element is 0.5 mm (exactly -1 element), and
    // taken again at 1 mm.
    const std::string element = "control " + Id(p.element) + " text ";
    script += correction + "\"0\"\n" + element + "\"" + p.elementText(1) + "\"\n" + correction + "\"-500\"\n" + taken +
              element + "\"" + p.elementText(0.5) + "\"\n" + refused + element + "\"" + p.elementText(1) + "\"\n" + taken;
  }
  // What printers ask for on Data Matrix and QR Code at the factory module: made, each alone on a page
  // of its own, and read as printed (InkSpread).
  script += "document new width=60 height=60\n";
  for (const BoundPanel& p : {kBoundPanels[0], kBoundPanels[3]}) {
    script += std::string("select none\nmenu \"") + p.menu + "\"\ncontrol " + Id(p.correction) + " text \"0\"\ncontrol " +
              Id(p.element) + " text \"0.3528\"\n";
    for (const char* c : {"-20", "-100"}) {
      const std::string name = SizeName(p, 9) + c;
      script += "select none\ncontrol " + Id(p.correction) + " text \"" + c + "\"\nexpect " + Id(p.create) +
                " enabled\ncontrol " + Id(p.create) + " click\nexpect " + Id(p.correction) + " text \"" + c +
                "\"\nselect none\ndump \"" + name + ".json\"\nexport \"" + name + ".png\" dpi=1200\nselect all\ndelete\n";
    }
  }
  return script;
}

// The press the correction is made for: every dark edge spread by half the shrink (rounded up to
// whole pixels of an image at dpi), as ink spreads on paper, closing the light seams a shrunk module
// leaves between its neighbours on a clean render.
host::render::GrayImage InkSpread(const host::render::GrayImage& image, double shrinkMicrons, double dpi) {
  const int r = static_cast<int>(std::ceil(shrinkMicrons / 2 / (25400 / dpi)));
  host::render::GrayImage out = image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t darkest = 255;
      for (int v = std::max(0, y - r); v <= std::min(image.height - 1, y + r); ++v)
        for (int u = std::max(0, x - r); u <= std::min(image.width - 1, x + r); ++u) darkest = std::min(darkest, image.At(u, v));
      out.pixels[static_cast<std::size_t>(y) * image.width + x] = darkest;
    }
  return out;
}

std::string LayersOf(const fs::path& dump) {
  const auto doc = testing_support::ReadDump(dump.string());
  return doc.is_object() && doc.contains("layers") ? doc["layers"].dump() : std::string("(no dump)");
}

TEST(CorrectionBoundScript, OnlyCorrectionsThatLeaveNoWidthAreRefusedAtEveryElementSize) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, BoundScript());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (const BoundPanel& p : kBoundPanels) {
    const std::vector<BoundSize> sizes = SizesOf(p);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      SCOPED_TRACE(std::string(p.name) + " at " + Millimetres(sizes[i].bar) + " / " + Millimetres(sizes[i].space) +
                   " mm");
      const std::string name = SizeName(p, i);
      const std::string end = LayersOf(out / (name + "_end.json"));
      EXPECT_NE(end, "(no dump)");
      EXPECT_EQ(LayersOf(out / (name + "_refused.json")), end) << "regenerated";
      // Each end made draws its narrowest bar, or space, a few nanometres wide, and nothing of no
      // width: the bound is what the symbol draws. (A 2-D module drawn wider than the one shown is
      // bounded by the one shown, up to 18 nm narrower.)
      const double closest = p.spacesMeasured ? 2e-6 : 2e-5;
      const auto measured = [&](const char* dump) {
        return testing_support::NarrowestDrawn(testing_support::ReadDump((out / (name + dump)).string()));
      };
      const auto shrunk = measured("_shrunk.json"), grown = measured("_end.json");
      EXPECT_GT(shrunk.barMm, 0);
      EXPECT_LE(shrunk.barMm, closest);
      EXPECT_GT(grown.barMm, 0);
      if (!p.spacesMeasured) continue;
      EXPECT_GT(shrunk.spaceMm, 0);
      EXPECT_GT(grown.spaceMm, 0);
      EXPECT_LE(grown.spaceMm, closest);
    }
  }
  for (const BoundPanel& p : {kBoundPanels[0], kBoundPanels[3]}) {
    for (const char* c : {"-20", "-100"}) {
      SCOPED_TRACE(std::string(p.name) + " " + c);
      const std::string name = SizeName(p, 9) + c;
      const auto page = testing_support::ReadDumpedPage((out / (name + ".json")).string());
      ASSERT_EQ(page.symbols.size(), 1u);
      const auto image = testing_support::ReadPng((out / (name + ".png")).string());
      const auto read = testing_support::Decode(InkSpread(
          testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, 1200, 12), -std::stod(c), 1200));
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].text, p.check == 1142 ? "QAVI" : "QAVI7 Data Matrix");
    }
  }
}


// ---- stored corrections

struct StoredPanel {
  const BoundPanel* panel;
  const char* presetFile;
  const char* presetKey;  // the correction's key in a preset record
  double proofShrink;     // what a digital proof reads, in elements: beyond it the label notes it
  double proofGrowth;
  double elementMm;       // the factory element
};

const StoredPanel kStoredPanels[] = {
    {&kBoundPanels[3], "QAVI5_PST_DataMatrix.txt", "N", 0.02, 0.4, 0.352778},
    {&kBoundPanels[0], "QAVI5_PST_QR.txt", "L", 0.03, 0.45, 0.352778},
    {&kBoundPanels[4], "QAVI5_PST_PDF417.txt", "O", 0.35, 0.4, 0.352778},
    {&kBoundPanels[5], "QAVI5_PST_JAN13_EAN13.txt", "E", 0.25, 0.2, 0.33},
};

const char* const kStoredCorrections[] = {"-20", "-60", "30"};

constexpr const char* kProofNote = "※画面上の校正では読めない補正値です（印刷の太り・細りに合わせた値か確認）";

// What the correction's label shows for a correction of the factory element: the note beyond what a
// digital proof reads, else the label's own text.
std::string LabelFor(const StoredPanel& s, const char* correction) {
  const double fraction = std::stod(correction) / 1000 / s.elementMm;
  if (fraction < -s.proofShrink || fraction > s.proofGrowth) return kProofNote;
  return s.panel->check == 1022 ? "暗バー幅の補正値(1/1000mm, 負の値で縮小):" : "暗モジュールの補正値 (1/1000mm, 負の値で縮小):";
}

// Every symbol group of a dump as its JSON without ids, sorted: equal for symbols drawn alike.
std::vector<std::string> SymbolsWithoutIds(const fs::path& dump) {
  nlohmann::json doc = testing_support::ReadDump(dump.string());
  std::vector<std::string> symbols;
  if (!doc.is_object() || !doc.contains("layers")) return symbols;
  const auto strip = [](auto&& self, nlohmann::json& j) -> void {
    if (j.is_object()) {
      for (const char* key : {"id", "selected", "attr"}) j.erase(key);
      for (auto& [key, value] : j.items()) self(self, value);
    } else if (j.is_array()) {
      for (auto& value : j) self(self, value);
    }
  };
  for (auto& layer : doc["layers"])
    if (layer.contains("children"))
      for (auto& symbol : layer["children"]) {
        strip(strip, symbol);
        symbols.push_back(symbol.dump());
      }
  std::sort(symbols.begin(), symbols.end());
  return symbols;
}

TEST(CorrectionBoundScript, StoredCorrectionsComeBackAsSavedAndLiveKeepsThem) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  // Three symbols of each panel, made with -20, -60 and +30, saved.
  std::string make = "document new width=200 height=200\n";
  for (const StoredPanel& s : kStoredPanels) {
    const BoundPanel& p = *s.panel;
    make += std::string("select none\nmenu \"") + p.menu + "\"\n" + p.setup;
    for (const char* c : kStoredCorrections)
      make += "select none\ncontrol " + Id(p.correction) + " text \"" + c + "\"\nexpect " + Id(p.label) + " text \"" +
              LabelFor(s, c) + "\"\ncontrol " + Id(p.create) + " click\n";
  }
  make += "select none\ndocument save \"stored.svg\"\ndump \"made.json\"\n";
  std::string report = testing_support::RunScript(dir, make, home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  // A preset of each correction in the user's folder.
  for (const StoredPanel& s : kStoredPanels)
    for (const char* c : kStoredCorrections)
      ASSERT_EQ(testing_support::AppendPresetVariant((fs::path(home) / "QAVI7 User Settings" / s.presetFile).string(),
                                                     std::string("Correction ") + c,
                                                     {{s.presetKey, std::string(c) + ".000000"}}),
                "");

  // Reopened: each symbol selected shows its correction and is made again ("再生"); each preset
  // chosen shows its correction.
  testing_support::TempDir second;
  fs::create_directories(second.path() / "out");
  fs::copy_file(dir.path() / "out" / "stored.svg", second.path() / "out" / "stored.svg");
  // The symbols by their ids (kept by the file), in the order they were made.
  std::vector<std::int64_t> ids;
  const nlohmann::json made = testing_support::ReadDump((dir.path() / "out" / "made.json").string());
  for (const auto& layer : made["layers"])
    for (const auto& symbol : layer["children"]) ids.push_back(symbol["id"].get<std::int64_t>());
  std::sort(ids.begin(), ids.end());
  ASSERT_EQ(ids.size(), 12u);
  std::string reopen = "document open \"stored.svg\"\ndump \"before.json\"\n";
  std::size_t object = 0;
  for (const StoredPanel& s : kStoredPanels) {
    const BoundPanel& p = *s.panel;
    reopen += std::string("select none\nmenu \"") + p.menu + "\"\n";
    for (const char* c : kStoredCorrections)
      reopen += "select id " + std::to_string(ids[object++]) + "\nexpect " + Id(p.correction) + " text \"" + c +
                "\"\nexpect " + Id(p.label) + " text \"" + LabelFor(s, c) + "\"\nexpect " + Id(p.create) +
                " text \"再生\"\ncontrol " + Id(p.create) + " click\nexpect " + Id(p.correction) + " text \"" + c + "\"\n";
  }
  reopen += "select none\ndump \"after.json\"\n";
  for (const StoredPanel& s : kStoredPanels) {
    const BoundPanel& p = *s.panel;
    reopen += std::string("menu \"") + p.menu + "\"\n";
    for (std::size_t i = 0; i < std::size(kStoredCorrections); ++i)
      reopen += "flyout " + std::to_string(7 + i) + "\nexpect " + Id(p.correction) + " text \"" +
                kStoredCorrections[i] + "\"\nexpect " + Id(p.label) + " text \"" + LabelFor(s, kStoredCorrections[i]) +
                "\"\n";
  }
  report = testing_support::RunScript(second, reopen, home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto before = SymbolsWithoutIds(second.path() / "out" / "before.json");
  EXPECT_EQ(before.size(), 12u);
  EXPECT_EQ(SymbolsWithoutIds(second.path() / "out" / "after.json"), before) << "a regeneration changed a symbol";
}


// A correction a later scale edit (or, without a scale, an element edit) left undrawable is kept
// while the panel is open (the edit refused), then remembered on quitting as it was; the next start
// opens the panel with that correction, still refused ("作成" greyed), never another value in its
// place: one run after another on one home, every panel of the element table.
TEST(CorrectionBoundScript, ARememberedCorrectionLeftUndrawableOpensAsItWasStillRefused) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  std::string first = "document new width=400 height=200\n", second = first;
  for (const BoundPanel& p : kBoundPanels) {
    if (!p.elementText) continue;
    const std::string correction = "control " + Id(p.correction) + " text ";
    const std::string element = "control " + Id(p.element) + " text ";
    first += std::string("menu \"") + p.menu + "\"\n" + p.setup + correction + "\"0\"\n" + element + "\"" +
             p.elementText(1) + "\"\n" + (p.afterElement ? p.afterElement(1) : std::string()) + correction +
             "\"-500\"\nexpect " + Id(p.create) + " enabled\n" +
             (p.scale ? "control " + Id(p.scale) + " text \"50\"\n" : element + "\"" + p.elementText(0.5) + "\"\n") +
             "expect " + Id(p.create) + " disabled\nexpect " + Id(p.correction) + " text \"-500\"\n";
    second += std::string("menu \"") + p.menu + "\"\nexpect " + Id(p.correction) + " text \"-500\"\nexpect " +
              Id(p.create) + " disabled\n";
  }
  std::string report = testing_support::RunScript(dir, first, home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  testing_support::TempDir next;
  report = testing_support::RunScript(next, second, home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}
}  // namespace
}  // namespace correction_bound_test
