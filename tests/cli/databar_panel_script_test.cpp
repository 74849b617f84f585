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

#include "tests/cli/panel_symbol_support.h"
#include "tests/databar/databar_rows.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace databar_panel_script_testing {

namespace fs = std::filesystem;
using testing_support::RunScript;
using testing_support::TempDir;

using testing_support::Made;
using testing_support::MakeSymbol;
using testing_support::ZintBands;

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
                                     "control 1891 click\ncontrol 1909 click\nexpect 1909 text \"再生\"\n");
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
                                     "control 1891 click\ncontrol 1909 click\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  ASSERT_EQ(m.read.size(), 1u);
  EXPECT_EQ(m.read[0].text, "(01)98898765432106(3103)001750");
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_EXPSTK_CC, "[90]12BCQ41", "[01]98898765432106[3103]001750", 2, 2));
}

TEST(DataBarPanelScript, LimitedWithCcA) {
  TempDir dir;
  const Made m = MakeSymbol(dir, std::string(kLimited) +
                                     "control 1887 choose \"限定型 CC-A\"\n"
                                     "control 1965 text \"(01)1490123456789\"\ncontrol 1891 click\ncontrol 1909 click\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_LTD_CC, "[17]070401[10]A123456", "1490123456789", 1));
}

}  // namespace databar_panel_script_testing

namespace databar_panel_script_testing {

// The script's report ends with "done"; otherwise the failing line is in it.
void ExpectDone(const std::string& report) { EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report; }

// The layers of a dump (the document's art), for comparing two states of the page.
std::string LayersOf(const fs::path& dump) {
  const auto doc = testing_support::ReadDump(dump.string());
  return doc.is_object() && doc.contains("layers") ? doc["layers"].dump() : std::string("(no dump)");
}

TEST(DataBarPanelScript, PanelCases) {
  TempDir dir;
  ExpectDone(RunScript(dir, std::string(kExpanded) + R"S(control 1887 choose "拡張多層型 CC-A"
control 1889 choose "-"
expect 1889 text "4"
control 1887 choose "拡張多層型"
control 1889 choose "2"
expect 1889 text "2"
control 1887 choose "拡張型"
expect 1021 disabled
expect 1894 disabled
expect 1918 disabled
expect 1919 disabled
expect 1920 disabled
expect 23783 disabled
expect 2359 disabled
expect 2359 text "リニア部"
control 1887 choose "拡張型 CC-A"
control 2359 choose "２Ｄ部"
control 1957 text "25"
control 1960 text "80"
control 2359 choose "リニア部"
expect 1957 text "0"
expect 1960 text "100"
control 2359 choose "２Ｄ部"
expect 1957 text "25"
control 23783 click
expect 2359 text "リニア部"
expect 2359 disabled
control 23783 click
control 2361 text "3"
control 2362 text "-2"
control 1949 choose "下左"
expect 2361 text "0 mm"
expect 2362 text "0 mm"
control 1913 text "0.3"
control 1914 spin 1
expect 1913 text "0.31"
control 1914 spin -3
expect 1913 text "0.28"
)S"));
}

// A selected symbol brings its settings back; with live on a change regenerates it in place; saved,
// closed and opened again, it comes back and "作成" regenerates it where it was.
TEST(DataBarPanelScript, ReEditLiveAndReopen) {
  TempDir dir;
  ExpectDone(RunScript(dir, std::string(kDataBar14) + R"S(control 1887 choose "二層型 CC-A"
control 1965 text "(01)04901234567890"
expect 1965 text "(01)04901234567894"
control 2359 choose "２Ｄ部"
control 1957 text "30"
control 2359 choose "リニア部"
control 1957 text "20"
control 1909 click
dump made.json
select none
control 1887 choose "標準型"
control 1965 text "(01)1234567890128"
select all
expect 1887 text "二層型 CC-A"
expect 1965 text "(01)04901234567894"
expect 1957 text "20"
expect 1909 text "再生"
control 2359 choose "２Ｄ部"
expect 1957 text "30"
control 1908 check on
control 1965 text "(01)1490123456789"
dump live.json
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 1887 text "二層型 CC-A"
expect 1965 text "(01)14901234567891"
control 1909 click
dump reopened.json
)S"));
  const fs::path out = dir.path() / "out";
  const auto made = testing_support::ReadDumpedPage((out / "made.json").string());
  const auto live = testing_support::ReadDumpedPage((out / "live.json").string());
  const auto reopened = testing_support::ReadDumpedPage((out / "reopened.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u);
  ASSERT_EQ(reopened.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("X"), "(01)14901234567891");
  EXPECT_EQ(live.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(live.symbols[0].bounds.top, made.symbols[0].bounds.top);
  EXPECT_EQ(reopened.symbols[0].bounds.left, made.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, made.symbols[0].bounds.top);
  EXPECT_EQ(reopened.symbols[0].tags.at("v"), "30.000000");
  EXPECT_EQ(reopened.symbols[0].tags.at("a"), "7");
}

// Refused data gets no alert: the width shows "?", "作成" is disabled and live regenerates nothing.
TEST(DataBarPanelScript, RefusedDataChangesNothing) {
  struct Case {
    const char* name;
    const char* open;
    const char* version;
    int edit;
    std::string data;
  };
  const Case cases[] = {
      {"Limited indicator digit 2", kLimited, "限定型", 1965, "(01)2490123456789"},
      {"Expanded past 22 symbol characters", kExpanded, "拡張型", 1965,
       "(01)04901234567894(91)" + std::string(60, '7')},
      {"2-D data past CC-A's 167 bits", kDataBar14, "二層型 CC-A", 1021,
       "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST"},
      {"2-D character no table encodes", kDataBar14, "標準型 CC-A", 1021, "(10)AB#1"},
      {"2-D kanji", kDataBar14, "標準型 CC-B", 1021, "(10)日本"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ExpectDone(RunScript(dir, std::string(c.open) + "control 1887 choose \"" + c.version +
                                  "\"\ncontrol 1909 click\ncontrol 1908 check on\ndump before.json\n"
                                  "control " + std::to_string(c.edit) + " text \"" + c.data +
                                  "\"\nexpect 1904 text \"?\"\nexpect 1909 disabled\ndump after.json\n"));
    EXPECT_EQ(LayersOf(dir.path() / "out" / "after.json"), LayersOf(dir.path() / "out" / "before.json"));
  }
  // The same 2-D data fits CC-B.
  TempDir dir;
  ExpectDone(RunScript(dir, std::string(kDataBar14) +
                                "control 1887 choose \"二層型 CC-B\"\n"
                                "control 1021 text \"(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST\"\n"
                                "expect 1909 enabled\n"));
}

}  // namespace databar_panel_script_testing
