// Record texts with control mnemonics, comments and line breaks through the modes, as a user runs
// them from their panels: a Layout run and a OneByOne application lay out the whole text (fitted
// with the text the frames received), every kind of line break is one break, the Page mode fits an
// assigned text without its own option by its switch, and a serial page of one-, two- and
// three-line texts keeps each copy's lines with the number advanced. Judged on the saved document
// laid out again by the host's text engine, and on the exported PDF. A template's own text (a serial
// text, a page number) that holds what would read as a mnemonic or comment keeps it as text. Page
// numbers count the run of digits their user chose, added artboards' names their first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/doc/model.h"
#include "host/doc/persist.h"
#include "host/host_app.h"
#include "host/text/layout.h"
#include "host/text/story.h"
#include "platform/suites/artboard.h"
#include "platform/suites/font.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One text frame of a template: area text w x h at (x, top), or point text at (x, top) when h is 0,
// in IPAGothic 10 pt, with an optional assignment value under key.
struct MtFrameSpec {
  double x, top, w, h;
  std::string text;
  std::string value;
};

// Builds the frames into a template saved at path; their ids, in order.
std::vector<std::uint32_t> MtSaveTextTemplate(const fs::path& path, const std::vector<MtFrameSpec>& specs,
                                            const char* key, const char* firstArtboardName = nullptr) {
  testing_support::TemplateHost host;
  if (firstArtboardName) {
    EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardName(0, firstArtboardName), kNoErr);
  }
  AIFontKey gothic = nullptr;
  EXPECT_EQ(HostSuite<AIFontSuite>()->FindFont("IPAGothic", &gothic), kNoErr);
  std::vector<std::uint32_t> ids;
  for (const MtFrameSpec& s : specs) {
    AIArtHandle frame = nullptr;
    if (s.h > 0) {
      EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewInPathText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                             testing_support::AddTemplateRectangle(s.x, s.top, s.w, s.h, false),
                                                             &frame),
                kNoErr);
    } else {
      EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                            {s.x, s.top}, &frame),
                kNoErr);
    }
    testing_support::SetStoryText(frame, s.text);
    ATETextRange all;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &all), kNoErr);
    ATECharFeatures f;
    f.font = gothic;
    f.fontSize = 10;
    EXPECT_EQ(HostSuite<ATETextRangeSuite>()->SetLocalCharFeatures(all, f), kNoErr);
    if (!s.value.empty()) {
      EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(frame, key, kTagString, s.value.c_str()), kNoErr);
    }
    ids.push_back(host.Art(frame)->id);
  }
  testing_support::SaveTemplate(host, path);
  host.Finish();
  return ids;
}

// A frame's story laid out again: its line texts (UTF-8, the line feed that ends a line dropped),
// whether it overflows, and its first run's tracking and horizontal scale.
struct MtLaidOut {
  std::string text;
  std::vector<std::string> lines;
  bool overflow = true;
  std::int32_t tracking = 0;
  double hscale = 0;
};

MtLaidOut MtLayOutFrame(const host::doc::Art& a) {
  MtLaidOut out;
  const host::text::Story& story = a.Detail().text.story;
  out.text = host::ToUtf8(story.Text());
  const host::text::StoryLayout layout = host::text::LayOut(story);
  out.overflow = layout.overflow;
  for (const auto& frame : layout.frames)
    for (const auto& line : frame.lines) {
      std::string t = host::ToUtf8(line.text);
      if (!t.empty() && t.back() == '\n') t.pop_back();
      out.lines.push_back(t);
    }
  if (!story.Runs().empty()) {
    out.tracking = story.Runs().front().features.tracking;
    out.hscale = story.Runs().front().features.horizontalScale;
  }
  return out;
}

// The record text as a frame shows it: comments gone, names of line breaks and tabs as characters
// (what DecodeTextMnemonics does to the few names these tests use), without its line breaks.
std::string MtShownWithoutBreaks(std::string text) {
  for (const auto& [name, to] : {std::pair{"<CR>", ""}, {"<LF>", ""}, {"<TAB>", "\t"}, {"<;x>", ""}}) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::string(name).size(), to);
  }
  return text;
}

