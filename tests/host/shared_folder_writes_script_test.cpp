// Several running copies of the host program writing the same names into one folder at once: a
// copy that meets another's write in progress (its file beside the target just made, held or being
// written) waits for it and never takes it for a file in its way, so every run succeeds and every
// file is one writer's whole file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

constexpr int kCopies = 8;
constexpr int kNames = 20;

// Copy n's document (its own width, so that its files are told from the others') exported under
// every name and saved under one name.
std::string ScriptOf(int copy) {
  std::string script = "document new width=" + std::to_string(100 + copy) + "\n";
  for (int i = 1; i <= kNames; ++i) script += "export \"f" + std::to_string(i) + ".svg\"\n";
  return script + "document save \"doc.svg\"\n";
}

std::vector<std::string> WrittenNames() {
  std::vector<std::string> names{"doc.svg"};
  for (int i = 1; i <= kNames; ++i) names.push_back("f" + std::to_string(i) + ".svg");
  return names;
}

// The shell command that starts copy n into out with its own home, its report and exit status
// beside it, in the background.
std::string Started(const fs::path& dir, int copy, const fs::path& out) {
  const fs::path script = dir / ("copy" + std::to_string(copy) + ".qavi");
  const fs::path report = dir / ("report" + std::to_string(copy) + ".txt");
  return "( '" + std::string(QAVI_EXE) + "' run '" + script.string() + "' --out '" + out.string() + "' --home '" +
         (dir / ("home" + std::to_string(copy))).string() + "' >'" + report.string() + "' 2>&1; echo $? >'" +
         report.string() + ".status' ) &\n";
}

TEST(SharedFolderWrites, EightCopiesWritingTheSameNamesAtOnceAllSucceedWithWholeFiles) {
  testing_support::TempDir dir;
  // Each copy alone first: the files it writes are the ones a whole write of it leaves.
  std::vector<std::set<std::string>> whole(WrittenNames().size());
  for (int copy = 1; copy <= kCopies; ++copy) {
    std::ofstream(dir.path() / ("copy" + std::to_string(copy) + ".qavi")) << ScriptOf(copy);
    const fs::path alone = dir.path() / ("alone" + std::to_string(copy));
    ASSERT_EQ(std::system((Started(dir.path(), copy, alone) + "wait\n").c_str()), 0);
    ASSERT_EQ(Bytes(dir.path() / ("report" + std::to_string(copy) + ".txt.status")), "0\n");
    for (std::size_t n = 0; n < WrittenNames().size(); ++n) whole[n].insert(Bytes(alone / WrittenNames()[n]));
  }
  const std::size_t rounds = testing_support::TableSize(10, 2);
  for (std::size_t round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path shared = dir.path() / ("shared" + std::to_string(round));
    std::string command;
    for (int copy = 1; copy <= kCopies; ++copy) command += Started(dir.path(), copy, shared);
    ASSERT_EQ(std::system((command + "wait\n").c_str()), 0);
    for (int copy = 1; copy <= kCopies; ++copy) {
      const fs::path report = dir.path() / ("report" + std::to_string(copy) + ".txt");
      EXPECT_EQ(Bytes(report.string() + ".status"), "0\n") << "copy " << copy << ":\n" << Bytes(report);
      EXPECT_NE(Bytes(report).find("\ndone"), std::string::npos) << Bytes(report);
    }
    for (std::size_t n = 0; n < WrittenNames().size(); ++n)
      EXPECT_EQ(whole[n].count(Bytes(shared / WrittenNames()[n])), 1u) << WrittenNames()[n] << " is no copy's whole file";
    for (const auto& e : fs::directory_iterator(shared))
      EXPECT_FALSE(e.path().filename().string().ends_with(".saving")) << e.path();
  }
}

}  // namespace
