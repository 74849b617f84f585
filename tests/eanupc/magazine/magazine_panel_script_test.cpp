// The magazine code panel driven by scripts through the host program: the symbols it makes are read
// by zxing-cpp with their add-on, the text-set combo shows exactly one set of text controls, and
// the two "標準" buttons place the text records (read from the symbol's tags and objects in the
// dumped document).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunScript;
using testing_support::TempDir;

// A page of 140 x 100 mm: a new symbol's top left corner goes 40 % across and 15 % down the view (the
// page and half an inch around it), 6 mm below the page's top edge, which leaves 86 mm to the right
// of it for the symbol with its add-on and light margins, and keeps the exported pages a fifth of A4.
constexpr const char* kOpenPanel = "document new width=140 height=100\nmenu \"定期刊行物JANコード, 雑誌コード\"\n";
constexpr const char* kMarker = "VKT_pvdla_MAGZ__";

// The controls of the digits record's set and of the label record's set.
const std::vector<int> kDigitsSet = {1264, 1265, 23902, 1268, 1269, 1270, 23840, 23841, 23842, 1276, 1277, 1278,
                                     1279, 1295, 1280, 1281, 1282, 1283, 1284, 1285, 1303, 1289, 1293, 1294};
const std::vector<int> kLabelSet = {1266, 1267, 23901, 1271, 1272, 1273, 1274, 1275, 1301, 1296,
                                    1297, 1298, 1299, 1300, 1288, 1286, 1287, 1290, 1291, 1292};

// The one EAN-13 symbol of a PNG with its add-on, as "digits add-on".
std::string ReadSymbol(const std::string& png) {
  const auto image = testing_support::ReadPng(png);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  hints.setMaxNumberOfSymbols(1);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  return r.isValid() ? r.text() : "(nothing read)";
}

// A real tag: "%.6lf" with a leading '-' written as '_'.
double Real(std::string tag) {
  if (!tag.empty() && tag[0] == '_') tag[0] = '-';
  return std::stod(tag);
}

TEST(MagzPanelScript, DefaultAndHiddenTextSymbolsRead) {
  struct Case {
    const char* name;
    const char* steps;
    const char* labelOn;
  };
  const Case cases[] = {
      {"default", "", "1"},
      // Label off and the digits in white (K 0 % in the "JAN文字" slot): only bars are seen.
      {"hidden texts", "control 1031 check off\ncontrol 24026 choose \"JAN文字\"\ncontrol 24032 text \"0\"\n", "0"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string out =
        RunScript(dir, std::string(kOpenPanel) + c.steps + "control 1242 click\nexport sym.png\ndump doc.json\n");
    ASSERT_NE(out.find("done"), std::string::npos) << c.name << "\n" << out;
    EXPECT_EQ(ReadSymbol((dir.path() / "out" / "sym.png").string()), "4912123450166 00680") << c.name;
    const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
    const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, kMarker));
    EXPECT_EQ(tags.at("b"), "491212345016") << c.name;
    EXPECT_EQ(tags.at("d"), c.labelOn) << c.name;
  }
}

// Each control of the two sets, probed by a click after the text set was chosen: a hidden control
// refuses it as hidden, a shown one takes it or refuses it for another reason.
TEST(MagzPanelScript, TextSetShowsExactlyOneSet) {
  TempDir dir;
  for (int set : {0, 1}) {
    std::string script = std::string(kOpenPanel) + (set ? "control 1262 choose \"雑誌コード\"\n" : "");
    for (const std::vector<int>* ids : {&kDigitsSet, &kLabelSet}) {
      const bool shown = (ids == &kLabelSet) == (set == 1);
      for (int id : *ids) script += "expect " + std::to_string(id) + (shown ? " shown\n" : " hidden\n");
    }
    const std::string out = RunScript(dir, script);
    EXPECT_NE(out.find("\ndone"), std::string::npos) << "set " << set << "\n" << out;
  }
}

