// GS1 element strings in every GS1 panel as a user types them, through `qavi run`: data the GS1
// check refuses (a field of the wrong length, a pair that holds no AI, a character outside the GS1
// set) show "?", disable "作成", name the first fault on the panel's GS1 line and leave the selected
// symbol as it was although "ライブ" is on; the same data typed right are made and read back as typed
// by zxing-cpp, or, where zxing-cpp decodes no symbol, equal zint's modules (rMQR, the composite
// component) and are read from the page by the test's own reader (the composite component).
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/panel_symbol_support.h"
#include "tests/databar/composite/component_image_reader.h"
#include "tests/matrix/qr_family/qr_stream_reader.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace gs1_panels_testing {

namespace fs = std::filesystem;

// A GS1 panel: how it is opened in GS1 mode, its data field, the line that names a fault (and what
// stands before the fault there), the "?" it shows, "作成" and "ライブ".
struct Panel {
  const char* name;
  std::string open;
  int data;
  std::string good;  // data it makes before the refused ones are typed
  int faultLine;
  std::string faultPrefix;
  int question;
  std::string questionText;
  int create, live;
  std::string beforeRefused = "";  // steps after the good symbol is made, before refused data are typed
  std::string afterRefused = "";   // and their undoing, before the good data are typed again
};

const std::string kExpandedMenu = "menu \"GS1 データバー タイプ３, CC-A/B\"\n";
const std::string kDataBarGood = "(01)04901234567894(3103)001750";
const Panel kGs1_128{"GS1-128", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n", 1461,
                     "(01)04901234567894(10)ABC", 1460, "", 1463, "??", 1479, 1478};
const Panel kExpanded{"DataBar Expanded", kExpandedMenu + "control 1887 choose \"拡張型\"\n", 1965, kDataBarGood,
                      1890, "", 1904, "?", 1909, 1908};
