// The serial/duplicate mode through the host program, as a user works with it: the panel opened
// from its menu item, the step typed and stepped, each object set alone, then a page of copies made
// from a JAN-13 symbol, a text and a placed image whose every copy advances by its step; the
// duplicate mode's controls and its page of plain copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "merge/modes/serial_ctrlr.h"
#include "merge/modes/serial_sequence.h"
#include "platform/suites/art.h"
#include "platform/suites/placed.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenSerial = "menu \"連番／複製オブジェクト配列\"\n";

// A folder whose path holds no digit (the digits of an image's path all join its number).
class LetterFolder {
 public:
  LetterFolder() {
    std::string name = "qavi-serial-";
    for (long v = static_cast<long>(getpid()) * 1000 + counter_++; v > 0; v /= 26) name.push_back(static_cast<char>('a' + v % 26));
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~LetterFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

struct SerialTemplateIds {
  std::uint32_t jan13 = 0, text = 0, image = 0, stepText = 0;
};

SerialTemplateIds SaveSerialTemplate(const fs::path& path, const fs::path& pictures) {
  testing_support::TemplateHost host;
  SerialTemplateIds ids;
  AIArtHandle jan = testing_support::AddTemplateJan13(host);
  AIArtHandle text = testing_support::AddTemplatePointText({300, 700}, "No.0099");
  AIArtHandle stepText = testing_support::AddTemplatePointText({300, 500}, "AB-12-x9");
  AIArtHandle image = nullptr;
  EXPECT_EQ(HostSuite<AIArtSuite>()->NewArt(kPlacedArt, kPlaceAbove, nullptr, &image), kNoErr);
  EXPECT_EQ(HostSuite<AIPlacedSuite>()->SetPlacedFilePath(image, (pictures / "img001.png").c_str()), kNoErr);
  ids.jan13 = host.Art(jan)->id;
  ids.text = host.Art(text)->id;
  ids.stepText = host.Art(stepText)->id;
  ids.image = host.Art(image)->id;
  testing_support::SaveTemplate(host, path);
  host.Finish();
  return ids;
}

// The text of a PDF as pdftotext reads it.
std::string PdfText(const fs::path& pdf) {
  std::string out;
  FILE* p = popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

std::string SerialId(std::uint32_t id) { return std::to_string(id); }

class SerialScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "out");
    fs::create_directories(home());
    for (int n = 1; n <= 12; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "img%03d.png", n);
      testing_support::WritePng(pictures_.path() / name, 20, 20, 72, 0.5);
    }
    ids_ = SaveSerialTemplate(dir_.path() / "out" / "template.svg", pictures_.path());
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  nlohmann::json Dump(const char* name) { return testing_support::ReadDump((dir_.path() / "out" / name).string()); }
  // Sets the selected object alone with role "繰り返し" and the step "1".
  std::string SetAlone(std::uint32_t id) {
    return "select id " + SerialId(id) + "\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  LetterFolder pictures_;
  SerialTemplateIds ids_;
};

TEST_F(SerialScriptTest, StepCountRolesAndModes) {
  const std::string report = Run(
      "document open template.svg\n" + std::string(kOpenSerial) +
      "expect 23889 checked\n"
      "select id " + SerialId(ids_.stepText) + "\n"
      "expect 2084 text \"AB-12-x9\"\n"
      "expect 2085 text \"AB-00-x0\"\n"
      "expect 2087 text \"...\"\n"
      "control 2085 text \"x\"\n"
      "control 2083 click\n"
      "expect 2085 text \"AB-00-x0\"\n"
      "control 2085 text \"0010\"\n"
      "control 2098 spin 1\n"
      "expect 2085 text \"0011\"\n"
      "control 2098 spin -1\n"
      "expect 2085 text \"0010\"\n"
      "control 2085 text \"abc\"\n"
      "control 2098 spin 1\n"
      "expect 2085 text \"abc\"\n"
      // a page-number role hides the start and step boxes
      "control 2086 choose 1\n"
      "expect 2084 hidden\n"
      "expect 2085 hidden\n"
      "expect 2083 disabled\n"
      "control 2086 choose 0\n"
      "expect 2085 shown\n"
      // the copy count: a whole number from 1, anything else refused (CopyCountRefusals below)
      "control 2093 text \"12\"\n"
      "expect 2093 text \"12\"\n"
      // duplicates: only the page settings and one page stay usable
      "control 23890 click\n"
      "expect 2095 enabled\n"
      "expect 2122 enabled\n"
      "expect 2131 enabled\n"
      "expect 2085 disabled\n"
      "expect 2086 disabled\n"
      "expect 2089 disabled\n"
      "expect 23891 disabled\n"
      "expect 2096 disabled\n"
      "expect 2097 disabled\n"
      "expect 24044 disabled\n"
      "expect 24054 disabled\n"
      "control 23889 click\n"
      "expect 2089 enabled\n"
      "expect 23891 enabled\n"
      // cut-and-stack asks; No leaves it off, Yes disables one page
      "answer no\n"
      "control 24044 click\n"
      "expect 24044 unchecked\n"
      "expect 2095 enabled\n"
      "answer yes\n"
      "control 24044 click\n"
      "expect 24044 checked\n"
      "expect 2095 disabled\n"
      "control 24044 click\n"
      "expect 24044 unchecked\n"
      "expect 2095 enabled\n"
      // an empty step with role 0 writes no tags
      "control 2085 text \"\"\n"
      "control 2089 click\n"
      "expect 2087 text \"...\"\n" +
      SetAlone(ids_.text) +
      // "セット" shows what the first two copies get
      "expect 2087 text \"連番\\r\\nNo.0099 → No.0100\"\n"
      "select id " + SerialId(ids_.text) + " " + SerialId(ids_.stepText) + "\n"
      "expect 2085 text \"＜複数選択されています。＞\"\n"
      "expect 2087 text \"?\"\n"
      "expect 2089 disabled\n"
      "dump tags.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
}

// The copy count is taken whole or refused: 0, a negative, a fractional count, one beyond the 32-bit
// limit and a text that is no number are each told with the field's name and range, and the field
// shows the count it held; the up-down stops at 1 without a word.
TEST_F(SerialScriptTest, CopyCountRefusals) {
  std::string script = "document open template.svg\n" + std::string(kOpenSerial) +
                       "control 2093 text \"12\"\njournal before.txt\n";
  const char* refused[] = {"0", "-5", "2.5", "3000000000", "abc", ""};
  for (const char* typed : refused)
    script += "answer ok\ncontrol 2093 text \"" + std::string(typed) + "\"\nexpect 2093 text \"12\"\n";
  script += "control 2093 text \"１\"\nexpect 2093 text \"1\"\ncontrol 2094 spin -1\nexpect 2093 text \"1\"\n"
            "control 2094 spin 1\nexpect 2093 text \"2\"\njournal after.txt\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  // A fraction is no count: told as such; the others with the count's range.
  std::vector<std::string> told(std::size(refused), "alert.message 「連番発生数」は 1～2147483647 の整数で入力してください。");
  told[2] = "alert.message 「連番発生数」は整数で入力してください（入力は 2.5）";
  EXPECT_EQ(layout_test::RunAlerts(dir_.path() / "out"), told);
}

TEST_F(SerialScriptTest, OnePageOfSerialCopies) {
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.jan13) +
                                 SetAlone(ids_.text) + SetAlone(ids_.image) +
                                 "select id " + SerialId(ids_.jan13) + " " + SerialId(ids_.text) + " " + SerialId(ids_.image) + "\n"
                                 "control 2093 text \"12\"\n"
                                 "control 2131 text \"2\"\n"
                                 "control 2133 text \"3\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n"
                                 "control 2127 text \"20 pt\"\n"
                                 "control 2129 text \"20 pt\"\n"
                                 "answer ok\n"  // the run's end
                                 "control 2095 click\n"
                                 "dump page.json\n"
                                 "export page.pdf\n"
                                 "export page.png dpi=300\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const nlohmann::json doc = Dump("page.json");
  std::multiset<std::string> texts, images;
  for (const auto& layer : doc["layers"]) {
    for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text")) {
      const auto tags = testing_support::TagsOf(t);
      if (!tags.count("VKT_pvdla_Barcode")) texts.insert((*t)["text"].value("content", ""));
    }
    for (const nlohmann::json* p : testing_support::ObjectsOfType(&layer, "placed"))
      images.insert(fs::path(p->value("file", "")).filename().string());
  }
  EXPECT_EQ(texts, (std::multiset<std::string>{"No.0099", "No.0100", "No.0101", "No.0102", "No.0103", "No.0104",
                                               "AB-12-x9"}));  // six copies and the step text, not selected
  EXPECT_EQ(images, (std::multiset<std::string>{"img001.png", "img002.png", "img003.png", "img004.png", "img005.png",
                                                "img006.png"}));
  // The exported page holds every copy's text.
  const std::string words = PdfText(dir_.path() / "out" / "page.pdf");
  for (const char* text : {"No.0099", "No.0100", "No.0101", "No.0102", "No.0103", "No.0104"})
    EXPECT_NE(words.find(text), std::string::npos) << text << " in " << words;
  // The page is read once; each copy's symbol is cut out of it and decoded.
  std::set<std::string> symbols;
  const auto page = testing_support::ReadDumpedPage((dir_.path() / "out" / "page.json").string());
  const auto image = testing_support::ReadPng((dir_.path() / "out" / "page.png").string());
  for (std::size_t i = 0; i < 6 && i < page.symbols.size(); ++i) {
    const auto read = testing_support::Decode(testing_support::CropPage(image, page.artboard, page.symbols[i].bounds, 300));
    if (!read.empty()) symbols.insert(read[0].text);
  }
  EXPECT_EQ(symbols, (std::set<std::string>{"4901234567894", "4901234567900", "4901234567917", "4901234567924",
                                           "4901234567931", "4901234567948"}));
}

}  // namespace

