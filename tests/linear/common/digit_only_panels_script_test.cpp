// The eight digit-only panels (Interleaved 2 of 5, ITF, Code, Matrix and NEC 2 of 5, MSI Plessey,
// Code 11, POSTNET) as a user meets them, through `qavi run`: a letter typed among the digits (an O
// for a zero, an l for a one, an accented letter) refuses the data, "?" shown and "作成" disabled,
// instead of a symbol whose bars leave the letter out while its text keeps it; the same data with
// the letter typed as a space or "-" make a symbol that prints as typed and reads back as its
// digits: zxing-cpp for ITF, zint's bars for Code and Matrix 2 of 5, MSI Plessey, Code 11 and
// POSTNET, and NEC 2 of 5's own digit table (no peer encodes it). A Layout run names the record of
// such data instead of building it.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDpi = 600;

enum class Judge { kZxing, kZint, kNecTable, kPostal };

struct Ids {
  int data, check, create, size, live;
};
constexpr Ids kTofIds{1603, 1605, 1624, 1619, 1623};  // the 2 of 5 family's panel

struct Panel {
  const char* menu;
  Ids ids;
  const char* marker;
  const char* steps;         // before the data are typed
  const char* withLetter;    // refused
  const char* checkShown;    // the check field for them
  const char* separated;     // the same data with the letter typed as a separator
  const char* printed;       // the symbol's text for them
  Judge judge;
  const char* read;          // what zxing-cpp reads, or the digits zint (or the digit table) encodes
  int zint = 0;              // zint's symbology
  int zintOption2 = 0;       // zint's check-digit option
  const char* beforeExport = "";  // after the text was dumped, before the bars are exported
  // The page's width (mm). A new symbol's top left corner goes 40 % across and 15 % down the view
  // (the page and half an inch around it): 200 mm leave 122 mm to the right of it for the widest
  // symbols here (ITF-14 at half size, its bearer and light margins; POSTNET); the others take a page
  // 101.6 mm narrower, which keeps the page exported at 600 dpi half as large and puts the symbol at
  // the same place in the grid of 600-dpi pixels (0.4 x 101.6 mm is 960 pixels).
  const char* pageWidth = "98.4";
};

const Panel kPanels[] = {
    // The appended check digit (modulus 10, weights 3, 1) makes six digits, which zxing-cpp reads:
    // 0 + 1245 + 4, the leading 0 making the count even.
    {.menu = "Interleaved 2 of 5", .ids = kTofIds, .marker = "VKT_pvdla_2of5__", .steps = "control 1610 click\n",
     .withLetter = "12O45", .checkShown = "?", .separated = "12 45", .printed = "012 454", .judge = Judge::kZxing,
     .read = "012454"},
    // The GS1 standard mode at half size, the text centred so that it shows as typed; check digit 1.
    {.menu = "ITF, GS1 ITF-14", .ids = {1528, 1530, 1542, 1537, 1541}, .marker = "VKT_pvdla_ITF__",
     .steps = "control 1535 text \"50\"\ncontrol 1578 choose \"中央\"\n", .withLetter = "49O12345678901",
     .checkShown = "?", .separated = "49 12345678901", .printed = "49 123456789011", .judge = Judge::kZxing,
     .read = "49123456789011", .pageWidth = "200"},
    {.menu = "Code 2 of 5 (Industrial 2 of 5)", .ids = kTofIds, .marker = "VKT_pvdla_CodeTOF__", .steps = "",
     .withLetter = "98l6", .checkShown = "", .separated = "98-6", .printed = "98-6", .judge = Judge::kZint,
     .read = "986", .zint = BARCODE_C25IND},
    {.menu = "Matrix 2 of 5", .ids = kTofIds, .marker = "VKT_pvdla_MtrxTOF__", .steps = "",
     .withLetter = "12\xC3\xA9" "34", .checkShown = "", .separated = "12 34", .printed = "12 34",
     .judge = Judge::kZint, .read = "1234", .zint = BARCODE_C25STANDARD},
    {.menu = "NEC 2 of 5 (COOP 2 of 5)", .ids = kTofIds, .marker = "VKT_pvdla_NecTOF__", .steps = "",
     .withLetter = "12O45", .checkShown = "", .separated = "12-45", .printed = "12-45", .judge = Judge::kNecTable,
     .read = "1245"},
    // The factory option appends a modulus 10 check digit (zint's option 1): 6 x 2 -> 1 + 2, 2, 2 x 2
    // = 9 -> 1.
    {.menu = "MSI (Plessey)", .ids = kTofIds, .marker = "VKT_pvdla_MSIPlssy__", .steps = "", .withLetter = "2O26",
     .checkShown = "?", .separated = "2 26", .printed = "2 261", .judge = Judge::kZint, .read = "226",
     .zint = BARCODE_MSI_PLESSEY, .zintOption2 = 1},
    // "-" is Code 11 data: a space groups; C and K appended (zint's default): C = 4 + 2 x 2 + 1 x 3
    // = 11 -> 0, K = 0 + 4 x 2 + 2 x 3 + 1 x 4 = 18 -> 7.
    {.menu = "CODE11", .ids = {1678, 1680, 1699, 1694, 1698}, .marker = "VKT_pvdla_CODE11__", .steps = "",
     .withLetter = "12O4", .checkShown = "??", .separated = "12 4", .printed = "12 407", .judge = Judge::kZint,
     .read = "124", .zint = BARCODE_CODE11},
    // The text, shown for the dump (the data as typed), is taken off again for reading the bars.
    {.menu = "PostNet", .ids = {1850, 1851, 1859, 1857, 1858}, .marker = "VKT_pvdla_PostNet__",
     .steps = "control 23845 check on\n", .withLetter = "1234O56789", .checkShown = "?", .separated = "1234-56789",
     .printed = "1234-56789", .judge = Judge::kPostal, .read = "123456789", .zint = BARCODE_POSTNET,
     .beforeExport = "control 23845 check off\n", .pageWidth = "200"},
};

