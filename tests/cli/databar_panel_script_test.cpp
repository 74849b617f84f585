// The GS1 DataBar panels as a user meets them, through `qavi run`: a symbol of each family made with
// "作成" from typed data, its linear part read by zxing-cpp and its module rows (component
// included) read from the exported page and compared with zint's; the version list's "-" rows and
// the controls a version enables; re-editing a selected symbol; refused data.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/panel_symbol_support.h"
#include "tests/databar/databar_rows.h"
#include "tests/merge/modes/layout_test_env.h"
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
using testing_support::HoldsWithCropMargin;
using testing_support::MakeSymbol;
using testing_support::ZintBands;

// A page of 55.55 x 100 mm: a new symbol's top left corner goes 40 % across and 15 % down the view
// (the page and half an inch around it), 19.7 mm from the page's left edge and 6 mm below its top
// (at the same place in the 600-dpi pixel grid as on a page 100 mm wide), which leaves 35.9 mm to the
// right of it for the widest symbol made here (about 30 mm) and its light margin (the tests that
// read symbols check it), and keeps the pages exported at 600 dpi a tenth of A4.
constexpr const char* kDataBar14 = "document new width=55.55 height=100\nmenu \"GS1 データバー タイプ１, CC-A/B\"\n";
constexpr const char* kLimited = "document new width=55.55 height=100\nmenu \"GS1 データバー タイプ２, CC-A/B\"\n";
constexpr const char* kExpanded = "document new width=55.55 height=100\nmenu \"GS1 データバー タイプ３, CC-A/B\"\n";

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
  EXPECT_TRUE(HoldsWithCropMargin(testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string())))
      << "cut by the page";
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
  EXPECT_TRUE(HoldsWithCropMargin(testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string())))
      << "cut by the page";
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
  EXPECT_TRUE(HoldsWithCropMargin(testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string())))
      << "cut by the page";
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
control 1965 text "(01)0490123456789"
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
      // past the record's 255 bytes: refused whole, not cut to data that would encode
      {"2-D data of 300 bytes", kDataBar14, "標準型 CC-B", 1021, std::string(300, '1')},
      {"linear data of 300 bytes", kDataBar14, "標準型", 1965, "(01)0490123456789" + std::string(283, '.')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ExpectDone(RunScript(dir, std::string(c.open) + "control 1887 choose \"" + c.version +
                                  "\"\ncontrol 1909 click\ncontrol 1908 check on\ndump before.json\n"
                                  "control " + std::to_string(c.edit) + " text \"" + c.data +
                                  "\"\nexpect 1904 text \"?\"\nexpect 1909 disabled\nexpect " + std::to_string(c.edit) +
                                  " text \"" + c.data + "\"\ndump after.json\n"));
    EXPECT_EQ(LayersOf(dir.path() / "out" / "after.json"), LayersOf(dir.path() / "out" / "before.json"));
  }
  // The same 2-D data fits CC-B.
  TempDir dir;
  ExpectDone(RunScript(dir, std::string(kDataBar14) +
                                "control 1887 choose \"二層型 CC-B\"\n"
                                "control 1021 text \"(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST\"\n"
                                "expect 1909 enabled\n"));
  // 255 bytes are taken whole (element strings typed without delimiters: 31 dates (11), then a lot).
  TempDir whole;
  std::string digits;
  for (int i = 0; i < 31; ++i) digits += "11111111";
  digits += "1011111";
  ASSERT_EQ(digits.size(), 255u);
  ExpectDone(RunScript(whole, std::string(kDataBar14) + "control 1887 choose \"標準型 CC-B\"\ncontrol 1021 text \"" +
                                  digits + "\"\nexpect 1021 text \"" + digits + "\"\nexpect 1904 text \"25.654\"\n" +
                                  "expect 1909 enabled\n"));
}