namespace {

// A text frame's number that a carry widens grows where it stands: "No.99" is followed by "No.100"
// and "No.101" (never "1No.00"), read back from the exported page.
TEST_F(SerialScriptTest, ATextFramesCarryWidensTheNumberWhereItStands) {
  testing_support::TemplateHost host;
  AIArtHandle text = testing_support::AddTemplatePointText({300, 700}, "No.99");
  const std::uint32_t id = host.Art(text)->id;
  testing_support::SaveTemplate(host, dir_.path() / "out" / "carry.svg");
  host.Finish();
  const std::string report = Run("document open carry.svg\n" + std::string(kOpenSerial) + SetAlone(id) +
                                 "select id " + SerialId(id) + "\ncontrol 2093 text \"3\"\ncontrol 2131 text \"1\"\n"
                                 "control 2133 text \"3\"\ncontrol 2122 text \"180 pt\"\ncontrol 2124 text \"100 pt\"\n"
                                 "answer ok\ncontrol 2095 click\njournal carry.txt\nexport carry.pdf\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string words = PdfText(dir_.path() / "out" / "carry.pdf");
  for (const char* copy : {"No.99", "No.100", "No.101"}) EXPECT_NE(words.find(copy), std::string::npos) << copy << " in " << words;
  EXPECT_EQ(words.find("1No."), std::string::npos) << words;
  EXPECT_NE(layout_test::FileBytes(dir_.path() / "out" / "carry.txt").find("処理を完了しました。\n［組版QAVI7］"),
            std::string::npos);
}

TEST_F(SerialScriptTest, DuplicatesFillAPageAndACancelTakesEverythingBack) {
  const std::string select = "select id " + SerialId(ids_.jan13) + " " + SerialId(ids_.text) + "\n";
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) +
                                 "control 23890 click\n"
                                 "control 2131 text \"3\"\n"
                                 "control 2133 text \"2\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n" + select +
                                 "dump before.json\n"
                                 "cancel after 2\n"
                                 "control 2095 click\n"
                                 "dump cancelled.json\n" + select +
                                 "control 2095 click\n"
                                 "dump page.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(Dump("cancelled.json"), Dump("before.json"));
  const nlohmann::json doc = Dump("page.json");
  std::multiset<std::string> texts;
  std::size_t symbols = 0;
  for (const auto& layer : doc["layers"]) {
    for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
      if (!testing_support::TagsOf(t).count("VKT_pvdla_Barcode")) texts.insert((*t)["text"].value("content", ""));
    for (const nlohmann::json* g : testing_support::ObjectsOfType(&layer, "group"))
      symbols += testing_support::TagsOf(g)["VKT_pvdla_Barcode"] == "Parent" ? 1 : 0;
  }
  // Six copies of each; the sources are gone (the step text was not selected and stays).
  EXPECT_EQ(texts.count("No.0099"), 6u);
  EXPECT_EQ(texts.count("AB-12-x9"), 1u);
  EXPECT_EQ(symbols, 6u);
}

TEST_F(SerialScriptTest, TheArtboardNamePreviewLeavesTheRunStateAsItWas) {
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.text) +
                                 "key alt down\n"
                                 "answer ok\n"
                                 "control 24054 click\n"
                                 "key alt up\n"
                                 "answer ok\n"
                                 "control 24054 click\n"
                                 "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  std::ifstream in(dir_.path() / "out" / "journal.txt");
  const std::string journal{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(journal.find("出力開始アートボード名"), std::string::npos);
  EXPECT_NE(journal.find("出力アートボード名にオブジェクトデータを含める方法"), std::string::npos);
}

}  // namespace

