// The DataBar Expanded panels keep the linear data as typed, through `qavi run`: a typed "<FNC 1>" that
// ends a lot, a serial or another value of no predefined length stays in the data field after
// "作成", after the symbol is selected again and "再生" clicked, after the document is saved and
// opened again, and from a preset; zxing-cpp reads the element strings it separates, and the printed
// line shows the typed text without "<FNC 1>". (The panel once wrote its printed text back into the
// field: "10ABC<FNC 1>21XYZ" became "10ABC21XYZ", made as one lot.) The composite's 2-D data complete
// a key typed without its check digit as every GS1 family does, read from the page by the test's
// component reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/databar/composite/component_image_reader.h"
#include "tests/cli/panel_symbol_support.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace expanded_typed_text_testing {

namespace fs = std::filesystem;

constexpr const char* kExpandedMenu = "menu \"GS1 データバー タイプ３, CC-A/B\"\n";

std::string Type(int id, const std::string& text) { return "control " + std::to_string(id) + " text \"" + text + "\"\n"; }
std::string Expect(int id, const std::string& text) {
  return "expect " + std::to_string(id) + " text \"" + text + "\"\n";
}
std::string WithoutFnc1(std::string text) {
  for (std::size_t at; (at = text.find("<FNC 1>")) != std::string::npos;) text.erase(at, 7);
  return text;
}

// The symbol of a dump and its page image: the one zxing-cpp read (empty when none), the linear
// data tag and the printed lines (line ends taken out).
struct Seen {
  std::vector<testing_support::Decoded> read;
  std::string tag;
  std::vector<std::string> lines;
  bool held = false;  // the page holds the symbol with the crop's light margin
};
Seen SeenIn(const fs::path& out, const std::string& name) {
  Seen s;
  const auto page = testing_support::ReadDumpedPage((out / (name + ".json")).string());
  if (page.symbols.size() != 1) return s;
  s.tag = page.symbols[0].tags.count("X") ? page.symbols[0].tags.at("X") : "";
  s.held = testing_support::HoldsWithCropMargin(page);
  s.read = testing_support::Decode(testing_support::CropPage(testing_support::ReadPng((out / (name + ".png")).string()),
                                                             page.artboard, page.symbols[0].bounds, 600));
  s.lines = testing_support::TextContentsOf((out / (name + ".json")).string());
  for (std::string& line : s.lines) std::erase(line, '\r');
  return s;
}

TEST(ExpandedTypedText, KeptThroughMakeReselectReopenAndPreset) {
  struct Row {
    std::string typed;
    std::string read;  // zxing-cpp's text of the linear part
  };
  const Row rows[] = {
      {"10ABC<FNC 1>21XYZ", "(10)ABC(21)XYZ"},
      {"0104901234567894211234<FNC 1>10AB", "(01)04901234567894(21)1234(10)AB"},
      {"01049012345678941012<FNC 1>21ABC", "(01)04901234567894(10)12(21)ABC"},
      {"(10)ABC<FNC 1>(21)XYZ", "(10)ABC(21)XYZ"},
  };
  const char* versions[] = {"拡張型", "拡張多層型", "拡張型 CC-A", "拡張多層型 CC-B"};
  const std::string other = "(01)04901234567894(3103)001750";
  // the panel opened once (its menu item chosen again would hide it); a document a row
  std::string steps = "document new width=113.65 height=90\n" + std::string(kExpandedMenu) + "document close\n";
  int n = 0;
  for (const char* version : versions)
    for (const Row& r : rows) {
      const std::string k = std::to_string(n++);
      // made; selected again after other data were typed, and regenerated
      steps += std::string("document new width=113.65 height=90\ncontrol 1887 choose \"") + version +
               "\"\n" + Type(1965, r.typed) + Expect(1965, r.typed) + "expect 1909 enabled\ncontrol 1909 click\n" +
               Expect(1965, r.typed) + "export made" + k + ".png dpi=600\ndump made" + k + ".json\nselect none\n" +
               Type(1965, other) + "select all\n" + Expect(1965, r.typed) + "expect 1909 text \"再生\"\ncontrol 1909 click\n" +
               Expect(1965, r.typed) +
               // saved, opened again, selected and regenerated
               "document save \"saved" + k + ".svg\"\ndocument close\ndocument open \"saved" + k + ".svg\"\n" +
               "select all\n" + Expect(1965, r.typed) + "control 1909 click\n" + Expect(1965, r.typed) +
               "export reopened" + k + ".png dpi=600\ndump reopened" + k + ".json\n" +
               // a preset of the typed data, chosen after other data (the flyout lists the presets added
               // so far after its six items)
               "select none\nflyout 3\ncontrol 1112 click\nanswer \"typed " + k + "\"\ncontrol 1708 click\n" +
               Type(1965, other) + "select all\ndelete\nflyout " + std::to_string(7 + n - 1) + "\n" + Expect(1965, r.typed) +
               "expect 1909 enabled\ncontrol 1909 click\nexport preset" + k + ".png dpi=600\ndump preset" + k +
               ".json\ndocument close\n";
    }
  // refused as before: an "<FNC 1>" with no AI after it, or after a date
  const struct {
    std::string typed, fault;
  } refused[] = {
      {"10ABC<FNC 1>", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {"17251231<FNC 1>10A", "(17): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
  };
  steps += "document new width=113.65 height=90\ncontrol 1887 choose \"拡張型\"\n";
  for (const auto& r : refused)
    steps += Type(1965, r.typed) + Expect(1890, r.fault) + "expect 1904 text \"?\"\nexpect 1909 disabled\n" +
             Expect(1965, r.typed);

  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  n = 0;
  for (const char* version : versions)
    for (const Row& r : rows) {
      const std::string k = std::to_string(n++);
      for (const char* stage : {"made", "reopened", "preset"}) {
        SCOPED_TRACE(std::string(version) + " " + r.typed + " " + stage);
        const Seen s = SeenIn(out, stage + k);
        EXPECT_TRUE(s.held) << "cut by the page";
        EXPECT_EQ(s.tag, r.typed) << "the data tag keeps the typed text";
        EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), WithoutFnc1(r.typed)), s.lines.end()) << "the printed line";
        ASSERT_EQ(s.read.size(), 1u);
        EXPECT_EQ(s.read[0].symbologyIdentifier, "]e0");
        EXPECT_EQ(s.read[0].text, r.read);
      }
    }
}

