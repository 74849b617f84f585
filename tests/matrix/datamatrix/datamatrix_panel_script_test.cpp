// The Data Matrix panel as a user meets it, through `qavi run`: typed data with their usage and size,
// a symbol made with "作成" that zxing-cpp reads, live regeneration and the values coming back on
// selection, a saved and reopened document, the GS1 switch and its questions, the size and
// encodation lists with their separators, the panel's clamps and inserts, and data that cannot be
// drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "symbologies/matrix/datamatrix/datamatrix_params.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;
using testing_support::ReadDumpedSymbol;
using testing_support::WithStringTag;

constexpr const char* kOpenDataMatrixPanel =
    "document new width=120 height=80\nmenu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n";
// 48 digits: 24 codewords, a 22 x 22 symbol of capacity 30.
const std::string kDmDigits48(48, '7');

// The size the panel shows for a square symbol of this many modules with its quiet zone of 2 at the
// factory module: "9.1722 mm x 9.1722 mm" (4 decimals, trailing zeros dropped).
std::string FactorySizeText(int modules) {
  const auto factory = std::make_unique<DataMatrixParams>();
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", (modules + 2 * factory->quietZone) * factory->moduleSize * 25.4 / 72);
  std::string mm = text;
  while (mm.back() == '0') mm.pop_back();
  if (mm.back() == '.') mm.pop_back();
  return mm + " mm x " + mm + " mm";
}