namespace {

// Kind 2: the run's summary shows two pages of the twelve values; the result is saved as a copy and
// the template reopened as it was.
TEST_F(SerialScriptTest, PagesOnAddedArtboardsAreSavedAsACopy) {
  const std::string copy = (dir_.path() / "out" / "result.svg").string();
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.jan13) +
                                 SetAlone(ids_.text) + SetAlone(ids_.image) +
                                 "select id " + SerialId(ids_.jan13) + " " + SerialId(ids_.text) + " " +
                                 SerialId(ids_.image) + "\n"
                                 "control 2093 text \"12\"\n"
                                 "control 2131 text \"2\"\n"
                                 "control 2133 text \"3\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n"
                                 "control 2268 text \"2\"\n"
                                 "control 23891 click\n"
                                 "expect 2274 text \"2\"\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "answer \"" + copy + "\"\n"
                                 "dump template.json\n"
                                 "document open result.svg\n"
                                 "dump result.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const nlohmann::json result = Dump("result.json");
  EXPECT_EQ(result["artboards"].size(), 2u);
  std::multiset<std::string> texts, images;
  for (const auto& layer : result["layers"]) {
    for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
      if (!testing_support::TagsOf(t).count("VKT_pvdla_Barcode")) texts.insert((*t)["text"].value("content", ""));
    for (const nlohmann::json* p : testing_support::ObjectsOfType(&layer, "placed"))
      images.insert(fs::path(p->value("file", "")).filename().string());
  }
  EXPECT_EQ(texts.count("No.0099"), 1u);
  EXPECT_EQ(texts.count("No.0110"), 1u);
  EXPECT_EQ(texts.size(), 13u);  // twelve copies and the step text
  EXPECT_EQ(images.count("img012.png"), 1u);
  EXPECT_EQ(images.size(), 12u);
  // The template is back as it was: one artboard, its own objects.
  EXPECT_EQ(Dump("template.json")["artboards"].size(), 1u);
}

}  // namespace

