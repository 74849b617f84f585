// The rMQR panel as a user meets it, through `qavi run`. No reader at hand reads rMQR: the symbols
// made are sampled from the exported page at their module centres (their place from the dump) and
// compared with zint's modules for the same data, version and level. Also the version and strategy
// lists, the GS1 question, data that cannot be drawn and tags edited in the saved file.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;
using testing_support::WithStringTag;

constexpr const char* kOpenRmqrPanel = "document new width=120 height=80\nmenu \"rMQRコード, GS1 rMQRコード\"\n";

// The modules of the dumped page's one symbol (no text, 1 pt modules, quiet zone 2) of height x
// width modules, read from the page exported at 600 dpi.
std::vector<std::string> RmqrPanelModules(const fs::path& out, const char* dump, const char* png, int height,
                                          int width) {
  const DumpedPage page = ReadDumpedPage((out / dump).string());
  if (page.symbols.size() != 1) return {};
  const AIRealRect& b = page.symbols[0].bounds;
  return testing_support::SamplePageModules(testing_support::ReadPng((out / png).string()), page.artboard,
                                            {b.left + 2, b.top - 2}, 1.0, height, width, 600);
}

// zint's rMQR of the data at a version (1-32) and level (2 M, 4 H: "--secure").
std::vector<std::string> ZintRmqr(const std::string& data, int version, int secure) {
  testing_support::ZintOptions o;
  o.option1 = secure;
  o.option2 = version;
  o.inputMode = DATA_MODE;
  const auto symbol = testing_support::ZintSymbol(BARCODE_RMQR, data, o);
  EXPECT_TRUE(symbol.error.empty()) << symbol.error;
  return symbol.rows;
}

// Made through the panel, saved, reopened and regenerated: in place, and module for module zint's.
TEST(RmqrPanelScript, MadeSymbolsEqualZintAndStayInPlace) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenRmqrPanel) + R"S(expect 1969 text "自動判別（推奨）"
expect 1971 text "高さを最小に"
control 2292 check off
control 1970 choose "数字（0-9）"
control 1968 choose "H (30%)"
control 1974 text "1234567890"
expect 1142 text " 10 / 14 （型番: R7x59 ）"
expect 1984 text "22.225 mm x 3.8806 mm"
control 2001 click
dump "made.json"
export "made.png" dpi=600
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 1974 text "1234567890"
expect 1968 text "H (30%)"
control 2001 click
dump "reopened.json"
export "reopened.png" dpi=600
control 1968 choose "M (15%)"
control 1970 choose "8ビットバイト（UTF-8）"
control 1969 choose "R13x27"
control 1974 text "rMQR bytes"
dump "bytes.json"
export "bytes.png" dpi=600
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const auto ours = RmqrPanelModules(out, "made.json", "made.png", 7, 59);
  EXPECT_EQ(ours, ZintRmqr("1234567890", 2, 4));
  EXPECT_EQ(RmqrPanelModules(out, "reopened.json", "reopened.png", 7, 59), ours);
  EXPECT_EQ(RmqrPanelModules(out, "bytes.json", "bytes.png", 13, 27), ZintRmqr("rMQR bytes", 17, 2));
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  const DumpedPage reopened = ReadDumpedPage((out / "reopened.json").string());
  const DumpedPage bytes = ReadDumpedPage((out / "bytes.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  ASSERT_EQ(reopened.symbols.size(), 1u);
  ASSERT_EQ(bytes.symbols.size(), 1u) << "live regenerates the selected symbol";
  EXPECT_EQ(reopened.symbols[0].bounds.left, made.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, made.symbols[0].bounds.top);
  EXPECT_EQ(bytes.symbols[0].bounds.left, made.symbols[0].bounds.left);
  EXPECT_EQ(bytes.symbols[0].tags.at("H"), "rMQR bytes");
}

// Each row from the factory values.
TEST(RmqrPanelScript, VersionStrategyAndGs1) {
  const std::string rows[] = {
      // a fixed version disables the strategy, automatic enables it again; "-" selects R7x43
      "control 1969 choose \"R11x27\"\nexpect 1971 disabled\ncontrol 1969 choose \"自動判別（推奨）\"\n"
      "expect 1971 enabled\ncontrol 1969 choose \"-\"\nexpect 1969 text \"R7x43\"\nexpect 1971 disabled\n"
      "control 1974 text \"123\"\nexpect 1142 text \" 3 / 12 （型番: R7x43 ）\"\n",
      // the strategies: a short text gets R7x43 by height, R11x27 by width
      "control 1974 text \"123\"\nexpect 1142 text \" 3 / 12 （型番: R7x43 ）\"\ncontrol 1971 choose \"幅を最小に\"\n"
      "expect 1142 text \" 3 / 14 （型番: R11x27 ）\"\n",
      // the GS1 box asks; yes loads the GS1 sample and keeps GS1
      "answer no\ncontrol 1972 click\nexpect 1972 unchecked\nanswer yes\ncontrol 1972 click\nexpect 1972 checked\n"
      "expect 1974 text \"(01)04901234567894(8200)https://www.example.com/\"\nexpect 1978 disabled\n"
      "expect 1977 enabled\nexpect 1985 checked\nexpect 2317 enabled\nexpect 2001 enabled\n",
      "control 1974 text \"A\\r\\nB\"\nexpect 1974 text \"A<CR><LF>B\"\n",
      "control 1988 text \"3\"\ncontrol 1988 text \"2.5\"\nexpect 1988 text \"3\"\ncontrol 1988 text \"20000\"\nexpect 1988 text \"10000\"\n",
  };
  for (const std::string& r : rows) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(dir, std::string(kOpenRmqrPanel) + r);
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << r << "\n" << out;
  }
}

