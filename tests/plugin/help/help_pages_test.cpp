// The topic-to-page tables of both helps, and the pages themselves: every page name has its file,
// and every link between the pages resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/help/help_pages.h"

namespace {

namespace fs = std::filesystem;

std::string PageOf(HelpIndex index, std::int32_t topic) {
  const auto page = HelpPageOfTopic(index, topic);
  return page ? std::string(*page) : std::string("-");
}

TEST(HelpTopics, BarcodeTopicsZeroToThirtyOne) {
  const std::vector<std::string> expected = {
      "barcode_index", "barcode_JAN13_EAN13", "barcode_JAN8_EAN8", "barcode_UPCA", "barcode_UPCE",
      "barcode_BOOK", "barcode_MAGAZINE", "barcode_NW7", "barcode_CODE39", "barcode_CODE128",
      "barcode_EAN128", "barcode_CODE11", "barcode_CODE93", "barcode_ITF", "barcode_Interleaved2of5",
      "barcode_Code2of5", "barcode_Matrix2of5", "barcode_NEC2of5", "barcode_MSIPlessey", "barcode_POST",
      "barcode_PostNet", "barcode_GS1DataBar1", "barcode_GS1DataBar2", "barcode_GS1DataBar3", "barcode_QR",
      "barcode_MicroQR", "barcode_rMQR", "barcode_DataMatrix", "barcode_PDF417",
      "barcode_batchview",           // 29: the page the browser button opens
      "qavi7_license_agreement",     // 30
      "qavi7_system_requirements",   // 31
  };
  ASSERT_EQ(expected.size(), 32u);
  for (std::int32_t t = 0; t < 32; ++t)
    EXPECT_EQ(PageOf(HelpIndex::kBarcode, t), expected[static_cast<std::size_t>(t)]) << t;
  // Barcode type 10 (CODE11) has topic 11.
  EXPECT_EQ(PageOf(HelpIndex::kBarcode, 10 + 1), "barcode_CODE11");
  EXPECT_EQ(PageOf(HelpIndex::kBarcode, kHelpIndexTopic), "barcode_index");
  EXPECT_EQ(PageOf(HelpIndex::kBarcode, -1000), "barcode_index");
  EXPECT_EQ(PageOf(HelpIndex::kBarcode, 32), "-");  // the end marker
  EXPECT_EQ(PageOf(HelpIndex::kBarcode, 5000), "-");
}

TEST(HelpTopics, DataMergeTopicsZeroToEight) {
  const std::vector<std::string> expected = {
      "kumihan_index", "kumihan_Serial", "kumihan_Matrix", "kumihan_Random", "kumihan_Optional",
      "kumihan_Adjust", "kumihan_batchview", "qavi7_license_agreement", "qavi7_system_requirements",
  };
  for (std::int32_t t = 0; t < 9; ++t)
    EXPECT_EQ(PageOf(HelpIndex::kKumihan, t), expected[static_cast<std::size_t>(t)]) << t;
  EXPECT_EQ(PageOf(HelpIndex::kKumihan, -1), "kumihan_index");
  EXPECT_EQ(PageOf(HelpIndex::kKumihan, 9), "-");
  EXPECT_EQ(PageOf(HelpIndex::kKumihan, 32), "-");  // not read beyond its own end marker
}

TEST(HelpTopics, PageCounts) {
  EXPECT_EQ(HelpPageNames(HelpIndex::kBarcode).size(), 47u);
  EXPECT_EQ(HelpPageNames(HelpIndex::kKumihan).size(), 52u);
}

// ---- the pages

const fs::path kHelpDir = fs::path(QAVI_RESOURCE_DIR) / "help";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every href and src of a page.
std::vector<std::string> LinksOf(const std::string& html) {
  static const std::regex kLink(R"#((?:href|src)\s*=\s*"([^"]*)")#");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kLink); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

std::set<std::string> AllPageNames() {
  std::set<std::string> names;
  for (HelpIndex index : {HelpIndex::kBarcode, HelpIndex::kKumihan})
    for (std::string_view n : HelpPageNames(index)) names.insert(std::string(n));
  return names;
}

TEST(HelpPages, EveryPageNameHasItsFile) {
  for (const std::string& name : AllPageNames())
    EXPECT_TRUE(fs::is_regular_file(kHelpDir / (name + "." + kHelpFileExtension))) << name;
}

TEST(HelpPages, EveryPageIsPlainHtmlWithTheSharedStylesheet) {
  for (const std::string& name : AllPageNames()) {
    const std::string html = ReadFile(kHelpDir / (name + ".html"));
    SCOPED_TRACE(name);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"help.css\">"), std::string::npos);
    EXPECT_NE(html.find("<title>"), std::string::npos);
    EXPECT_NE(html.find("</html>"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
  }
}

// Walks the pages from both index pages along their links: every local link names a file that
// exists, and every page of both helps is reached.
TEST(HelpPages, EveryLinkResolvesAndEveryPageIsReachedFromTheIndexes) {
  std::set<std::string> seen;
  std::vector<std::string> todo = {"barcode_index.html", "kumihan_index.html"};
  while (!todo.empty()) {
    const std::string file = todo.back();
    todo.pop_back();
    if (!seen.insert(file).second) continue;
    ASSERT_TRUE(fs::is_regular_file(kHelpDir / file)) << file;
    if (fs::path(file).extension() != ".html") continue;
    for (std::string link : LinksOf(ReadFile(kHelpDir / file))) {
      if (link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0) continue;
      if (const auto hash = link.find('#'); hash != std::string::npos) link.resize(hash);
      if (link.empty()) continue;
      EXPECT_EQ(link.find('/'), std::string::npos) << file << " links outside the folder: " << link;
      EXPECT_TRUE(fs::is_regular_file(kHelpDir / link)) << file << " links to a missing " << link;
      if (fs::is_regular_file(kHelpDir / link)) todo.push_back(link);
    }
  }
  for (const std::string& name : AllPageNames()) EXPECT_TRUE(seen.count(name + ".html")) << name << " is not linked";
  // Every page links back to the index of its help; the pages both helps share link to both.
  for (HelpIndex index : {HelpIndex::kBarcode, HelpIndex::kKumihan}) {
    const std::string home = std::string(HelpPageNames(index)[0]) + ".html";
    for (std::string_view n : HelpPageNames(index)) {
      const auto links = LinksOf(ReadFile(kHelpDir / (std::string(n) + ".html")));
      EXPECT_NE(std::find(links.begin(), links.end(), home), links.end()) << n << " has no link to " << home;
    }
  }
}

}  // namespace