namespace {

// Kind 3: two documents of six copies each, named after the template, the template left as it was.
TEST_F(SerialScriptTest, PagesIntoDocumentsWriteOneDocumentPerPage) {
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.text) +
                                 "select id " + SerialId(ids_.text) + "\n"
                                 "control 2093 text \"12\"\n"
                                 "control 2131 text \"2\"\n"
                                 "control 2133 text \"3\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n"
                                 "control 2096 click\n"
                                 "expect 2274 text \"2\"\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "dump template.json\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  std::vector<fs::path> outputs;
  for (const auto& e : fs::directory_iterator(dir_.path() / "out"))
    if (e.path().extension() == ".svg" && e.path().filename() != "template.svg") outputs.push_back(e.path());
  std::sort(outputs.begin(), outputs.end());
  ASSERT_EQ(outputs.size(), 2u) << report;
  std::multiset<std::string> all;
  for (const fs::path& output : outputs) {
    EXPECT_NE(output.filename().string().find("template"), std::string::npos) << output;
    const std::string run = testing_support::RunScript(dir_, "document open " + output.filename().string() + "\ndump " +
                                                                 output.stem().string() + ".json\n", home());
    ASSERT_NE(run.find("done"), std::string::npos) << run;
    std::size_t copies = 0;
    const nlohmann::json doc = Dump((output.stem().string() + ".json").c_str());
    for (const auto& layer : doc["layers"])
      for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text")) {
        const std::string text = (*t)["text"].value("content", "");
        if (text.rfind("No.", 0) == 0) {
          all.insert(text);
          ++copies;
        }
      }
    EXPECT_EQ(copies, 6u) << output;
  }
  EXPECT_EQ(all.count("No.0099"), 1u);
  EXPECT_EQ(all.count("No.0110"), 1u);
  EXPECT_EQ(all.size(), 12u);
}

}  // namespace

namespace {

// What the serial mode's run leaves out is told at its end as in the other modes: image files past
// the last one in the folder are missing for the last two copies.
TEST_F(SerialScriptTest, TheEndMessageNamesTheCopiesWithObjectsLeftOut) {
  const std::string copy = (dir_.path() / "out" / "result.svg").string();
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.text) +
                                 SetAlone(ids_.image) + "select id " + SerialId(ids_.text) + " " +
                                 SerialId(ids_.image) + "\n"
                                 "control 2093 text \"14\"\n"
                                 "control 2131 text \"2\"\n"
                                 "control 2133 text \"3\"\n"
                                 "control 2122 text \"180 pt\"\n"
                                 "control 2124 text \"150 pt\"\n"
                                 "control 23891 click\n"
                                 "control 1 click\n"
                                 "answer ok\n"
                                 "answer \"" + copy + "\"\n"
                                 "journal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  std::ifstream in(dir_.path() / "out" / "journal.txt");
  const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(journal.find("処理を完了しました。\n（2 件のレコードで作成できなかったオブジェクトがあります: レコード 13, 14）"),
            std::string::npos)
      << journal.substr(journal.rfind("alert."));
}

}  // namespace

namespace {

// A serial number one below its symbology's carry, step 1, four copies: the two values that grew
// by a digit no longer fit (the carry's digit would become the check digit and be replaced, and
// two copies would carry one code). They get no symbol and the end message names them; the drawn
// symbols read as their sequence values with their check digits. On one page and into documents.
TEST_F(SerialScriptTest, ACodeThatOutgrowsItsSymbologyIsLeftOutAndTold) {
  struct Row {
    const char* menu;
    int dataId, makeId;
    const char* start;
    std::multiset<std::string> read;  // the first two values with their check digits (GS1 modulus 10)
    double dpi = 600;                 // the symbols read at it
  } rows[] = {
      {"JAN13 (EAN13), アドオン", 1020, 1179, "999999999998", {"9999999999987", "9999999999994"}},
      {"JAN8 (EAN8), アドオン", 1020, 1179, "9999998", {"99999988", "99999995"}},
      {"UPC A, アドオン", 1020, 1179, "99999999998", {"999999999986", "999999999993"}},
      {"UPC E, アドオン", 1020, 1179, "999998", {"09999985", "09999992"}},  // check over 0999990000 8 and 9
      // The panel's narrow bar, 1.016 mm at 100 %, is 6 px at 150 dpi (24 px at 600).
      {"ITF, GS1 ITF-14", 1528, 1542, "9999999999998", {"99999999999980", "99999999999997"}, 150},
  };
  const std::string told = "処理を完了しました。\n（2 件のレコードで作成できなかったオブジェクトがあります: レコード 3, 4）";
  const std::string settings = "control 2093 text \"4\"\n"
                               "control 2131 text \"2\"\n"
                               "control 2133 text \"2\"\n"
                               "control 2122 text \"460 pt\"\n"
                               "control 2124 text \"160 pt\"\n";
  const fs::path out = dir_.path() / "out";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.menu);
    for (const auto& e : fs::directory_iterator(out))
      if (e.path().extension() == ".svg") fs::remove(e.path());
    // One run of the host program a row: the page, then (its outputs read) the documents from the
    // template saved before it, with the panels still shown (their menus would hide them).
    testing_support::PipedScript script(dir_, home());
    script.Write("document new width=400 height=300\n"
                 "menu \"" + std::string(r.menu) + "\"\n"
                 "control " + std::to_string(r.dataId) + " text \"" + r.start + "\"\n"
                 "control " + std::to_string(r.makeId) + " click\n"
                 "move -150 0\n" + std::string(kOpenSerial) +
                 "select all\n"
                 "control 2086 choose 0\n"
                 "control 2085 text \"1\"\n"
                 "control 2089 click\n"
                 "document save template.svg\n"
                 "select all\n" + settings +
                 "answer ok\n"
                 "control 2095 click\n"
                 "journal page.txt\n"
                 "document save page.svg\n"
                 "document close\n"
                 "journal closed.txt\n");
    ASSERT_TRUE(script.WaitFor("journal closed.txt: ok")) << script.Finish();
    const auto page = layout_test::ReadDocument(out / "page.svg");
    ASSERT_TRUE(page);
    EXPECT_EQ(layout_test::DecodedSymbols(*page, r.dpi), r.read);
    const std::string pageJournal = layout_test::FileBytes(out / "page.txt");
    EXPECT_NE(pageJournal.find(told), std::string::npos);

