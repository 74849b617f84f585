// A preset or "初期設定" chosen while a symbol is selected never puts data the user did not type into
// that symbol. On eleven panels, through `qavi run` as a user works: a preset is saved with other
// data, a symbol made and kept selected (as it is after "作成"); with "ライブ" on, "初期設定" and the
// preset each ask, naming both data, and the answer "はい" keeps the symbol's data; with "ライブ" off
// they change the panel only. A second symbol, answered "いいえ", takes the preset's data. Every symbol
// is read back from the exported page by zxing-cpp (rMQR, which it does not read: its modules against
// zint's).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/panel_symbol_support.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 300;

struct PanelRow {
  const char* name;
  std::string open;       // the menu item and whatever fixes the panel for reading
  int data, create, live;
  std::string own, other;          // the symbol's data, and the preset's
  std::string readOwn, readOther;  // what a reader finds in each
  std::string shownOwn, shownOther;  // each as the question names it
};

std::string Type(int id, const std::string& text) {
  return "control " + std::to_string(id) + " text \"" + text + "\"\n";
}

const PanelRow kPanels[] = {
    {"JAN-13", "menu \"JAN13 (EAN13), アドオン\"\n", 1020, 1179, 1178, "4901234567894", "4569951116179",
     "4901234567894", "4569951116179", "4901234567894", "4569951116179"},
    // The code field holds the code without its check digit.
    {"magazine code", "menu \"定期刊行物JANコード, 雑誌コード\"\n", 1211, 1242, 1241, "491255555016", "491222345016",
     "4912555550168", "4912223450165", "491255555016 + 00680", "491222345016 + 00680"},
    {"GS1-128", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n", 1461, 1479, 1478,
     "(01)04901234567894(10)LOT7", "(01)04569951116179(10)LOTZ", "01049012345678941" "0LOT7",
     "01045699511161791" "0LOTZ", "(01)04901234567894(10)LOT7", "(01)04569951116179(10)LOTZ"},
    {"QR Code", "menu \"QRコード, GS1QRコード\"\n", 1974, 2001, 2000, "LOTA1", "LOTZZ", "LOTA1", "LOTZZ", "LOTA1",
     "LOTZZ"},
    {"Micro QR", "menu \"マイクロQRコード\"\n", 2011, 2026, 2025, "LOTA1", "LOTZZ", "LOTA1", "LOTZZ", "LOTA1", "LOTZZ"},
    {"rMQR",
     "menu \"rMQRコード, GS1 rMQRコード\"\ncontrol 2292 check off\ncontrol 1968 choose \"M (15%)\"\n"
     "control 1969 choose \"R13x77\"\n",
     1974, 2001, 2000, "LOT-A1", "LOT-Z9", "LOT-A1", "LOT-Z9", "LOT-A1", "LOT-Z9"},
    {"Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, 2232, 2233, "LOTA1", "LOTZZ", "LOTA1",
     "LOTZZ", "LOTA1", "LOTZZ"},
    {"PDF417", "menu \"PDF417, コンパクトPDF417\"\n", 23949, 23924, 23923, "LOTA1", "LOTZZ", "LOTA1", "LOTZZ", "LOTA1",
     "LOTZZ"},
    {"Code 128", "menu \"CODE128\"\n", 1461, 1479, 1478, "LOTA1", "LOTZZ", "LOTA1", "LOTZZ", "LOTA1", "LOTZZ"},
    {"Code 39", "menu \"CODE39 標準, フルASCII\"\n", 1380, 1406, 1405, "LOT-A1", "LOT-Z9", "LOT-A1", "LOT-Z9", "LOT-A1",
     "LOT-Z9"},
    {"NW-7", "menu \"コーダバー (NW-7)\"\n", 1305, 1329, 1328, "12345", "98765", "12345", "98765", "12345", "98765"},
};

// What each symbol of the page reads, sorted (rMQR: the data whose zint modules it has).
std::vector<std::string> ReadSymbols(const PanelRow& r, const fs::path& out) {
  std::vector<std::string> read = testing_support::ReadPageSymbols(
      out, kDpi, std::string(r.name) == "rMQR" ? std::vector<std::string>{r.own, r.other} : std::vector<std::string>{});
  for (std::string& s : read)
    if (!s.empty() && s.back() == ' ') s.pop_back();
  std::sort(read.begin(), read.end());
  return read;
}

TEST(PresetDataPanels, AChosenPresetKeepsTheSelectedSymbolsDataUnlessTheUserTakesThePresets) {
  for (const PanelRow& r : kPanels) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string data = std::to_string(r.data), create = std::to_string(r.create), live = std::to_string(r.live);
    const std::string steps =
        "document new width=200 height=200\n" + r.open +
        // A preset of the panel's settings with other data, then the symbol, left selected.
        Type(r.data, r.other) + "flyout 3\ncontrol 1112 click\nanswer \"他の品目\"\ncontrol 1708 click\n" +
        Type(r.data, r.own) + "control " + create + " click\n" +
        // "ライブ" on: each asks; "はい" applies the settings and keeps the symbol's data.
        "answer yes\nflyout 1\nexpect " + data + " text \"" + r.own + "\"\nanswer yes\nflyout 7\nexpect " + data +
        " text \"" + r.own + "\"\n" +
        // "ライブ" off: the panel changes, the symbol waits for "再生".
        "control " + live + " check off\nflyout 1\nflyout 7\nexpect " + data + " text \"" + r.other + "\"\nexpect " +
        create + " text \"再生\"\n" +
        // A second symbol of the symbol's data, "ライブ" on: "いいえ" takes the preset's data too.
        "move 0 -90\nselect none\ncontrol " + live + " check on\n" + Type(r.data, r.own) + "control " + create +
        " click\nanswer no\nflyout 7\nexpect " + data + " text \"" + r.other + "\"\nselect none\nexport page.png dpi=" +
        std::to_string(kDpi) + "\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    // Three questions, each naming the symbol's data and the chosen data.
    EXPECT_NE(report.find("選択中のシンボルと「初期設定」とでデータが違います。\n    シンボルのデータ: " + r.shownOwn + "\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("シンボルのデータ: " + r.shownOwn + "\n    「他の品目」のデータ: " + r.shownOther + "\n"),
              std::string::npos)
        << report;
    std::vector<std::string> expected = {r.readOwn, r.readOther};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadSymbols(r, dir.path() / "out"), expected);
  }
}

}  // namespace

