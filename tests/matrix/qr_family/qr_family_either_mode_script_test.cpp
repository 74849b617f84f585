// "UTF-8 または Shift_JIS" through the three QR-family panels, as a user meets it with `qavi run`:
// a name typed, made, selected again, saved, closed, opened, selected and regenerated shows the
// typed name and the regenerated symbol reads back as typed, the mode list naming the encoding the
// mode chose. The Shift_JIS bytes of 凜子, 凜々, 槇子 and 熙ア are also valid UTF-8 ("꣎q", ...): the
// tags' record of the encoding decides, not a guess from the bytes. The full-width ～ － ￠ ￡ ￢ ∥ ＼
// that an input method gives for times, addresses and prices are another character in JIS X 0208,
// by which readers decode Shift_JIS: the mode takes UTF-8 for them, alone and among Japanese text,
// and keeps Shift_JIS for ordinary kanji, kana and ASCII. "漢字（Shift_JIS）" and "Shift_JIS" refuse
// them and name the character. QR Code and Micro QR are read by zxing-cpp, rMQR's modules are
// zint's for the typed text.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <string>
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

struct EitherModeRow {
  const char* typed;
  bool shiftJis;  // the mode chose Shift_JIS (else UTF-8)
  // zint segments the text as the module does (rMQR's modules compared); "10:00" before a UTF-8
  // character zint codes in other segments, both symbols valid
  bool zintSegmentsAlike = true;
};

// Valid UTF-8 as Shift_JIS bytes, not valid UTF-8, ASCII, kana (Shift_JIS too), half-width
// katakana (UTF-8 by the mode's rule), and the seven full-width characters alone and in the texts
// users type them in.
constexpr EitherModeRow kEitherModeRows[] = {
    {"凜子", true},  {"凜々", true},          {"槇子", true},     {"熙ア", true},   {"凜花", true},
    {"QAVI 72", true}, {"ひらがなカタカナ", true}, {"ｱｲｳ", false},    {"～", false},    {"－", false},
    {"￠", false},   {"￡", false},          {"￢", false},      {"∥", false},     {"＼", false},
    {"10:00～12:00", false, false}, {"港区1－2－3", false}, {"￠100", false}, {"∥平行", false}, {"＼―￢", false},
};

enum class EitherModeReader { kZxing, kZxingMicro, kZintRmqr };

struct EitherModePanel {
  const char* name;
  const char* menu;
  int mode, data, create, textShown, usage, live;
  const char* setup;  // lines after the mode is chosen
  EitherModeReader reader;
};

constexpr EitherModePanel kEitherModePanels[] = {
    {"QR Code", "QRコード, GS1QRコード", 1970, 1974, 2001, 2292, 1142, 2000, "", EitherModeReader::kZxing},
    // level L: the longest row in UTF-8 fits M4
    {"Micro QR", "マイクロQRコード", 2009, 2011, 2026, 2293, 2015, 2025, "", EitherModeReader::kZxingMicro},
    // a fixed version, so that zint's symbol is of the same size
    {"rMQR", "rMQRコード, GS1 rMQRコード", 1970, 1974, 2001, 2292, 1142, 2000, "control 1969 choose \"R13x43\"\n",
     EitherModeReader::kZintRmqr},
};

// The page of a row: a new symbol's top left corner goes 40 % across and 15 % down the view (the
// page and half an inch around it), and 60 mm across leave room to the right of it for the widest
// symbol here (rMQR R13x43) with the light read around it. The page is exported at 450 dpi: the
// factory module (1 point) is 6.25 pixels, for zxing-cpp and for sampling rMQR's module centres.
constexpr const char* kEitherModePage = "document new width=60 height=80\n";
constexpr int kEitherModeDpi = 450;

// One row: typed, made, selected again; saved, closed, opened, selected, regenerated and exported.
std::string EitherModeRowScript(const EitherModePanel& panel, const EitherModeRow& row, int index) {
  const std::string data = std::to_string(panel.data), create = std::to_string(panel.create);
  const std::string typed = std::string("\"") + row.typed + "\"";
  const std::string name = "row" + std::to_string(index);
  const std::string chosen = std::string("\"UTF-8 または Shift_JIS  (") + (row.shiftJis ? "Shift_JIS" : "UTF-8") + ")\"";
  return "control " + data + " text " + typed + "\nexpect " + std::to_string(panel.mode) + " text " + chosen +
         "\ncontrol " + create + " click\nselect none\nselect all\nexpect " +
         data + " text " + typed + "\ndocument save \"" + name + ".svg\"\ndocument close\ndocument open \"" + name +
         ".svg\"\nselect all\nexpect " + data + " text " + typed + "\nexpect " + create + " text \"再生\"\ncontrol " +
         create + " click\nexpect " + data + " text " + typed + "\ndump \"" + name + ".json\"\nexport \"" + name +
         ".png\" dpi=" + std::to_string(kEitherModeDpi) + "\ndocument close\n" + kEitherModePage;
}