    script.Write("document open template.svg\nselect all\n" + settings +
                 "control 2096 click\n"
                 "control 1 click\n"
                 "answer ok\n"
                 "journal documents.txt\n");
    const std::string documents = script.Finish();
    ASSERT_NE(documents.find("done"), std::string::npos) << documents;
    std::multiset<std::string> read;
    std::size_t outputs = 0;
    for (const auto& e : fs::directory_iterator(out)) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() != ".svg" || name == "template.svg" || name == "page.svg") continue;
      ++outputs;
      const auto doc = layout_test::ReadDocument(e.path());
      ASSERT_TRUE(doc);
      for (const std::string& text : layout_test::DecodedSymbols(*doc, r.dpi)) read.insert(text);
    }
    EXPECT_EQ(outputs, 1u);
    EXPECT_EQ(read, r.read);
    EXPECT_NE(layout_test::FileBytes(out / "documents.txt").find(told, pageJournal.size()), std::string::npos);
  }
}

}  // namespace

namespace {

// A cancel while the numbers of a long run are prepared ("処理中...", more than 1,000 values) ends
// the run before any copy is made, from every run button and at the first, a middle and the last
// value: no copy on the page, no artboard added, no document written or printed, no dialog of the
// run shown, the template as it was, the stop told and no completion. A cancel once the numbers are
// made (a run of 1,000 values shows no bar while it prepares) stops the run as it always did. (The
// scripted cancel lasts until the progress bar that asked closes, so a longer run cannot be
// cancelled later in one script.)
TEST_F(SerialScriptTest, ACancelWhileTheNumbersArePreparedMakesNoCopy) {
  struct Button {
    int id;
    int copies;
  };
  // One page, added artboards, documents, printing.
  const Button buttons[] = {{2095, 1200}, {23891, 2000}, {2096, 5000}, {2097, 1200}};
  std::string script = "document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.text) +
                       "control 2131 text \"2\"\ncontrol 2133 text \"2\"\n";
  // Each run's name and the cancel query that stops it.
  std::vector<std::pair<std::string, int>> runs;
  const auto run = [&](int button, int copies, int at) {
    const std::string name = std::to_string(button) + "-" + std::to_string(copies) + "-" + std::to_string(at);
    runs.emplace_back(name, at);
    script += "select id " + SerialId(ids_.text) + "\ncontrol 2093 text \"" + std::to_string(copies) +
              "\"\ndump before-" + name + ".json\nanswer ok\ncancel after " + std::to_string(at) + "\ncontrol " +
              std::to_string(button) + " click\njournal " + name + ".txt\ndump after-" + name + ".json\n";
  };
  for (const Button& b : buttons)
    for (int at : {1, b.copies / 2, b.copies}) run(b.id, b.copies, at);
  // 1,000 values show no bar while they are prepared: the run's own bar takes the cancel, after the
  // first copy.
  run(2095, 1000, 1);
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const fs::path out = dir_.path() / "out";
  std::size_t seen = 0;
  for (const auto& [name, at] : runs) {
    SCOPED_TRACE(name);
    const std::string all = layout_test::FileBytes(out / (name + ".txt"));
    const std::string journal = all.substr(std::min(seen, all.size()));
    seen = all.size();
    EXPECT_NE(journal.find("alert.message 処理を中止しました。"), std::string::npos);
    EXPECT_EQ(journal.find("処理を完了しました。"), std::string::npos);
    EXPECT_EQ(journal.find("dialog.open"), std::string::npos) << "a dialog of the run was shown";
    EXPECT_EQ(Dump(("after-" + name + ".json").c_str()), Dump(("before-" + name + ".json").c_str()));
    // The cancel came at the value it was given for, and was the last asked.
    std::size_t asked = 0;
    for (std::size_t p = journal.find("progress.cancelled? no"); p != std::string::npos;
         p = journal.find("progress.cancelled? no", p + 1))
      ++asked;
    EXPECT_EQ(asked, static_cast<std::size_t>(at - 1));
    EXPECT_EQ(journal.find("progress.cancelled? yes"), journal.rfind("progress.cancelled?"));
  }
  // Nothing was written beside the template or printed.
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string file = e.path().filename().string();
    EXPECT_TRUE(file == "template.svg" || e.path().extension() == ".json" || e.path().extension() == ".txt") << file;
  }
  const fs::path spool = fs::path(home()) / ".qavi-host" / "spool";
  EXPECT_TRUE(!fs::exists(spool) || fs::is_empty(spool));
}

}  // namespace

namespace {

// The sequence file under the home folder (the per-user folder's, or the preset folder's where that
// one is missing); empty when there is none.
fs::path SequenceFileIn(const fs::path& home) {
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.path().filename() == kSequenceDataFileName) return e.path();
  return {};
}