// Data that cannot be drawn show "?" and disable "作成".
TEST(RmqrPanelScript, BadInputNeverDraws) {
  // data over the capacity keep the count and the limit
  const std::pair<std::string, std::string> cases[] = {
      {"control 1970 choose \"数字（0-9）\"\ncontrol 1974 text \"12A\"\n", "?"},
      {"control 1974 text \"" + std::string(400, 'x') + "\"\n", "? 400 / 150 （型番: R17x139 ）"},
      {"control 1969 choose \"R17x139\"\ncontrol 1974 text \"" + std::string(400, 'x') + "\"\n",
       "? 400 / 150 （型番: R17x139 ）"},
      {"control 1969 choose \"R13x27\"\ncontrol 1974 text \"" + std::string(20, 'x') + "\"\n",
       "? 20 / 11 （型番: R13x27 ）"},
      {"control 1974 text \"" + std::string(65536, '1') + "\"\n", "?"},
  };
  for (const auto& [c, usage] : cases) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(
        dir, std::string(kOpenRmqrPanel) + c + "expect 1142 text \"" + usage + "\"\nexpect 2001 disabled\n");
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << c.substr(0, 200) << "\n" << out.substr(0, 2000);
  }
}

// A saved symbol whose tags were edited in the file: a version of 40 is brought into range when it
// is selected with live on; data longer than the field are reported and the panel keeps its own.
TEST(RmqrPanelScript, EditedDocumentIsClampedOrReported) {
  testing_support::TempDir dir;
  std::string report = testing_support::RunScript(dir, std::string(kOpenRmqrPanel) + R"S(control 1974 text "kept data"
control 2001 click
document save "made.svg"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  std::ifstream in(out / "made.svg", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(out / "numbers.svg", std::ios::binary) << WithStringTag(WithStringTag(file, "D", "40"), "C", "9");
  std::ofstream(out / "long.svg", std::ios::binary) << WithStringTag(file, "H", std::string(70000, 'y'));

  report = testing_support::RunScript(dir, std::string(kOpenRmqrPanel) + R"S(document open "numbers.svg"
select all
expect 2001 text "再生"
expect 1969 text "自動判別（推奨）"
expect 1971 text "高さを最小に"
expect 1974 text "kept data"
control 2001 click
document close
control 1974 text "panel data"
select none
document open "long.svg"
select all
expect 2001 text "作成"
expect 1974 text "panel data"
)S");
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
