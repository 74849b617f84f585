// What the script tests of Layout runs into output documents share: a label template (a Code 128
// symbol and a point text, both of field 1), data files of records "R0001" ..., and the records the
// output documents in a folder hold, read from their texts and from their symbols by zxing-cpp.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "host/host_app.h"
#include "platform/suites/artboard.h"
#include "platform/suites/tag.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/merge_templates.h"

namespace document_run_test {

namespace fs = std::filesystem;

// "R0001": the prefix and the record's number in four digits.
inline std::string RecordName(int i, const std::string& prefix = "R") {
  std::string n = std::to_string(i);
  return prefix + std::string(n.size() < 4 ? 4 - n.size() : 0, '0') + n;
}

// The data file's text of records first to last, one a line.
inline std::string RecordLines(int first, int last, const std::string& prefix = "R") {
  std::string s;
  for (int i = first; i <= last; ++i) s += RecordName(i, prefix) + "\n";
  return s;
}

inline std::multiset<std::string> Range(int first, int last, const std::string& prefix = "R") {
  std::multiset<std::string> names;
  for (int i = first; i <= last; ++i) names.insert(RecordName(i, prefix));
  return names;
}

// The records a saved document holds, read from its text frames (quick) and, with decode, from its
// symbols (each rendered and read by zxing-cpp).
struct Held {
  std::multiset<std::string> texts, symbols;
};
inline Held RecordsIn(const fs::path& file, bool decode) {
  Held held;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return held;
  // The point text of field 1 (the symbol's own text lies inside its group).
  for (const host::doc::Art* a : doc->AllArt())
    if (a->type == kTextFrameArt && a->parent && !a->parent->parent) held.texts.insert(host::ToUtf8(a->Detail().text.story.Text()));
  if (decode) held.symbols = layout_test::DecodedSymbols(*doc, 300);
  return held;
}

// The output documents of template t in the folder ("N_t.svg"), by name, with their bytes.
inline std::map<std::string, std::string> Outputs(const fs::path& folder, const std::string& t) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with("_" + t + ".svg")) files[name] = layout_test::FileBytes(e.path());
  }
  return files;
}

// The ids of the label template's two objects.
struct LabelIds {
  std::uint32_t symbol = 0, text = 0;
};
// Saves the label template at file: a Code 128 symbol (where a new symbol goes, its top 741 pt up)
// and a point text "R0000" at (5, 5), both of field 1, on an artboard that holds the largest grid of
// their cells the tests lay out (4 columns, 7 rows of about 297 x 741 pt): every copy on its page.
inline LabelIds SaveLabelTemplate(const fs::path& file) {
  LabelIds ids;
  testing_support::TemplateHost host;
  EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, {0, 760, 1520, -4460}), kNoErr);
  const AIArtHandle symbol = testing_support::AddTemplateCode128(host);
  EXPECT_NE(symbol, nullptr);
  if (!symbol) return ids;
  EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(symbol, "VKT_pvdla_Assign_L", kTagString, "1"), kNoErr);
  const AIArtHandle text = testing_support::AddAssignedPointText({5, 5}, "R0000", "VKT_pvdla_Assign_L", "1");
  ids.symbol = host.Art(symbol)->id;
  ids.text = host.Art(text)->id;
  testing_support::SaveTemplate(host, file);
  host.Finish();
  return ids;
}

// The script lines that set up a Layout run of the label template t.svg (opened, the mode's panel
// shown when openPanel, its data file chosen, both objects selected, cells across and down, the
// pages per document and the start record typed).
inline std::string LabelRunSetup(const std::string& t, const fs::path& data, const LabelIds& ids, bool openPanel,
                                 int columns, int rows, int pagesPerDocument, int start) {
  std::string s = "document open " + t + ".svg\n";
  if (openPanel) s += "menu \"レコード順次取り込み配列\"\n";
  return s + "answer \"" + data.string() + "\"\ncontrol 2145 click\nselect id " + std::to_string(ids.symbol) + " " +
         std::to_string(ids.text) + "\ncontrol 2126 click\ncontrol 2131 text \"" + std::to_string(columns) +
         "\"\ncontrol 2133 text \"" + std::to_string(rows) + "\"\ncontrol 2269 text \"" +
         std::to_string(pagesPerDocument) + "\"\ncontrol 2148 text \"" + std::to_string(start) + "\"\n";
}

}  // namespace document_run_test
