// Module sizes and quiet zones of the three QR-family panels, as a user meets them with `qavi run`:
// a module size of 0 draws nothing readable and a symbol longer than the host's canvas (16,383 pt,
// 5,779.558 mm) would lie outside it, so both are refused as data that cannot be encoded ("?",
// "作成" disabled) and a selected symbol is not regenerated; the largest size that fits is taken.
// Values from a symbol's tags and from a preset follow the same rule.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

struct SizePanel {
  const char* name;
  const char* menu;
  const char* presetFile;
  int data, create, usage, moduleSize, quietZone, textShown;
  const char* typed;
  // module sizes (mm) and quiet zones (modules, at 1 mm) that just fit the canvas and just do not
  const char *moduleFits, *moduleTooLarge, *quietFits, *quietTooLarge;
};

// QR Code version 1: 21 modules and a quiet zone of 4 (29 modules, 199 mm x 29 = 5,771 mm); Micro QR
// M1: 11 and 2 (15 modules); rMQR R7x43: 43 across and 2 (47 modules).
constexpr SizePanel kSizePanels[] = {
    {"QR Code", "QRコード, GS1QRコード", "QAVI5_PST_QR.txt", 1974, 2001, 1142, 1981, 1988, 2292, "QAVI", "199", "200", "2879", "2880"},
    {"Micro QR", "マイクロQRコード", "QAVI5_PST_MicroQR.txt", 2011, 2026, 2015, 2018, 2029, 2293, "12345", "385", "386", "2884", "2885"},
    {"rMQR", "rMQRコード, GS1 rMQRコード", "QAVI7_PST_rMQR.txt", 1974, 2001, 1142, 1981, 1988, 2292, "123", "122", "123", "2868", "2869"},
};

std::string SizeScript(const SizePanel& p) {
  const auto id = [](int n) { return std::to_string(n); };
  const std::string module = "control " + id(p.moduleSize) + " text ", quiet = "control " + id(p.quietZone) + " text ";
  const std::string refused = "expect " + id(p.usage) + " text \"?\"\nexpect " + id(p.create) + " disabled\n";
  const std::string taken = "expect " + id(p.create) + " enabled\n";
  return std::string("document new width=120 height=80\nmenu \"") + p.menu + "\"\ncontrol " + id(p.textShown) +
         " check off\ncontrol " + id(p.data) + " text \"" + p.typed + "\"\n" + module + "\"1\"\ncontrol " +
         id(p.create) + " click\ndump \"made.json\"\n" +
         // too large: refused, and the selected symbol is left as it was
         module + "\"" + p.moduleTooLarge + "\"\n" + refused + "dump \"refused.json\"\n" +
         // 0: refused
         module + "\"0\"\nexpect " + id(p.moduleSize) + " text \"0 mm\"\n" + refused +
         // the largest that fits: taken, and live regenerates
         module + "\"" + p.moduleFits + "\"\n" + taken + "dump \"largest.json\"\n" +
         // quiet zones
         module + "\"1\"\n" + quiet + "\"" + p.quietTooLarge + "\"\n" + refused + quiet + "\"" + p.quietFits + "\"\n" +
         taken + quiet + "\"2\"\n" + taken + "document save \"saved.svg\"\n";
}

std::string ReadSizeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The saved document's text, edited, opened as name.svg in a fresh run; the report of the steps.
std::string OpenEdited(const std::string& edited, const std::string& name, const std::string& steps) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "out");
  std::ofstream(dir.path() / "out" / (name + ".svg"), std::ios::binary) << edited;
  return testing_support::RunScript(dir, "document open \"" + name + ".svg\"\n" + steps);
}

