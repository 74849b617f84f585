// How the runs of the Page, OneByOne and serial modes end when a symbol of the template cannot be
// filled, through the host program as a user meets them: the failure told once, the document's
// content as before the run and the template's file untouched, in every run kind of each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using layout_test::RunAlerts;

// A symbol made unfit for filling after it was built, as a designer's edit leaves it.
struct BrokenSymbol {
  const char* name;
  std::function<void(testing_support::TemplateHost&, AIArtHandle symbol)> change;
  const char* message;
  bool serial;  // the serial mode builds its symbols with the panel's parameters, not the symbol's tags
};

const BrokenSymbol kBrokenSymbols[] = {
    {"a JAN-13 symbol without its tag C",
     [](testing_support::TemplateHost&, AIArtHandle symbol) {
       ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(symbol, "C"), kNoErr);
     },
     "alert.error バーコード種の指定が割り当て時と異なっているものがあります。", false},
    {"a symbol group without its locator",
     [](testing_support::TemplateHost& host, AIArtHandle symbol) {
       testing_support::DeleteSymbolLocator(host, symbol);
     },
     "alert.error この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。", true},
};

// A run of a mode: what opens the mode (with its data file and page settings), what assigns the
// template's objects (saved with the template), and each run kind's clicks (with what its dialog
// takes).
struct ModeRun {
  const char* name;
  std::string open;
  std::function<std::string()> assign;
  std::vector<std::pair<const char*, std::string>> kinds;
};

class ModeRunEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    fs::create_directories(home());
    testing_support::DataTable table;
    for (int i = 1; i <= 6; ++i) table.push_back({"Name " + std::to_string(i), "49000000000" + std::to_string(i)});
    data_ = testing_support::WriteBytes(out_, "records.txt", testing_support::Utf8Tsv(table)).string();
  }
  std::string home() const { return (dir_.path() / "home").string(); }

  // A JAN-13 symbol and a point text saved as out_/template.svg, the symbol changed by change.
  void SaveTemplate(const std::function<void(testing_support::TemplateHost&, AIArtHandle)>& change) {
    testing_support::TemplateHost host;
    AIArtHandle jan = testing_support::AddTemplateJan13(host);
    AIArtHandle text = testing_support::AddTemplatePointText({300, 700}, "No.0099");
    jan_ = host.Art(jan)->id;
    text_ = host.Art(text)->id;
    change(host, jan);
    testing_support::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }
  static std::string ObjectId(std::uint32_t id) { return std::to_string(id); }
  std::string Selection() const { return "select id " + std::to_string(jan_) + " " + std::to_string(text_) + "\n"; }
  // The run between two journals and two dumps of the document's content (the selection is a view
  // state and not part of it); suffix names the files of one run among several.
  std::string Around(const std::string& run, const std::string& suffix) const {
    return "select none\ndump before" + suffix + ".json\n" + Selection() + "journal before" + suffix + ".txt\n" + run +
           "journal after" + suffix + ".txt\nselect none\ndump after" + suffix + ".json\n" + Selection();
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
  std::string data_;
  std::uint32_t jan_ = 0, text_ = 0;
};


TEST_F(ModeRunEndTest, AFailureIsToldOnceInEveryRunKindOfEachModeAndTheTemplateStays) {
  const std::string dialog = "control 1 click\n";
  const std::string setAlone = "\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n";
  const std::vector<ModeRun> modes = {
      {"Page mode", "menu \"レコードちらし取り込み\"\nanswer \"" + data_ + "\"\ncontrol 2167 click\n",
       [this] {
         return "select id " + ObjectId(jan_) + "\ncontrol 2172 text \"1\"\ncontrol 2177 choose 1\ncontrol 2182 click\n" +
                "select id " + ObjectId(text_) + "\ncontrol 2172 text \"2\"\ncontrol 2177 choose 0\ncontrol 2182 click\n";
       },
       {{"bulk import", "control 2185 click\n"}}},
      {"OneByOne", "menu \"任意取り込み\"\nanswer \"" + data_ + "\"\ncontrol 2188 click\n", [] { return std::string(); },
       {{"an item double-clicked", "control 2198 dblclick 1\n"}}},
      {"serial",
       "menu \"連番／複製オブジェクト配列\"\ncontrol 2093 text \"6\"\ncontrol 2131 text \"2\"\ncontrol 2133 text \"2\"\n"
       "control 2122 text \"180 pt\"\ncontrol 2124 text \"150 pt\"\n",
       [&] { return "select id " + ObjectId(jan_) + setAlone + "select id " + ObjectId(text_) + setAlone; },
       {{"one page", "control 2095 click\n"},
        {"added artboards", "control 23891 click\n" + dialog},
        {"documents", "control 2096 click\n" + dialog},
        {"print", "control 2097 click\n" + dialog}}},
  };
  for (const BrokenSymbol& b : kBrokenSymbols) {
    SCOPED_TRACE(b.name);
    for (const ModeRun& mode : modes) {
      if (!b.serial && mode.name == std::string("serial")) continue;
      SCOPED_TRACE(mode.name);
      SaveTemplate(b.change);
      // One run of the host program: the template assigned, saved and closed; then, once its file
      // is read, opened again in the mode (its panel still shown: the menu would hide it) and run in
      // every kind.
      testing_support::PipedScript script(dir_, home());
      script.Write("document open template.svg\n" + mode.open + mode.assign() + Selection() +
                   "document save \"template.svg\"\ndocument close\njournal assigned.txt\n");
      ASSERT_TRUE(script.WaitFor("journal assigned.txt: ok")) << script.Finish();
      const std::string file = FileBytes(out_ / "template.svg");
      std::string runs = "document open template.svg\n" + mode.open.substr(mode.open.find('\n') + 1) + Selection();
      for (std::size_t i = 0; i < mode.kinds.size(); ++i)
        runs += Around(mode.kinds[i].second + "answer ok\n", std::to_string(i));
      script.Write(runs);
      const std::string report = script.Finish();
      ASSERT_NE(report.find("done"), std::string::npos) << report;
      for (std::size_t i = 0; i < mode.kinds.size(); ++i) {
        SCOPED_TRACE(mode.kinds[i].first);
        EXPECT_EQ(RunAlerts(out_, std::to_string(i)), std::vector<std::string>{b.message});
        EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / ("before" + std::to_string(i) + ".json")),
                                               FileBytes(out_ / ("after" + std::to_string(i) + ".json"))),
                  "");
      }
      EXPECT_EQ(layout_test::FirstDifference(FileBytes(out_ / "template.svg"), file), "");
    }
  }
}

}  // namespace
