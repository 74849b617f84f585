// The 2 of 5 family and ITF panels across a saved and reopened document: a symbol made through the
// panel, saved, reopened and selected shows its data and settings again, and re-edited from there it
// is regenerated in place with the new data, and reads where a reader knows the symbology.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

struct Panel {
  const char* menu;
  int data, create, setting;  // control ids: data, "作成"/"再生", one setting edit
  const char* setting_value;   // typed into the setting edit, shown again after reopening
  const char* data_tag;
  const char* first;
  const char* second;
  const char* read;  // what zxing-cpp reads from the re-edited symbol; empty: no reader
};

// One panel's part of the run, its files named after n: made, saved, closed, reopened, re-edited; the
// page exported only where a reader judges the symbol.
std::string Session(const Panel& p, const std::string& n) {
  const std::string data = std::to_string(p.data), create = std::to_string(p.create),
                    setting = std::to_string(p.setting);
  return std::string("document new width=200 height=80\nmenu \"") + p.menu + "\"\n" +  //
         "control " + data + " text \"" + p.first + "\"\n" +                          //
         "control " + setting + " text \"" + p.setting_value + "\"\n" +               //
         "expect " + create + " text \"作成\"\n" +                                     //
         "control " + create + " click\n" +                                           //
         "dump \"made" + n + ".json\"\n" +
         "document save \"reopen" + n + ".svg\"\n" +
         "document close\n" +
         "document open \"reopen" + n + ".svg\"\n" +
         "select all\n" +
         "expect " + data + " text \"" + p.first + "\"\n" +           //
         "expect " + setting + " text \"" + p.setting_value + "\"\n" +  //
         "expect " + create + " text \"再生\"\n" +                       //
         "control " + data + " text \"" + p.second + "\"\n" +           //
         "control " + create + " click\n" +                             //
         "dump \"again" + n + ".json\"\n" +
         (*p.read ? "export \"again" + n + ".png\" dpi=300\n" : "") + "document close\n";
}

TEST(TofItfReopenScript, SavedSymbolsComeBackIntoThePanelAndRegenerateInPlace) {
  const Panel panels[] = {
      {"Interleaved 2 of 5", 1603, 1624, 1628, "0.5", "X", "1234", "567890", "567890"},
      {"Code 2 of 5 (Industrial 2 of 5)", 1603, 1624, 1628, "0.5", "X", "1234", "56789", ""},
      {"Matrix 2 of 5", 1603, 1624, 1628, "0.5", "X", "1234", "56789", ""},
      {"NEC 2 of 5 (COOP 2 of 5)", 1603, 1624, 1628, "0.5", "X", "1234", "56789", ""},
      {"MSI (Plessey)", 1603, 1624, 1628, "0.5", "X", "1234", "56789", ""},
      {"ITF, GS1 ITF-14", 1528, 1542, 1535, "80", "b", "14901234567891", "14501234567893", "14501234567893"},
  };
  // One run: every panel on documents of its own.
  std::string script;
  for (std::size_t i = 0; i < std::size(panels); ++i) script += Session(panels[i], std::to_string(i));
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(panels); ++i) {
    const Panel& p = panels[i];
    SCOPED_TRACE(p.menu);
    const std::string n = std::to_string(i);
    const DumpedPage made = ReadDumpedPage((out / ("made" + n + ".json")).string());
    const DumpedPage again = ReadDumpedPage((out / ("again" + n + ".json")).string());
    ASSERT_EQ(made.symbols.size(), 1u);
    ASSERT_EQ(again.symbols.size(), 1u) << "re-edited in place, not added";
    EXPECT_EQ(made.symbols[0].tags.at(p.data_tag), p.first);
    EXPECT_EQ(again.symbols[0].tags.at(p.data_tag), p.second);
    EXPECT_NEAR(again.symbols[0].bounds.left, made.symbols[0].bounds.left, 1e-6);
    EXPECT_NEAR(again.symbols[0].bounds.top, made.symbols[0].bounds.top, 1e-6);
    if (*p.read == 0) continue;
    const auto png = testing_support::ReadPng((out / ("again" + n + ".png")).string());
    const auto read = testing_support::Decode(testing_support::CropPage(png, again.artboard, again.symbols[0].bounds, 300));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, p.read);
  }
}

}  // namespace
