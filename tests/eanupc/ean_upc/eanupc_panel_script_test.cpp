// The EAN/UPC panel as a user meets it, through `qavi run`: the menu opens the panel, typed data
// shows its check digit and enables "作成", which makes the symbol; invalid data disables it and is
// never drawn, not even live; a selected symbol's values come back into the panel; a saved,
// reopened and regenerated symbol stays where it was and still reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kSession = R"(document new width=100 height=60
menu "JAN13 (EAN13), アドオン"
expect 1178 checked
control 1020 text "978020137962"
expect 1022 text "4"
expect 1020 text "978020137962"
expect 1179 enabled
control 1179 click
expect 1179 text "再生"
dump "made.json"
# Eleven digits: no check digit, no "作成", and live leaves the symbol alone.
control 1020 text "97802013796"
expect 1022 text "?"
expect 1179 disabled
control 1025 text "12345"
expect 1179 disabled
dump "invalid.json"
# A wrong thirteenth digit is refused with the right one named, the field as typed; typed right, live
# regenerates with the add-on.
control 1020 text "9780201379620"
expect 1020 text "9780201379620"
expect 24060 text "チェックデジットは 4 です（入力は 0）"
expect 1179 disabled
control 1020 text "9780201379624"
expect 24060 text ""
expect 1022 text "4"
expect 1179 enabled
dump "addon.json"
# Other values typed with nothing selected; selecting the symbol brings its own back.
select none
expect 1179 text "作成"
control 1020 text "491234567890"
control 1025 text ""
select all
expect 1020 text "9780201379624"
expect 1025 text "12345"
expect 1022 text "4"
expect 1179 text "再生"
document save "jan13.svg"
document close
document open "jan13.svg"
select all
expect 1020 text "9780201379624"
control 1179 click
dump "again.json"
export "again.png" dpi=300
)";

bool SameBounds(const AIRealRect& a, const AIRealRect& b) {
  constexpr double kEps = 1e-6;
  return std::abs(a.left - b.left) < kEps && std::abs(a.top - b.top) < kEps && std::abs(a.right - b.right) < kEps &&
         std::abs(a.bottom - b.bottom) < kEps;
}