// the 2-D data of the composite versions, under the linear data of the factory values (Expanded: a
// GTIN and a weight)
Panel Composite(const char* name, const std::string& menu, const char* version, const std::string& linear = "") {
  return {name,
          menu + "control 1887 choose \"" + version + "\"\n" +
              (linear.empty() ? std::string() : "control 1965 text \"" + linear + "\"\n"),
          1021,
          "(10)ABC",
          1890,
          "",
          1904,
          "?",
          1909,
          1908};
}
const Panel kExpandedStackedCcA = Composite("Expanded Stacked CC-A", kExpandedMenu, "拡張多層型 CC-A", kDataBarGood);
const Panel kExpandedStackedCcB = Composite("Expanded Stacked CC-B", kExpandedMenu, "拡張多層型 CC-B", kDataBarGood);
const Panel kDataBar14CcA = Composite("DataBar-14 CC-A", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", "標準型 CC-A");
const Panel kLimitedCcB = Composite("DataBar Limited CC-B", "menu \"GS1 データバー タイプ２, CC-A/B\"\n", "限定型 CC-B");
const Panel kLimitedCcA = Composite("DataBar Limited CC-A", "menu \"GS1 データバー タイプ２, CC-A/B\"\n", "限定型 CC-A");
const Panel kStackedCcA = Composite("DataBar Stacked CC-A", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", "二層型 CC-A");
const Panel kStackedOmniCcB =
    Composite("DataBar Stacked Omnidirectional CC-B", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", "標準二層型 CC-B");
const Panel kTruncatedCcB = Composite("DataBar Truncated CC-B", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", "切詰型 CC-B");
const Panel kExpandedCcB = Composite("Expanded CC-B", kExpandedMenu, "拡張型 CC-B", kDataBarGood);
const Panel kDataMatrix{"GS1 Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n",
                        2256, "(01)04901234567894(10)ABC", 2219, "? ", 2219, "?", 2232, 2233};
const Panel kQr{"GS1 QR Code", "menu \"QRコード, GS1QRコード\"\nanswer yes\ncontrol 1972 click\n", 1974,
                "(01)04901234567894(10)ABC", 1142, "? ", 1142, "?", 2001, 2000};
const Panel kRmqr{"GS1 rMQR", "menu \"rMQRコード, GS1 rMQRコード\"\nanswer yes\ncontrol 1972 click\n", 1974,
                  "(01)04901234567894(10)ABC", 1142, "? ", 1142, "?", 2001, 2000};

// The utility-payment form, and GS1 QR Code with a fixed mode chosen ("数字（0-9）", "漢字（Shift_JIS）").
const Panel kPayment{"GS1-128 utility payment", kGs1_128.open + "answer yes\ncontrol 2291 check on\n", 1461,
                     "(91)912345-0123456789012345678901250821-0-999999-3", 1460, "", 1463, "??", 1479, 1478};
const Panel kQrNumeric{"GS1 QR Code numeric", kQr.open + "control 1970 choose 4\n", 1974, "(01)04901234567894(17)251231",
                       1142, "? ", 1142, "?", 2001, 2000};
// (kanji mode holds no GS1 data: the symbol is made before it is chosen)
const Panel kQrKanji{"GS1 QR Code kanji", kQr.open, 1974, "(01)04901234567894", 1142, "? ", 1142, "?", 2001, 2000,
                     "control 1970 choose 8\n", "control 1970 choose 0\n"};

struct Refused {
  const Panel* panel;
  std::string typed;
  std::string fault;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.panel->name << " " << r.typed; }

const Refused kRefused[] = {
    {&kExpanded, "(01)04901234567894(3103)1750(11)251231", "(3103): 6 桁が必要です"},
    {&kExpanded, "(01)04901234567894(17)2512(15)251231", "(17): 6 桁が必要です"},
    {&kExpandedStackedCcA, "(17)2512(10)ABC", "(17): 6 桁が必要です"},
    {&kExpandedStackedCcA, "(01)049012345678(10)ABC", "(01): 14 桁が必要です"},
    {&kExpandedStackedCcB, "(410)490123456789(21)7", "(410): 13 桁が必要です"},
    {&kDataBar14CcA, "(17)2512(10)ABC", "(17): 6 桁が必要です"},
    {&kLimitedCcB, "(ab)CD(21)1", "(ab): GS1 の AI ではありません"},
    {&kDataMatrix, "(11)2612(10)A", "(11): 6 桁が必要です"},
    {&kDataMatrix, "(4300)ACME (JAPAN)(10)A", "(4300): 使えない文字（空白）があります"},
    {&kDataMatrix, "(4300)ACME(JAPAN)(10)A", "(JAPAN): GS1 の AI ではありません"},
    {&kDataMatrix, "(21)AB(91)", "(91): データがありません"},
    {&kDataMatrix, "()(21)A", "(): 括弧の中に AI がありません"},
    {&kDataMatrix, "(ab)CD", "(ab): GS1 の AI ではありません"},
    {&kGs1_128, "(17)2512(10)ABC", "(17): 6 桁が必要です"},
    {&kGs1_128, "(3103)1750(11)251231", "(3103): 6 桁が必要です"},
    {&kGs1_128, "(ab)CD(21)1", "(ab): GS1 の AI ではありません"},
    {&kQr, "(17)2512(10)ABC", "(17): 6 桁が必要です"},
    {&kQr, "(3103)1750(11)251231", "(3103): 6 桁が必要です"},
    {&kQr, "(ab)CD(21)1", "(ab): GS1 の AI ではありません"},
    {&kQr, "(10)漢字(21)1", "(10): 使えない文字「漢」があります"},
    {&kRmqr, "(17)2512(10)ABC", "(17): 6 桁が必要です"},
    {&kRmqr, "(3103)1750(11)251231", "(3103): 6 桁が必要です"},
    {&kRmqr, "(ab)CD(21)1", "(ab): GS1 の AI ではありません"},
    // refused data keep the GTIN as typed: its check digit is not completed into the field
    {&kExpanded, "(01)0490123456789(17)2512", "(17): 6 桁が必要です"},
    {&kGs1_128, "(01)0490123456789(17)2512", "(17): 6 桁が必要です"},
    {&kDataMatrix, "(01)0490123456789(17)2512", "(17): 6 桁が必要です"},
    {&kQr, "(01)0490123456789(17)2512", "(17): 6 桁が必要です"},
    // each refusal names its reason (these once showed "?" or "??" alone, or named the "(" that
    // is never encoded)
    {&kPayment, "(91)912345 0123456789012345678901250821-0-999999-3", "(91): 数字以外の文字（空白）があります"},
    {&kPayment, "(91)912345-0123456789012345678901250821-0-999999-9", "(91): チェックデジットは 3 です"},
    {&kPayment, "(91)912345-01234567890123456789012508-0-999999", "(91): 43 桁か 44 桁が必要です"},
    {&kExpandedStackedCcA, "(91)" + std::string(60, 'Q'), "２Ｄ部のデータが多すぎて CC-A に入りません"},
    {&kQrNumeric, "(10)ABC", "数字モードにない文字: A"},
    {&kQrNumeric, "(10)12(21)34", "数字モードにない文字: FNC1（AI の区切り）"},
    {&kQrKanji, "(10)ABC", "漢字モードにない文字: 1"},
    {&kGs1_128, "(8003)14901234567891", "(8003): 先頭の桁は 0 だけです"},  // GRAI: its filler digit, never a check digit
};

std::string Type(int id, const std::string& text) { return "control " + std::to_string(id) + " text \"" + text + "\"\n"; }
std::string Id(int id) { return std::to_string(id); }

// The layers of a dump (the document's art), for comparing two states of the page.
std::string LayersOf(const fs::path& dump) {
  const auto doc = testing_support::ReadDump(dump.string());
  return doc.is_object() && doc.contains("layers") ? doc["layers"].dump() : std::string("(no dump)");
}

// The GS1 hint a panel shows back in place of the fault once the data pass.
std::string HintOf(const Panel& p) {
  // the payment form's hint says a wrong check digit is refused, never corrected
  if (&p == &kPayment)
    return "「標準料金代理収納」オプション時には数字以外の記号は目視用の区切りとし、符号化はされません。データ末尾の専用チェックデジットは省略すれば自動付加され、入力すれば確認されます（誤っていれば受け付けず、訂正はしません）。";
  if (p.faultLine == 1460)
    return "データの途中に可変長扱いのアプリケーション識別子 AI を含む場合には AI 部を ( ) で囲むか、AI とデータ領域との間にスペースを入れてください。それらのキャラクタは符号化されません。";
  return "各アプリケーション識別子 AI は ( ) などで囲むか、データ領域との間にスペースを入れてください。AI の区切りキャラクタは符号化されません。";
}

// The page's width (mm) for a panel whose symbols are exported and read. A new symbol's top left
// corner goes 40 % across and 15 % down the view (the page and half an inch around it); a page a
// multiple of 6.35 mm narrower than 120 mm puts it 2.54 mm (60 pixels at 600 dpi) further left for
// each, at the same place in the pixel grid, and keeps the page exported smaller. Each width leaves
// the widest symbol the panel makes in these tables, with the crop's light margin on either side, on
// the page (HoldsWithCropMargin). The other panels keep 120 mm (GS1-128's longest data reach its edge).
std::string ExportPageWidth(const Panel* p);

class Gs1RefusedInPanel : public ::testing::TestWithParam<Refused> {};

TEST_P(Gs1RefusedInPanel, NamedAndTheSelectedSymbolKept) {
  const Refused& r = GetParam();
  const Panel& p = *r.panel;
  testing_support::TempDir dir;
  // a symbol made and selected, "ライブ" on; the refused data typed; the good data again
  std::string steps = "document new width=120 height=90\n" + p.open + Type(p.data, p.good) + "expect " + Id(p.create) +
                      " enabled\ncontrol " + Id(p.create) + " click\ncontrol " + Id(p.live) + " check on\n" +
                      "dump before.json\n" + p.beforeRefused + Type(p.data, r.typed);
  steps += "expect " + Id(p.faultLine) + " text \"" + p.faultPrefix + r.fault + "\"\n";
  if (p.question != p.faultLine) steps += "expect " + Id(p.question) + " text \"" + p.questionText + "\"\n";
  steps += "expect " + Id(p.create) + " disabled\nexpect " + Id(p.data) + " text \"" + r.typed + "\"\n";
  steps += "dump after.json\n" + p.afterRefused + Type(p.data, p.good) + "expect " + Id(p.create) + " enabled\n";
  if (p.faultLine != p.question) steps += "expect " + Id(p.faultLine) + " text \"" + HintOf(p) + "\"\n";
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  EXPECT_EQ(LayersOf(out / "after.json"), LayersOf(out / "before.json")) << "live regenerated refused data";
}

std::string RefusedName(const ::testing::TestParamInfo<Refused>& info) {
  std::string name = std::string(info.param.panel->name) + "_" + std::to_string(info.index);
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, Gs1RefusedInPanel, ::testing::ValuesIn(kRefused), RefusedName);

// The same data typed right: made and read back by zxing-cpp as typed (the element string with GS
// after a field of variable length that another AI follows; DataBar's text in brackets).
struct Made {
  const Panel* panel;
  std::string typed;
  std::string read;
  std::string identifier;
};
void PrintTo(const Made& m, std::ostream* os) { *os << m.panel->name << " " << m.typed; }

const Made kMade[] = {
    {&kExpanded, "(01)04901234567894(3103)001750(11)251231", "(01)04901234567894(3103)001750(11)251231", "]e0"},
    // day 00 keeps the compressed method of a weight and a date
    {&kExpanded, "(01)94901234567897(3103)001750(17)251200", "(01)94901234567897(3103)001750(17)251200", "]e0"},
    {&kDataMatrix, "(11)251231(10)A", "11251231" "10A", "]d2"},
    {&kDataMatrix, "[4300]ACME(JAPAN)[10]A", "4300ACME(JAPAN)\x1D" "10A", "]d2"},
    {&kDataMatrix, "(20)01(21)AB(91)X", "2001" "21AB\x1D" "91X", "]d2"},
    {&kGs1_128, "(17)251200(10)ABC", "17251200" "10ABC", "]C1"},
    {&kGs1_128, "(3103)001750(11)251231", "3103001750" "11251231", "]C1"},
    {&kQr, "(410)4901234567894(21)7", "4104901234567894" "217", "]Q3"},
    {&kQr, "(3103)001750(11)251231(20)01", "3103001750" "11251231" "2001", "]Q3"},
};

class Gs1MadeInPanel : public ::testing::TestWithParam<Made> {};

TEST_P(Gs1MadeInPanel, ReadBackAsTyped) {
  const Made& m = GetParam();
  const Panel& p = *m.panel;
  testing_support::TempDir dir;
  const testing_support::Made made = testing_support::MakeSymbol(
      dir, "document new width=120 height=90\n" + p.open + Type(p.data, m.typed) + "expect " + Id(p.create) +
               " enabled\ncontrol " + Id(p.create) + " click\n");
  ASSERT_NE(made.report.find("\ndone\n"), std::string::npos) << made.report;
  ASSERT_EQ(made.read.size(), 1u);
  EXPECT_EQ(made.read[0].symbologyIdentifier, m.identifier);
  EXPECT_EQ(m.identifier == "]e0" ? made.read[0].text : made.read[0].bytes, m.read);
}

INSTANTIATE_TEST_SUITE_P(Table, Gs1MadeInPanel, ::testing::ValuesIn(kMade), [](const auto& info) {
  std::string name = std::string(info.param.panel->name) + "_" + std::to_string(info.index);
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// Keys and dates in one run through every GS1 panel: a wrong check digit wherever the key stands is
// refused with the right digit named, never replaced; a date the calendar lacks is refused and
// named; the selected symbol stays with "ライブ" on. A key typed without its check digit is
// completed wherever it stands, a whole one is kept, and the symbols read back exactly (zxing-cpp).
const Panel kDataBar14{"DataBar-14", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", 1965, "(01)04901234567894", 1890, "", 1904, "?", 1909, 1908};
const Panel kQrWithoutBrackets{"GS1 QR Code", kQr.open, 1974, "0104901234567894", 1142, "? ", 1142, "?", 2001, 2000};

std::string ExportPageWidth(const Panel* p) {
  if (p == &kDataMatrix) return "18.4";
  if (p == &kQr || p == &kQrWithoutBrackets) return "24.75";
  if (p == &kExpanded) return "113.65";
  if (p == &kStackedCcA || p == &kStackedOmniCcB) return "31.1";
  if (p == &kLimitedCcA) return "37.45";
  if (p == &kLimitedCcB) return "43.8";
  if (p == &kDataBar14CcA || p == &kTruncatedCcB || p == &kExpandedStackedCcA || p == &kExpandedStackedCcB) return "50.15";
  if (p == &kExpandedCcB) return "88.25";
  return "120";
}

TEST(Gs1KeysAndDatesInPanels, RefusedNamedOrMadeAsTyped) {
  const Refused refused[] = {
      // 8 and 9 swapped: the typo would be another valid GTIN
      {&kQr, "(01)04901234567984(10)A", "(01): チェックデジットは 6 です"},
      {&kRmqr, "(01)04901234567984(10)A", "(01): チェックデジットは 6 です"},
      {&kDataMatrix, "(01)04901234567984(10)A", "(01): チェックデジットは 6 です"},
      {&kGs1_128, "(01)04901234567984(10)A", "(01): チェックデジットは 6 です"},
      {&kExpanded, "(01)04901234567984(10)A", "(01): チェックデジットは 6 です"},
      {&kDataBar14, "(01)04901234567984", "(01): チェックデジットは 6 です"},
      {&kExpandedStackedCcA, "(10)A(01)04901234567984", "(01): チェックデジットは 6 です"},  // the 2-D data
      // keys that are not the first element string
      {&kGs1_128, "(10)AB(01)04901234567890", "(01): チェックデジットは 4 です"},
      {&kGs1_128, "(01)04901234567894(02)04901234567890(37)5", "(02): チェックデジットは 4 です"},
      {&kGs1_128, "(00)123456789012345675(00)123456789012345670", "(00): チェックデジットは 5 です"},
      {&kQr, "(410)4901234567890(21)1", "(410): チェックデジットは 4 です"},
      {&kRmqr, "(10)A(00)049012345678901231", "(00): チェックデジットは 0 です"},
      {&kQrWithoutBrackets, "01049012345678988200x", "(01): チェックデジットは 4 です"},
      // dates
      {&kGs1_128, "(17)251332", "(17): 13 月はありません"},
      {&kDataMatrix, "(11)250231", "(11): 2 月 31 日はありません"},
      {&kQr, "(10)A(17)251332", "(17): 13 月はありません"},
      {&kRmqr, "(17)250229", "(17): 2 月 29 日はありません（25 年はうるう年ではありません）"},
      {&kExpanded, "(01)04901234567894(7006)250100", "(7006): 1 月 0 日はありません"},
      {&kExpanded, "(01)04901234567894(11)250231", "(11): 2 月 31 日はありません"},
  };
  const Made made[] = {
      {&kGs1_128, "(10)AB(01)0490123456789", "10AB\x1D" "0104901234567894", "]C1"},  // completed where it stands
      {&kQr, "(01)04901234567894(10)A", "0104901234567894" "10A", "]Q3"},
      {&kDataMatrix, "(10)AB(01)04901234567894", "10AB\x1D" "0104901234567894", "]d2"},
      {&kGs1_128, "(00)123456789012345675(02)04901234567894(37)5", "00123456789012345675" "0204901234567894" "375", "]C1"},
      {&kExpanded, "(01)04901234567894(17)251200", "(01)04901234567894(17)251200", "]e0"},  // day 00: the month
      {&kQr, "(11)240229", "11240229", "]Q3"},  // 2024 leaps
      {&kQrWithoutBrackets, "01049012345670782001", "01049012345670782001", "]Q3"},  // (01) whole, then (20)01
  };
  // A menu chosen again hides its panel: the panel shown stays, a version is chosen again; a panel
  // switched to GS1 once stays so (its switch clicked again would turn GS1 off).
  std::string shown;
  std::set<std::string> switched;
  const auto open = [&](const Panel& p) {
    const std::string menu = p.open.substr(0, p.open.find('\n') + 1), rest = p.open.substr(menu.size());
    std::string steps = menu == shown.substr(0, shown.find('\n') + 1) ? "" : menu;
    if (p.open != shown && !(rest.find("answer yes") != std::string::npos && switched.contains(p.open))) steps += rest;
    switched.insert(p.open);
    shown = p.open;
    return steps;
  };
  std::string steps;
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    const Refused& r = refused[i];
    const Panel& p = *r.panel;
    const std::string n = std::to_string(i);
    steps += "document new width=120 height=90\n" + open(p) + Type(p.data, p.good) + "expect " + Id(p.create) +
             " enabled\ncontrol " + Id(p.create) + " click\ncontrol " + Id(p.live) + " check on\ndump before" + n +
             ".json\n" + Type(p.data, r.typed) + "expect " + Id(p.faultLine) + " text \"" + p.faultPrefix + r.fault + "\"\n";
    if (p.question != p.faultLine) steps += "expect " + Id(p.question) + " text \"" + p.questionText + "\"\n";
    steps += "expect " + Id(p.create) + " disabled\nexpect " + Id(p.data) + " text \"" + r.typed + "\"\ndump after" + n +
             ".json\ndocument close\n";
  }
  for (std::size_t i = 0; i < std::size(made); ++i) {
    const Panel& p = *made[i].panel;
    const std::string n = std::to_string(i);
    steps += "document new width=" + ExportPageWidth(&p) + " height=90\n" + open(p) + Type(p.data, made[i].typed) +
             "expect " + Id(p.create) +
             " enabled\ncontrol " + Id(p.create) + " click\nexport made" + n + ".png dpi=600\ndump made" + n +
             ".json\ndocument close\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(LayersOf(out / ("after" + n + ".json")), LayersOf(out / ("before" + n + ".json")))
        << refused[i].panel->name << " " << refused[i].typed << ": live regenerated refused data";
  }
  for (std::size_t i = 0; i < std::size(made); ++i) {
    const Made& m = made[i];
    SCOPED_TRACE(std::string(m.panel->name) + " " + m.typed);
    const std::string n = std::to_string(i);
    if (ExportPageWidth(m.panel) != "120") {
      EXPECT_TRUE(testing_support::HoldsWithCropMargin(testing_support::ReadDumpedPage((out / ("made" + n + ".json")).string())))
          << "cut by the narrower page";
    }
    const auto read = testing_support::ReadDumpedSymbol(out.string(), ("made" + n + ".json").c_str(), ("made" + n + ".png").c_str(), 600);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].symbologyIdentifier, m.identifier);
    EXPECT_EQ(m.identifier == "]e0" ? read[0].text : read[0].bytes, m.read);
  }
}

// The 2-D data typed right under an Expanded linear part: the linear part read by zxing-cpp, the
// component's module rows zint's.
TEST(Gs1CompositeMadeInPanel, ComponentEqualsZint) {
  struct Row {
    const char* version;
    std::string twoD, zintTwoD;
    int mode;
  };
  const Row rows[] = {
      {"拡張型 CC-A", "(17)251200(10)ABC", "[17]251200[10]ABC", 1},  // day 00 in the date method
      {"拡張型 CC-B", "(410)4901234567894(21)7", "[410]4901234567894[21]7", 2},
      {"拡張型 CC-A", "(11)251231(10)A", "[11]251231[10]A", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.twoD);
    testing_support::TempDir dir;
    const testing_support::Made made = testing_support::MakeSymbol(
        dir, "document new width=" + ExportPageWidth(&kExpandedCcB) + " height=90\n" + kExpandedMenu +
                 "control 1887 choose \"" + r.version + "\"\n" +
                 Type(1965, kDataBarGood) + Type(1021, r.twoD) + "control 1891 click\nexpect 1909 enabled\ncontrol 1909 click\n");
    ASSERT_NE(made.report.find("\ndone\n"), std::string::npos) << made.report;
    EXPECT_TRUE(testing_support::HoldsWithCropMargin(testing_support::ReadDumpedPage((dir.path() / "out" / "doc.json").string())))
        << "cut by the narrower page";
    ASSERT_EQ(made.read.size(), 1u);
    EXPECT_EQ(made.read[0].text, kDataBarGood);
    EXPECT_EQ(made.bands, testing_support::ZintBands(BARCODE_DBAR_EXP_CC, r.zintTwoD, "[01]04901234567894[3103]001750", r.mode));
  }
}

// GS1 rMQR typed right, at a fixed version and level, in one run: module for module zint's GS1
// rMQR ("%" of a value doubled in an alphanumeric segment as in GS1 QR Code).
TEST(Gs1RmqrMadeInPanel, ModulesEqualZint) {
  struct Row {
    std::string typed, zint;
  };
  const Row rows[] = {
      {"(3103)001750(11)251231(10)A", "[3103]001750[11]251231[10]A"},
      {"(10)A%B(21)XY%", "[10]A%B[21]XY%"},
      {"(10)%%(91)AB%C", "[10]%%[91]AB%C"},
  };
  std::string steps = "document new width=120 height=80\n" + kRmqr.open +
                      "control 2292 check off\ncontrol 1968 choose \"M (15%)\"\ncontrol 1969 choose \"R13x77\"\n";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string n = std::to_string(i);
    steps += Type(1974, rows[i].typed) + "expect 2001 enabled\ncontrol 2001 click\ndump made" + n + ".json\nexport made" +
             n + ".png dpi=600\nselect all\ndelete\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].typed);
    const std::string n = std::to_string(i);
    const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / ("made" + n + ".json")).string());
    ASSERT_EQ(page.symbols.size(), 1u);
    const AIRealRect& b = page.symbols[0].bounds;
    const auto ours = testing_support::SamplePageModules(testing_support::ReadPng((out / ("made" + n + ".png")).string()),
                                                         page.artboard, {b.left + 2, b.top - 2}, 1.0, 13, 77, 600);
    testing_support::ZintOptions o;
    o.option1 = 2;   // M
    o.option2 = 20;  // R13x77
    o.inputMode = GS1_MODE;
    const auto zint = testing_support::ZintSymbol(BARCODE_RMQR, rows[i].zint, o);
    ASSERT_EQ(zint.error, "");
    EXPECT_EQ(ours, zint.rows);
  }
}

// The printed line of the GS1 matrix panels with a line for each AI: it breaks where the reading's
// element strings begin, so that a doubled space delimiter still gives one AI with its value a line
// (it once broke between an AI and its value); zxing-cpp reads the element strings.
TEST(Gs1PrintedLinesInPanels, OneElementStringALine) {
  struct Row {
    const Panel* panel;
    std::string lineBreak;  // the switch "AI 別に改行"
    std::string typed, lines, read;
  };
  const Row rows[] = {
      {&kQr, "control 1985 check on\n", "01 04901234567894  10 ABC  21 X", "01 04901234567894\r10 ABC\r21 X",
       "0104901234567894" "10ABC\x1D" "21X"},
      {&kQr, "control 1985 check on\n", "(01)04901234567894(10)ABC(21)X", "(01)04901234567894\r(10)ABC\r(21)X",
       "0104901234567894" "10ABC\x1D" "21X"},
      {&kDataMatrix, "control 23989 check on\n", "01 04901234567894  10 ABC  21 X", "01 04901234567894\r10 ABC\r21 X",
       "0104901234567894" "10ABC\x1D" "21X"},
      {&kRmqr, "control 1985 check on\n", "01 04901234567894  10 ABC  21 X", "01 04901234567894\r10 ABC\r21 X", ""},
  };
  std::string steps;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const Panel& p = *r.panel;
    const std::string n = std::to_string(i);
    if (i == 0 || rows[i - 1].panel != &p) {
      if (i > 0) steps += "menu \"" + std::string(rows[i - 1].panel->open.substr(6, rows[i - 1].panel->open.find('"', 6) - 6)) + "\"\n";
      steps += "document new width=" + ExportPageWidth(&p) + " height=90\n" + p.open + r.lineBreak;
    }
    steps += Type(p.data, r.typed) + "expect " + Id(p.create) + " enabled\ncontrol " + Id(p.create) + " click\nexport made" + n +
             ".png dpi=600\ndump made" + n + ".json\nselect all\ndelete\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(std::string(r.panel->name) + " " + r.typed);
    const std::string n = std::to_string(i);
    const std::vector<std::string> texts = testing_support::TextContentsOf((out / ("made" + n + ".json")).string());
    EXPECT_NE(std::find(texts.begin(), texts.end(), r.lines), texts.end()) << ::testing::PrintToString(texts);
    if (r.read.empty()) continue;  // zxing-cpp 1.4 reads no rMQR
    const auto read = testing_support::ReadDumpedSymbol(out.string(), ("made" + n + ".json").c_str(), ("made" + n + ".png").c_str(), 600);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(r.panel == &kQr ? qr_test::ReadQrCodewords(read[0].codewords, read[0].ecLevel) : read[0].bytes, r.read);
  }
}

