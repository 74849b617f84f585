// The smallest module and the dark-module correction of the five 2-D panels (QR Code, Micro QR,
// rMQR, Data Matrix, PDF417) as a user meets them with `qavi run`: a module below 0.1 mm is refused at
// its field, the reason on the fault line (the module held kept, the selected symbol left as it
// was); the smallest module and the ends of what
// a digital proof of the symbology reads (a fraction of the module, CorrectionProofRange), at the
// smallest module and at the factory size (0.3528 mm), make symbols that read back as typed:
// zxing-cpp (and libdmtx for Data Matrix; rMQR, which zxing-cpp does not read, by its modules
// against zint's). A correction 1 % of a module past those ends is taken all the same, and the
// correction's label notes it. A saved symbol that carries a module below the floor and a correction
// of -2 mm takes the factory module and no correction, and the label says so; a preset that carries
// them is refused by name, the panel's module kept.
#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;

enum class Reader { kZxing, kZxingAndDmtx, kZintRmqr };

struct LimitPanel {
  const char* name;
  const char* menu;
  const char* presetFile;
  int data, create, usage, moduleSize, correction, label, textShown;
  const char* typed;
  const char* setup;          // lines after the data are typed
  const char* moduleTag;      // the module size's tag (points)
  const char* correctionTag;  // the correction's tag (1/1000 mm)
  const char* fieldLimit;     // the correction field's limit, shown for "1e9"
  // A preset record's values that hold a module below the floor and a correction of -2 mm.
  std::vector<std::pair<std::string, std::string>> presetValues;
  Reader reader;
  CorrectionProofRange range;
  // The light read around the symbol (points): zxing-cpp finds a small Data Matrix only on a tight
  // crop of the page, and a small Micro QR only with more light around it.
  double cropMarginPt = 36;
  // The page's width (mm), 80 mm high: a new symbol's top left corner goes 40 % across and 15 % down
  // the view (the page and half an inch around it), so that the page holds the symbol at the factory
  // module with the light read around it, and stays small to export at 1200 dpi and read back.
  int pageWidth = 50;
  // The page's width (mm) for the cases at 0.1 mm, which are made on a page of their own: a whole
  // number of 1200-dpi pixels narrower (0.4 x 11.853 mm is 224 pixels, 0.4 x 50.8 mm 960), so that
  // the symbol lies at the same place in the pixel grid, with the light read still on the page on
  // either side (the test checks it), and the page exported at 1200 dpi is smaller.
  const char* smallPageWidth = "38.147";
};

// The QR family's module and correction tags, and their preset record values ("G" the module in mm).
constexpr const char* kQrModuleTag = "n";
constexpr const char* kQrCorrectionTag = "L";
const std::vector<std::pair<std::string, std::string>> kQrSmallPreset = {
    {"n", "0.200000"}, {"G", "0.070556"}, {"L", "-2000.000000"}};