// Heights that draw nothing are refused as invalid data: a bar height of 0 and a 2-D row height of
// 0 show "?" for the width and disable "作成", and live leaves the selected symbol as it was; a
// total height smaller than the component is refused with a message, the heights kept; a low bar
// height is taken and its symbol read by zxing-cpp. A saved symbol, and a preset, whose bar height is 0 take the factory
// height.
TEST(DataBarPanelScript, HeightsThatDrawNothingAreRefused) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  // A page 50.8 mm narrower than kDataBar14's puts the symbol 20.32 mm further left (480 pixels at
  // 600 dpi: the same place in the pixel grid) and leaves it with the crop's light margin on the page
  // (checked below); the page exported is half as large.
  ExpectDone(RunScript(dir, R"S(document new width=49.2 height=100
menu "GS1 データバー タイプ１, CC-A/B"
control 1891 click
control 1909 click
control 1908 check on
dump made.json
control 1916 text "0"
expect 24060 text "バーの高さが 0 以下ではバーの長さがなくなります: 0 より大きい値を入力してください"
expect 1909 enabled
dump zero.json
control 1916 text "0.5"
expect 1904 text "24.384"
expect 1909 enabled
dump low.json
export low.png dpi=600
control 1887 choose "標準型 CC-A"
expect 1909 enabled
dump composite.json
control 1919 text "0"
expect 24060 text "２Ｄ部の行の高さが 0 以下ではバーの長さがなくなります: 0 より大きい値を入力してください"
expect 1909 enabled
dump rows.json
control 1919 text "0.508"
expect 1909 enabled
dump restored.json
answer ok
control 1906 text "1"
expect 1916 text "0.5"
expect 1909 enabled
dump total.json
control 1906 text "12"
expect 1909 enabled
document save "saved.svg"
)S",
                       home));
  const fs::path out = dir.path() / "out";
  EXPECT_EQ(LayersOf(out / "zero.json"), LayersOf(out / "made.json")) << "not regenerated";
  EXPECT_EQ(LayersOf(out / "rows.json"), LayersOf(out / "composite.json"));
  EXPECT_EQ(LayersOf(out / "total.json"), LayersOf(out / "restored.json"));
  const auto low = testing_support::ReadDumpedPage((out / "low.json").string());
  ASSERT_EQ(low.symbols.size(), 1u);
  EXPECT_NEAR((low.symbols[0].bounds.top - low.symbols[0].bounds.bottom) * 25.4 / 72, 0.5, 1e-6);
  EXPECT_TRUE(HoldsWithCropMargin(low)) << "cut by the page";
  const auto read = testing_support::Decode(testing_support::CropPage(
      testing_support::ReadPng((out / "low.png").string()), low.artboard, low.symbols[0].bounds, 600));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "04901234567894");

  // Expanded takes the same rule.
  TempDir expanded;
  ExpectDone(RunScript(expanded, std::string(kExpanded) +
                                     "control 1916 text \"0\"\nexpect 24060 text \"バーの高さが 0 以下ではバーの長さがなくなります: 0 より大きい値を入力してください\"\n"
                                     "expect 1909 enabled\ncontrol 1916 text \"1\"\nexpect 1909 enabled\n"));

  // The saved symbol with its bar height (tag "H") made 0 in the file: selected, the factory
  // height; and the same in a preset chosen from the flyout.
  std::ifstream in(out / "saved.svg", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TempDir second;
  fs::create_directories(second.path() / "out");
  std::ofstream(second.path() / "out" / "zero.svg", std::ios::binary)
      << testing_support::WithStringTag(saved, "H", "0.000000");
  ExpectDone(RunScript(second, std::string("document open \"zero.svg\"\nmenu \"GS1 データバー タイプ１, CC-A/B\"\n"
                                           "select all\nexpect 1887 text \"標準型 CC-A\"\nexpect 1916 text \"8.382\"\n"
                                           "expect 1909 enabled\n")));
  const fs::path file = fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_GS1DBType1.txt";
  ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Zero", {{"H", "0.000000"}}), "");
  TempDir third;
  ExpectDone(RunScript(third, std::string(kDataBar14) + "flyout 7\nexpect 1887 text \"標準型 CC-A\"\nexpect 1916 text \"8.382\"\n"
                                                "expect 1909 enabled\n",
                       home));
}