// The texts of the symbol's text objects, in dump order, joined.
std::string PrintedText(const std::string& dump, const char* marker) {
  const auto doc = testing_support::ReadDump(dump);
  std::string printed;
  for (const nlohmann::json* text :
       testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, marker), "text"))
    printed += (*text)["text"]["content"].get<std::string>();
  return printed;
}

TEST(DigitOnlyPanelsScript, ALetterAmongTheDigitsIsRefusedASeparatorIsPrintedOnly) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.menu);
    testing_support::TempDir dir;
    const std::string data = std::to_string(p.ids.data), check = std::to_string(p.ids.check),
                      create = std::to_string(p.ids.create), size = std::to_string(p.ids.size);
    std::string script =
        std::string("document new width=") + p.pageWidth + " height=100\nmenu \"" + p.menu + "\"\n" + p.steps;
    // With live on, a refused datum leaves the selected symbol as it was.
    script += "expect " + std::to_string(p.ids.live) + " checked\n";
    script += "control " + data + " text \"" + p.separated + "\"\ncontrol " + create + " click\n";
    script += std::string("dump \"made.json\"\n") + p.beforeExport;
    script += "control " + data + " text \"" + p.withLetter + "\"\n";
    script += "expect " + check + " text \"" + p.checkShown + "\"\nexpect " + size + " text \"?\"\nexpect " + create +
              " disabled\n";
    script += "export \"made.png\" dpi=600\n";
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

    const auto out = dir.path() / "out";
    const testing_support::DumpedPage made = testing_support::ReadDumpedPage((out / "made.json").string());
    ASSERT_EQ(made.symbols.size(), 1u);
    EXPECT_EQ(made.symbols[0].marker, p.marker);
    EXPECT_EQ(PrintedText((out / "made.json").string(), p.marker), p.printed);
    // The page holds the symbol with the widest light read around it (36 points).
    const AIRealRect& b = made.symbols[0].bounds;
    EXPECT_TRUE(b.left - 36 >= made.artboard.left && b.right + 36 <= made.artboard.right) << "cut by the page";
    const auto png = testing_support::ReadPng((out / "made.png").string());
    const double narrowPx = 0.254 / 25.4 * kDpi;
    switch (p.judge) {
      case Judge::kZxing: {
        // A wide quiet margin: ITF's bearer frame must not read as a bar.
        const auto read =
            testing_support::Decode(testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, kDpi, 36));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].text, p.read);
        break;
      }
      case Judge::kZint: {
        const std::string reference = tof_family_test::Classes(tof_family_test::ZintRow(p.zint, p.read, p.zintOption2));
        ASSERT_FALSE(reference.empty());
        const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, kDpi);
        EXPECT_EQ(testing_support::ElementClassesOfMiddleRow(crop, narrowPx), reference);
        break;
      }
      case Judge::kNecTable: {
        const TofFamilyRun run = LayoutNecTof(p.read, 1, 3, 1);
        const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, kDpi);
        EXPECT_EQ(testing_support::ElementClassesOfMiddleRow(crop, narrowPx),
                  tof_family_test::Classes(tof_family_test::ModuleRow(run.bars, run.runWidth)));
        break;
      }
      case Judge::kPostal: {
        const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(p.zint, p.read);
        const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, kDpi, 4);
        EXPECT_EQ(testing_support::PostalBarRows(crop, {0.2, 0.85}), z.rows);
        break;
      }
    }
  }
}

// A product list run into an Interleaved 2 of 5 template through the Layout mode: the record whose
// field holds a letter among its digits builds no symbol and is named in the end message; the
// record with a space among its digits reads back as its digits.
TEST(DigitOnlyPanelsScript, ALayoutRunNamesTheRecordWithALetter) {
  const testing_support::DataTable records = {{"12O45678"}, {"98 7654"}};
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string data =
      testing_support::WriteBytes(out, "codes.txt", testing_support::SpreadsheetUtf16Text(records, false)).string();
  const std::string script = "document new width=400 height=400\n"
                             "menu \"Interleaved 2 of 5\"\n"
                             "control 1603 text \"123456\"\n"
                             "control 1624 click\n"
                             "document save template.svg\n"
                             "menu \"レコード順次取り込み配列\"\n"
                             "answer \"" + data + "\"\n"
                             "control 2145 click\n"
                             "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                             "select all\n"
                             "control 2126 click\n"
                             "control 2131 text \"1\"\n"
                             "control 2133 text \"2\"\n"
                             "answer ok\n"
                             "control 2160 click\n"
                             "journal journal.txt\n"
                             "document save page.svg\n";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto page = layout_test::ReadDocument(out / "page.svg");
  ASSERT_TRUE(page);
  EXPECT_EQ(layout_test::DecodedSymbols(*page), std::multiset<std::string>{"987654"});
  EXPECT_NE(layout_test::FileBytes(out / "journal.txt")
                .find("処理を完了しました。\n（1 件のレコードで作成できなかったオブジェクトがあります: レコード 1）"),
            std::string::npos);
}

}  // namespace