const LimitPanel kLimitPanels[] = {
    {.name = "QR Code", .menu = "QRコード, GS1QRコード", .presetFile = "QAVI5_PST_QR.txt", .data = 1974, .create = 2001,
     .usage = 1142, .moduleSize = 1981, .correction = 1991, .label = 1950, .textShown = 2292, .typed = "QAVI", .setup = "",
     .moduleTag = kQrModuleTag, .correctionTag = kQrCorrectionTag, .fieldLimit = "176388.85",
     .presetValues = kQrSmallPreset, .reader = Reader::kZxing, .range = kQrFamilyProofRange},
    {.name = "Micro QR", .menu = "マイクロQRコード", .presetFile = "QAVI5_PST_MicroQR.txt", .data = 2011, .create = 2026,
     .usage = 2015, .moduleSize = 2018, .correction = 2032, .label = 2050, .textShown = 2293, .typed = "12345", .setup = "",
     .moduleTag = kQrModuleTag, .correctionTag = kQrCorrectionTag, .fieldLimit = "176388.85",
     .presetValues = kQrSmallPreset, .reader = Reader::kZxing, .range = kQrFamilyProofRange},
    {.name = "rMQR", .menu = "rMQRコード, GS1 rMQRコード", .presetFile = "QAVI7_PST_rMQR.txt", .data = 1974, .create = 2001,
     .usage = 1142, .moduleSize = 1981, .correction = 1991, .label = 1950, .textShown = 2292, .typed = "123",
     .setup = "control 1969 choose \"R13x43\"\n", .moduleTag = kQrModuleTag, .correctionTag = kQrCorrectionTag,
     .fieldLimit = "176388.85", .presetValues = kQrSmallPreset, .reader = Reader::kZintRmqr,
     .range = kQrFamilyProofRange},
    // The preset keeps the module in points ("a") and in mm ("L").
    {.name = "Data Matrix", .menu = "Data Matrix (ECC 200), GS1 Data Matrix", .presetFile = "QAVI5_PST_DataMatrix.txt",
     .data = 2256, .create = 2232, .usage = 2219, .moduleSize = 2224, .correction = 2230, .label = 2279, .textShown = 2213,
     .typed = "QAVI7 Data Matrix", .setup = "", .moduleTag = "a", .correctionTag = "N", .fieldLimit = "176388.85",
     .presetValues = {{"a", "0.200000"}, {"L", "0.070556"}, {"N", "-2000.000000"}}, .reader = Reader::kZxingAndDmtx,
     .range = kDataMatrixProofRange, .cropMarginPt = 12},
    {.name = "PDF417", .menu = "PDF417, コンパクトPDF417", .presetFile = "QAVI5_PST_PDF417.txt", .data = 23949,
     .create = 23924, .usage = 23918, .moduleSize = 23904, .correction = 23926, .label = 23972, .textShown = 23948,
     .typed = "QAVI7 PDF417", .setup = "", .moduleTag = "K", .correctionTag = "O", .fieldLimit = "1000",
     .presetValues = {{"K", "0.200000"}, {"O", "-2000.000000"}}, .reader = Reader::kZxing,
     .range = kPdf417ProofRange, .pageWidth = 120, .smallPageWidth = "69.2"},
};

// The correction of a case: none, an end of the panel's range, or 1 % of a module past it.
enum class At { kNone, kShrinkEnd, kGrowthEnd, kPastShrink, kPastGrowth };

// One value typed: a module size (mm) with a correction, taken (and read back at dpi, when dpi is
// not 0) or refused.
struct LimitCase {
  const char* module;
  double moduleMm;
  At at;
  bool taken;
  int dpi;
};

const LimitCase kLimitCases[] = {
    {"0.1", 0.1, At::kShrinkEnd, true, 1200},
    {"0.1", 0.1, At::kGrowthEnd, true, 1200},
    {"0.3528", 0.3528, At::kShrinkEnd, true, 600},
    {"0.3528", 0.3528, At::kGrowthEnd, true, 600},
    {"0.1", 0.1, At::kPastShrink, true, 0},
    {"0.1", 0.1, At::kPastGrowth, true, 0},
    {"0.3528", 0.3528, At::kPastShrink, true, 0},
    {"0.3528", 0.3528, At::kPastGrowth, true, 0},
    {"0.0999", 0.0999, At::kNone, false, 0},
};

// The correction typed for a case (1/1000 mm).
std::string CorrectionOf(const LimitCase& c, CorrectionProofRange range) {
  double fraction = 0;
  switch (c.at) {
    case At::kNone: break;
    case At::kShrinkEnd: fraction = -range.mostShrink; break;
    case At::kGrowthEnd: fraction = range.mostGrowth; break;
    case At::kPastShrink: fraction = -range.mostShrink - 0.01; break;
    case At::kPastGrowth: fraction = range.mostGrowth + 0.01; break;
  }
  // Hundredths, cut towards 0 so that an end typed stays inside the range.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::trunc(fraction * c.moduleMm * 1000 * 100) / 100);
  return text;
}

