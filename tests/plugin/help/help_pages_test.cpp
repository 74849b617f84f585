// The topic-to-page tables of both helps, and the pages themselves: every page name has its file,
// every link between the pages resolves (anchors included), no page is a stub, the page an alert
// sends the user to holds the recovery steps the alert promises, and what the pages say a preset
// does with a value the panel cannot use is what a run does: the preset is refused, never applied
// with the value set to 0 or brought into range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/panel/panel_names.h"
#include "plugin/help/help_pages.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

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

// The page's text as a reader sees it: the body without the navigation bars, the related-pages box
// and the markup, entities as their characters, runs of white space as one.
std::string VisibleText(const std::string& html) {
  std::string body = html.substr(std::min(html.size(), html.find("<body>")));
  static const std::regex kDropped(R"#(<nav[^>]*>[\s\S]*?</nav>|<div class="related">[\s\S]*?</div>)#");
  body = std::regex_replace(body, kDropped, " ");
  static const std::regex kTag(R"#(<[^>]*>)#");
  body = std::regex_replace(body, kTag, " ");
  for (const auto& [entity, text] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
    for (std::size_t at; (at = body.find(entity)) != std::string::npos;) body.replace(at, std::string(entity).size(), text);
  static const std::regex kSpace(R"#(\s+)#");
  return std::regex_replace(body, kSpace, " ");
}

std::string TitleOf(const std::string& html) {
  const std::size_t from = html.find("<title>"), to = html.find("</title>");
  return from == std::string::npos || to == std::string::npos ? std::string() : html.substr(from + 7, to - from - 7);
}

// Characters (UTF-8 code points) of a text.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A page answers the question that brings a user to it: it explains its subject in at least a
// few paragraphs' worth of text, not a sentence or two.
TEST(HelpPages, NoPageIsAStub) {
  constexpr std::size_t kLeastCharacters = 300;
  for (const std::string& name : AllPageNames()) {
    const std::string text = VisibleText(ReadFile(kHelpDir / (name + ".html")));
    EXPECT_GE(CharacterCount(text), kLeastCharacters) << name << " says only: " << text;
  }
}

// A link to a place in a page ("page.html#place") finds an element with that id there.
TEST(HelpPages, EveryAnchorOfALinkExists) {
  for (const auto& entry : fs::directory_iterator(kHelpDir)) {
    if (entry.path().extension() != ".html") continue;
    const std::string file = entry.path().filename().string();
    for (const std::string& link : LinksOf(ReadFile(entry.path()))) {
      const std::size_t hash = link.find('#');
      if (hash == std::string::npos || link.rfind("http", 0) == 0) continue;
      const std::string target = hash == 0 ? file : link.substr(0, hash);
      if (!fs::is_regular_file(kHelpDir / target)) continue;  // told by the walk above
      const std::string id = "id=\"" + link.substr(hash + 1) + "\"";
      EXPECT_NE(ReadFile(kHelpDir / target).find(id), std::string::npos) << file << " links to " << link;
    }
  }
}

// The help button of a panel and the help of a menu item open the page about that panel: its
// title is the menu item's text, so the user lands where the item they chose is explained.
TEST(HelpPages, ThePageAPanelOpensIsTitledAfterItsMenuItem) {
  for (int type = 0; type < 28; ++type) {
    const auto page = HelpPageOfTopic(HelpIndex::kBarcode, type + 1);
    ASSERT_TRUE(page) << type;
    EXPECT_EQ(TitleOf(ReadFile(kHelpDir / (std::string(*page) + ".html"))), PanelName(type)) << *page;
  }
  for (int mode = 0; mode < 4; ++mode) {
    const auto page = HelpPageOfTopic(HelpIndex::kKumihan, mode + 1);
    ASSERT_TRUE(page) << mode;
    EXPECT_EQ(TitleOf(ReadFile(kHelpDir / (std::string(*page) + ".html"))), PanelName(28 + mode)) << *page;
  }
  const auto adjust = HelpPageOfTopic(HelpIndex::kKumihan, kKumihanTextAdjustTopic);
  ASSERT_TRUE(adjust);
  EXPECT_EQ(TitleOf(ReadFile(kHelpDir / (std::string(*adjust) + ".html"))), "文字幅自動調整");
}

// The broken-preset-file alert sends the user to the help page it names; in both helps that page
// (found by its title, as the user finds it in the index) quotes the alert and gives the recovery
// the alert promises: what happens to a broken record, how "Last Setting" is repaired, how to start
// again from the factory presets, and how presets of a moved file come back.
TEST(HelpPages, ThePresetFilePageTheAlertNamesHoldsTheRecoverySteps) {
  const std::string message = kBrokenPresetFileMessage;
  const std::size_t open = message.find("「"), close = message.find("」");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  const std::string title = message.substr(open + std::string("「").size(), close - open - std::string("「").size());
  const std::string alertText = message.substr(0, message.find("。") + std::string("。").size());
  for (HelpIndex index : {HelpIndex::kBarcode, HelpIndex::kKumihan}) {
    std::vector<std::string> named;
    for (std::string_view n : HelpPageNames(index))
      if (TitleOf(ReadFile(kHelpDir / (std::string(n) + ".html"))) == title) named.emplace_back(n);
    ASSERT_EQ(named.size(), 1u) << "one page titled " << title << " in help " << static_cast<int>(index);
    SCOPED_TRACE(named[0]);
    const std::string text = VisibleText(ReadFile(kHelpDir / (named[0] + ".html")));
    for (const char* step : {alertText.c_str(), "QAVI7 User Settings", "QAVI7_Default_Settings", "Last Setting",
                             "Default Setting", "プリセットを編集...", "選択プリセットを削除", "外部プリセットからインポート",
                             "アプリケーションを終了", "再起動"})
      EXPECT_NE(text.find(step), std::string::npos) << "no word of " << step;
  }
  // Every preset file the store keeps is named on one of the two pages, so a user can find it.
  const std::string pages = ReadFile(kHelpDir / "barcode_presetfiles.html") + ReadFile(kHelpDir / "kumihan_presetfiles.html");
  for (const PresetFileRow& row : kPresetFiles) EXPECT_NE(pages.find(row.fileName), std::string::npos) << row.fileName;
}

// The sentences of a page's text as a reader sees it (markup left out), each ending with "。".
std::vector<std::string> Sentences(const std::string& html) {
  static const std::regex kTag(R"#(<[^>]*>)#");
  const std::string text = std::regex_replace(html, kTag, "");
  std::vector<std::string> sentences;
  const std::string stop = "。";
  // A quoted message ends its own sentences inside 「」: a sentence runs to a "。" outside quotes.
  int depth = 0;
  std::string sentence;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "「") == 0) ++depth;
    if (text.compare(i, 3, "」") == 0 && depth > 0) --depth;
    if (text.compare(i, stop.size(), stop) == 0 && depth == 0) {
      sentences.push_back(sentence + stop);
      sentence.clear();
      i += stop.size();
      continue;
    }
    sentence += text[i++];
  }
  return sentences;
}

