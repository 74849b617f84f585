// The house's layout, read from the tree as CI finds it: every include points down (the frame below
// the barcode framework, the framework below the symbology families and the data merge, both below
// the module's top), no family group includes another group's folder (what two groups share lives in
// a shared folder under symbologies/, such as gs1/ and pdf417_codewords/), and no source folder
// holds more than 45 files. A failure names the first include or folder against the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFilesInAFolder = 45;

// The tree these tests were built from.
fs::path SourceRoot() { return fs::path(QAVI_TEST_FIXTURES).parent_path().parent_path(); }

bool IsSource(const fs::path& file) { return file.extension() == ".cpp" || file.extension() == ".h"; }

// A folder's files may include nothing of the folders in `never`.
struct IncludeRule {
  std::string_view folder;
  std::vector<std::string_view> never;
};

// What the rule finds under root: each include against it as "file:line: #include ...", in path
// order (the first is the one to mend first), and how many source files it read.
struct RuleReading {
  std::vector<std::string> breaches;
  int files = 0;
};

RuleReading ReadRule(const fs::path& root, const IncludeRule& rule) {
  RuleReading reading;
  std::vector<fs::path> files;
  const fs::path folder = root / rule.folder;
  if (fs::is_directory(folder))
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ++reading.files;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      constexpr std::string_view kInclude = "#include \"";
      if (!line.starts_with(kInclude)) continue;
      const std::string_view target = std::string_view(line).substr(kInclude.size());
      for (std::string_view never : rule.never)
        if (target.starts_with(never))
          reading.breaches.push_back(fs::relative(file, root).string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  return reading;
}

// Reads every rule over root and fails naming each rule's first include against it.
void ExpectNoBreach(const fs::path& root, const std::vector<IncludeRule>& rules) {
  for (const IncludeRule& rule : rules) {
    const RuleReading reading = ReadRule(root, rule);
    EXPECT_GT(reading.files, 0) << rule.folder << " holds no source file: the rule reads nothing";
    if (!reading.breaches.empty())
      ADD_FAILURE() << rule.folder << " includes what it may not: " << reading.breaches.front() << " (and "
                    << reading.breaches.size() - 1 << " more)";
  }
}

// Every folder of source below root's folders with more than kMostFilesInAFolder .cpp and .h files,
// as "folder: N files", in path order.
std::vector<std::string> CrowdedFolders(const fs::path& root, const std::vector<std::string_view>& tops) {
  std::vector<std::string> crowded;
  for (std::string_view top : tops) {
    std::vector<fs::path> folders{root / top};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
      std::size_t files = 0;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && IsSource(entry.path())) ++files;
      if (files > kMostFilesInAFolder)
        crowded.push_back(fs::relative(folder, root).string() + ": " + std::to_string(files) + " files");
    }
  }
  return crowded;
}

TEST(ModuleLayout, EveryIncludePointsDown) {
  ExpectNoBreach(SourceRoot(), {
                                   {"plugin/", {"barcode/", "merge/", "symbologies/", "module/"}},
                                   {"barcode/", {"symbologies/", "merge/", "module/"}},
                                   {"merge/", {"symbologies/", "module/"}},
                                   {"symbologies/", {"merge/", "module/"}},
                               });
}

TEST(ModuleLayout, TheFrameIncludesNothingOfTheDataMerge) {
  ExpectNoBreach(SourceRoot(), {{"plugin/", {"merge/"}}});
}

// A family group takes what it shares with another from a shared folder under symbologies/.
TEST(ModuleLayout, NoFamilyGroupIncludesAnother) {
  ExpectNoBreach(SourceRoot(),
                 {
                     {"symbologies/eanupc/", {"symbologies/linear/", "symbologies/matrix/", "symbologies/databar/"}},
                     {"symbologies/linear/", {"symbologies/eanupc/", "symbologies/matrix/", "symbologies/databar/"}},
                     {"symbologies/matrix/", {"symbologies/eanupc/", "symbologies/linear/", "symbologies/databar/"}},
                     {"symbologies/databar/", {"symbologies/eanupc/", "symbologies/linear/", "symbologies/matrix/"}},
                 });
}

TEST(ModuleLayout, NoSourceFolderHoldsMoreThan45Files) {
  const std::vector<std::string> crowded = CrowdedFolders(
      SourceRoot(), {"plugin", "barcode", "symbologies", "merge", "module", "platform", "host", "cli", "tools", "bench",
                     "tests"});
  EXPECT_TRUE(crowded.empty()) << crowded.front() << " (and " << crowded.size() - 1 << " more)";
}

// The check itself, on a small tree: it names the first include against a rule by file and line, and
// the first crowded folder.
TEST(ModuleLayout, TheCheckNamesTheFirstBreach) {
  const testing_support::TempDir tree;
  const auto write = [&](const fs::path& file, const std::string& text) {
    fs::create_directories((tree.path() / file).parent_path());
    std::ofstream(tree.path() / file) << text;
  };
  write("plugin/a.cpp", "#include \"plugin/a.h\"\n#include \"platform/x.h\"\n");
  write("plugin/b.cpp", "#include \"plugin/b.h\"\n\n#include \"barcode/c.h\"\n#include \"module/d.h\"\n");
  write("plugin/notes.txt", "#include \"barcode/e.h\"\n");
  const RuleReading reading = ReadRule(tree.path(), {"plugin/", {"barcode/", "module/"}});
  EXPECT_EQ(reading.files, 2);
  EXPECT_EQ(reading.breaches,
            (std::vector<std::string>{"plugin/b.cpp:3: #include \"barcode/c.h\"", "plugin/b.cpp:4: #include \"module/d.h\""}));

  for (std::size_t i = 0; i <= kMostFilesInAFolder; ++i) write("tests/x/f" + std::to_string(i) + ".h", "");
  EXPECT_EQ(CrowdedFolders(tree.path(), {"tests"}), std::vector<std::string>{"tests/x: 46 files"});
}

}  // namespace