constexpr const char* kOwnLabel = "暗モジュールの補正値 (1/1000mm, 負の値で縮小):";
constexpr const char* kProofNote = "※画面上の校正では読めない補正値です（印刷の太り・細りに合わせた値か確認）";
constexpr const char* kDroppedNote = "補正値が大きすぎるため 0 にしました";

std::string LimitScript(const LimitPanel& p) {
  const auto id = [](int n) { return std::to_string(n); };
  const std::string module = "control " + id(p.moduleSize) + " text ", correction = "control " + id(p.correction) + " text ";
  const std::string refused = "expect " + id(p.usage) + " text \"?\"\nexpect " + id(p.create) + " disabled\n";
  const std::string taken = "expect " + id(p.create) + " enabled\n";
  // The cases at 0.1 mm on their page, made there at that size; then the others on the panel's page,
  // its symbol made at 1 mm as the table's first symbol was.
  std::string script = std::string("document new width=") + p.smallPageWidth + " height=80\nmenu \"" + p.menu +
                       "\"\ncontrol " + id(p.textShown) + " check off\ncontrol " + id(p.data) + " text \"" + p.typed +
                       "\"\n" + p.setup + module + "\"0.1\"\ncontrol " + id(p.create) + " click\n";
  for (const bool small : {true, false}) {
    if (!small) {
      script += "document new width=" + id(p.pageWidth) + " height=80\n" + correction + "\"0\"\n" + module +
                "\"1\"\ncontrol " + id(p.create) + " click\n";
    }
    for (std::size_t i = 0; i < std::size(kLimitCases); ++i) {
      const LimitCase& c = kLimitCases[i];
      if ((c.moduleMm == 0.1) != small) continue;
      const std::string name = "case" + std::to_string(i);
      script += correction + "\"0\"\n" + module + "\"" + c.module + "\"\n";
      if (c.taken) {
        const bool past = c.at == At::kPastShrink || c.at == At::kPastGrowth;
        script += correction + "\"" + CorrectionOf(c, p.range) + "\"\n" + taken + "expect " + id(p.label) + " text \"" +
                  (past ? kProofNote : kOwnLabel) + "\"\n";
        if (c.dpi) script += "dump \"" + name + ".json\"\nexport \"" + name + ".png\" dpi=" + id(c.dpi) + "\n";
      } else {
        script += "dump \"" + name + "_before.json\"\n";
        if (c.at != At::kNone) script += correction + "\"" + CorrectionOf(c, p.range) + "\"\n";
        // Below the floor the field refuses the module and keeps the one it held: nothing changes.
        script += "expect 24060 text \"" + std::string(kMatrixModuleRefusal) + "\"\n" + taken + "dump \"" + name +
                  ".json\"\n";
      }
    }
  }
  // A correction far beyond the field is held to it, and refused.
  script += module + "\"1\"\ndump \"huge_before.json\"\n" + correction + "\"1e9\"\nexpect " + id(p.correction) +
            " text \"" + p.fieldLimit + "\"\n" + refused + "dump \"huge.json\"\n" + correction + "\"0\"\n" + taken +
            "document save \"saved.svg\"\n";
  return script;
}

std::string LayersOf(const fs::path& dump) {
  const auto doc = testing_support::ReadDump(dump.string());
  return doc.is_object() && doc.contains("layers") ? doc["layers"].dump() : std::string("(no dump)");
}

