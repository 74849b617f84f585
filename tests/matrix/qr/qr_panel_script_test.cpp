// The QR Code panel as a user meets it, through `qavi run`: a symbol made with "作成" that
// zxing-cpp reads, live regeneration and the values coming back on selection, saved and reopened
// documents (a Shift_JIS kanji symbol too), the model question with Model 1 read by the test-side
// reader, the level, mask, placement and insertion rules, the GS1 question, typed line breaks, data
// that cannot be drawn, tags edited in the saved file and a hostile preset from the flyout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "symbologies/matrix/matrix_geometry.h"
#include "tests/matrix/qr/qr_model1_reader.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;
using testing_support::ReadDumpedSymbol;
using testing_support::WithStringTag;

constexpr const char* kOpenQrPanel = "document new width=120 height=80\nmenu \"QRコード, GS1QRコード\"\n";

std::string ReadQrPanelFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of regenerations a journal of the host's calls shows (one undo step each).
int QrUndoSteps(const fs::path& journal) {
  std::ifstream in(journal);
  int steps = 0;
  for (std::string line; std::getline(in, line);) steps += line.rfind("undo.step ", 0) == 0 ? 1 : 0;
  return steps;
}

TEST(QrPanelScript, MadeLiveSavedAndReopenedSymbolsRead) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(expect 1967 text "モデル２"
expect 1969 text "自動判別（推奨: 最小）"
expect 1994 text "16"
control 1974 text "https://example.com/qavi"
expect 1142 text " 24 / 26 （型番: 2　単独）"
expect 1984 text "11.6417 mm x 11.6417 mm"
expect 2001 enabled
control 2001 click
expect 2001 text "再生"
dump "made.json"
export "made.png" dpi=600
control 1974 text "LIVE QR 23"
dump "live.json"
select none
control 1974 text "OTHER"
select all
expect 1974 text "LIVE QR 23"
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 1974 text "LIVE QR 23"
control 2001 click
dump "reopened.json"
export "reopened.png" dpi=600
control 1970 choose "漢字（Shift_JIS）"
control 1974 text "漢字"
document save "kanji.svg"
document close
document open "kanji.svg"
select all
expect 1974 text "漢字"
expect 1970 text "漢字（Shift_JIS）"
control 2001 click
dump "kanji.json"
export "kanji.png" dpi=600
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const auto made = ReadDumpedSymbol(out.string(), "made.json", "made.png", 600);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].format, "QRCode");
  EXPECT_EQ(made[0].text, "https://example.com/qavi");
  const DumpedPage page = ReadDumpedPage((out / "made.json").string());
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  const DumpedPage reopened = ReadDumpedPage((out / "reopened.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u) << "live regenerates the symbol, it makes no second one";
  ASSERT_EQ(reopened.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("H"), "LIVE QR 23");
  EXPECT_EQ(live.symbols[0].bounds.left, page.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(reopened.symbols[0].bounds.left, page.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, page.symbols[0].bounds.top);
  const auto read = ReadDumpedSymbol(out.string(), "reopened.json", "reopened.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "LIVE QR 23");
  const auto kanji = ReadDumpedSymbol(out.string(), "kanji.json", "kanji.png", 600);
  ASSERT_EQ(kanji.size(), 1u);
  EXPECT_EQ(kanji[0].text, "漢字");
}

// "モデル１（非推奨）" answered No keeps Model 2 and its 42 version items; Yes leaves the 16 items
// of Model 1, and the symbol made reads back through the test's own Model 1 reader.
TEST(QrPanelScript, ModelQuestionAndModel1Symbol) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(answer no
control 1967 choose "モデル１（非推奨）"
expect 1967 text "モデル２"
control 1969 choose 41
expect 1969 text "40"
control 1969 choose 0
answer yes
control 1967 choose "モデル１（非推奨）"
expect 1967 text "モデル１（非推奨）"
control 1969 choose 15
expect 1969 text "14"
control 1969 choose 0
control 2292 check off
control 1974 text "MODEL 1"
expect 1142 text " 7 / 20 （型番: 1　単独）"
control 2001 click
dump "model1.json"
export "model1.png" dpi=600
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const DumpedPage page = ReadDumpedPage((out / "model1.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("A"), "0");
  // 21 modules of 1 pt inside a quiet zone of 4.
  const AIRealRect& b = page.symbols[0].bounds;
  const auto rows = testing_support::SamplePageModules(testing_support::ReadPng((out / "model1.png").string()),
                                                       page.artboard, {b.left + 4, b.top - 4}, 1.0, 21, 21, 600);
  ModuleMatrix m(21, 21);
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c)
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '1') m.Value(r, c) = kModuleDark;
  const auto read = qr_model1_test::ReadModel1(m, 1);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->syndromesZero);
  EXPECT_EQ(read->data, "MODEL 1");

  // Model 1 has no version 15.
  testing_support::TempDir second;
  const std::string refused = testing_support::RunScript(
      second, std::string(kOpenQrPanel) + "answer yes\ncontrol 1967 choose 0\ncontrol 1969 choose 16\n");
  EXPECT_NE(refused.find("has 16 items"), std::string::npos) << refused;
}

// Each row from the factory values.
TEST(QrPanelScript, ListsLogoGuideMaskPlacementAndInserts) {
  const std::string rows[] = {
      // level H offers the logo guide (with its information once); level M clears and disables it
      "control 1968 choose \"H (30%)\"\nexpect 2293 enabled\nanswer ok\ncontrol 2293 check on\nexpect 2293 checked\n"
      "control 1968 choose \"M (15%) - 標準\"\nexpect 2293 unchecked\nexpect 2293 disabled\n",
      // a chosen mask goes back to automatic with the next refresh
      "control 1998 choose \"3\"\nexpect 1998 text \"3\"\ncontrol 1974 text \"MASK\"\n"
      "expect 1998 text \"自動判別（推奨）\"\ncontrol 1998 choose \"-\"\nexpect 1998 text \"0\"\n",
      // a placement change sets both offsets to 0
      "control 2306 text \"2 pt\"\ncontrol 2308 text \"2 pt\"\nexpect 2306 text \"0.7056 mm\"\n"
      "control 2304 choose \"上左\"\nexpect 2306 text \"0 mm\"\nexpect 2308 text \"0 mm\"\n",
      // "<GS>" at the caret in the middle of the text keeps both sides
      "control 1974 text \"ABCD\"\ncontrol 1974 select 2 2\ncontrol 1978 choose \"<GS> ( <IS3> )\"\n"
      "expect 1974 text \"AB<GS>CD\"\nexpect 1978 text \"入力用制御コード\"\n",
      // a typed line break is stored as "<CR><LF>" under line-end code 2, as "<LF>" under 1
      "control 1974 text \"A\\r\\nB\"\nexpect 1974 text \"A<CR><LF>B\"\ncontrol 1996 choose \"<LF>\"\n"
      "control 1974 text \"C\\nD\"\nexpect 1974 text \"C<LF>D\"\n",
      // separators move on; the parts list and the columns
      "control 1969 choose \"-\"\nexpect 1969 text \"1\"\ncontrol 1970 choose \"-\"\nexpect 1970 text \"数字（0-9）\"\n"
      "control 1971 choose \"-\"\nexpect 1971 text \"1（分割しない）\"\ncontrol 1969 choose 0\ncontrol 1971 choose \"3\"\n"
      "control 1974 text \"123456789\"\nexpect 1142 text \" 3 / 28 （型番: 1  連結数: 3）\"\n"
      "control 1994 choose \"16\"\nexpect 1984 text \"30.6917 mm x 10.2306 mm\"\n",
      // the quiet zone is rounded and held to 0-10,000; the line spacing to 2-10,000 %
      "control 1988 text \"3\"\ncontrol 1988 text \"2.5\"\nexpect 1988 text \"3\"\ncontrol 1988 text \"-1\"\nexpect 1988 text \"0\"\n"
      "control 1988 text \"20000\"\nexpect 1988 text \"10000\"\n",
      "answer yes\ncontrol 1972 click\ncontrol 1985 check on\nexpect 2317 enabled\ncontrol 2317 text \"1\"\n"
      "expect 2317 text \"2\"\ncontrol 1985 check off\nexpect 2317 disabled\nexpect 2316 disabled\n",
      // UTF-8 or Shift_JIS names the encoding the check chose
      "control 1970 choose \"UTF-8 または Shift_JIS\"\ncontrol 1974 text \"漢字\"\n"
      "expect 1970 text \"UTF-8 または Shift_JIS  (Shift_JIS)\"\ncontrol 1974 text \"ｱ\"\n"
      "expect 1970 text \"UTF-8 または Shift_JIS  (UTF-8)\"\n",
  };
  for (const std::string& r : rows) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(dir, std::string(kOpenQrPanel) + r);
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << r << "\n" << out;
  }
}

// The information of the logo guide is shown until its box is ticked; the flag is the user's.
TEST(QrPanelScript, LogoGuideInformationUntilTheBoxIsTicked) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(control 1968 choose "H (30%)"
answer yes
control 2293 check on
control 2293 check off
control 2293 check on
prefs
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_NE(report.find("DontShowWarningAgain/_VqKT_BCQAVI7_QRLogoGuideWarning_ = true"), std::string::npos) << report;
}

// The GS1 box asks first: Yes loads the GS1 initial settings with their sample element strings and
// the symbol reads as GS1 ("]Q3"); No returns the box.
TEST(QrPanelScript, Gs1QuestionLoadsTheGs1Sample) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(control 1974 text "kept"
answer no
control 1972 click
expect 1972 unchecked
expect 1974 text "kept"
expect 1977 disabled
expect 1976 disabled
expect 1978 enabled
answer yes
control 1972 click
expect 1972 checked
expect 1974 text "(01)04901234567894(8200)https://www.example.com/"
expect 1977 enabled
expect 1976 enabled
expect 1978 disabled
expect 1985 enabled
control 2001 click
dump "gs1.json"
export "gs1.png" dpi=600
answer no
control 1972 click
expect 1972 checked
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto read = ReadDumpedSymbol((dir.path() / "out").string(), "gs1.json", "gs1.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].symbologyIdentifier, "]Q3");
}

// With live on, each change of the data regenerates the selected symbol once; data that cannot be
// encoded regenerate nothing.
TEST(QrPanelScript, LiveRegeneratesOncePerValidChange) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(control 2001 click
journal "before.txt"
control 1974 text "ONE"
journal "one.txt"
control 1974 text "A\tB"
expect 1974 text "A<HT>B"
journal "two.txt"
control 1970 choose "数字（0-9）"
journal "invalid.txt"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const int before = QrUndoSteps(out / "before.txt");
  EXPECT_EQ(QrUndoSteps(out / "one.txt"), before + 1);
  EXPECT_EQ(QrUndoSteps(out / "two.txt"), before + 2);
  EXPECT_EQ(QrUndoSteps(out / "invalid.txt"), before + 2);
}

// Data that cannot be drawn show "?" and disable "作成", whatever the reason; data over what a
// chosen version holds show their count beside the "?" as over the automatic one.
TEST(QrPanelScript, BadInputNeverDraws) {
  const struct {
    std::string script;
    std::string usage;
  } cases[] = {
      {"control 1970 choose \"数字（0-9）\"\ncontrol 1974 text \"123A\"\n", "?"},
      // 16 parts of version 40 at level H hold 16 x 1,271 bytes beside their headers
      {"control 1968 choose \"H (30%)\"\ncontrol 1969 choose \"40\"\ncontrol 1971 choose \"16\"\ncontrol 1974 text \"" +
           std::string(16 * 1273 + 1, 'x') + "\"\n",
       "? 1274 / 1271 （型番: 40  連結数: 16）"},
      {"control 1974 text \"" + std::string(65536, 'x') + "\"\n", "?"},
      // its display form passes 65,535 bytes
      {"control 1974 text \"" + std::string(16384, '\t') + "\"\n", "?"},
      {"control 1969 choose \"1\"\ncontrol 1971 choose \"1（分割しない）\"\ncontrol 1974 text \"" + std::string(15, 'x') +
           "\"\n",
       "? 15 / 14 （型番: 1　単独）"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(
        dir, std::string(kOpenQrPanel) + c.script + "expect 1142 text \"" + c.usage + "\"\nexpect 2001 disabled\n");
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << c.script.substr(0, 200) << "\n" << out.substr(0, 2000);
  }
}

// A chosen version and level hold their capacity of digits, capitals, bytes and kanji: data that
// fill it are made and read back; one character more shows "? n / m （型番: v　単独）" and names the
// count on the fault line, "作成" grey (kanji are counted in their Shift_JIS bytes).
TEST(QrPanelScript, AChosenVersionTakesItsCapacityAndNamesOneMore) {
  struct Mode {
    const char* item;
    std::string one;       // one character of the mode
    std::size_t bytes;     // the bytes of one character in the count
    std::size_t zxingLen;  // the bytes of one character in what the reader returns
  };
  const Mode modes[] = {{"数字（0-9）", "7", 1, 1},
                        {"英数字（0-9, 大文字A-Z, スペース$%*+-./:）", "Q", 1, 1},
                        {"8ビットバイト（UTF-8）", "b", 1, 1},
                        {"漢字（Shift_JIS）", "漢", 2, 3}};
  const struct {
    int version;
    const char* level;
    std::size_t capacity[4];  // digits, capitals, bytes, kanji bytes (13 bits a kanji, an odd byte left over)
  } rows[] = {
      {1, "L (7%)", {41, 25, 17, 21}},          {1, "H (30%)", {17, 10, 7, 9}},
      {4, "L (7%)", {187, 114, 78, 96}},        {4, "H (30%)", {82, 50, 34, 42}},
      {10, "L (7%)", {652, 395, 271, 335}},     {10, "H (30%)", {288, 174, 119, 148}},
      {40, "L (7%)", {7089, 4296, 2953, 3635}}, {40, "H (30%)", {3057, 1852, 1273, 1568}},
  };
  const auto repeat = [](const std::string& one, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += one;
    return s;
  };
  const std::size_t n = std::size(rows);
  for (std::size_t r = 0; r < n; ++r) {
    if (!testing_support::RunsRow(r, n, 3)) continue;
    const auto& row = rows[r];
    // six pixels a module and more (the module is 1 pt): at 300 dpi (4.2 pixels) the reader misses
    // 40-L at capacity, whatever its letters, though its modules equal zint's at every mask
    // (qr_matrix_test.cpp)
    const int dpi = 450;
    // The panel's page of 120 x 80 mm holds version 40 (62 mm) with white around it: a larger page
    // only adds pixels to export and read.
    std::string script = "document new width=120 height=80\nmenu \"QRコード, GS1QRコード\"\ncontrol 2292 check off\n";
    script += "control 1968 choose \"" + std::string(row.level) + "\"\ncontrol 1969 choose \"" +
              std::to_string(row.version) + "\"\ncontrol 1971 choose \"1（分割しない）\"\n";
    for (std::size_t m = 0; m < 4; ++m) {
      const std::size_t cap = row.capacity[m] / modes[m].bytes;  // in characters
      const std::string count = std::to_string((cap + 1) * modes[m].bytes) + " / " + std::to_string(row.capacity[m]);
      script += "control 1970 choose \"" + std::string(modes[m].item) + "\"\n";
      script += "control 1974 text \"" + repeat(modes[m].one, cap + 1) + "\"\n";
      script += "expect 1142 text \"? " + count + " （型番: " + std::to_string(row.version) + "　単独）\"\n";
      script += "expect 24060 text \"データ量が上限を超えています: " + count + "\"\nexpect 2001 disabled\n";
      script += "control 1974 text \"" + repeat(modes[m].one, cap) + "\"\nexpect 2001 enabled\ncontrol 2001 click\n";
      // The symbol alone on its page: the page is read whole, without a dump of its thousands of
      // module paths to find it by.
      script += "export \"m" + std::to_string(m) + ".png\" dpi=" + std::to_string(dpi) + "\ndelete\n";
    }
    SCOPED_TRACE(testing::Message() << "version " << row.version << " " << row.level);
    testing_support::TempDir dir;
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report.substr(report.size() - std::min<std::size_t>(report.size(), 3000));
    for (std::size_t m = 0; m < 4; ++m) {
      const std::string name = "m" + std::to_string(m);
      const auto read = testing_support::Decode(testing_support::ReadPng((dir.path() / "out" / (name + ".png")).string()));
      ASSERT_EQ(read.size(), 1u) << modes[m].item;
      EXPECT_EQ(read[0].text.size(), row.capacity[m] / modes[m].bytes * modes[m].zxingLen) << modes[m].item;
      EXPECT_EQ(read[0].text.substr(0, modes[m].one.size()), modes[m].one) << modes[m].item;
    }
  }
}

// A saved symbol whose tags were edited in the file: a mask of 9 is brought into range when it is
// selected with live on and the symbol regenerated from it reads; data longer than the field are
// reported ('!rSc'): the panel keeps its own data.
TEST(QrPanelScript, EditedDocumentIsClampedOrReported) {
  testing_support::TempDir dir;
  std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(control 1974 text "kept data"
control 1998 choose "5"
control 2001 click
document save "made.svg"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const std::string file = ReadQrPanelFile(out / "made.svg");
  std::ofstream(out / "numbers.svg", std::ios::binary)
      << WithStringTag(WithStringTag(WithStringTag(file, "M", "9"), "S", "0"), "F", "99");
  std::ofstream(out / "long.svg", std::ios::binary) << WithStringTag(file, "H", std::string(70000, 'y'));

  report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(document open "numbers.svg"
select all
expect 2001 text "再生"
expect 1998 text "自動判別（推奨）"
expect 1971 text "自動判別（推奨: 最小）"
expect 1974 text "kept data"
control 2001 click
dump "numbers.json"
export "numbers.png" dpi=600
document close
control 1974 text "panel data"
select none
document open "long.svg"
select all
expect 2001 text "作成"
expect 1974 text "panel data"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage page = ReadDumpedPage((out / "numbers.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("M"), "-2");
  const auto read = ReadDumpedSymbol(out.string(), "numbers.json", "numbers.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "kept data");
}

// Presets planted in the user's folder, chosen from the flyout: one with values no panel could set
// is refused by name and the panel keeps what it had; one with a line break inside its data applies
// with the data ending at the line break.
TEST(QrPanelScript, HostilePresetFromTheFlyoutIsRefusedOrBounded) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  std::string report = testing_support::RunScript(dir, std::string(kOpenQrPanel), home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path file = dir.path() / "home" / "QAVI7 User Settings" / "QAVI5_PST_QR.txt";
  std::string bytes = ReadQrPanelFile(file);
  const std::size_t last = bytes.find("$\tLast Setting\r\n~\t1\r\n");
  ASSERT_NE(last, std::string::npos) << bytes;
  // Planted in the form of an earlier file (one TAB before the name, no end line), whose texts
  // stand unescaped: a line break in them ends the value.
  std::string record = bytes.substr(last);
  ASSERT_TRUE(record.ends_with("\r\n$\r\n")) << record;
  record.resize(record.size() - 3);
  std::string hostile = record, bounded = record;
  hostile.replace(0, std::string("$\tLast Setting\r\n~\t1").size(), "$\tHostile");
  bounded.replace(0, std::string("$\tLast Setting\r\n~\t1").size(), "$\tBounded");
  const auto set = [](std::string& text, const std::string& key, const std::string& value) {
    const std::size_t at = text.find("\r\n" + key + "\t");
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t from = at + 3 + key.size();
    text.replace(from, text.find("\r\n", from) - from, value);
  };
  set(hostile, "M", "12");
  set(hostile, "C", "99");
  set(hostile, "D", "-7");
  set(hostile, "I", "30000");
  set(hostile, "S", "400");
  set(bounded, "H", "AB\r\nCD");
  std::ofstream(file, std::ios::binary | std::ios::app) << hostile << bounded;

  report = testing_support::RunScript(dir, std::string(kOpenQrPanel) + R"S(control 1974 text "KEEP"
answer ok
flyout 7
expect 1974 text "KEEP"
expect 1998 text "自動判別（推奨）"
expect 1969 text "自動判別（推奨: 最小）"
flyout 8
expect 1974 text "AB"
control 2001 click
journal told.txt
)S", home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  std::ifstream journal(dir.path() / "out" / "told.txt", std::ios::binary);
  const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
  // Named by the label of the first field refused (a quiet zone of 30000 modules).
  EXPECT_NE(told.find("プリセット「Hostile」の「余白モジュール数」の値はパネルで使えないため、適用できません。"),
            std::string::npos)
      << told;
}

}  // namespace