TEST(MagzPanelScript, StandardPositionsOfDigitsAndLabel) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) +
                                             "control 1295 click\ncontrol 1242 click\ndump a.json\n"
                                             "control 23842 check off\ndump b.json\n"
                                             "control 1295 click\ndump c.json\n"
                                             "control 1262 choose \"雑誌コード\"\ncontrol 1302 text \"8\"\n"
                                             "control 1296 click\ndump d.json\n");
  ASSERT_NE(out.find("done"), std::string::npos) << out;
  auto tagsOf = [&](const char* file) {
    const auto doc = testing_support::ReadDump((dir.path() / "out" / file).string());
    return testing_support::TagsOf(testing_support::FindTaggedObject(doc, kMarker));
  };
  const auto a = tagsOf("a.json"), b = tagsOf("b.json"), c = tagsOf("c.json");
  // Two lines: 13 digit advances right of a gap of 3.63 mm; one line: 19.
  const double twoLines = Real(a.at("V")) - 3.63, oneLine = Real(c.at("V")) - 3.63;
  EXPECT_GT(twoLines, 0);
  EXPECT_EQ(b.at("n"), "0");
  EXPECT_EQ(b.at("V"), a.at("V")) << "switching to one line keeps the offset until 標準";
  EXPECT_NEAR(oneLine * 13, twoLines * 19, 2e-5);
  EXPECT_LT(Real(a.at("Y")), 0) << "the first line's top level with the bars";

  // The label right-justified at the box's left edge, whatever the left margin.
  const auto doc = testing_support::ReadDump((dir.path() / "out" / "d.json").string());
  const nlohmann::json* symbol = testing_support::FindTaggedObject(doc, kMarker);
  const auto d = testing_support::TagsOf(symbol);
  EXPECT_EQ(d.at("J"), "8.000000");
  EXPECT_EQ(d.at("v"), "_8.000000");
  EXPECT_EQ(d.at("u"), "2");
  double boxLeft = INFINITY;
  for (const nlohmann::json* path : testing_support::ObjectsOfType(symbol, "path"))
    if ((*path)["closed"].get<bool>())
      for (const auto& s : (*path)["segments"]) boxLeft = std::min(boxLeft, s[0].get<double>());
  double labelX = NAN;
  for (const nlohmann::json* text : testing_support::ObjectsOfType(symbol, "text"))
    if ((*text)["text"]["content"].get<std::string>().starts_with("雑誌")) labelX = (*text)["matrix"][4].get<double>();
  EXPECT_NEAR(labelX, boxLeft, 1e-6);
}

// Data the symbol cannot hold (full-width digits, letters, an empty JAN code, letters or a price
// over four digits in the add-on fields) is refused as typed: the check shows "?", "作成" stays
// disabled and nothing is drawn, where zeros were drawn before.
TEST(MagzPanelScript, DataThatIsNotDigitsIsRefused) {
  const char* steps[] = {
      "control 1211 text \"４９１２１２３４５０１６\"\nexpect 1211 text \"４９１２１２３４５０１６\"\n",
      "control 1211 text \"49121abc\"\nexpect 1211 text \"49121abc\"\n",
      "control 1211 text \"\"\n",
      "control 1213 text \"0068a\"\n",
      "control 1227 text \"12345\"\nexpect 1227 text \"12345\"\n",
  };
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    TempDir dir;
    const std::string out =
        RunScript(dir, std::string(kOpenPanel) + step + "expect 1212 text \"?\"\nexpect 1242 disabled\ndump doc.json\n");
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
    EXPECT_EQ(testing_support::FindTaggedObject(doc, kMarker), nullptr) << "nothing drawn";
  }
  // Typed digits again: drawn, and read back as typed.
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) +
                                             "control 1211 text \"49121abc\"\ncontrol 1211 text \"491234567890\"\n"
                                             "expect 1242 enabled\ncontrol 1242 click\nexport sym.png\n");
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
  EXPECT_EQ(ReadSymbol((dir.path() / "out" / "sym.png").string()), "4912345678904 00680");
}

// JAN codes of 4, 11, 12 and 13 digits and add-ons of 1, 2, 4 and 5 digits typed with "ライブ" on and
// the symbol selected: a code typed short or long is refused as typed ("?", "作成" off, the symbol
// left as it was), never padded into another valid code; each valid one regenerates the symbol,
// which reads back as typed plus its check digit.
TEST(MagzPanelScript, OnlyWholeCodesMakeASymbol) {
  struct Step {
    int control;  // 1211 the JAN code, 1213 the add-on
    const char* typed;
    const char* read;  // what the symbol then reads
    bool refused;
  };
  const Step steps[] = {
      {1211, "4912", "4912123450166 00680", true},
      {1211, "49121234501", "4912123450166 00680", true},
      {1211, "491298765432", "4912987654328 00680", false},
      {1211, "4912123450161", "4912987654328 00680", true},  // a wrong check digit is refused, never corrected
      {1211, "49121234501661", "4912987654328 00680", true},
      {1211, "491212345016", "4912123450166 00680", false},
      {1213, "1", "4912123450166 00680", true},
      {1213, "12", "4912123450166 12", false},
      {1213, "1234", "4912123450166 12", true},
      {1213, "00980", "4912123450166 00980", false},
  };
  std::string script = std::string(kOpenPanel) + "control 1242 click\nexpect 1242 text \"再生\"\n";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    script += "control " + std::to_string(st.control) + " text \"" + st.typed + "\"\n";
    script += st.refused ? "expect 1212 text \"?\"\nexpect 1242 disabled\n" : "expect 1242 enabled\n";
    script += "export step" + std::to_string(i) + ".png\n";
  }
  script += "dump doc.json\n";
  TempDir dir;
  const std::string out = RunScript(dir, script);
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].typed);
    EXPECT_EQ(ReadSymbol((dir.path() / "out" / ("step" + std::to_string(i) + ".png")).string()), steps[i].read);
  }
  const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
  const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, kMarker));
  EXPECT_EQ(tags.at("b"), "491212345016");
  EXPECT_EQ(tags.at("c"), "00980");
}