// The one symbol of a dump, read from its exported page as typed.
void ExpectReads(const LimitPanel& p, const fs::path& out, const std::string& name, double moduleMm, int dpi) {
  const auto page = testing_support::ReadDumpedPage((out / (name + ".json")).string());
  ASSERT_EQ(page.symbols.size(), 1u);
  const AIRealRect& b = page.symbols[0].bounds;
  if (moduleMm == 0.1) {
    EXPECT_TRUE(b.left - p.cropMarginPt >= page.artboard.left && b.right + p.cropMarginPt <= page.artboard.right)
        << "cut by the page";
  }
  const auto image = testing_support::ReadPng((out / (name + ".png")).string());
  if (p.reader == Reader::kZintRmqr) {
    // R13x43 with its quiet zone of 2 modules.
    const double m = moduleMm * 72 / 25.4, q = 2 * m;
    testing_support::ZintOptions o;
    o.option1 = 2;
    o.option2 = 18;
    const auto zint = testing_support::ZintSymbol(BARCODE_RMQR, p.typed, o);
    EXPECT_EQ(testing_support::SamplePageModules(image, page.artboard, {b.left + q, b.top - q}, m, 13, 43, dpi), zint.rows);
    return;
  }
  const auto symbol = testing_support::CropPage(image, page.artboard, b, dpi, p.cropMarginPt);
  const auto read = testing_support::Decode(symbol);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, p.typed);
  if (p.reader == Reader::kZxingAndDmtx) {
    EXPECT_EQ(dm_symbol_test::ReadWithDmtx(symbol).bytes, p.typed);
  }
}

TEST(MatrixModuleLimitsScript, ModulesBelowTheFloorAreRefusedAndTheEndsOfWhatAProofReadsRead) {
  for (const LimitPanel& p : kLimitPanels) {
    SCOPED_TRACE(p.name);
    testing_support::TempDir dir;
    const std::string home = (dir.path() / "home").string();
    std::string report = testing_support::RunScript(dir, LimitScript(p), home);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const fs::path out = dir.path() / "out";
    for (std::size_t i = 0; i < std::size(kLimitCases); ++i) {
      const LimitCase& c = kLimitCases[i];
      const std::string name = "case" + std::to_string(i);
      SCOPED_TRACE(std::string(c.module) + " mm, correction " + CorrectionOf(c, p.range));
      if (c.taken) {
        if (c.dpi) ExpectReads(p, out, name, c.moduleMm, c.dpi);
      } else {
        EXPECT_EQ(LayersOf(out / (name + ".json")), LayersOf(out / (name + "_before.json"))) << "regenerated";
      }
    }
    EXPECT_EQ(LayersOf(out / "huge.json"), LayersOf(out / "huge_before.json")) << "regenerated";

    // A saved symbol whose module size is below the floor and whose correction is -2 mm: selected, it
    // shows the factory module (1 pt) and no correction, and the label says why.
    std::ifstream in(out / "saved.svg", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto id = [](int n) { return std::to_string(n); };
    const std::string fellBack = "expect " + id(p.moduleSize) + " text \"0.3528 mm\"\nexpect " + id(p.correction) +
                                 " text \"0\"\nexpect " + id(p.label) + " text \"" + kDroppedNote +
                                 "\"\nexpect " + id(p.create) + " enabled\n";
    const std::string edited = testing_support::WithStringTag(
        testing_support::WithStringTag(saved, p.moduleTag, "0.200000"), p.correctionTag, "_2000.000000");
    report = testing_support::RunOnDocument(edited, "small", std::string("menu \"") + p.menu + "\"\nselect all\n" + fellBack);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;

    // The same values planted in a preset of the user's folder, chosen from the flyout: the preset is
    // refused, the field named, and the panel keeps its module.
    const fs::path file = fs::path(home) / "QAVI7 User Settings" / p.presetFile;
    ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Small", p.presetValues), "");
    testing_support::TempDir third;
    report = testing_support::RunScript(third,
                                        std::string("document new width=120 height=80\nmenu \"") + p.menu +
                                            "\"\ncontrol " + id(p.moduleSize) + " text \"3\"\nanswer ok\nflyout 7\nexpect " +
                                            id(p.moduleSize) + " text \"3 mm\"\njournal told.txt\n",
                                        home);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::ifstream journal(third.path() / "out" / "told.txt", std::ios::binary);
    const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
    EXPECT_NE(told.find("プリセット「Small」の「モジュールのサイズ」の値はパネルで使えないため"), std::string::npos) << told;
  }
}

}  // namespace
