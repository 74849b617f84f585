// The README and the pages under docs/ as a newcomer meets them: the README is read in minutes and
// shows a runnable example early, and every script they print runs as printed, with the command the
// README prints, from a fresh folder that holds only what a checkout ships.
//
// Fenced blocks say what they are: "qavi" a script (every one is run), "sh" shell commands, "text"
// anything else. A fence that says none of these fails the test, so that no script goes unrun.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace readme_docs_testing {

namespace fs = std::filesystem;

fs::path SourceTop() { return fs::path(QAVI_RESOURCE_DIR).parent_path(); }

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Fence {
  std::string kind;     // the fence's info word
  std::string body;     // its lines
  std::size_t at = 0;   // where its opening line starts in the page
  int line = 0;         // its opening line (from 1)
};

// The fenced blocks of a Markdown page; an unclosed fence is one that runs to the page's end, which
// the caller sees as a block of its own.
std::vector<Fence> Fences(const std::string& page) {
  std::vector<Fence> fences;
  std::istringstream in(page);
  std::string l;
  Fence* open = nullptr;
  std::size_t at = 0;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    if (l.rfind("```", 0) == 0) {
      if (open) {
        open = nullptr;
      } else {
        fences.push_back({l.substr(3), "", at, n});
        open = &fences.back();
      }
    } else if (open) {
      open->body += l + "\n";
    }
    at += l.size() + 1;
  }
  return fences;
}

// Words as wc counts them: runs of characters between white space.
std::size_t Words(const std::string& text) {
  std::size_t words = 0;
  bool inWord = false;
  for (unsigned char c : text) {
    const bool space = std::isspace(c) != 0;
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  return words;
}

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages{SourceTop() / "README.md"};
  for (const auto& e : fs::directory_iterator(SourceTop() / "docs"))
    if (e.path().extension() == ".md") pages.push_back(e.path());
  return pages;
}

// The command the README prints to run a script: its "sh" block that calls `qavi run`.
std::string RunCommand() {
  for (const Fence& f : Fences(FileText(SourceTop() / "README.md")))
    if (f.kind == "sh" && f.body.find("qavi run") != std::string::npos) return f.body;
  return "";
}

TEST(ReadmeDocs, TheReadmeIsShortAndItsFirstExampleEarly) {
  const std::string readme = FileText(SourceTop() / "README.md");
  EXPECT_LT(Words(readme), 1100u);
  std::size_t firstScript = std::string::npos;
  for (const Fence& f : Fences(readme))
    if (f.kind == "qavi") {
      firstScript = f.at;
      break;
    }
  ASSERT_NE(firstScript, std::string::npos) << "the README holds no script";
  EXPECT_LE(Words(readme.substr(0, firstScript)), 400u);
  // The two commands stand at the top, and the program is named by the path it has after them.
  EXPECT_LT(readme.find("./run test"), readme.find("\n## "));
  EXPECT_NE(readme.find("build/default/qavi"), std::string::npos);
}

TEST(ReadmeDocs, EveryFenceSaysWhatItHolds) {
  for (const fs::path& page : Pages())
    for (const Fence& f : Fences(FileText(page)))
      EXPECT_TRUE(f.kind == "qavi" || f.kind == "sh" || f.kind == "text")
          << page.filename() << " line " << f.line << ": fence \"" << f.kind << "\"";
}

// The help the README points to is an answer, on the standard output; a call the program cannot
// read is a mistake, told on the error stream.
TEST(ReadmeDocs, HelpIsAnAnswerAndAMistypedCallAMistake) {
  struct Call {
    const char* arguments;
    int status;
    bool onStandardOutput;
  };
  for (const Call& c : {Call{"--help", 0, true}, Call{"-h", 0, true}, Call{"hlep", 2, false}, Call{"run", 2, false}}) {
    SCOPED_TRACE(c.arguments);
    int status = -1;
    const std::string out = testing_support::CommandOutput(
        "(" + std::string(QAVI_EXE) + " " + c.arguments + " 2>/dev/null)", &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.rfind("usage: qavi run", 0) == 0, c.onStandardOutput) << out;
  }
}

// The codes of the demo's records: each record's second field, 12 digits, with its check digit.
std::multiset<std::string> DemoRecordCodes() {
  std::multiset<std::string> codes;
  std::istringstream in(FileText(SourceTop() / "resources" / "demo" / "layout" / "records.txt"));
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) codes.insert(layout_test::Ean13(line.substr(tab + 1, 12)));
  }
  return codes;
}

// The label sheets a merge of the demo's data wrote ("N_template.svg" beside the template) judged
// as printed: every record's code read back once from the pages, no two objects of a page drawn
// over each other.
void ExpectLabelSheets(const fs::path& layout) {
  std::multiset<std::string> read;
  bool any = false;
  for (int n = 1; fs::exists(layout / (std::to_string(n) + "_template.svg")); ++n) {
    any = true;
    SCOPED_TRACE("sheet " + std::to_string(n));
    const auto doc = layout_test::ReadDocument(layout / (std::to_string(n) + "_template.svg"));
    ASSERT_TRUE(doc);
    read.merge(layout_test::SymbolsReadOnThePage(*doc));
    EXPECT_EQ(layout_test::OverlappingObjects(*doc), std::vector<std::string>{});
  }
  if (any) {
    EXPECT_EQ(read, DemoRecordCodes());
  }
}

// Every script runs as printed: written as first.qavi in a fresh folder that holds the program and
// the resources where a checkout has them, and run there by the README's command.
TEST(ReadmeDocs, EveryScriptRunsAsPrinted) {
  const std::string command = RunCommand();
  ASSERT_NE(command, "") << "the README prints no command that runs a script";
  ASSERT_NE(command.find("first.qavi"), std::string::npos) << command;
  const auto outAt = command.find("--out ");
  ASSERT_NE(outAt, std::string::npos) << command;
  const std::string out = command.substr(outAt + 6, command.find_first_of(" \n", outAt + 6) - (outAt + 6));
  int scripts = 0;
  for (const fs::path& page : Pages()) {
    for (const Fence& f : Fences(FileText(page))) {
      if (f.kind != "qavi") continue;
      ++scripts;
      SCOPED_TRACE(page.filename().string() + " line " + std::to_string(f.line));
      testing_support::TempDir dir;
      const fs::path top = dir.path() / "checkout";
      fs::create_directories(top / "build" / "default");
      fs::create_symlink(QAVI_EXE, top / "build" / "default" / "qavi");
      fs::create_symlink(SourceTop() / "resources", top / "resources");
      std::ofstream(top / "first.qavi", std::ios::binary) << f.body;
      std::ofstream(dir.path() / "command.sh", std::ios::binary) << "set -e\n" << command;
      int status = -1;
      const std::string report = testing_support::CommandOutput(
          "cd '" + top.string() + "' && bash '" + (dir.path() / "command.sh").string() + "'", &status);
      EXPECT_EQ(status, 0) << report;
      EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
      EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
      ExpectLabelSheets(top / out / "layout");
    }
  }
  EXPECT_GT(scripts, 0);
}

}  // namespace readme_docs_testing
