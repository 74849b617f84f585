// The serial tables: templates made through their panels and numbered through the serial panel as a
// user sets them up ("セット" with the step, the copies on a page or into documents), all in one
// `qavi run`; the tests then read every drawn copy back with an independent reader.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace serial_table {

namespace fs = std::filesystem;

// The digits with their GS1 modulus-10 check digit (weights 3 and 1 from the right).
inline std::string WithGs1Check(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The decimal number base + add, kept at the width of base.
inline std::string Advanced(const std::string& base, long long add) {
  std::string n = std::to_string(std::stoll(base) + add);
  return std::string(n.size() < base.size() ? base.size() - n.size() : 0, '0') + n;
}

// A run of one start: a page or documents, the step and the copies. stepInput, when given, is what
// the user does to make the step in the panel instead of typing the step's number.
struct SerialRun {
  bool documents;
  int step, copies;
  int columns, rows;
  std::string stepInput = {};
  std::string afterSet = {};  // script lines right after "セット" (what the panel then shows)
};

// The script part that makes a template symbol through its panel (steps: the panel's own settings,
// then the data typed and the symbol made) and saves it as t<index>.svg, the serial panel in front.
inline std::string TemplateScript(std::size_t index, const std::string& menu, const std::string& steps) {
  // The serial panel in front of the symbol's: shown first, later hidden and shown again.
  return "document new width=1200 height=1000\nmenu \"" + menu + "\"\n" + steps + "move -400 0\n" +
         (index == 0 ? "" : "menu \"連番／複製オブジェクト配列\"\n") + "menu \"連番／複製オブジェクト配列\"\n" +
         "document save t" + std::to_string(index) + ".svg\ndocument close\n";
}

// The script part of one serial run of a saved template: its step set in the serial panel ("セット",
// the check-digit warning answered when one is expected), the copies laid on a page or written
// into documents, each step's journal kept under the run's name.
inline std::string RunScriptOf(const std::string& templateFile, const std::string& name, const SerialRun& run,
                               bool warned) {
  const std::string step =
      run.stepInput.empty() ? "control 2085 text \"" + std::to_string(run.step) + "\"\n" : run.stepInput;
  return "document open " + templateFile + "\nselect all\ncontrol 2086 choose 0\n" + step +
         (warned ? "answer ok\n" : "") + "control 2089 click\n" + run.afterSet + "journal " + name + "-set.txt\n" + "document save " +
         name + ".svg\n" + "select all\ncontrol 2093 text \"" + std::to_string(run.copies) + "\"\n" +
         "control 2131 text \"" + std::to_string(run.columns) + "\"\n" + "control 2133 text \"" +
         std::to_string(run.rows) + "\"\n" + "control 2122 text \"" + std::to_string(230 * run.columns) + " pt\"\n" +
         "control 2124 text \"" + std::to_string(140 * run.rows) + " pt\"\n" +
         (run.documents ? "control 2096 click\ncontrol 1 click\nanswer ok\n" : "answer ok\ncontrol 2095 click\n") +
         "journal " + name + ".txt\n" + (run.documents ? "" : "document save " + name + "-page.svg\n") +
         "document close\n";
}

// What each step of the script added to the journal, in the script's order.
class JournalParts {
 public:
  explicit JournalParts(fs::path out) : out_(std::move(out)) {}
  std::string Next(const std::string& file) {
    const std::string all = layout_test::FileBytes(out_ / file);
    const std::string part = all.substr(std::min(seen_, all.size()));
    seen_ = all.size();
    return part;
  }

 private:
  fs::path out_;
  std::size_t seen_ = 0;
};

// One template made through its panel: its menu, the steps that make the symbol, and whether
// "セット" warns of the typed check digit. stepOf, when given, is the step the user types for a run's
// number (a step in the start's form that points at the run to count); answer, when not empty, is
// typed when "セット" asks which run of the start to count.
struct TemplateOfRow {
  std::string menu, steps;
  bool warned;
  std::function<std::string(int step)> stepOf = nullptr;
  std::string answer = {};
};

// The run as the template's user types its step (TemplateOfRow::stepOf, answer).
inline SerialRun RunOfTemplate(const TemplateOfRow& t, SerialRun run) {
  if (!t.stepOf && t.answer.empty()) return run;
  if (run.stepInput.empty())
    run.stepInput = "control 2085 text \"" + (t.stepOf ? t.stepOf(run.step) : std::to_string(run.step)) + "\"\n";
  if (!t.answer.empty()) run.stepInput += "answer \"" + t.answer + "\"\n";
  return run;
}

// A template made through its panel: its settings (steps), the data typed into the field dataId,
// then the button makeId ("作成").
inline TemplateOfRow TypedTemplate(const std::string& menu, const std::string& steps, int dataId,
                                   const std::string& typed, int makeId, bool warned) {
  return {menu,
          steps + "control " + std::to_string(dataId) + " text \"" + typed + "\"\ncontrol " +
              std::to_string(makeId) + " click\n",
          warned};
}

// Runs script in dir with a home folder of its own; the folder of its outputs, empty (and the test
// failed) when the script did not run to its end.
// The report (what each action showed the user) into *shown when given.
inline fs::path RunSerialScript(const testing_support::TempDir& dir, const std::string& script,
                                std::string* shown = nullptr) {
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string home = (dir.path() / "home").string();
  fs::create_directories(home);
  const std::string report = testing_support::RunScript(dir, script, home);
  if (shown) *shown = report;
  EXPECT_NE(report.find("done"), std::string::npos) << report;
  return report.find("done") == std::string::npos ? fs::path() : out;
}

// One script (one `qavi run`) that makes every template and walks every run of each; then fn for
// each template and run with the run's name ("t<template>r<run>") and what the journal gained at
// "セット" and at the run's end.
inline void RunSerialTable(const std::vector<TemplateOfRow>& templates, std::span<const SerialRun> runs,
                           const std::function<void(const fs::path& out, std::size_t t, std::size_t r,
                                                    const std::string& name, const std::string& set,
                                                    const std::string& journal)>& fn) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  std::string script;
  for (std::size_t t = 0; t < templates.size(); ++t) {
    script += TemplateScript(t, templates[t].menu, templates[t].steps);
    for (std::size_t r = 0; r < runs.size(); ++r)
      script += RunScriptOf("t" + std::to_string(t) + ".svg", "t" + std::to_string(t) + "r" + std::to_string(r),
                            RunOfTemplate(templates[t], runs[r]), templates[t].warned);
  }
  const fs::path out = RunSerialScript(dir, script);
  if (out.empty()) return;
  // The journal grows through the script: each step's part is what its journal adds.
  JournalParts journals(out);
  for (std::size_t t = 0; t < templates.size(); ++t) {
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const std::string name = "t" + std::to_string(t) + "r" + std::to_string(r);
      const std::string set = journals.Next(name + "-set.txt");
      const std::string journal = journals.Next(name + ".txt");
      fn(out, t, r, name, set, journal);
    }
  }
}

// The documents a document run of the named run wrote, or the page a page run saved.
inline std::vector<fs::path> RunOutputs(const fs::path& out, const std::string& name, bool documents) {
  std::vector<fs::path> files;
  if (!documents) return {out / (name + "-page.svg")};
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().filename().string().ends_with("_" + name + ".svg")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The end message of a run whose copies (1-based) refused were not drawn, and which names the runs it
// counted in starts of several (counted: each object with its counted run marked).
inline std::string EndMessage(const std::vector<int>& refused, const std::vector<std::string>& counted = {}) {
  std::string told = "処理を完了しました。";
  if (!refused.empty()) {
    told += "\n（" + std::to_string(refused.size()) + " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
    // The first ten records, "…" for more.
    for (std::size_t i = 0; i < refused.size() && i < 10; ++i) told += (i ? ", " : "") + std::to_string(refused[i]);
    told += refused.size() > 10 ? " …）" : "）";
  }
  for (const std::string& c : counted) told += "\n（連番で数えた数字: " + c + "）";
  return told + "\n［組版QAVI7］";
}

}  // namespace serial_table