TEST(DataMatrixPanelScript, TypedDataMakeASymbolThatReadsAndComesBack) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(expect 2256 text "A1B2C3D4E5F6G7H8I9J0K1L2"
expect 2208 text "自動判別（推奨: 最小）"
expect 2211 text "自動切換（推奨: 通常最高圧縮率）"
expect 2253 checked
expect 2209 hidden
control 2256 text ")" + kDmDigits48 + R"("
expect 2219 text " 80.0 % （サイズ: 22 x 22）"
expect 2258 text ")" + FactorySizeText(22) + R"("
control 2232 click
expect 2232 text "再生"
dump "made.json"
export "made.png" dpi=600
control 2256 text "Live edit DM"
dump "live.json"
select none
control 2256 text "other"
control 2227 text "4"
select all
expect 2256 text "Live edit DM"
expect 2227 text "2"
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 2256 text "Live edit DM"
control 2232 click
dump "reopened.json"
export "reopened.png" dpi=600
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const auto made = ReadDumpedSymbol(out.string(), "made.json", "made.png", 600);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].format, "DataMatrix");
  EXPECT_EQ(made[0].text, kDmDigits48);
  const DumpedPage page = ReadDumpedPage((out / "made.json").string());
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  const DumpedPage reopened = ReadDumpedPage((out / "reopened.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u) << "live regenerates the symbol, it makes no second one";
  ASSERT_EQ(reopened.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("F"), "Live edit DM");
  EXPECT_EQ(live.symbols[0].bounds.left, page.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(reopened.symbols[0].bounds.left, page.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, page.symbols[0].bounds.top);
  const auto read = ReadDumpedSymbol(out.string(), "reopened.json", "reopened.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "Live edit DM");
}

// The number of regenerations a journal of the host's calls shows (one undo step each).
int DmUndoSteps(const std::filesystem::path& journal) {
  std::ifstream in(journal);
  int steps = 0;
  for (std::string line; std::getline(in, line);) steps += line.rfind("undo.step ", 0) == 0 ? 1 : 0;
  return steps;
}

// With live on, a valid change regenerates the selected symbol once, also when the typed text is
// rewritten with its mnemonics (the rewrite is the panel's own and checks nothing again); an
// invalid change regenerates nothing.
TEST(DataMatrixPanelScript, LiveRegeneratesOncePerValidChange) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(control 2232 click
journal "before.txt"
control 2256 text "ABC\tdef"
expect 2256 text "ABC<HT>def"
journal "typed.txt"
control 2211 choose "-"
journal "invalid.txt"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const int before = DmUndoSteps(out / "before.txt");
  EXPECT_EQ(DmUndoSteps(out / "typed.txt"), before + 1);
  EXPECT_EQ(DmUndoSteps(out / "invalid.txt"), before + 1);
}

// Yes to the GS1 question gives the GS1 initial settings and a symbol read as GS1 ("]d2") with a
// separator only after the variable-length AI 21; no leaves the box and the data as they were.
TEST(DataMatrixPanelScript, Gs1SwitchAsksAndTakesTheInitialSettings) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(control 2256 text "kept"
control 2254 click
answer no
control 2255 click
expect 2255 unchecked
expect 2256 text "kept"
expect 2254 checked
expect 2214 disabled
expect 2217 enabled
expect 23989 disabled
answer yes
control 2255 click
expect 2255 checked
expect 2256 text "(01)04901234567894(21)50714714(91)076298"
expect 2214 enabled
expect 23989 enabled
expect 2217 disabled
control 2232 click
dump "gs1.json"
export "gs1.png" dpi=600
answer no
control 2255 click
expect 2255 checked
expect 2256 text "(01)04901234567894(21)50714714(91)076298"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto read = ReadDumpedSymbol((dir.path() / "out").string(), "gs1.json", "gs1.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].symbologyIdentifier, "]d2");
  EXPECT_EQ(read[0].bytes, "0104901234567894" "2150714714\x1D" "91076298");
}

// The lists, the clamps and the inserts, each from the factory values.
TEST(DataMatrixPanelScript, ListsClampsAndInserts) {
  const std::string digits100(100, '1');  // 50 codewords
  const std::string rows[] = {
      "control 2254 click\nexpect 2208 hidden\ncontrol 2209 choose \"16 x 48\"\ncontrol 2256 text \"" + digits100 +
          "\"\nexpect 2219 text \"? 50 / 49\"\nexpect 2232 disabled\n",
      "control 2254 click\ncontrol 2209 choose \"8 x 18\"\ncontrol 2256 text \"1234567890\"\n"
      "expect 2219 text \" 100.0 % （サイズ: 8 x 18）\"\ncontrol 2256 text \"12345678901\"\nexpect 2219 text \"? 6 / 5\"\n",
      "control 2208 choose \"-\"\nexpect 2208 text \"10 x 10\"\ncontrol 2254 click\ncontrol 2209 choose \"-\"\n"
      "expect 2209 text \"8 x 18\"\n",
      "control 2211 choose \"-\"\nexpect 2219 text \"?\"\nexpect 2232 disabled\ncontrol 2211 choose \"ASCII\"\n"
      "expect 2232 enabled\n",
      "control 2227 text \"3\"\ncontrol 2227 text \"2.5\"\nexpect 2227 text \"3\"\ncontrol 2227 text \"-1\"\nexpect 2227 text \"0\"\n"
      "control 2227 text \"20000\"\nexpect 2227 text \"10000\"\n",
      "answer yes\ncontrol 2255 click\ncontrol 23989 check off\nexpect 23991 disabled\ncontrol 23989 check on\n"
      "expect 23991 enabled\n"
      "control 23991 text \"1\"\nexpect 23991 text \"2\"\ncontrol 23991 text \"150\"\nexpect 23991 text \"150\"\n",
      "control 2260 text \"1 mm\"\ncontrol 2262 text \"2 mm\"\ncontrol 2245 choose \"上左\"\n"
      "expect 2260 text \"0 mm\"\nexpect 2262 text \"0 mm\"\n",
      "control 2256 text \"a\\r\\nb\\nc\\td\"\nexpect 2256 text \"a<CR><LF>b<CR><LF>c<HT>d\"\n",
      "control 2256 text \"AB\"\ncontrol 2222 choose \"<NBSP>\"\nexpect 2256 text \"AB<NBSP>\"\n"
      "expect 2222 text \"Latin-1 GR領域文字（非S-JIS）\"\ncontrol 2217 choose \"<GS> ( <IS3> )\"\n"
      "expect 2256 text \"AB<NBSP><GS>\"\nexpect 2217 text \"入力用制御コード\"\n",
      "control 2230 text \"200000\"\nexpect 2230 text \"176388.85\"\ncontrol 2230 text \"-200000\"\n"
      "expect 2230 text \"-176388.85\"\n",
      "control 2224 text \"0.5 mm\"\nexpect 2224 text \"0.5 mm\"\nexpect 2258 text \"10.9998 mm x 10.9998 mm\"\n"
      "control 24005 choose \"ドット（全て）\"\ncontrol 2232 click\n",
      "control 2216 text \"- \"\ncontrol 1466 click\n",
  };
  for (const std::string& r : rows) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + r);
    const bool spaceNote = r.find("1466") != std::string::npos;
    EXPECT_NE(out.find(spaceNote ? "is not a button" : "\ndone\n"), std::string::npos) << r << "\n" << out;
  }
}

// "é" from the Latin-1 list lands at the caret remembered when the data edit lost the focus (behind
// the typed text), and the symbol reads it.
TEST(DataMatrixPanelScript, Latin1InsertLandsAtTheRememberedCaret) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(control 2256 text "caf"
control 2222 choose "é"
expect 2256 text "café"
control 2232 click
dump "latin1.json"
export "latin1.png" dpi=600
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto read = ReadDumpedSymbol((dir.path() / "out").string(), "latin1.json", "latin1.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "café");
}

// Data that cannot be drawn shows "?" and disables "作成", whatever the reason.
TEST(DataMatrixPanelScript, BadInputNeverDraws) {
  const std::string cases[] = {
      "control 2256 text \"" + std::string(3200, '9') + "\"\nexpect 2219 text \"? 1600 / 1558\"\n",
      "control 2254 click\ncontrol 2256 text \"" + std::string(100, '9') + "\"\nexpect 2219 text \"? 50 / 49\"\n",
      // 4 codewords, room for 3
      "control 2208 choose \"10 x 10\"\ncontrol 2256 text \"ABCD\"\nexpect 2219 text \"? 4 / 3\"\n",
      "answer yes\ncontrol 2255 click\ncontrol 2256 text \"ABCDEF\"\nexpect 2219 text \"? AI がありません\"\n",
      // its display form passes 16,383 bytes
      "control 2256 text \"" + std::string(4096, '\t') + "\"\nexpect 2219 text \"?\"\n",
      "control 2256 text \"" + std::string(16384, 'x') + "\"\nexpect 2219 text \"?\"\n",
  };
  for (const std::string& c : cases) {
    testing_support::TempDir dir;
    const std::string out =
        testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + c + "expect 2232 disabled\n");
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << c.substr(0, 200) << "\n" << out.substr(0, 2000);
  }
}

// A saved symbol whose tags were edited in the file: a square size row of 300 and module shape 7
// are brought into range when it is selected with live on, and the symbol regenerated from them
// reads; data longer than the field are reported ('!rSc'): the panel does not take the symbol as its
// own and keeps its data.
TEST(DataMatrixPanelScript, EditedDocumentIsClampedOrReported) {
  testing_support::TempDir dir;
  std::string report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(control 2256 text "kept data"
control 2232 click
document save "made.svg"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  std::ifstream in(out / "made.svg", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(file.find("\"F\""), std::string::npos);
  std::ofstream(out / "numbers.svg", std::ios::binary) << WithStringTag(WithStringTag(file, "C", "300"), "d", "7");
  std::ofstream(out / "long.svg", std::ios::binary) << WithStringTag(file, "F", std::string(20000, 'y'));

  report = testing_support::RunScript(dir, std::string(kOpenDataMatrixPanel) + R"(document open "numbers.svg"
select all
expect 2232 text "再生"
expect 2208 text "自動判別（推奨: 最小）"
expect 24005 text "ライン"
expect 2256 text "kept data"
control 2232 click
dump "numbers.json"
export "numbers.png" dpi=600
document close
control 2256 text "panel data"
select none
document open "long.svg"
select all
expect 2232 text "作成"
expect 2256 text "panel data"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage page = ReadDumpedPage((out / "numbers.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("C"), "-2");
  const auto read = ReadDumpedSymbol(out.string(), "numbers.json", "numbers.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "kept data");
}

// A preset file planted in the user's settings folder: its "Last Setting" holds GS1 data without an
// AI delimiter, so the fresh panel has no size to show; a preset with values no panel could set
// (a shape of 9, a module size of 0), chosen from the flyout, is refused by name and the panel keeps
// every value it had; one whose data are too long for the panel is refused the same way.
TEST(DataMatrixPanelScript, HostilePresetIsRefusedAndThePanelKept) {
  testing_support::TempDir dir;
  const auto home = dir.path() / "home";
  const auto folder = home / "QAVI7 User Settings";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "QAVI5_PST_DataMatrix.txt", std::ios::binary)
      << "<BCX v4 QAVI7 barcode and data-merge preset file layout 0007>\tQAVI5_PST_DataMatrix.txt\r\n"
      << "$\tDefault Setting\r\nA\t0\r\n$\tLast Setting\r\nA\t1\r\nF\tnoAIhere\r\n"
      << "$\tHostile\r\nA\t0\r\nB\t9\r\nC\t300\r\nE\t17\r\nM\t-5\r\nd\t7\r\nS\t2000\r\nc\t500\r\na\t0.000000\r\n"
      << "$\tTooLong\r\nA\t0\r\nF\t" << std::string(20000, 'z') << "\r\nH\t" << std::string(64, '#') << "\r\n";
  const std::string kept = R"(expect 2255 checked
expect 2219 text "? AI がありません"
expect 2256 text "noAIhere"
expect 2224 text "0.3528 mm"
expect 2232 disabled
)";
  const std::string report = testing_support::RunScript(
      dir, std::string(kOpenDataMatrixPanel) + kept + "answer ok\nflyout 7\n" + kept + "answer ok\nflyout 8\n" + kept +
               "journal told.txt\n",
      home.string());
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  std::ifstream journal(dir.path() / "out" / "told.txt", std::ios::binary);
  const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
  // Named by the label of the first field refused (an encodation of 17, before the placement of 2000
  // and the module size of 0).
  EXPECT_NE(told.find("プリセット「Hostile」の「符号化スキーム」の値はパネルで使えないため、適用できません。"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("プリセット「TooLong」は途中で切れているか壊れているため"), std::string::npos) << told;
}

}  // namespace