// The rMQR R13x43 at level M that zint makes of the typed text: Shift_JIS (kanji where it can) from
// the text, or the UTF-8 bytes as they are.
std::vector<std::string> ZintEitherModeRmqr(const EitherModeRow& row) {
  testing_support::ZintOptions o;
  o.option1 = 2;
  o.option2 = 18;
  o.inputMode = row.shiftJis ? UNICODE_MODE : DATA_MODE;
  const auto symbol = testing_support::ZintSymbol(BARCODE_RMQR, row.typed, o);
  EXPECT_TRUE(symbol.error.empty()) << symbol.error;
  return symbol.rows;
}

TEST(QrFamilyEitherModeScript, TypedNamesComeBackAfterSelectionSaveAndOpen) {
  for (const EitherModePanel& panel : kEitherModePanels) {
    SCOPED_TRACE(panel.name);
    testing_support::TempDir dir;
    std::string script = std::string(kEitherModePage) + "menu \"" + panel.menu + "\"\ncontrol " +
                         std::to_string(panel.textShown) + " check off\ncontrol " + std::to_string(panel.mode) +
                         " choose 2\n" + panel.setup;
    int index = 0;
    for (const EitherModeRow& row : kEitherModeRows) script += EitherModeRowScript(panel, row, index++);
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

    const fs::path out = dir.path() / "out";
    index = 0;
    for (const EitherModeRow& row : kEitherModeRows) {
      SCOPED_TRACE(row.typed);
      const std::string name = "row" + std::to_string(index++);
      const DumpedPage page = ReadDumpedPage((out / (name + ".json")).string());
      ASSERT_EQ(page.symbols.size(), 1u);
      EXPECT_EQ(page.symbols[0].tags.at("J"), "0");
      EXPECT_EQ(page.symbols[0].tags.at("E"), row.shiftJis ? "-2" : "-1") << "the encoding the mode chose";
      const auto image = testing_support::ReadPng((out / (name + ".png")).string());
      if (panel.reader == EitherModeReader::kZintRmqr) {
        if (!row.zintSegmentsAlike) continue;
        const AIRealRect& b = page.symbols[0].bounds;
        EXPECT_EQ(testing_support::SamplePageModules(image, page.artboard, {b.left + 2, b.top - 2}, 1.0, 13, 43, kEitherModeDpi),
                  ZintEitherModeRmqr(row));
        continue;
      }
      const auto read = testing_support::Decode(testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, kEitherModeDpi));
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].format, panel.reader == EitherModeReader::kZxingMicro ? "MicroQRCode" : "QRCode");
      EXPECT_EQ(read[0].text, row.typed);
    }
  }
}