namespace {

// "ライブ" off, data typed into the panel and not applied, then a click on another symbol: the clicked
// symbol's own values come in and the fault line names the data typed that gave way; "再生" then
// writes what the panel shows, the symbol's own data. A setting changed and not applied is told so
// too. Both symbols read back their own data.
TEST(PresetDataPanels, WithLiveOffDataTypedAndDroppedByAClickAreTold) {
  struct Row {
    const PanelRow& panel;
    std::string typed;    // data typed and not applied
    std::string setting;  // a setting changed and not applied
  };
  const Row rows[] = {
      {kPanels[0], "4912345678904", "control 1181 text \"20\"\n"},
      {kPanels[3], "TYPED-9", "control 1968 choose \"H (30%)\"\n"},
      {kPanels[6], "TYPED-9", "control 2211 choose \"ASCII\"\n"},
      {kPanels[8], "TYPED-9", "control 1486 text \"12\"\n"},
  };
  for (const Row& row : rows) {
    const PanelRow& r = row.panel;
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string data = std::to_string(r.data), create = std::to_string(r.create);
    const std::string told = "選択したシンボルの値を表示しています。作成／再生していないデータ " + row.typed + " は反映されていません";
    const std::string settings = "選択したシンボルの値を表示しています。作成／再生していない設定の変更は反映されていません";
    const std::string steps =
        "document new width=200 height=200\n" + r.open + Type(r.data, r.own) + "control " + create +
        " click\nmove 0 -90\nselect none\n" + Type(r.data, r.other) + "control " + create + " click\ncontrol " +
        std::to_string(r.live) + " check off\n" + Type(r.data, row.typed) + "select 1\nexpect " + data + " text \"" + r.own +
        "\"\nexpect 24060 text \"" + told + "\"\ncontrol " + create + " click\nexpect 24060 text \"\"\n" + row.setting +
        "select 2\nexpect " + data + " text \"" + r.other + "\"\nexpect 24060 text \"" + settings + "\"\nselect none\n" +
        "export page.png dpi=" + std::to_string(kDpi) + "\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    std::vector<std::string> expected = {r.readOwn, r.readOther};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadSymbols(r, dir.path() / "out"), expected);
  }
}

// The switches that start a mode from its initial settings (GS1, the utility payment form) ask about
// the selected symbol's data as a preset does, "ライブ" on: cancelled, the panel keeps its mode and the
// symbol its data.
TEST(PresetDataPanels, AModeSwitchAsksAboutTheSelectedSymbolsData) {
  struct Row {
    const char* name;
    std::string open;
    int data, create, box;
    std::string own;
    std::string modeAnswer;  // the switch's own question, where it asks one
    const char* boxState;    // the box as it was
    std::string read;        // what zxing-cpp reads of the symbol; "" not read here
  };
  const Row rows[] = {
      {"QR Code", "menu \"QRコード, GS1QRコード\"\n", 1974, 2001, 1972, "LOTA1", "answer yes\n", "unchecked", "LOTA1"},
      {"Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, 2232, 2255, "LOTA1", "answer yes\n",
       "unchecked", "LOTA1"},
      {"GS1-128 payment", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n", 1461, 1479, 2291,
       "(01)04901234567894(10)LOT7", "answer yes\n", "unchecked", "010490123456789410LOT7"},
      {"ITF-14", "menu \"ITF, GS1 ITF-14\"\n", 1528, 1542, 2291, "4569951116179", "", "checked", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string steps = "document new width=200 height=120\n" + r.open + Type(r.data, r.own) + "control " +
                              std::to_string(r.create) + " click\n" + r.modeAnswer + "answer cancel\ncontrol " +
                              std::to_string(r.box) + " click\nexpect " + std::to_string(r.box) + " " + r.boxState +
                              "\nexpect " + std::to_string(r.data) + " text \"" + r.own + "\"\nselect none\n" +
                              "export page.png dpi=" + std::to_string(kDpi) + "\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    EXPECT_NE(report.find("選択中のシンボルと「初期設定」とでデータが違います。"), std::string::npos) << report;
    if (r.read.empty()) continue;
    const auto out = dir.path() / "out";
    const auto page = testing_support::ReadDumpedPage((out / "doc.json").string());
    ASSERT_EQ(page.symbols.size(), 1u);
    const auto read = testing_support::Decode(
        testing_support::CropPage(testing_support::ReadPng((out / "page.png").string()), page.artboard,
                                  page.symbols[0].bounds, kDpi));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, r.read);
  }
}

}  // namespace
