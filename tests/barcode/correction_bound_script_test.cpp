// The one bound of the bar-width and dark-module corrections as a user meets it with `qavi run`: a
// correction is refused ("?", "作成" disabled, the selected symbol left as it was) only when it
// leaves a dark element, or the light element between two dark ones, no width. Every 2-D panel and a
// sample of the bar-code and DataBar panels, at elements of 0.1, 0.3528, 0.5 and 1 mm: the ends just
// inside (0.01 of 1/1000 mm) are taken, exactly -1 and +1 element (or the narrowest space) and beyond
// are refused, a module made smaller under a taken correction is refused and taken again when it
// grows back; "-20" and "-100" on Data Matrix and QR Code at the factory 0.3528 mm make symbols
// zxing-cpp reads once the ink spread they compensate closes their seams. A document and presets holding -20, -60 and +30 come back as they were saved.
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

struct BoundPanel {
  const char* name;
  const char* menu;
  const char* setup;  // lines after the panel is shown (the data typed, live switched on)
  int create, check, element, correction, label;
  const char* refused;  // what the check field shows for a refused correction
  // The text typed into the element field for an element of mm (the module size, the narrow bar or
  // the scale that makes the module mm).
  std::string (*elementText)(double mm);
  // The narrowest space (mm) beside an element of mm.
  double (*space)(double mm);
  // Lines typed after the element, for an element of mm.
  std::string (*afterElement)(double mm) = nullptr;
};

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}
std::string Millimetres(double mm) { return Number("%.4f", mm); }
// The EAN module is 0.33 mm at 100 %.
std::string EanScale(double mm) { return Number("%.12g", mm / 0.33 * 100); }
double SameSpace(double mm) { return mm; }
// Japan Post: a pitch of 1.5 bars, centre to centre, leaves half a bar between two: the space bounds
// a widening.
double JapanPostSpace(double mm) { return mm / 2; }
std::string JapanPostPitch(double mm) { return "control 1828 text \"" + Millimetres(1.5 * mm) + "\"\n"; }

const BoundPanel kBoundPanels[] = {
    {"QR Code", "QRコード, GS1QRコード", "control 2292 check off\ncontrol 1974 text \"QAVI\"\n", 2001, 1142, 1981,
     1991, 1950, "?", Millimetres, SameSpace},
    {"Micro QR", "マイクロQRコード", "control 2293 check off\ncontrol 2011 text \"12345\"\n", 2026, 2015, 2018, 2032,
     2050, "?", Millimetres, SameSpace},
    {"rMQR", "rMQRコード, GS1 rMQRコード",
     "control 2292 check off\ncontrol 1974 text \"123\"\ncontrol 1969 choose \"R13x43\"\n", 2001, 1142, 1981, 1991,
     1950, "?", Millimetres, SameSpace},
    {"Data Matrix", "Data Matrix (ECC 200), GS1 Data Matrix",
     "control 2213 check off\ncontrol 2256 text \"QAVI7 Data Matrix\"\n", 2232, 2219, 2224, 2230, 2279, "?",
     Millimetres, SameSpace},
    {"PDF417", "PDF417, コンパクトPDF417", "control 23948 check off\ncontrol 23949 text \"QAVI7 PDF417\"\n", 23924,
     23918, 23904, 23926, 23972, "?", Millimetres, SameSpace},
    {"JAN-13", "JAN13 (EAN13), アドオン", "control 1178 check on\ncontrol 1020 text \"4901234567894\"\n", 1179, 1022,
     1176, 1197, 1196, "?", EanScale, SameSpace},
    {"Code 39", "CODE39 標準, フルASCII", "control 1405 check on\ncontrol 1380 text \"QAVI7\"\n", 1406, 1382, 1409,
     1434, 1433, "?", Millimetres, SameSpace},
    {"Code 128", "CODE128", "control 1478 check on\ncontrol 1461 text \"QAVI7\"\n", 1479, 1463, 1483, 1502, 1501,
     "??", Millimetres, SameSpace},
    {"Japan Post", "郵便カスタマ", "control 1820 check on\n", 1821, 1813, 1825, 1847, 1846, "?", Millimetres,
     JapanPostSpace, JapanPostPitch},
    // GS1 DataBar shows a refusal as the width "?".
    {"DataBar-14", "GS1 データバー タイプ１, CC-A/B", "control 1908 check on\ncontrol 1965 text \"(01)0490123456789\"\n",
     1909, 1904, 1913, 1938, 1937, "?", Millimetres, SameSpace},
};

const double kElements[] = {0.1, 0.3528, 0.5, 1};

// A correction in 1/1000 mm as typed, with hundredths.
std::string Microns(double microns) { return Number("%.2f", microns); }

std::string Id(int n) { return std::to_string(n); }

std::string SizeName(const BoundPanel& p, std::size_t i) {
  std::string name = std::string(p.name) + "_" + std::to_string(i);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// The whole table in one script: every panel, every element size. Each panel makes its symbol on a
// document of its own, so that each dump holds that symbol alone rather than every panel's before it.
std::string BoundScript() {
  std::string script;
  for (const BoundPanel& p : kBoundPanels) {
    const std::string element = "control " + Id(p.element) + " text ", correction = "control " + Id(p.correction) + " text ";
    const std::string taken = "expect " + Id(p.create) + " enabled\n";
    const std::string refused =
        "expect " + Id(p.check) + " text \"" + p.refused + "\"\nexpect " + Id(p.create) + " disabled\n";
    script += std::string("document new width=400 height=200\nmenu \"") + p.menu + "\"\n" + p.setup + element + "\"" + p.elementText(1) +
              "\"\n" + taken + "control " + Id(p.create) + " click\n";
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
      const double mm = kElements[i], um = mm * 1000, space = p.space(mm) * 1000;
      const std::string name = SizeName(p, i);
      script += correction + "\"0\"\n" + element + "\"" + p.elementText(mm) + "\"\n" +
                (p.afterElement ? p.afterElement(mm) : std::string()) + taken;
      // The ends just inside are taken.
      script += correction + "\"" + Microns(-um + 0.01) + "\"\n" + taken;
      script += correction + "\"" + Microns(space - 0.01) + "\"\n" + taken + "dump \"" + name + "_end.json\"\n";
      // Exactly the element, or the space, and beyond are refused; the symbol stays as it was.
      for (double c : {-um, space, -1.5 * um, 1.5 * space})
        script += correction + "\"" + Microns(c) + "\"\n" + refused;
      script += "dump \"" + name + "_refused.json\"\n";
    }
    // A correction taken at 1 mm is refused once the element is 0.5 mm (exactly -1 element), and
    // taken again at 1 mm.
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
    for (std::size_t i = 0; i < std::size(kElements); ++i) {
      SCOPED_TRACE(std::string(p.name) + " at " + Millimetres(kElements[i]) + " mm");
      const std::string name = SizeName(p, i);
      const std::string end = LayersOf(out / (name + "_end.json"));
      EXPECT_NE(end, "(no dump)");
      EXPECT_EQ(LayersOf(out / (name + "_refused.json")), end) << "regenerated";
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

}  // namespace
}  // namespace correction_bound_test