std::string MtJoined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l;
  return s;
}

// The fields of the record: four kinds of line break between two letters (each in a frame two
// lines high), a comment in a one-line frame with its own option, a two-line text with a pair and a
// tab (fitted by the panel's settings).
const std::vector<std::string> kMtFields = {
    "A<CR>B", "A<LF>B", "A<CR><LF>B", "A<LF><CR>B",
    "Some Company Name That Is Quite Long<;x>", "会員<CR><LF>No.0001", "Name<TAB>Value",
};
const std::vector<MtFrameSpec> kMtFrames = {
    {40, 800, 150, 30, "Field", "1"},
    {40, 760, 150, 30, "Field", "2"},
    {40, 720, 150, 30, "Field", "3"},
    {40, 680, 150, 30, "Field", "4"},
    {40, 640, 120, 14, "Field", "5T(-50~0,0,100)h"},
    {40, 600, 60, 30, "Field", "6"},
    {40, 560, 50, 14, "Field", "7"},
};

class MergeTextScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    fs::create_directories(home());
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script) { return testing_support::RunScript(dir_, script, home()); }
  std::string Data(const testing_support::DataTable& table) {
    return testing_support::WriteBytes(out_, "records.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(table)).string();
  }
  static std::string Select(const std::vector<std::uint32_t>& ids) {
    std::string s = "select id";
    for (std::uint32_t id : ids) s += " " + std::to_string(id);
    return s + "\n";
  }
  // A Layout run of the template's frames ids over data, two records a page onto added artboards,
  // the result saved as copy.
  static std::string TwoPerPageLayoutRun(const std::vector<std::uint32_t>& ids, const std::string& data,
                                         const std::string& copy) {
    return "document open template.svg\n"
           "menu \"レコード順次取り込み配列\"\n"
           "answer \"" + data + "\"\n"
           "control 2145 click\n" +
           Select(ids) +
           "control 2126 click\n"
           "control 2131 text \"2\"\n"
           "control 2133 text \"1\"\n"
           "control 2163 click\n"
           "control 1 click\n"
           "answer ok\n"
           "answer \"" + copy + "\"\n";
  }
  // Checks the filled frames of kMtFrames, in their order: each line break is one, the other texts
  // are laid out whole in their frames.
  static void CheckFilledFrames(const std::vector<const host::doc::Art*>& filled) {
    ASSERT_EQ(filled.size(), kMtFields.size());
    std::vector<MtLaidOut> laid;
    for (std::size_t i = 0; i < filled.size(); ++i) {
      SCOPED_TRACE(kMtFields[i]);
      ASSERT_NE(filled[i], nullptr);
      laid.push_back(MtLayOutFrame(*filled[i]));
      const MtLaidOut& l = laid.back();
      EXPECT_FALSE(l.overflow);
      if (i < 4) {
        EXPECT_EQ(l.lines, (std::vector<std::string>{"A", "B"})) << "one break, two lines";
      } else {
        EXPECT_EQ(MtJoined(l.lines), MtShownWithoutBreaks(kMtFields[i])) << "the laid-out lines hold the whole text";
      }
    }
    EXPECT_LT(laid[4].hscale, 1.0) << "too long for any tracking: the ratio shrinks";
    EXPECT_EQ(laid[4].tracking, -50);
    EXPECT_EQ(laid[5].lines, (std::vector<std::string>{"会員", "No.0001"}));
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
};

TEST_F(MergeTextScriptTest, ALayoutRunLaysOutEveryFieldWhole) {
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", kMtFrames, "VKT_pvdla_Assign_L");
  const std::string data = Data({kMtFields});
  const std::string report = Run("document open template.svg\n"
                                 "menu \"レコード順次取り込み配列\"\n"
                                 "answer \"" + data + "\"\n"
                                 "control 2145 click\n"
                                 // the text-width box shows its panel beside the Layout panel; it goes again
                                 "control 2156 click\n"
                                 "menu \"文字幅自動調整\"\n" +
                                 Select(ids) +
                                 "control 2162 click\n"
                                 "document save filled.svg\n"
                                 "export filled.pdf\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
  ASSERT_TRUE(doc);
  // The filled frames are copies of the template's: found by their assignments.
  std::vector<const host::doc::Art*> filled(kMtFrames.size(), nullptr);
  for (const host::doc::Art* a : doc->AllArt())
    for (const auto& t : a->tags)
      for (std::size_t i = 0; i < kMtFrames.size(); ++i)
        if (a->type == kTextFrameArt && t.key == "VKT_pvdla_Assign_L" && t.text == kMtFrames[i].value) filled[i] = a;
  CheckFilledFrames(filled);
  const std::string pdf = layout_test::PdfText(out_ / "filled.pdf");
  for (const char* word : {"No.0001", "Value", "Long"}) EXPECT_NE(pdf.find(word), std::string::npos) << word << " in " << pdf;
}

// A NUL goes into no text frame, as into no symbol: a record's "<NUL>" leaves its frame empty and
// names the record, while the other names become their characters and the other records are whole.
TEST_F(MergeTextScriptTest, ANulNamedInACellLeavesItsFrameEmptyAndIsTold) {
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", {{40, 800, 150, 14, "Field", "1"}}, "VKT_pvdla_Assign_L");
  const std::string data = Data({{"Tel<NUL>1"}, {"Tel<TAB>2"}, {"<;note>Tel3"}});
  const std::string report = Run("document open template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data +
                                 "\"\ncontrol 2145 click\n" + Select(ids) +
                                 "control 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"3\"\nanswer ok\n"
                                 "control 2160 click\njournal journal.txt\ndocument save filled.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
  ASSERT_TRUE(doc);
  std::multiset<std::string> stories;
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt) stories.insert(MtLayOutFrame(*a).text);
  EXPECT_EQ(stories, (std::multiset<std::string>{"", "Tel\t2", "Tel3"})) << "no NUL, no template text";
  const std::string journal = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_NE(journal.find("レコード 1）\n（レコード 1 フィールド 1: <NUL> はテキストに入れられません）"), std::string::npos)
      << journal;
}

// A control character named in a cell follows the rule of one the file holds: a frame takes TAB and
// line breaks, and shows any other as U+FFFD, in a Layout run and a OneByOne application alike.
TEST_F(MergeTextScriptTest, ControlNamesOtherThanTabAndLineBreaksBecomeReplacementCharacters) {
  const std::vector<std::pair<std::string, std::string>> cells = {
      {"Made in <US>", "Made in \xEF\xBF\xBD"},
      {"<EM>New</EM> item", "\xEF\xBF\xBDNew</EM> item"},
      {"H<SUB>2</SUB>O", "H\xEF\xBF\xBD" "2</SUB>O"},
      {"x<DEL>y", "x\xEF\xBF\xBDy"},
      {"A<TAB>B<HT>C", "A\tB\tC"},
      {"<;note><ESC>Z", "\xEF\xBF\xBDZ"},
  };
  testing_support::DataTable table;
  std::multiset<std::string> expected;
  for (const auto& [cell, shown] : cells) {
    table.push_back({cell});
    expected.insert(shown);
  }
  const std::string data = Data(table);
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", {{40, 800, 150, 14, "Field", "1"}}, "VKT_pvdla_Assign_L");
  std::string script = "document open template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data +
                       "\"\ncontrol 2145 click\n" + Select(ids) +
                       "control 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"6\"\nanswer ok\n"
                       "control 2160 click\ndocument save filled.svg\ndocument close\n"
                       "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data + "\"\ncontrol 2188 click\n";
  // the first cell of each record, applied to the template's frame: "次" moves to the next record
  for (std::size_t i = 0; i < cells.size(); ++i)
    script += std::string(i ? "control 2196 click\n" : "") + Select(ids) + "control 2198 dblclick 0\ndocument save one" +
              std::to_string(i) + ".svg\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
  ASSERT_TRUE(doc);
  std::multiset<std::string> stories;
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt) stories.insert(MtLayOutFrame(*a).text);
  EXPECT_EQ(stories, expected);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto one = layout_test::ReadDocument(out_ / ("one" + std::to_string(i) + ".svg"));
    ASSERT_TRUE(one);
    EXPECT_EQ(MtLayOutFrame(*one->Find(ids[0])).text, cells[i].second) << cells[i].first;
  }
}

