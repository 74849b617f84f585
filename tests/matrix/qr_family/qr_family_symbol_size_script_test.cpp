// Module sizes and quiet zones of the three QR-family panels, as a user meets them with `qavi run`:
// a module size of 0 draws nothing readable and is refused at its field (the size held is kept); a
// symbol longer than the host's canvas (16,383 pt, 5,779.558 mm) would lie outside it, so it is
// refused as data that cannot be encoded ("?", "作成" disabled) and a selected symbol is not
// regenerated; the largest size that fits is taken.
// Values from a symbol's tags and from a preset follow the same rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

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
         // 0: refused at the field, which keeps the size it held (refused in turn by the data check)
         module + "\"0\"\nexpect " + id(p.moduleSize) + " text \"" + p.moduleTooLarge + " mm\"\n" + refused +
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
    report = testing_support::RunOnDocument(testing_support::WithStringTag(saved, "n", "16000.000000"), "large",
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

}  // namespace
