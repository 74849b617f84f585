// The PDF417 and Data Matrix panels through `qavi run`, where a value typed used to be ignored or
// made a symbol of nothing: a row height typed as three times the module width, a module size of 0,
// a NUL in the data and the readable text, and the "?" button's help page.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kPdf417 = "document new width=120 height=80\nmenu \"PDF417, コンパクトPDF417\"\n";
constexpr const char* kDataMatrix =
    "document new width=120 height=80\nmenu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n";

bool Done(const std::string& report) { return report.find("\ndone\n") != std::string::npos; }

// The heights of the bars of the one symbol in a dump: every stroked two-point path of its group.
std::vector<double> BarHeights(const std::filesystem::path& dump, const char* marker) {
  const auto doc = testing_support::ReadDump(dump.string());
  std::vector<double> heights;
  for (const nlohmann::json* path : testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, marker), "path")) {
    const auto& segments = (*path)["segments"];
    if (segments.size() != 2 || !(*path)["style"].value("stroke", false)) continue;
    heights.push_back(std::fabs(segments[0][1].get<double>() - segments[1][1].get<double>()));
  }
  return heights;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// After a height of 2 mm, "1.0583 mm" (three times the 0.3528 mm width as the panel shows it) is
// the automatic height: "幅の３倍" is checked again and the rows are 3 pt tall (they stayed 2 mm).
TEST(MatrixPanelCases, Pdf417HeightOfThreeWidthsIsTheAutomaticHeight) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kPdf417) + R"(control 2236 text "2 mm"
expect 2291 unchecked
expect 23922 text "43.7444 mm x 17.4111 mm"
control 2236 text "1.0583 mm"
expect 2291 checked
expect 2236 text "1.0583 mm"
expect 23922 text "43.7444 mm x 9.8778 mm"
control 23924 click
dump "made.json"
)");
  ASSERT_TRUE(Done(report)) << report;
  const std::vector<double> heights = BarHeights(dir.path() / "out" / "made.json", "VKT_pvdla_PDF417__");
  ASSERT_FALSE(heights.empty());
  for (double h : heights) EXPECT_NEAR(h, 3.0, 1e-9);
}

// A module size of 0 is no size: refused at its field with the reason on the fault line, the size
// held kept ("作成" stays enabled), and a selected symbol is not regenerated with it while live is on
// (its tags keep the last size); a size again makes it.
TEST(MatrixPanelCases, ModuleSizeOfZeroDrawsNothing) {
  struct Row {
    const char* panel;
    const char* marker;
    const char* zero;      // the steps that type a size of 0
    const char* restore;   // and a size again
    const char* usage;     // the usage field
    const char* create;    // the create button
    const char* sizeTag;   // the tag of the size typed: the factory value, then the size restored
    const char* factory;
    const char* restored;
  };
  const std::string module = "モジュールサイズは 0.1 mm 以上です（それより小さいモジュールは描けません）";
  const std::string rowHeight = "モジュールの高さが 0 以下ではバーの長さがなくなります: 0 より大きい値を入力してください";
  const Row rows[] = {
      {kPdf417, "VKT_pvdla_PDF417__", "control 23904 text \"0\"\n", "control 23904 text \"1 mm\"\n", "23918", "23924", "K",
       "1.000000", "2.834600"},
      {kPdf417, "VKT_pvdla_PDF417__", "control 2236 text \"0\"\nexpect 2291 checked\n", "control 2236 text \"4 pt\"\n",
       "23918", "23924", "L", "_1.000000", "4.000000"},
      {kDataMatrix, "VKT_pvdla_DataMatrix_2__", "control 2224 text \"0\"\n", "control 2224 text \"1 mm\"\n", "2219",
       "2232", "a", "1.000000", "2.834600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zero);
    testing_support::TempDir dir;
    const std::string script = std::string(row.panel) + "control " + row.create + " click\n" + row.zero +
                               "expect 24060 text \"" + (std::string(row.zero).find("2236") != std::string::npos ? rowHeight : module) +
                               "\"\nexpect " + row.create + " enabled\n" +
                               "dump \"zero.json\"\n" + row.restore + "expect " + row.create + " enabled\n" +
                               "dump \"again.json\"\n";
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_TRUE(Done(report)) << report;
    const auto out = dir.path() / "out";
    const auto zero = testing_support::ReadDumpedPage((out / "zero.json").string());
    const auto again = testing_support::ReadDumpedPage((out / "again.json").string());
    ASSERT_EQ(zero.symbols.size(), 1u);
    ASSERT_EQ(again.symbols.size(), 1u);
    EXPECT_EQ(zero.symbols[0].tags.at(row.sizeTag), row.factory) << "regenerated at size 0";
    EXPECT_EQ(again.symbols[0].tags.at(row.sizeTag), row.restored);
  }
}

// "AB<NUL>CD" is encoded whole in both symbols and printed without the NUL.
TEST(MatrixPanelCases, NulInTheDataIsEncodedAndLeftOutOfTheText) {
  struct Row {
    const char* panel;
    const char* marker;
    const char* data;
    const char* create;
  };
  const Row rows[] = {
      {kPdf417, "VKT_pvdla_PDF417__", "23949", "23924"},
      {kDataMatrix, "VKT_pvdla_DataMatrix_2__", "2256", "2232"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.marker);
    testing_support::TempDir dir;
    const std::string report =
        testing_support::RunScript(dir, std::string(row.panel) + "control " + row.data + " text \"AB<NUL>CD\"\n" +
                                            "control " + row.create + " click\ndump \"made.json\"\n" +
                                            "export \"made.png\" dpi=600\n");
    ASSERT_TRUE(Done(report)) << report;
    const auto out = dir.path() / "out";
    const auto read = testing_support::ReadDumpedSymbol(out.string(), "made.json", "made.png", 600);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].bytes, std::string("AB\0CD", 5));
    const auto doc = testing_support::ReadDump((out / "made.json").string());
    const auto texts = testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, row.marker), "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ((*texts[0])["text"]["content"], "ABCD");
  }
}

// "?" opens the panel's own page in the help panel.
TEST(MatrixPanelCases, HelpButtonOpensThePanelsPage) {
  const std::pair<const char*, const char*> rows[] = {{kPdf417, "/barcode_PDF417.html"},
                                                      {kDataMatrix, "/barcode_DataMatrix.html"}};
  for (const auto& [panel, page] : rows) {
    testing_support::TempDir dir;
    const std::string report =
        testing_support::RunScript(dir, std::string(panel) + "control 24035 click\njournal \"journal.txt\"\n");
    ASSERT_TRUE(Done(report)) << report;
    const std::string journal = ReadFile(dir.path() / "out" / "journal.txt");
    EXPECT_NE(journal.find(std::string("navigate file://")), std::string::npos) << journal;
    EXPECT_NE(journal.find(page), std::string::npos) << journal;
  }
}

}  // namespace