// After every version change the bar height field shows the version's height: typing into it, or
// only passing through it, stores what it shows.
TEST(DataBarPanelScript, VersionChangeShowsItsBarHeight) {
  TempDir dir;
  ExpectDone(RunScript(dir, std::string(kDataBar14) + R"S(expect 1916 text "8.382"
control 1887 choose "二層型"
expect 1916 text "1.27"
control 1887 choose "切詰型"
expect 1916 text "3.302"
control 1906 text "5"
expect 1916 text "5"
control 1887 choose "標準型"
expect 1916 text "8.382"
expect 1906 text "8.382"
control 1916 select 0 0
expect 1916 text "8.382"
expect 1906 text "8.382"
control 1887 choose "切詰型"
expect 1916 text "5"
)S"));
}

// For every DataBar-14 version the width shown beside the size equals the box of the symbol made.
TEST(DataBarPanelScript, WidthShownIsTheBoxDrawn) {
  const std::pair<const char*, double> versions[] = {
      {"標準型", 24.384},         {"切詰型", 24.384},         {"二層型", 12.7},          {"標準二層型", 12.7},
      {"標準型 CC-A", 25.654},    {"切詰型 CC-A", 25.654},    {"二層型 CC-A", 14.224},   {"標準二層型 CC-A", 14.224},
      {"標準型 CC-B", 25.654},    {"切詰型 CC-B", 25.654},    {"二層型 CC-B", 14.224},   {"標準二層型 CC-B", 14.224},
  };
  std::string steps = std::string(kDataBar14) + "control 1891 click\n";  // no text: the box is the symbol
  for (const auto& [name, mm] : versions) {
    std::ostringstream width;
    width << mm;
    steps += std::string("control 1887 choose \"") + name + "\"\nexpect 1904 text \"" + width.str() +
             "\"\ncontrol 1909 click\nselect none\n";
  }
  TempDir dir;
  ExpectDone(RunScript(dir, steps + "dump made.json\n"));
  const auto made = testing_support::ReadDumpedPage((dir.path() / "out" / "made.json").string());
  ASSERT_EQ(made.symbols.size(), std::size(versions));
  for (const auto& symbol : made.symbols) {
    // the version tag "a" is the position in the list, whose "-" rows 4 and 9 make no symbol
    const int position = std::stoi(symbol.tags.at("a"));
    const auto& [name, mm] = versions[static_cast<std::size_t>(position - position / 5)];
    EXPECT_NEAR((symbol.bounds.right - symbol.bounds.left) * 25.4 / 72, mm, 1e-6) << name;
  }
  // The width dialog asked for twice the width of a stacked composite gives 200 % and that box.
  TempDir wide;
  ExpectDone(RunScript(wide, std::string(kDataBar14) + R"S(control 1891 click
control 1887 choose "二層型 CC-A"
control 24043 click
control 1703 text "28.448"
answer ok
expect 1901 text "200"
expect 1904 text "28.448"
control 1909 click
dump wide.json
)S"));
  const auto twice = testing_support::ReadDumpedPage((wide.path() / "out" / "wide.json").string());
  ASSERT_EQ(twice.symbols.size(), 1u);
  EXPECT_NEAR((twice.symbols[0].bounds.right - twice.symbols[0].bounds.left) * 25.4 / 72, 28.448, 1e-6);
}

// 2-D data typed without AI brackets are one walk, as the Expanded linear data are: "17070401" is
// AI 17 with its date, the component of zint's "[17]070401".
TEST(DataBarPanelScript, UndelimitedCompositeData) {
  TempDir dir;
  const Made m = MakeSymbol(dir, std::string(kDataBar14) +
                                     "control 1887 choose \"標準型 CC-A\"\ncontrol 1021 text \"17070401\"\n"
                                     "expect 1909 enabled\ncontrol 1891 click\ncontrol 1909 click\n");
  ASSERT_NE(m.report.find("done"), std::string::npos) << m.report;
  EXPECT_TRUE(HoldsWithCropMargin(testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string())))
      << "cut by the page";
  EXPECT_EQ(m.bands, ZintBands(BARCODE_DBAR_OMN_CC, "[17]070401", "0490123456789", 1));
}

}  // namespace databar_panel_script_testing

namespace databar_panel_script_testing {

// The panel completes a key in front of its user: a JAN-13 typed after (01) becomes a GTIN-14 with
// its check digit, and the hint line says how to write the JAN-13 instead. A composite's 2-D data
// continue the linear data's list: an AI of the linear data given again with another value is
// refused with its reason on the hint line, the same value is not.
TEST(DataBarPanelScript, AJanAfterTheKeyIsNotedAndBothPartsAreOneList) {
  const std::string note = "(01): チェックデジットを付けて 49012345678942 にしました。4901234567894 が JAN-13 なら"
                           "先頭に 0 を付けた 14 桁 04901234567894 で入力してください";
  testing_support::TempDir dir;
  ExpectDone(testing_support::RunScript(
      dir, std::string(kDataBar14) + "control 1965 text \"(01)4901234567894\"\n"
                                     "expect 1965 text \"(01)49012345678942\"\nexpect 1909 enabled\n"
                                     "expect 1890 text \"" + note + "\"\n"
                                     "control 1965 text \"(01)04901234567894\"\nexpect 1909 enabled\n"));
  const struct {
    const char* open;
    const char* version;
    const char* linear;
    const char* twoD;
    const char* fault;  // "" when made
  } rows[] = {
      {kDataBar14, "標準型 CC-A", "(01)04901234567894", "(01)14901234567891", "(01): 同じ AI に違う値があります"},
      {kDataBar14, "標準型 CC-A", "(01)04901234567894", "(10)AB(01)04901234567894", ""},
      {kExpanded, "拡張型 CC-B", "(01)04901234567894(3103)001750", "(10)AB(3103)001751",
       "(3103): 同じ AI に違う値があります"},
      {kExpanded, "拡張型 CC-B", "(01)04901234567894(3103)001750", "(10)AB(3103)001750", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.twoD);
    testing_support::TempDir each;
    const std::string fault = *r.fault ? "expect 1909 disabled\nexpect 1890 text \"" + std::string(r.fault) + "\"\n"
                                       : std::string("expect 1909 enabled\n");
    ExpectDone(testing_support::RunScript(each, std::string(r.open) + "control 1887 choose \"" + r.version +
                                                    "\"\ncontrol 1965 text \"" + r.linear + "\"\ncontrol 1021 text \"" +
                                                    r.twoD + "\"\n" + fault));
  }
}

}  // namespace databar_panel_script_testing