TEST_F(MergeTextScriptTest, AOneByOneApplicationLaysOutEveryFieldWhole) {
  std::vector<MtFrameSpec> frames = kMtFrames;
  for (MtFrameSpec& f : frames) f.value.clear();
  // OneByOne fills with no options of its own: the comment's frame is fitted by the panel too.
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", frames, "VKT_pvdla_Assign_L");
  const std::string data = Data({kMtFields});
  std::string script = "document open template.svg\n"
                       "menu \"任意取り込み\"\n"
                       "answer \"" + data + "\"\n"
                       "control 2188 click\n"
                       "control 2199 click\n"
                       "menu \"文字幅自動調整\"\n";
  for (std::size_t i = 0; i < ids.size(); ++i)
    script += Select({ids[i]}) + "control 2198 dblclick " + std::to_string(i) + "\n";
  const std::string report = Run(script + "document save filled.svg\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
  ASSERT_TRUE(doc);
  std::vector<const host::doc::Art*> filled;
  for (std::uint32_t id : ids) filled.push_back(doc->Find(id));
  CheckFilledFrames(filled);
}

// An assignment without its own text-width option is fitted by the Page mode's switch: on, the
// long text fits its one-line frame; off, it stays as it was, overflowing.
TEST_F(MergeTextScriptTest, ThePageModeFitsAnOptionlessAssignmentByItsSwitch) {
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", {{40, 800, 120, 14, "Field", ""}}, "VKT_pvdla_Assign_P");
  const std::string data = Data({{"Some Company Name That Is Quite Long"}});
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    const std::string report = Run("document open template.svg\n"
                                   "menu \"レコードちらし取り込み\"\n"
                                   "answer \"" + data + "\"\n"
                                   "control 2167 click\n" +
                                   Select(ids) +
                                   // assigned with the switch off: no option of its own
                                   "control 2177 choose 0\n"
                                   "control 2182 click\n"
                                   "expect 2180 text \"フィールド番号: 1-1\"\n" +
                                   (on ? "control 2181 click\nmenu \"文字幅自動調整\"\n" : "") +
                                   "answer ok\n"
                                   "control 2185 click\n"
                                   "document save filled.svg\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto doc = layout_test::ReadDocument(out_ / "filled.svg");
    ASSERT_TRUE(doc);
    const MtLaidOut l = MtLayOutFrame(*doc->Find(ids[0]));
    EXPECT_EQ(l.text, "Some Company Name That Is Quite Long");
    EXPECT_EQ(l.overflow, !on);
    EXPECT_EQ(l.tracking, on ? -50 : 0);
    EXPECT_EQ(l.hscale < 1.0, on);
  }
}

// A serial page from one-, two- and three-line point and area texts (lines typed with the return
// key): every copy keeps the template's lines, its number advanced, and the PDF holds every number.
TEST_F(MergeTextScriptTest, ASerialPageKeepsEveryCopysLines) {
  const std::vector<MtFrameSpec> frames = {
      {40, 800, 0, 0, "No.0001", ""},
      {40, 760, 0, 0, "会員\rNo.0101", ""},
      {40, 720, 0, 0, "株式会社\r会員\rNo.0201", ""},
      {140, 800, 150, 16, "No.0301", ""},
      {140, 760, 150, 30, "会員\rNo.0401", ""},
      {140, 720, 150, 44, "株式会社\r会員\rNo.0501", ""},
  };
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", frames, "");
  std::string script = "document open template.svg\nmenu \"連番／複製オブジェクト配列\"\n";
  for (std::uint32_t id : ids)
    script += "select id " + std::to_string(id) + "\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n";
  script += Select(ids) +
            "control 2093 text \"4\"\n"
            "control 2131 text \"2\"\n"
            "control 2133 text \"2\"\n"
            "control 2122 text \"280 pt\"\n"
            "control 2124 text \"120 pt\"\n"
            "answer ok\n"
            "control 2095 click\n"
            "document save page.svg\n"
            "export page.pdf\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(doc);
  // The copies' lines, by the template frame's first number.
  std::vector<std::vector<std::string>> expected, found;
  for (const MtFrameSpec& f : frames) {
    const int first = std::stoi(f.text.substr(f.text.size() - 4));
    for (int k = 0; k < 4; ++k) {
      char number[16];
      std::snprintf(number, sizeof number, "No.%04d", first + k);
      std::vector<std::string> lines;
      for (std::size_t at = 0, cr; at <= f.text.size(); at = cr + 1) {
        cr = std::min(f.text.find('\r', at), f.text.size());
        lines.push_back(f.text.substr(at, cr - at));
      }
      lines.back() = number;
      expected.push_back(lines);
    }
  }
  for (const host::doc::Art* a : doc->AllArt()) {
    if (a->type != kTextFrameArt) continue;
    const MtLaidOut l = MtLayOutFrame(*a);
    EXPECT_FALSE(l.overflow) << l.text;
    found.push_back(l.lines);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
  const std::string pdf = layout_test::PdfText(out_ / "page.pdf");
  for (const auto& lines : expected) EXPECT_NE(pdf.find(lines.back()), std::string::npos) << lines.back() << " in " << pdf;
}

// The copies' and pages' texts in a saved document: each frame's story and its laid-out line count.
std::multiset<std::pair<std::string, std::size_t>> MtStories(const host::doc::Document& doc) {
  std::multiset<std::pair<std::string, std::size_t>> stories;
  for (const host::doc::Art* a : doc.AllArt())
    if (a->type == kTextFrameArt) {
      const MtLaidOut l = MtLayOutFrame(*a);
      stories.insert({l.text, l.lines.size()});
    }
  return stories;
}

// Serial texts typed with what reads as a name or a comment in record data, and a page number, run
// onto two added artboards: each copy's story is the template's with only its number advanced (the
// line count the template's), each page's number the template's text with its page.
TEST_F(MergeTextScriptTest, SerialTextsAndPageNumbersKeepWhatWouldReadAsAMnemonic) {
  const std::vector<MtFrameSpec> frames = {
      {40, 800, 0, 0, "Ref<;A>0999", ""},  {40, 770, 0, 0, "Tel<TAB>0001", ""}, {40, 740, 0, 0, "a<CR>b 0001", ""},
      {40, 710, 0, 0, "<DEL>-0001", ""},   {40, 680, 0, 0, "A<B>0001", ""},     {40, 650, 0, 0, "会員\rNo<;x>.0101", ""},
      {40, 600, 0, 0, "No<;A>.<TAB>0", ""},
  };
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", frames, "");
  std::string script = "document open template.svg\nmenu \"連番／複製オブジェクト配列\"\n";
  for (std::size_t i = 0; i + 1 < ids.size(); ++i)
    script += "select id " + std::to_string(ids[i]) + "\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\ncontrol 2089 click\n";
  const std::string copy = (out_ / "result.svg").string();
  script += "select id " + std::to_string(ids.back()) + "\ncontrol 2086 choose 1\nanswer ok\ncontrol 2089 click\n" + Select(ids) +
            "control 2093 text \"4\"\n"
            "control 2131 text \"2\"\n"
            "control 2133 text \"1\"\n"
            "control 2122 text \"280 pt\"\n"
            "control 2124 text \"300 pt\"\n"
            "control 23891 click\n"
            "control 1 click\n"
            "answer ok\n"
            "answer \"" + copy + "\"\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(copy);
  ASSERT_TRUE(doc);
  std::multiset<std::pair<std::string, std::size_t>> expected = {{"No<;A>.<TAB>0", 1}, {"No<;A>.<TAB>1", 1}};
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    expected.insert({"Ref<;A>" + std::to_string(999 + k).insert(0, 4 - std::to_string(999 + k).size(), '0'), 1});
    expected.insert({"Tel<TAB>000" + n, 1});
    expected.insert({"a<CR>b 000" + n, 1});
    expected.insert({"<DEL>-000" + n, 1});
    expected.insert({"A<B>000" + n, 1});
    expected.insert({"会員\rNo<;x>.010" + n, 2});
  }
  EXPECT_EQ(MtStories(*doc), expected);
}

// The Layout mode's page number "No<;A>.<TAB>0" over two added artboards: each page shows the text
// with its number, nothing of it read as a comment or a tab.
TEST_F(MergeTextScriptTest, ALayoutPageNumberKeepsWhatWouldReadAsAMnemonic) {
  const auto ids = MtSaveTextTemplate(out_ / "template.svg",
                                      {{40, 800, 0, 0, "Field", "1"}, {40, 760, 0, 0, "No<;A>.<TAB>0", "<N1>"}},
                                      "VKT_pvdla_Assign_L");
  const std::string data = Data({{"A"}, {"B"}, {"C"}, {"D"}});
  const std::string copy = (out_ / "result.svg").string();
  const std::string report = Run(TwoPerPageLayoutRun(ids, data, copy));
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(copy);
  ASSERT_TRUE(doc);
  EXPECT_EQ(MtStories(*doc), (std::multiset<std::pair<std::string, std::size_t>>{
                                 {"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"No<;A>.<TAB>0", 1}, {"No<;A>.<TAB>1", 1}}));
}

// Page numbers count their one run of digits, or the run the user chose when the Layout panel set
// the role on a text of several (a total or a year beside it staying as typed), each frame from its
// own text, exactly past 32 bits; artboard names count their first run. Three pages of the Layout
// mode onto added artboards, judged on each page of the exported PDF and on the artboards' names.
TEST_F(MergeTextScriptTest, PageNumbersCountTheRunChosenAndArtboardNamesTheirFirstExactly) {
  const std::vector<MtFrameSpec> frames = {
      {40, 800, 0, 0, "Field", "1"},
      {40, 770, 0, 0, "第1ページ 2026年", ""},
      {40, 740, 0, 0, "Page 1 of 10", ""},
      {40, 710, 0, 0, "p.007", "<N1>"},
      {40, 680, 0, 0, "Lot 2147483647", "<N1>"},  // past 32 bits from page 2: counted exactly
  };
  const auto ids = MtSaveTextTemplate(out_ / "template.svg", frames, "VKT_pvdla_Assign_L", "proof-1-2026");
  const std::string data = Data({{"R1"}, {"R2"}, {"R3"}, {"R4"}, {"R5"}, {"R6"}});
  const std::string copy = (out_ / "result.svg").string();
  const fs::path pdf = out_ / "result.pdf";
  // The two texts of two runs set as page numbers through the panel: asked which run counts (each
  // after the message that page numbers are not to be grouped), the count chosen.
  std::string setPageNumbers;
  for (std::size_t i : {1, 2})
    setPageNumbers += "select id " + std::to_string(ids[i]) + "\ncontrol 2154 choose 3\nanswer ok\nanswer \"1\"\n" +
                      "control 2157 click\n";
  std::string run = TwoPerPageLayoutRun(ids, data, copy);
  run.insert(run.find("control 2145 click\n") + 19, setPageNumbers);
  const std::string report = Run(run + "document open \"" + copy + "\"\n" + "export \"" + pdf.string() + "\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(report.find("input: 組版QAVI7 / ノンブルのテキスト「Page 1 of 10」には数字が 2 か所あります。"), std::string::npos)
      << report;
  const struct {
    const char* year;
    const char* count;
    const char* padded;
    const char* lot;
    const char* artboard;
  } pages[] = {
      {"第1ページ 2026年", "Page 1 of 10", "p.007", "Lot 2147483647", "proof-1-2026"},
      {"第2ページ 2026年", "Page 2 of 10", "p.008", "Lot 2147483648", "proof-2-2026"},
      {"第3ページ 2026年", "Page 3 of 10", "p.009", "Lot 2147483649", "proof-3-2026"},
  };
  const auto doc = layout_test::ReadDocument(copy);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->content().artboards.size(), std::size(pages));
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(testing::Message() << "page " << i + 1);
    const std::string n = std::to_string(i + 1);
    const std::string text = layout_test::ShellText("pdftotext -f " + n + " -l " + n + " '" + pdf.string() + "' -");
    for (const char* expected : {pages[i].year, pages[i].count, pages[i].padded, pages[i].lot})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    EXPECT_EQ(doc->content().artboards[i].name, pages[i].artboard);
  }
}

}  // namespace