// "漢字（Shift_JIS）" refuses the seven and the extension characters, "Shift_JIS" the seven (it keeps
// the extensions as chosen); "Shift_JIS" and "8ビットバイト（JIS X 0201）" refuse the overline, whose
// 0x7E the panel, the printed line and the field would show as "~" (it was once made so, and the
// field held "~" after the symbol was selected again). The usage text names the character, "作成"
// is disabled, the selected symbol stays although "ライブ" is on, and ordinary text is taken again;
// "~" itself is made, comes back in the field after selection, saving and opening, and reads back
// (QR Code, Micro QR: zxing-cpp; rMQR: zint's modules).
TEST(QrFamilyEitherModeScript, KanjiAndShiftJisModesNameTheCharacterTheyRefuse) {
  struct Refused {
    const char* typed;
    const char* usage;
  };
  const Refused kanjiMode[] = {
      {"～", "? JIS X 0208 では別の文字になる文字: ～"}, {"－", "? JIS X 0208 では別の文字になる文字: －"},
      {"￠", "? JIS X 0208 では別の文字になる文字: ￠"}, {"￡", "? JIS X 0208 では別の文字になる文字: ￡"},
      {"￢", "? JIS X 0208 では別の文字になる文字: ￢"}, {"∥", "? JIS X 0208 では別の文字になる文字: ∥"},
      {"＼", "? JIS X 0208 では別の文字になる文字: ＼"}, {"①", "? JIS X 0208 にない文字: ①"},
      {"渡邉髙", "? JIS X 0208 にない文字: 髙"},
  };
  const Refused shiftJisMode[] = {
      {"10:00～12:00", "? JIS X 0208 では別の文字になる文字: ～"},
      {"港区1－2－3", "? JIS X 0208 では別の文字になる文字: －"},
      {"∥平行", "? JIS X 0208 では別の文字になる文字: ∥"},
      {"‾", "? Shift_JIS で別の文字になる文字: ‾"},
      {"品番‾A", "? Shift_JIS で別の文字になる文字: ‾"},
  };
  const Refused jisX0201Mode[] = {
      {"‾", "? Shift_JIS で別の文字になる文字: ‾"},
      {"ｱｲ‾A", "? Shift_JIS で別の文字になる文字: ‾"},
  };
  for (const EitherModePanel& panel : kEitherModePanels) {
    SCOPED_TRACE(panel.name);
    const auto id = [](int n) { return std::to_string(n); };
    std::string script = std::string("document new width=120 height=80\nmenu \"") + panel.menu + "\"\ncontrol " +
                         id(panel.textShown) + " check off\ncontrol " + id(panel.mode) + " choose 8\n";
    const auto refused = [&](const Refused& r) {
      script += "control " + id(panel.data) + " text \"" + r.typed + "\"\nexpect " + id(panel.usage) + " text \"" +
                r.usage + "\"\nexpect " + id(panel.create) + " disabled\n";
    };
    const auto taken = [&](const char* typed) {
      script += "control " + id(panel.data) + " text \"" + typed + "\"\nexpect " + id(panel.create) + " enabled\n";
    };
    for (const Refused& r : kanjiMode) refused(r);
    taken("漢字");
    script += "control " + id(panel.mode) + " choose 1\n";
    for (const Refused& r : shiftJisMode) refused(r);
    taken("①漢字");
    // "~" made under "Shift_JIS", selected again, saved, opened; then, "ライブ" on, the overline
    // typed changes nothing
    const bool rmqr = panel.reader == EitherModeReader::kZintRmqr;
    const std::string tilde = rmqr ? "~A" : "品番~A";
    script += std::string(kEitherModePage) + panel.setup + "control " + id(panel.data) + " text \"" + tilde +
              "\"\ncontrol " + id(panel.create) + " click\nselect none\nselect all\nexpect " + id(panel.data) + " text \"" +
              tilde + "\"\ndocument save \"tilde.svg\"\ndocument close\ndocument open \"tilde.svg\"\nselect all\nexpect " +
              id(panel.data) + " text \"" + tilde + "\"\nexport \"tilde.png\" dpi=" + std::to_string(kEitherModeDpi) +
              "\ndump \"tilde.json\"\ncontrol " + id(panel.live) + " check on\ncontrol " + id(panel.data) +
              " text \"品番‾A\"\nexpect " + id(panel.create) + " disabled\ndump \"overline.json\"\ncontrol " +
              id(panel.live) + " check off\n";
    script += "control " + id(panel.mode) + " choose 7\nexpect " + id(panel.mode) + " text \"8ビットバイト（JIS X 0201）\"\n";
    for (const Refused& r : jisX0201Mode) refused(r);
    taken("ｱｲ~A");
    testing_support::TempDir dir;
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const fs::path out = dir.path() / "out";
    const DumpedPage page = ReadDumpedPage((out / "tilde.json").string());
    ASSERT_EQ(page.symbols.size(), 1u);
    const DumpedPage after = ReadDumpedPage((out / "overline.json").string());
    ASSERT_EQ(after.symbols.size(), 1u);
    EXPECT_EQ(after.symbols[0].tags, page.symbols[0].tags) << "live regenerated refused data";
    const auto image = testing_support::ReadPng((out / "tilde.png").string());
    if (rmqr) {
      const AIRealRect& b = page.symbols[0].bounds;
      EXPECT_EQ(testing_support::SamplePageModules(image, page.artboard, {b.left + 2, b.top - 2}, 1.0, 13, 43, kEitherModeDpi),
                ZintEitherModeRmqr({"~A", true}));
      continue;
    }
    const auto read = testing_support::Decode(testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, kEitherModeDpi));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, tilde);
  }
}

}  // namespace