// The host killed at each step of the sequence file's write (its bytes, their flush, the rename, the
// folder's flush): the file is the former run's or the new one, whole; the next run numbers its
// copies from the start on, none repeated or skipped, and what the killed write left beside the
// file is gone.
TEST_F(SerialScriptTest, AKillWhileTheSequenceIsWrittenLeavesAWholeFileAndTheNextRunNumbersOn) {
  auto run = [&](int copies, const std::string& before) {
    return before + "document open template.svg\n" + kOpenSerial + SetAlone(ids_.text) + "select id " +
           SerialId(ids_.text) + "\ncontrol 2093 text \"" + std::to_string(copies) +
           "\"\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\nanswer ok\ncontrol 2095 click\ndump page.json\n";
  };
  // A first run (four copies) leaves the former file and the preset files of the home.
  ASSERT_NE(Run(run(4, "")).find("done"), std::string::npos);
  const fs::path sequence = SequenceFileIn(home());
  ASSERT_FALSE(sequence.empty());
  const std::string former = layout_test::FileBytes(sequence);
  const std::string whole = "\xEF\xBB\xBFNo.0099\r\nNo.0100\r\nNo.0101\r\nNo.0102\r\nNo.0103\r\nNo.0104";
  for (const char* op : {"file.write", "file.fsync", "file.rename", "folder.fsync"}) {
    SCOPED_TRACE(op);
    testing_support::WriteBytes(sequence.parent_path(), sequence.filename().string(), former);
    int status = -1;
    const std::string killed =
        testing_support::RunScript(dir_, run(6, "fail \"" + std::string(op) + "\" 1 KILL\n"), home(), &status,
                                   QAVI_RELEASE_EXE);  // judged by its files and exit status alone
    ASSERT_EQ(status, 137) << killed;
    // Killed before the rename: the former file, the new bytes beside it; after it: the new file.
    const bool renamed = std::string(op) == "folder.fsync";
    EXPECT_EQ(layout_test::FileBytes(sequence), renamed ? whole : former);
    EXPECT_EQ(fs::exists(sequence.string() + ".saving"), !renamed);
    ASSERT_NE(Run(run(6, "")).find("done"), std::string::npos);
    std::multiset<std::string> texts;
    const nlohmann::json page = Dump("page.json");
    for (const auto& layer : page["layers"])
      for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
        if (const std::string text = (*t)["text"].value("content", ""); text.starts_with("No.")) texts.insert(text);
    EXPECT_EQ(texts,
              (std::multiset<std::string>{"No.0099", "No.0100", "No.0101", "No.0102", "No.0103", "No.0104"}));
    EXPECT_EQ(layout_test::FileBytes(sequence), whole);
    for (const auto& e : fs::directory_iterator(sequence.parent_path()))
      EXPECT_FALSE(e.path().filename().string().starts_with(kSequenceDataFileName + std::string(".")))
          << e.path().filename() << " left beside the sequence file";
  }
}

}  // namespace