TEST(EanUpcPanelScript, MakeEditSaveReopenAndRegenerate) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, kSession);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  const DumpedPage invalid = ReadDumpedPage((out / "invalid.json").string());
  const DumpedPage addOn = ReadDumpedPage((out / "addon.json").string());
  const DumpedPage again = ReadDumpedPage((out / "again.json").string());
  for (const DumpedPage* page : {&made, &invalid, &addOn, &again}) {
    ASSERT_EQ(page->symbols.size(), 1u);
    EXPECT_EQ(page->symbols[0].marker, "VKT_pvdla_JAN13__");
  }
  EXPECT_EQ(made.symbols[0].tags.at("b"), "978020137962");
  EXPECT_EQ(made.symbols[0].tags.at("c"), "");
  EXPECT_EQ(invalid.symbols[0].tags, made.symbols[0].tags) << "invalid data is never drawn";
  EXPECT_TRUE(SameBounds(invalid.symbols[0].bounds, made.symbols[0].bounds));
  EXPECT_EQ(addOn.symbols[0].tags.at("b"), "9780201379624");
  EXPECT_EQ(addOn.symbols[0].tags.at("c"), "12345");
  EXPECT_EQ(addOn.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(again.symbols[0].tags, addOn.symbols[0].tags);
  EXPECT_TRUE(SameBounds(again.symbols[0].bounds, addOn.symbols[0].bounds)) << "reopened and regenerated in place";

  const auto png = testing_support::ReadPng((out / "again.png").string());
  const auto read = testing_support::DecodeWithAddOn(
      testing_support::CropPage(png, again.artboard, again.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "EAN-13");
  EXPECT_EQ(read[0].text, "9780201379624 12345");
}

// Add-ons as users type them into each of the four panels, with "ライブ" on and the symbol
// selected, the text in the solid placement: full-width digits (what an input method types) and an
// add-on of other characters only are refused like the data field ("?", "作成" off, the symbol left
// as it was); everything else regenerates the symbol, whose add-on reads back as typed. The solid
// line shows an add-on text only beside add-on bars.
TEST(EanUpcPanelScript, AddOnsAreReadBackAsTypedOrRefused) {
  struct Panel {
    const char* menu;
    const char* marker;
    const char* data;
    const char* format;
    const char* symbolText;  // what a reader decodes of the symbol without add-on
    const char* solidLine;   // the solid text line without add-on
  };
  const Panel panels[] = {
      {"JAN13 (EAN13), アドオン", "VKT_pvdla_JAN13__", "491234567890", "EAN-13", "4912345678904", "4912345678904"},
      {"JAN8 (EAN8), アドオン", "VKT_pvdla_JAN8__", "4912349", "EAN-8", "49123494", "49123494"},
      {"UPC A, アドオン", "VKT_pvdla_UPCA__", "01234567890", "UPC-A", "012345678905", "012345678905"},
      {"UPC E, アドオン", "VKT_pvdla_UPCE__", "078349", "UPC-E", "00783491", "00783491"},
  };
  struct Step {
    const char* addOn;
    const char* drawn;  // the add-on the symbol then holds
    bool refused;
  };
  const Step steps[] = {
      {"12345", "12345", false},
      {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95", "12345", true},  // １２３４５
      {"12", "12", false},
      {"\xEF\xBC\x91\xEF\xBC\x92", "12", true},  // １２
      {"1-2", "1-2", false},
      {"-", "1-2", true},
      {"", "", false},
  };
  // One run: each panel on a document of its own; its last step leaves the add-on field empty.
  std::string script;
  for (std::size_t p = 0; p < std::size(panels); ++p) {
    const Panel& panel = panels[p];
    script += std::string("document new width=120 height=60\nmenu \"") + panel.menu +
              "\"\ncontrol 1077 choose 4\ncontrol 1020 text \"" + panel.data + "\"\n";
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const Step& step = steps[i];
      script += std::string("control 1025 text \"") + step.addOn + "\"\n";
      script += step.refused ? "expect 1022 text \"?\"\nexpect 1179 disabled\n" : "expect 1179 enabled\n";
      if (i == 0) script += "expect 1179 text \"作成\"\ncontrol 1179 click\nexpect 1179 text \"再生\"\n";
      const std::string name = "panel" + std::to_string(p) + "step" + std::to_string(i);
      script += "dump \"" + name + ".json\"\nexport \"" + name + ".png\"\n";
    }
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  for (std::size_t p = 0; p < std::size(panels); ++p) {
    const Panel& panel = panels[p];
    SCOPED_TRACE(panel.menu);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const Step& step = steps[i];
      SCOPED_TRACE(testing::Message() << "add-on \"" << step.addOn << "\"");
      const std::string name = "panel" + std::to_string(p) + "step" + std::to_string(i);
      const DumpedPage page = ReadDumpedPage((out / (name + ".json")).string());
      ASSERT_EQ(page.symbols.size(), 1u) << "one symbol, regenerated in place or left alone";
      EXPECT_EQ(page.symbols[0].tags.at("c"), step.drawn);
      std::string digits;
      for (const char* c = step.drawn; *c; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
      const auto read = testing_support::DecodeWithAddOn(testing_support::CropPage(
          testing_support::ReadPng((out / (name + ".png")).string()), page.artboard, page.symbols[0].bounds, 300));
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0].format, panel.format);
      EXPECT_EQ(read[0].text, digits.empty() ? std::string(panel.symbolText) : std::string(panel.symbolText) + " " + digits);
      const nlohmann::json doc = testing_support::ReadDump((out / (name + ".json")).string());
      std::vector<std::string> texts;
      for (const nlohmann::json* t : testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, panel.marker), "text"))
        texts.push_back((*t)["text"]["content"].get<std::string>());
      EXPECT_EQ(texts, std::vector<std::string>{std::string(panel.solidLine) + step.drawn});
    }
  }
}