// A key typed without its check digit in the composite's 2-D data is completed where it stands, as
// in every other GS1 family: the component read from the page holds the completed keys. Expected
// check digits: GS1 modulo 10, worked by hand ((01)04901234567894, (00)123456789012345675). The
// 2-D data continue the linear data's list: a GTIN there is the linear part's own (another would
// be refused, and (02) never stands beside (01)).
TEST(ExpandedTypedText, CompositeDataCompleteTheirKeys) {
  struct Row {
    const char* menu;
    const char* version;
    const char* linear;
    bool ccB;
    std::string twoD;
    std::string component;  // FNC1 as \x1D
  };
  const Row rows[] = {
      {kExpandedMenu, "拡張型 CC-B", "(01)04901234567894(3103)001750", true, "(10)AB(01)0490123456789",
       "10AB\x1D" "0104901234567894"},
      {kExpandedMenu, "拡張型 CC-B", "(01)04901234567894(3103)001750", true, "(00)12345678901234567",
       "00123456789012345675"},
      {"menu \"GS1 データバー タイプ１, CC-A/B\"\n", "標準型 CC-A", "(01)04901234567894", false,
       "(10)AB(01)0490123456789", "10AB\x1D" "0104901234567894"},
      {"menu \"GS1 データバー タイプ１, CC-A/B\"\n", "標準型 CC-A", "(01)04901234567894", false,
       "(00)12345678901234567", "00123456789012345675"},
  };
  std::string steps;
  const char* shown = nullptr;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const std::string k = std::to_string(i);
    steps += "document new width=88.25 height=90\n";
    if (shown != r.menu) steps += r.menu;  // a menu chosen again would hide its panel
    shown = r.menu;
    steps += "control 1887 choose \"" + std::string(r.version) + "\"\n" +
             Type(1965, r.linear) + Type(1021, r.twoD) + "expect 1909 enabled\ncontrol 1909 click\n" + Expect(1021, r.twoD) +
             "export made" + k + ".png dpi=600\ndump made" + k + ".json\ndocument close\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(std::string(r.version) + " " + r.twoD);
    const std::string k = std::to_string(i);
    const auto page = testing_support::ReadDumpedPage((out / ("made" + k + ".json")).string());
    ASSERT_EQ(page.symbols.size(), 1u);
    EXPECT_EQ(page.symbols[0].tags.at("Y"), r.twoD) << "the 2-D data tag keeps the typed text";
    const auto crop = testing_support::CropPage(testing_support::ReadPng((out / ("made" + k + ".png")).string()),
                                                page.artboard, page.symbols[0].bounds, 600);
    const auto component = databar_testing::ReadComponentImage(crop, r.ccB ? kCompositeCcB : kCompositeCcA, 6.0);
    std::string expected = r.component;
    std::replace(expected.begin(), expected.end(), '\x1D', kGs1Fnc1);
    EXPECT_EQ(component.elementString, expected) << component.fault << " bits " << component.bits;
  }
}

}  // namespace expanded_typed_text_testing