// The seven digit fields take exactly their digits, ASCII and nothing else (a full-width digit of the
// input method neither); only the issue and the
// price, numbers, may be typed without their leading zeros. Anything else shows "?" with "作成"
// disabled and, with "ライブ" on, leaves the selected symbol as it was: nothing is cut to its last
// digits or padded into a code. Right fields make the symbol, read back with its add-on by
// zxing-cpp; the digits record and the label print what the symbol holds.
TEST(MagzPanelScript, CodeFieldsTakeExactlyTheirDigits) {
  struct Refused {
    int field;
    const char* typed;
  };
  const Refused refused[] = {
      {1215, "4912"},  {1215, "49"},    {1215, "49a"},    {1217, "x"},     {1217, "23"},  {1219, "123456"},
      {1219, "2345"},  {1217, "２"},    {1221, "123"},    {1221, "0 1"}, {1223, ""},    {1225, "00"},
      {1227, "00680"}, {1227, "068O"},  {1227, "12345"},
  };
  const char* const kFactory[] = {"491", "2", "12345", "01", "6", "0", "0680"};
  const int kFields[] = {1215, 1217, 1219, 1221, 1223, 1225, 1227};
  std::string script = std::string(kOpenPanel) + "control 1242 click\nexpect 1241 checked\nexport before.png\ndump before.json\n";
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    const Refused& r = refused[i];
    const std::string field = std::to_string(r.field);
    const std::size_t at = static_cast<std::size_t>(std::find(std::begin(kFields), std::end(kFields), r.field) - kFields);
    script += "control " + field + " text \"" + r.typed + "\"\nexpect " + field + " text \"" + r.typed +
              "\"\nexpect 1212 text \"?\"\nexpect 1242 disabled\ndump refused" + std::to_string(i) + ".json\ncontrol " +
              field + " text \"" + kFactory[at] + "\"\nexpect 1242 enabled\n";
  }
  script += "export refused.png\n";
  // Right fields, the issue and the price without their leading zeros: regenerated live.
  const std::pair<int, const char*> right[] = {{1215, "491"}, {1217, "3"}, {1219, "54321"}, {1221, "7"},
                                               {1223, "5"},     {1225, "0"}, {1227, "980"}};
  for (const auto& [field, typed] : right) script += "control " + std::to_string(field) + " text \"" + typed + "\"\n";
  script += "expect 1221 text \"07\"\nexpect 1227 text \"0980\"\nexport made.png\ndump made.json\n";
  TempDir dir;
  const std::string out = RunScript(dir, script);
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  const auto path = [&](const std::string& name) { return (dir.path() / "out" / name).string(); };
  const auto beforeDoc = testing_support::ReadDump(path("before.json"));
  const auto before = testing_support::TagsOf(testing_support::FindTaggedObject(beforeDoc, kMarker));
  ASSERT_FALSE(before.empty());
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(refused[i].typed);
    const auto doc = testing_support::ReadDump(path("refused" + std::to_string(i) + ".json"));
    EXPECT_EQ(testing_support::TagsOf(testing_support::FindTaggedObject(doc, kMarker)), before)
        << "the selected symbol stays as it was";
  }
  EXPECT_EQ(ReadSymbol(path("before.png")), "4912123450166 00680");
  EXPECT_EQ(ReadSymbol(path("refused.png")), "4912123450166 00680");
  // 491354321075: its check digit by GS1's modulus 10, 4 + 27 + 1 + 9 + 5 + 12 + 3 + 6 + 1 + 0 + 7 + 15
  // = 90, so 0.
  const std::string read = ReadSymbol(path("made.png"));
  EXPECT_EQ(read, "4913543210750 00980");
  const auto made = testing_support::ReadDump(path("made.json"));
  std::vector<std::string> texts;
  for (const nlohmann::json* t : testing_support::ObjectsOfType(testing_support::FindTaggedObject(made, kMarker), "text"))
    texts.push_back((*t)["text"]["content"].get<std::string>());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "4913543210750\r00980"), texts.end()) << testing::PrintToString(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "雑誌54321-07"), texts.end()) << testing::PrintToString(texts);
}

// A price refused for its five digits comes back as typed at the next start too (the remembered
// settings hold it), still refused: nothing of a price cut to four digits can be made.
TEST(MagazinePanelScript, RefusedPriceComesBackAsTypedAfterRestart) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  const std::string first = RunScript(dir, std::string(kOpenPanel) + "control 1227 text \"00680\"\nexpect 1242 disabled\n", home);
  ASSERT_NE(first.find("\ndone\n"), std::string::npos) << first;
  const std::string again = RunScript(dir, std::string(kOpenPanel) +
                                               "expect 1227 text \"00680\"\nexpect 1212 text \"?\"\nexpect 1242 disabled\n"
                                               "expect 1215 text \"491\"\nexpect 1219 text \"12345\"\n",
                                      home);
  EXPECT_NE(again.find("\ndone\n"), std::string::npos) << again;
}

}  // namespace