namespace databar_panel_script_testing {

// A saved Expanded symbol whose stored check-digit flag is clear (tag "e" = "0", as documents of
// earlier versions hold it) and whose data are a 14-digit (01) typed without brackets: selected and
// made again ("再生") it draws the GTIN with its check digit, zint's modules of (01)04901234567894
// (zxing-cpp reads no Expanded symbol of a GTIN alone, zint's neither); text that a clear flag could
// read two ways (the 14th digit the check digit, or the start of (3103) after 13 digits completed) is
// refused with both readings named, nothing made. The same document as a merge template with those
// two records: a data file's key is never completed, so the second reads one way only, the GTIN with
// its check digit and (3103), and both are made.
TEST(DataBarPanelScript, AClearStoredCheckDigitFlagReadsAGtinOneWay) {
  const std::string gtin = "0104901234567894";
  const std::string twoWays = "01049012345678943103001750";
  const std::string reason =
      "(01) の 14 桁目はチェックデジットとも次の AI の始まりとも読めます（(01)04901234567894(3103)001750 か "
      "(01)04901234567894(4310)3001750）: AI を括弧で囲んで入力してください";
  constexpr const char* kPanel = "menu \"GS1 データバー タイプ３, CC-A/B\"\n";
  TempDir dir;
  // without its text, on a page wide enough for the symbol's light margins
  ExpectDone(RunScript(dir, std::string("document new width=150 height=150\n") + kPanel +
                                "control 1891 click\ncontrol 1965 text \"(01)04901234567894(10)A\"\n"
                                "control 1909 click\ndocument save \"made.svg\"\n"));
  const fs::path out = dir.path() / "out";
  std::ifstream in(out / "made.svg", std::ios::binary);
  const std::string made{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const auto& [name, data] : {std::pair{"gtin.svg", gtin}, std::pair{"two.svg", twoWays}})
    std::ofstream(out / name, std::ios::binary)
        << testing_support::WithStringTag(testing_support::WithStringTag(made, "X", data), "e", "0");
  std::ofstream(out / "records.txt", std::ios::binary) << gtin << "\r\n" << twoWays << "\r\n";

  const Made remade = MakeSymbol(dir, std::string("document open \"gtin.svg\"\n") + kPanel +
                                          "select all\nexpect 1909 text \"再生\"\nexpect 1909 enabled\n"
                                          "control 1909 click\n");
  ExpectDone(remade.report);
  const auto zint = testing_support::ZintSymbol(BARCODE_DBAR_EXP, "[01]04901234567894");
  ASSERT_EQ(zint.error, "");
  EXPECT_EQ(remade.bands, databar_testing::Bands(zint.rows));

  const std::string report = RunScript(
      dir, std::string("document open \"two.svg\"\n") + kPanel + "select all\nexpect 1909 disabled\n" +
               "expect 1890 text \"" + reason + "\"\ndocument close\n"
               "document open \"gtin.svg\"\nselect none\n"
               "menu \"レコード順次取り込み配列\"\nanswer \"" + (out / "records.txt").string() + "\"\ncontrol 2145 click\n"
               "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
               // one column of cells wide enough for the longer record's symbol
               "select all\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"3\"\n"
               "control 2122 text \"100 mm\"\n"
               "answer ok\ncontrol 2160 click\njournal journal.txt\ndocument save \"merged.svg\"\n");
  ExpectDone(report);
  std::ifstream journal(out / "journal.txt", std::ios::binary);
  const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
  EXPECT_NE(told.find("alert.message 処理を完了しました。\n［"), std::string::npos) << "no record left out\n" << told;
  const auto doc = layout_test::ReadDocument(out / "merged.svg");
  ASSERT_NE(doc, nullptr);
  // (the GTIN alone is compared with zint above)
  EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{"(01)04901234567894(3103)001750"}));
  std::size_t groups = 0;
  for (const host::doc::Art* a : doc->AllArt())
    for (const auto& t : a->tags) groups += t.key == kBarcodeTagKey && t.text == kBarcodeTagParent ? 1 : 0;
  EXPECT_EQ(groups, 2u);
}

}  // namespace databar_panel_script_testing