// The one reading of typed GS1 text, through every GS1 panel in one `qavi run`: notes holding
// brackets, "<", ";" and ">" as data, every delimiter pair, typed "<FNC 1>" between and inside
// values, control mnemonics, "%" as GS1 QR's delimiter, (02) and letters in DataBar-14's linear
// data, text without an AI. Each row is either refused (the fault named, "?", "作成" disabled, the
// selected symbol unchanged with "ライブ" on) or made, and then zxing-cpp reads exactly the element
// strings the reading approved, a composite's component read from the page holds them, and the
// printed line shows them as typed (without "<FNC 1>"). (These texts were once made as other data
// than the check approved.)
const Panel kDataBar14Linear{"DataBar-14 linear", "menu \"GS1 データバー タイプ１, CC-A/B\"\ncontrol 1887 choose \"標準型 CC-A\"\n",
                             1965, "(01)04901234567894", 1890, "", 1904, "?", 1909, 1908};
const Panel kLimitedLinear{"DataBar Limited linear", "menu \"GS1 データバー タイプ２, CC-A/B\"\ncontrol 1887 choose \"限定型 CC-A\"\n",
                           1965, "(01)04901234567894", 1890, "", 1904, "?", 1909, 1908};

TEST(Gs1OneReadingInPanels, RefusedOrReadBackAsApproved) {
  struct Row {
    const Panel* panel;
    std::string typed;
    std::string fault;     // "" for a row that is made
    std::string read;      // made: the bytes zxing-cpp reads (GS as \x1D); a DataBar symbol: its text
    std::string identifier;
    std::string component{};  // a composite: the element string its 2-D component holds (FNC1 as \x1D)
  };
  // zxing-cpp 1.4 takes the linkage flag of a DataBar-14 with a component for a leading digit of the
  // GTIN (its value plus 10^13) and computes the check digit of that: the factory GTIN
  // 04901234567894 reads so.
  const std::string kLinked14 = "104901234567893";
  const Row rows[] = {
      // notes are data: a bracket inside one is a stray bracket, "<;lot>" between "< >" pairs no AI
      {&kDataMatrix, "(10)ABC<;1)>(21)X", "(10): データの中に対のない括弧があります", "", ""},
      {&kDataMatrix, "<01>04901234567894<;lot><10>A", "(;lot): GS1 の AI ではありません", "", ""},
      {&kDataMatrix, "(10)ABC<;1>(21)X", "", "10ABC<;1>\x1D" "21X", "]d2"},
      {&kDataMatrix, "<01>04901234567894<10>A", "", "0104901234567894" "10A", "]d2"},
      {&kDataMatrix, "(10)ABC<FNC 1>(21)X", "", "10ABC\x1D" "21X", "]d2"},
      {&kDataMatrix, "(10)A<CR>B", "「<CR>」: GS1 のデータには制御コードや機能コードを使えません", "", ""},
      {&kGs1_128, "(91)X<;Y>Z", "", "91X<;Y>Z", "]C1"},
      {&kGs1_128, "10ABC<FNC 1>21X", "", "10ABC\x1D" "21X", "]C1"},
      {&kGs1_128, "(10)A<CR>B", "「<CR>」: GS1 のデータには制御コードや機能コードを使えません", "", ""},
      {&kGs1_128, "(10)A<FNC 1>B(21)C", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます", "", ""},
      {&kGs1_128, "ABC", "AI がありません", "", ""},
      // "%" is GS1 QR's own FNC1: never the delimiter; in a value it is a "%"
      {&kQr, "10%A%21%B%30%5", "「%」は FNC1 を表す文字なので AI の区切りに使えません", "", ""},
      {&kQr, "(10)ab%c(21)X", "", "10ab%c\x1D" "21X", "]Q3"},
      // ... in alphanumeric segments "%%", beside the separator's "%", alone and twice
      {&kQr, "(10)A%B(21)XY%", "", "10A%B\x1D" "21XY%", "]Q3"},
      {&kQr, "(10)%%(91)AB%C", "", "10%%\x1D" "91AB%C", "]Q3"},
      {&kQr, "(21)12345678%9012(10)Z", "", "2112345678%9012\x1D" "10Z", "]Q3"},
      {&kQr, "品番A", "AI がありません", "", ""},
      {&kQr, "0104901234567894", "", "0104901234567894", "]Q3"},
      {&kRmqr, "10%A%21%B", "「%」は FNC1 を表す文字なので AI の区切りに使えません", "", ""},
      {&kRmqr, "ABC", "AI がありません", "", ""},
      {&kExpanded, "(01)04901234567894(10)A<B;C>", "", "(01)04901234567894(10)A<B;C>", "]e0"},
      // a price keeps its compressed method with further element strings after it
      {&kExpanded, "(01)94901234567897(3922)1234(10)AB", "", "(01)94901234567897(3922)1234(10)AB", "]e0"},
      {&kExpanded, "(01)94901234567897(3932)9781234(21)X", "", "(01)94901234567897(3932)9781234(21)X", "]e0"},
      {&kExpanded, "(01)04901234567894(10)A<FNC 1>", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます", "", ""},
      {&kDataBar14Linear, "(02)04901234567894", "(02): リニア部は (01) と GTIN の 14 桁だけです", "", ""},
      {&kDataBar14Linear, "(17)04901234567894", "(17): 6 桁が必要です", "", ""},
      {&kDataBar14Linear, "(01)049012345X6789", "(01): 数字以外の文字「X」があります", "", ""},
      {&kLimitedLinear, "(01)24901234567898", "(01): インジケータは 0 か 1 だけです", "", ""},
      {&kDataBar14CcA, "(10)AB<FNC 1>C(21)D", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます", "", ""},
      // the composite's 2-D data: AI 90 (digits, a capital, then lower case and punctuation through
      // their latch), the date method, a typed "<FNC 1>" beside the automatic separators; the
      // component read from the page and decoded with the standard's meanings
      {&kDataBar14CcA, "(90)7Kp+Q", "", kLinked14, "]e0", "907Kp+Q"},
      {&kDataBar14CcA, "(90)Ab", "", kLinked14, "]e0", "90Ab"},
      {&kDataBar14CcA, "(90)12Xyz(21)ab", "", kLinked14, "]e0", "9012Xyz\x1D" "21ab"},
      {&kDataBar14CcA, "(11)251231(10)A<B;C>", "", kLinked14, "]e0", "11251231" "10A<B;C>"},
      {&kStackedCcA, "(17)251200(10)ABC%", "", kLinked14, "]e0", "17251200" "10ABC%"},
      {&kTruncatedCcB, "(90)3ABC(21)x%y(30)7", "", kLinked14, "]e0", "903ABC\x1D" "21x%y\x1D" "307"},
      {&kStackedOmniCcB, "(10)ABC<FNC 1>(21)DEF(30)12", "", kLinked14, "]e0", "10ABC\x1D" "21DEF\x1D" "3012"},
      {&kLimitedCcA, "(21)1234567890ab", "", "", "", "211234567890ab"},
      {&kLimitedCcB, "(8004)4901234AB<;>(10)Z", "", "", "", "80044901234AB<;>\x1D" "10Z"},
      {&kExpandedCcB, "(90)99Zz!(10)12", "", kDataBarGood, "]e0", "9099Zz!\x1D" "1012"},
      // a lot, then a serial of one digit (zint 2.11 encodes the pair in other codewords: both read so)
      {&kExpandedCcB, "(10)LOT(21)9", "", kDataBarGood, "]e0", "10LOT\x1D" "219"},
      {&kTruncatedCcB, "(10)LOT(21)9", "", kLinked14, "]e0", "10LOT\x1D" "219"},
      {&kExpandedStackedCcA, "(10)AB;12(21)X", "", kDataBarGood, "]e0", "10AB;12\x1D" "21X"},
      {&kExpandedStackedCcB, "ABC", "AI がありません", "", ""},
      {&kExpandedStackedCcB, "(10)ABC<FNC 1>(21)DEF(30)12", "", kDataBarGood, "]e0", "10ABC\x1D" "21DEF\x1D" "3012"},
  };
  // One run: each panel opened once (and closed again) on a new document; each row's symbol deleted after it.
  std::string steps;
  const Panel* shown = nullptr;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const Panel& p = *r.panel;
    if (shown != &p) {
      if (shown) steps += "menu \"" + std::string(shown->open.substr(6, shown->open.find('"', 6) - 6)) + "\"\n";
      steps += "document new width=" + ExportPageWidth(&p) + " height=90\n" + p.open;
      shown = &p;
    }
    const std::string n = std::to_string(i);
    if (r.fault.empty()) {
      steps += Type(p.data, r.typed) + "expect " + Id(p.create) + " enabled\ncontrol " + Id(p.create) + " click\n" +
               "export made" + n + ".png dpi=600\ndump made" + n + ".json\nselect all\ndelete\n";
    } else {
      steps += Type(p.data, p.good) + "control " + Id(p.create) + " click\ncontrol " + Id(p.live) + " check on\n" +
               "dump before" + n + ".json\n" + Type(p.data, r.typed) + "expect " + Id(p.faultLine) + " text \"" +
               p.faultPrefix + r.fault + "\"\n";
      if (p.question != p.faultLine) steps += "expect " + Id(p.question) + " text \"" + p.questionText + "\"\n";
      steps += "expect " + Id(p.create) + " disabled\ndump after" + n + ".json\ncontrol " + Id(p.live) + " check off\n" +
               "select all\ndelete\n" + Type(p.data, p.good);
    }
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(std::string(r.panel->name) + " " + r.typed);
    const std::string n = std::to_string(i);
    if (!r.fault.empty()) {
      EXPECT_EQ(LayersOf(out / ("after" + n + ".json")), LayersOf(out / ("before" + n + ".json")));
      continue;
    }
    if (r.identifier.empty() && r.component.empty()) continue;
    const auto page = testing_support::ReadDumpedPage((out / ("made" + n + ".json")).string());
    ASSERT_EQ(page.symbols.size(), 1u);
    {
      // the printed line: the typed text without "<FNC 1>" (a line break may stand between element strings)
      std::string printed = r.typed;
      for (std::size_t at; (at = printed.find("<FNC 1>")) != std::string::npos;) printed.erase(at, 7);
      std::vector<std::string> lines = testing_support::TextContentsOf((out / ("made" + n + ".json")).string());
      for (std::string& line : lines) std::erase(line, '\r');
      EXPECT_NE(std::find(lines.begin(), lines.end(), printed), lines.end()) << "the printed line";
    }
    EXPECT_TRUE(testing_support::HoldsWithCropMargin(page)) << "cut by the page";
    const auto image = testing_support::ReadPng((out / ("made" + n + ".png")).string());
    const auto crop = testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, 600);
    const auto read = testing_support::Decode(crop);
    if (!r.component.empty()) {
      // zxing-cpp reads the linear part; the component is read from the page (600 dpi: 0.254 mm
      // modules are 6 pixels)
      const bool ccB = std::string_view(r.panel->name).ends_with("CC-B");
      const auto component = databar_testing::ReadComponentImage(crop, ccB ? kCompositeCcB : kCompositeCcA, 6.0);
      std::string expected = r.component;
      std::replace(expected.begin(), expected.end(), '\x1D', kGs1Fnc1);
      EXPECT_EQ(component.elementString, expected) << component.fault << " bits " << component.bits;
      if (r.identifier.empty()) continue;  // zxing-cpp 1.4 reads no DataBar Limited
    }
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].symbologyIdentifier, r.identifier);
    if (r.identifier == "]Q3") {
      // zxing-cpp 1.4 cuts an alphanumeric segment's text after a doubled "%": the symbol's data are
      // read from the codewords it corrected
      EXPECT_EQ(qr_test::ReadQrCodewords(read[0].codewords, read[0].ecLevel), r.read);
    } else {
      EXPECT_EQ(r.identifier == "]e0" ? read[0].text : read[0].bytes, r.read);
    }
  }
}

}  // namespace gs1_panels_testing