// UPC-A data typed with 0 to 10 separators (spaces and "-", the only ones taken), each made through the panel
// as a symbol of its own: by the text objects' positions every inner character stands left of the
// small check digit (right-justified at its x) and they read left to right, and their digits are
// those a reader decodes from the bars.
TEST(EanUpcPanelScript, UpcaTextWithSeparatorsStaysInOrderLeftOfTheCheckDigit) {
  const std::vector<std::string> data = {
      "01234567890",
      "0-12345-67890-5",
      "01 2345 6789 0",
      "01-2-3-4-5-6-7-8-9-0",
      "0-1-2-3-4-5-6-7-8-9-0-",
      "01--2-3-4-5-6-7-8-9--0",
  };
  std::string script = "document new width=100 height=400\nmenu \"UPC A, アドオン\"\n";
  for (std::size_t i = 0; i < data.size(); ++i)
    script += "select none\ncontrol 1020 text \"" + data[i] + "\"\ncontrol 1179 click\nmove 0 " +
              std::to_string(-35.0 * static_cast<double>(i)) + "\n";
  script += "select none\ndump \"upca.json\"\nexport \"upca.png\"\n";
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage page = ReadDumpedPage((out / "upca.json").string());
  const nlohmann::json doc = testing_support::ReadDump((out / "upca.json").string());
  const auto png = testing_support::ReadPng((out / "upca.png").string());
  ASSERT_EQ(page.symbols.size(), data.size());
  std::vector<const nlohmann::json*> groups;
  for (const auto& layer : doc["layers"])
    for (const auto& a : layer["children"])
      if (testing_support::TagsOf(&a).count("VKT_pvdla_UPCA__")) groups.push_back(&a);
  ASSERT_EQ(groups.size(), data.size());
  // 7 modules at the text's standard size; the check digit is drawn at three quarters of it.
  const double character = 7 * 0.33 * 72 / 25.4;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The stored data: the typed text with its check digit.
    const std::string typed = page.symbols[i].tags.at("b");
    SCOPED_TRACE(typed);
    EXPECT_EQ(std::count_if(data.begin(), data.end(), [&](const std::string& d) { return typed.starts_with(d.substr(0, d.size() - 1)); }), 1);
    const auto read = testing_support::DecodeWithAddOn(testing_support::CropPage(png, page.artboard, page.symbols[i].bounds, 300));
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].format, "UPC-A");
    // The text objects by their x (the check digit's is its right end, the others' their centre).
    std::vector<std::pair<double, std::string>> texts;
    for (const nlohmann::json* t : testing_support::ObjectsOfType(groups[i], "text"))
      texts.emplace_back((*t)["matrix"][4].get<double>(), (*t)["text"]["content"].get<std::string>());
    std::sort(texts.begin(), texts.end());
    ASSERT_GE(texts.size(), 12u);
    EXPECT_EQ(texts.front().second, read[0].text.substr(0, 1));
    EXPECT_EQ(texts.back().second, read[0].text.substr(11, 1));
    const double checkLeft = texts.back().first - 0.75 * character;
    std::string inner, digits;
    for (std::size_t k = 1; k + 1 < texts.size(); ++k) {
      const auto& [x, t] = texts[k];
      EXPECT_GT(x, texts[k - 1].first) << "object " << k << " \"" << t << "\"";
      EXPECT_LE(x + character / 2, checkLeft) << "object " << k << " \"" << t << "\"";
      inner += t;
      if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') digits += t;
    }
    EXPECT_EQ(digits, read[0].text.substr(1, 10));
    // In typed order: the typed text from the 2nd to the 11th digit, or its digits alone.
    std::size_t seen = 0, from = 0, to = 0;
    for (std::size_t k = 0; k < typed.size(); ++k)
      if (typed[k] >= '0' && typed[k] <= '9') {
        if (++seen == 2) from = k;
        if (seen == 11) to = k + 1;
      }
    EXPECT_TRUE(inner == typed.substr(from, to - from) || inner == digits) << inner;
  }
}

TEST(EanUpcPanelScript, TheMenuItemOpensThePanelAndHidesItWhenChosenAgain) {
  testing_support::TempDir dir;
  struct Row {
    const char* script;
    const char* report;
  };
  const Row rows[] = {
      {"document new\nmenu \"UPC E, アドオン\"\nexpect 1020 text \"078349\"\nexpect 1022 text \"1\"\n", "\ndone\n"},
      {"document new\nmenu \"JAN8 (EAN8), アドオン\"\nmenu \"JAN8 (EAN8), アドオン\"\nexpect 1020 enabled\n",
       "line 4: expect 1020 enabled: FAILED: no modal dialog runs and no panel is shown"},
      {"document new\nmenu \"UPC A, アドオン\"\ncontrol 1020 text \"0123456789\"\nexpect 1179 enabled\n",
       "line 4: expect 1179 enabled: FAILED: control 1179 is disabled, text \"作成\""},
      {"document new\nmenu \"UPC A, アドオン\"\nexpect 1179\n", "FAILED: expect takes an id and"},
  };
  for (const Row& r : rows) {
    const std::string out = testing_support::RunScript(dir, r.script);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.script << "\n" << out;
  }
}

}  // namespace