// The quoted refusal of a preset whose correction the panel cannot draw, as the pages quote it.
constexpr const char* kRefusedCorrection =
    "「プリセット「名前」の「補正値」の値はパネルで使えないため、適用できません。パネルとファイルは変更していません。」";

TEST(HelpRefusals, NoPageSaysAPresetsRefusedValueIsSetToZeroOrBroughtIntoRange) {
  int correctionPages = 0;
  for (const auto& entry : fs::directory_iterator(kHelpDir)) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = entry.path().filename().string();
    const std::string html = ReadFile(entry.path());
    for (const std::string& s : Sentences(html)) {
      if (s.find("プリセット") == std::string::npos) continue;
      for (const char* taken : {"0 にしました", "0 にして", "収めて使", "収めてから使", "収められます"})
        EXPECT_EQ(s.find(taken), std::string::npos) << page << ": " << s;
    }
    // A page that tells what a saved symbol's correction the panel cannot draw becomes tells what
    // a preset holding one does.
    if (html.find("補正値が大きすぎるため 0 にしました") != std::string::npos) {
      ++correctionPages;
      EXPECT_NE(html.find(kRefusedCorrection), std::string::npos) << page;
    }
  }
  EXPECT_GE(correctionPages, 23);
}

// A JAN-13 preset whose correction leaves the narrowest bar no width, chosen from the flyout: the
// run shows the refusal the help quotes, and the panel keeps its correction.
TEST(HelpRefusals, ThePresetRefusalTheHelpQuotesIsWhatARunShows) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  const std::string open = "document new width=120 height=60\nmenu \"JAN13 (EAN13), アドオン\"\n";
  ASSERT_NE(testing_support::RunScript(dir, open, home).find("\ndone\n"), std::string::npos);
  const fs::path file = fs::path(home) / "QAVI7 User Settings" / "QAVI5_PST_JAN13_EAN13.txt";
  ASSERT_EQ(testing_support::AppendPresetVariant(file.string(), "Narrowed", {{"E", "-2000.000000"}}), "");
  const std::string report =
      testing_support::RunScript(dir, open + "control 1197 text \"10\"\nanswer ok\nflyout 7\nexpect 1197 text \"10\"\n", home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;

  std::string told = kRefusedCorrection;
  told = told.substr(std::string("「").size(), told.size() - 2 * std::string("「").size());
  told.replace(told.find("名前"), std::string("名前").size(), "Narrowed");
  EXPECT_NE(report.find(told), std::string::npos) << report;
  EXPECT_NE(ReadFile(kHelpDir / "barcode_JAN13_EAN13.html").find(kRefusedCorrection), std::string::npos);
}

}  // namespace