TEST(QrFamilySymbolSizeScript, ZeroAndCanvasSizesAreRefused) {
  for (const SizePanel& p : kSizePanels) {
    SCOPED_TRACE(p.name);
    testing_support::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    std::string report = testing_support::RunScript(dir, SizeScript(p), home);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const fs::path out = dir.path() / "out";
    const DumpedPage made = ReadDumpedPage((out / "made.json").string());
    const DumpedPage refused = ReadDumpedPage((out / "refused.json").string());
    const DumpedPage largest = ReadDumpedPage((out / "largest.json").string());
    ASSERT_EQ(made.symbols.size(), 1u);
    ASSERT_EQ(refused.symbols.size(), 1u);
    ASSERT_EQ(largest.symbols.size(), 1u);
    const auto width = [](const DumpedPage& page) { return page.symbols[0].bounds.right - page.symbols[0].bounds.left; };
    EXPECT_EQ(width(refused), width(made)) << "not regenerated";
    EXPECT_GT(width(largest), 100 * width(made)) << "regenerated at the largest size";
    EXPECT_LE(width(largest), 16383.0);

    // A saved symbol whose module size (its tag "n", points) was made too large in the file: the
    // panel shows its values and refuses to draw it.
    const std::string saved = ReadSizeFile(out / "saved.svg");
    report = OpenEdited(testing_support::WithStringTag(saved, "n", "16000.000000"), "large",
                        std::string("menu \"") + p.menu + "\"\nselect all\nexpect " + std::to_string(p.data) +
                            " text \"" + p.typed + "\"\nexpect " + std::to_string(p.usage) + " text \"?\"\nexpect " +
                            std::to_string(p.create) + " disabled\n");
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;

    // A preset planted in the user's folder: the "Last Setting" record (1 mm) with a module size of
    // 16,000 pt, chosen from the flyout: shown, refused, not drawn.
    const fs::path file = fs::path(home) / "QAVI7 User Settings" / p.presetFile;
    ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Large", {{"n", "16000.000000"}, {"G", "5644.444444"}}),
              "");
    testing_support::TempDir third;
    report = testing_support::RunScript(
        third, std::string("document new width=120 height=80\nmenu \"") + p.menu + "\"\nflyout 7\nexpect " +
                   std::to_string(p.data) + " text \"" + p.typed + "\"\nexpect " + std::to_string(p.moduleSize) +
                   " text \"5644.4444 mm\"\nexpect " + std::to_string(p.usage) + " text \"?\"\nexpect " +
                   std::to_string(p.create) + " disabled\n",
        home);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

// The smallest module (0.1 mm) and a dark-module correction that leaves every module a width
// (more than minus one module, less than one module) through the three panels: a module just below
// the floor, a correction of minus or plus one module and one far above it ("1e9", held to the
// field's 176,388.85) are refused ("?", "作成" disabled, the selected symbol left as it was); the
// floor makes a symbol that reads back (QR Code and Micro QR by zxing-cpp, rMQR's modules equal to
// zint's), and so do corrections of 15 % narrower and 25 % wider (zxing-cpp reads line modules no
// narrower than about 85 %). A saved symbol and a preset that carry such a module size or
// correction take the default module size and no correction.
struct FloorPanel {
  const char* name;
  const char* menu;
  const char* presetFile;
  int data, create, usage, moduleSize, correction, textShown;
  const char* typed;
  const char* setup;  // lines after the text is switched off
  int quietZone;      // the factory's, in modules
  bool zintRmqr;      // rMQR R13x43: compared with zint's modules (zxing-cpp does not read rMQR)
};

constexpr FloorPanel kFloorPanels[] = {
    {"QR Code", "QRコード, GS1QRコード", "QAVI5_PST_QR.txt", 1974, 2001, 1142, 1981, 1991, 2292, "QAVI", "", 4, false},
    {"Micro QR", "マイクロQRコード", "QAVI5_PST_MicroQR.txt", 2011, 2026, 2015, 2018, 2032, 2293, "12345", "", 2, false},
    {"rMQR", "rMQRコード, GS1 rMQRコード", "QAVI7_PST_rMQR.txt", 1974, 2001, 1142, 1981, 1991, 2292, "123",
     "control 1969 choose \"R13x43\"\n", 2, true},
};

std::string FloorScript(const FloorPanel& p) {
  const auto id = [](int n) { return std::to_string(n); };
  const std::string module = "control " + id(p.moduleSize) + " text ", correction = "control " + id(p.correction) + " text ";
  const std::string refused = "expect " + id(p.usage) + " text \"?\"\nexpect " + id(p.create) + " disabled\n";
  const std::string taken = "expect " + id(p.create) + " enabled\n";
  return std::string("document new width=120 height=80\nmenu \"") + p.menu + "\"\ncontrol " + id(p.textShown) +
         " check off\n" + p.setup + "control " + id(p.data) + " text \"" + p.typed + "\"\n" + module + "\"1\"\ncontrol " +
         id(p.create) + " click\ndump \"made.json\"\n" +
         // the module floor
         module + "\"0.0999\"\n" + refused + "dump \"below.json\"\n" + module + "\"0.1\"\n" + taken +
         "dump \"floor.json\"\nexport \"floor.png\" dpi=1200\n" + module + "\"1\"\n" + taken +
         // corrections of a whole module or more either way
         correction + "\"-1000\"\n" + refused + correction + "\"1000\"\n" + refused + correction + "\"1e9\"\nexpect " +
         id(p.correction) + " text \"176388.85\"\n" + refused + "dump \"refused.json\"\n" +
         // corrections a reader reads: 15 % of the module narrower, 25 % wider
         correction + "\"-150\"\n" + taken + "dump \"shrunk.json\"\nexport \"shrunk.png\" dpi=600\n" + correction +
         "\"250\"\n" + taken + "dump \"grown.json\"\nexport \"grown.png\" dpi=600\n" + correction + "\"0\"\n" +
         taken + "document save \"saved.svg\"\n";
}

// The symbol of a dump and its exported page read back as typed.
void ExpectFloorSymbolReads(const FloorPanel& p, const fs::path& out, const std::string& name, double moduleMm,
                            double dpi) {
  SCOPED_TRACE(name);
  const DumpedPage page = ReadDumpedPage((out / (name + ".json")).string());
  ASSERT_EQ(page.symbols.size(), 1u);
  const auto image = testing_support::ReadPng((out / (name + ".png")).string());
  const AIRealRect& b = page.symbols[0].bounds;
  if (p.zintRmqr) {
    const double m = moduleMm * 72 / 25.4, q = p.quietZone * m;
    testing_support::ZintOptions o;
    o.option1 = 2;
    o.option2 = 18;
    const auto zint = testing_support::ZintSymbol(BARCODE_RMQR, p.typed, o);
    EXPECT_EQ(testing_support::SamplePageModules(image, page.artboard, {b.left + q, b.top - q}, m, 13, 43, dpi),
              zint.rows);
    return;
  }
  const auto read = testing_support::Decode(image);  // the page holds the one symbol
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, p.typed);
}