namespace {

// A sequence file that can be written in neither folder (here a folder stands under its name in
// both) ends the run before any copy, and the artboard-name preview (Alt with "!"), told once with
// the file it could not write, and no completion.
TEST_F(SerialScriptTest, ASequenceFileThatCannotBeWrittenIsToldWithItsName) {
  const std::string run = "document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids_.text) +
                          "select id " + SerialId(ids_.text) + "\ncontrol 2093 text \"4\"\n";
  ASSERT_NE(Run(run + "answer ok\ncontrol 2095 click\n").find("done"), std::string::npos);
  const fs::path sequence = SequenceFileIn(home());
  ASSERT_FALSE(sequence.empty());
  fs::remove(sequence);
  fs::create_directories(sequence);
  const fs::path inPresets = fs::path(home()) / "QAVI7 User Settings" / kSequenceDataFileName;
  ASSERT_TRUE(fs::exists(inPresets.parent_path()));
  fs::create_directories(inPresets);

  for (const char* action :
       {"answer ok\ncontrol 2095 click\n", "key alt down\nanswer ok\ncontrol 24054 click\nkey alt up\n"}) {
    SCOPED_TRACE(action);
    const std::string report = Run(run + action + "journal j.txt\ndump page.json\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = layout_test::FileBytes(dir_.path() / "out" / "j.txt");
    const std::size_t told = journal.find("alert.error ");
    ASSERT_NE(told, std::string::npos) << journal;
    EXPECT_NE(journal.find("\n" + inPresets.string() + "\n", told), std::string::npos) << journal.substr(told);
    EXPECT_EQ(journal.find("alert.", told + 1), std::string::npos) << "told twice: " << journal.substr(told);
    EXPECT_EQ(journal.find("処理を完了しました。"), std::string::npos);
    std::size_t copies = 0;
    const nlohmann::json page = Dump("page.json");
    for (const auto& layer : page["layers"])
      for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
        copies += (*t)["text"].value("content", "").starts_with("No.");
    EXPECT_EQ(copies, 1u) << "only the template's text";
  }
}

}  // namespace

namespace {

// Two running copies of the program on one home make serial runs at once, each from a template of
// its own start ("No.0099" and "No.5000"): they share the one sequence file, so each copy's page
// holds only its own numbers, or the copy was told that the other one holds the file and made no
// copy. Repeated, since which copy comes first is the system's choice.
TEST_F(SerialScriptTest, TwoCopiesOnOneHomeEachNumberOnlyFromTheirOwnStart) {
  const std::vector<std::string> starts = {"No.0099", "No.5000"};
  std::vector<std::uint32_t> ids;
  for (std::size_t c = 0; c < starts.size(); ++c) {
    const fs::path out = dir_.path() / ("copy" + std::to_string(c));
    fs::create_directories(out);
    testing_support::TemplateHost host;
    AIArtHandle text = testing_support::AddTemplatePointText({300, 700}, starts[c]);
    ids.push_back(host.Art(text)->id);
    testing_support::SaveTemplate(host, out / "template.svg");
    host.Finish();
  }
  auto ownNumbers = [](const std::string& start) {
    std::multiset<std::string> numbers;
    for (int i = 0; i < 6; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "No.%04d", std::stoi(start.substr(3)) + i);
      numbers.insert(text);
    }
    return numbers;
  };
  const std::size_t rounds = testing_support::TableSize(6, 2);
  std::size_t refused = 0;
  for (std::size_t round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path home = dir_.path() / ("shared-home" + std::to_string(round));
    std::string command;
    for (std::size_t c = 0; c < starts.size(); ++c) {
      const fs::path out = dir_.path() / ("copy" + std::to_string(c));
      fs::remove(out / "page.json");
      const std::string script = "document open template.svg\n" + std::string(kOpenSerial) + SetAlone(ids[c]) +
                                 "select id " + SerialId(ids[c]) +
                                 "\ncontrol 2093 text \"6\"\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
                                 "answer ok\ncontrol 2095 click\njournal journal.txt\ndump page.json\n";
      std::ofstream(out / "copy.qavi") << script;
      command += "( '" + std::string(QAVI_EXE) + "' run '" + (out / "copy.qavi").string() + "' --out '" + out.string() +
                 "' --home '" + home.string() + "' >'" + (out / "report.txt").string() + "' 2>&1 ) &\n";
    }
    ASSERT_EQ(std::system((command + "wait\n").c_str()), 0);
    for (std::size_t c = 0; c < starts.size(); ++c) {
      SCOPED_TRACE("copy " + std::to_string(c));
      const fs::path out = dir_.path() / ("copy" + std::to_string(c));
      ASSERT_NE(layout_test::FileBytes(out / "report.txt").find("done"), std::string::npos)
          << layout_test::FileBytes(out / "report.txt");
      std::multiset<std::string> texts;
      const nlohmann::json page = testing_support::ReadDump((out / "page.json").string());
      for (const auto& layer : page["layers"])
        for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
          texts.insert((*t)["text"].value("content", ""));
      const std::string journal = layout_test::FileBytes(out / "journal.txt");
      if (journal.find(kSequenceFileBusyMessage) != std::string::npos) {
        // Told, with the file's path, and nothing made: only the template's text.
        ++refused;
        EXPECT_NE(journal.find(kSequenceDataFileName), std::string::npos) << journal;
        EXPECT_EQ(journal.find("処理を完了しました。"), std::string::npos) << journal;
        EXPECT_EQ(texts, std::multiset<std::string>{starts[c]});
      } else {
        EXPECT_EQ(texts, ownNumbers(starts[c])) << journal;
      }
    }
  }
  EXPECT_LT(refused, rounds * starts.size()) << "no run was ever made";
}

}  // namespace