TEST(QrFamilySymbolSizeScript, ModuleFloorAndCorrectionsThatLeaveNoWidthAreRefused) {
  for (const FloorPanel& p : kFloorPanels) {
    SCOPED_TRACE(p.name);
    testing_support::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    std::string report = testing_support::RunScript(dir, FloorScript(p), home);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const fs::path out = dir.path() / "out";
    const auto width = [&](const char* name) {
      const DumpedPage page = ReadDumpedPage((out / name).string());
      EXPECT_EQ(page.symbols.size(), 1u) << name;
      return page.symbols.empty() ? 0.0 : page.symbols[0].bounds.right - page.symbols[0].bounds.left;
    };
    const double made = width("made.json");
    EXPECT_EQ(width("below.json"), made) << "not regenerated";
    EXPECT_NEAR(width("floor.json"), made / 10, made / 1000);  // the size typed in mm, held in points
    EXPECT_EQ(width("refused.json"), made) << "not regenerated";
    EXPECT_EQ(ReadDumpedPage((out / "refused.json").string()).symbols.at(0).tags.at("L"), "0.000000");
    ExpectFloorSymbolReads(p, out, "floor", 0.1, 1200);
    ExpectFloorSymbolReads(p, out, "shrunk", 1, 600);
    ExpectFloorSymbolReads(p, out, "grown", 1, 600);

    // A saved symbol whose module size (its tag "n", points) is below the floor and whose correction
    // is more than a module: selected, it shows the default module (1 pt) and no correction.
    const std::string saved = ReadSizeFile(out / "saved.svg");
    const auto id = [](int n) { return std::to_string(n); };
    const std::string fellBack = "expect " + id(p.data) + " text \"" + p.typed + "\"\nexpect " + id(p.moduleSize) +
                                 " text \"0.3528 mm\"\nexpect " + id(p.correction) + " text \"0\"\nexpect " +
                                 id(p.create) + " enabled\n";
    report = OpenEdited(
        testing_support::WithStringTag(testing_support::WithStringTag(saved, "n", "0.200000"), "L", "_2000.000000"),
        "small", std::string("menu \"") + p.menu + "\"\nselect all\n" + fellBack);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;

    // The same values planted in a preset of the user's folder, chosen from the flyout.
    const fs::path file = fs::path(home) / "QAVI7 User Settings" / p.presetFile;
    ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Small",
                                                   {{"n", "0.200000"}, {"G", "0.070556"}, {"L", "-2000.000000"}}),
              "");
    testing_support::TempDir third;
    report = testing_support::RunScript(
        third, std::string("document new width=120 height=80\nmenu \"") + p.menu + "\"\nflyout 7\n" + fellBack, home);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  }
}

}  // namespace