namespace {

// The user's object in a serial run is numbered from its start and step whole, or the run (and
// "セット") refuses it before anything is made, naming the object and the limit: a text's story and
// a step (65,536 bytes each; a story of exactly that many is taken whole), and a symbol whose data
// tag is gone (its data would be the barcode panel's). A refused run is told once, the document
// stays as it was and no sequence file is written.
TEST_F(SerialScriptTest, AStartOrStepNotTakenWholeIsRefusedNamingTheObject) {
  const std::string atLimit = "No.0001" + std::string(kSerialValueMaxBytes - 7, 'x');
  const std::string overLimit = atLimit + "x";
  const std::string longStep = std::string(kSerialValueMaxBytes, '0') + "1";
  enum class Object { kText, kSymbolWithoutData };
  enum class Action { kRun, kDocuments, kPreview, kSet };
  struct Row {
    const char* name;
    Object object;
    std::string start;      // a text's story
    const char* stepTag;    // the serial tags set in the document, with this step; none: no tags
    Action action;
    std::string typedStep;  // "セット"'s step
    std::vector<std::string> told;  // what the alert names; none: the run is made
  };
  const std::string namedText = "テキスト「No.0001" + std::string(33, 'x') + "…」";
  const Row rows[] = {
      {"start over", Object::kText, overLimit, "1", Action::kRun, "",
       {namedText + "の開始データ（65537 バイト）が、連番で扱える 65536 バイトを超えています。", "何も作成していません。"}},
      {"start over, documents", Object::kText, overLimit, "1", Action::kDocuments, "", {namedText + "の開始データ（65537 バイト）"}},
      {"start over, preview", Object::kText, overLimit, "1", Action::kPreview, "", {namedText + "の開始データ（65537 バイト）"}},
      {"start at the limit", Object::kText, atLimit, "1", Action::kRun, "", {}},
      {"step over", Object::kText, "No.0099", longStep.c_str(), Action::kRun, "",
       {"テキスト「No.0099」のステップデータが、連番で扱える 65536 バイトを超えています。"}},
      {"set with the start over", Object::kText, overLimit, nullptr, Action::kSet, "1",
       {namedText + "の開始データ（65537 バイト）", "連番を設定しませんでした。"}},
      {"set with the step over", Object::kText, "No.0099", nullptr, Action::kSet, longStep,
       {"ステップデータ（65537 バイト）が、連番で扱える 65536 バイトを超えています。連番を設定しませんでした。"}},
      {"symbol without its data", Object::kSymbolWithoutData, "", "1", Action::kRun, "",
       {"バーコード（JAN13 (EAN13), アドオン）のデータを読めません", "何も作成していません。"}},
      {"set on a symbol without its data", Object::kSymbolWithoutData, "", nullptr, Action::kSet, "1",
       {"バーコード（JAN13 (EAN13), アドオン）のデータを読めません", "連番を設定しませんでした。"}},
  };
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const Row& row = rows[r];
    SCOPED_TRACE(row.name);
    const std::string file = "case" + std::to_string(r) + ".svg";
    std::uint32_t id = 0;
    {
      testing_support::TemplateHost host;
      AIArtHandle object = nullptr;
      if (row.object == Object::kText) {
        object = testing_support::AddTemplatePointText({300, 700}, row.start);
      } else {
        object = testing_support::AddTemplateJan13(host);
        // The data tag goes (a document from elsewhere): the symbol keeps every other parameter.
        const auto* tags = HostSuite<AITagSuite>();
        std::int32_t count = 0;
        ASSERT_EQ(tags->CountTags(object, &count), kNoErr);
        for (std::int32_t n = count - 1; n >= 0; --n) {
          const char* key = nullptr;
          std::string value;
          if (tags->GetNthTagInfo(object, n, &key) == kNoErr && tags->GetTag(object, key, kTagString, &value) == kNoErr &&
              value == "490123456789") {
            ASSERT_EQ(tags->RemoveTag(object, std::string(key).c_str()), kNoErr);
          }
        }
      }
      if (row.stepTag) {
        ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(object, "VKT_pvdla_Assign_S", kTagString, "<SN>"), kNoErr);
        ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(object, "VKT_pvdla_Assign_Delta", kTagString, row.stepTag), kNoErr);
      }
      id = host.Art(object)->id;
      testing_support::SaveTemplate(host, dir_.path() / "out" / file);
      host.Finish();
    }
    std::string act;
    switch (row.action) {
      case Action::kRun: act = "answer ok\ncontrol 2095 click\n"; break;
      case Action::kDocuments: act = "answer ok\ncontrol 2096 click\n"; break;
      case Action::kPreview: act = "key alt down\nanswer ok\ncontrol 24054 click\nkey alt up\n"; break;
      case Action::kSet:
        act = "control 2086 choose 0\ncontrol 2085 text \"" + row.typedStep + "\"\nanswer ok\ncontrol 2089 click\n";
        break;
    }
    const fs::path home = dir_.path() / ("home" + std::to_string(r));
    const std::string report = testing_support::RunScript(
        dir_,
        "document open " + file + "\n" + kOpenSerial + "select id " + SerialId(id) +
            "\ncontrol 2093 text \"2\"\ncontrol 2131 text \"2\"\ncontrol 2133 text \"1\"\ndump before.json\n"
            "journal before.txt\n" + act + "journal after.txt\ndump after.json\n",
        home.string());
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::vector<std::string> alerts = layout_test::RunAlerts(dir_.path() / "out");
    const nlohmann::json after = Dump("after.json");
    if (row.told.empty()) {
      // Made: both copies carry the whole story, the second counted on.
      std::multiset<std::string> texts;
      for (const auto& layer : after["layers"])
        for (const nlohmann::json* t : testing_support::ObjectsOfType(&layer, "text"))
          texts.insert((*t)["text"].value("content", ""));
      std::string second = row.start;
      second.replace(0, 7, "No.0002");
      EXPECT_EQ(texts, (std::multiset<std::string>{row.start, second}));
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u) << "told once";
    for (const std::string& part : row.told) EXPECT_NE(alerts[0].find(part), std::string::npos) << alerts[0];
    EXPECT_EQ(after, Dump("before.json"));
    EXPECT_TRUE(SequenceFileIn(home).empty()) << "a sequence file was written";
    for (const auto& e : fs::directory_iterator(dir_.path() / "out"))
      EXPECT_TRUE(e.path().extension() == ".svg" || e.path().extension() == ".json" || e.path().extension() == ".txt")
          << e.path().filename() << " written";
  }
}

}  // namespace

namespace {

// A selection the panel cannot read (an image whose linked file is gone) shows no start data, never
// that of the text selected before it, nor that text's step.
TEST_F(SerialScriptTest, ASelectionThatCannotBeReadShowsNothingOfTheOneBefore) {
  fs::remove(pictures_.path() / "img001.png");
  const std::string report = Run("document open template.svg\n" + std::string(kOpenSerial) + "select id " +
                                 SerialId(ids_.text) + "\nexpect 2084 text \"No.0099\"\nselect id " +
                                 SerialId(ids_.image) + "\nexpect 2084 text \"\"\nexpect 2085 text \"\"\n"
                                 "expect 2087 text \"\"\n");
  EXPECT_NE(report.find("done"), std::string::npos) << report;
}

}  // namespace
