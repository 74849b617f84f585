// Undo through the host program: after each kind of change a designer makes to a document of
// symbols, undo gives back a document that saves byte for byte as it did before the change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ostringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}

TEST(UndoScript, EachKindOfChangeIsUndoneToTheSameSavedFile) {
  struct Row {
    const char* name;
    const char* change;  // script lines; they start with nothing selected
  };
  const Row rows[] = {
      {"create", "control 1020 text \"491234567890\"\ncontrol 1179 click\n"},
      {"regenerate", "select 2\ncontrol 1020 text \"491111111111\"\n"},
      {"move", "select 1\nmove 12.5 -3\n"},
      {"rotate", "select 2\nrotate 30\n"},
      {"delete", "select 1\ndelete\n"},
      // A preset of other data, added from the preset dialog, then applied to the selected symbol, its
      // data taken too when asked.
      {"preset",
       "control 1020 text \"493333333333\"\nflyout 3\ncontrol 1112 click\nanswer \"other\"\ncontrol 1708 click\n"
       "select 2\nanswer no\nflyout 7\n"},
  };
  // Two symbols on the page first, so that each change happens beside untouched art.
  std::string script =
      "document new width=150 height=120\n"
      "menu \"JAN13 (EAN13), アドオン\"\n"
      "control 1020 text \"450000000001\"\ncontrol 1179 click\nselect none\n"
      "control 1020 text \"450000000002\"\ncontrol 1179 click\nmove 40 30\nselect none\n";
  for (const Row& r : rows) {
    script += std::string("document save ") + r.name + "-before.svg\n" + r.change + "undo\nselect none\n" +
              "document save " + r.name + "-after.svg\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
  for (const Row& r : rows) {
    const std::string before = Bytes(dir.path() / "out" / (std::string(r.name) + "-before.svg"));
    const std::string after = Bytes(dir.path() / "out" / (std::string(r.name) + "-after.svg"));
    ASSERT_FALSE(before.empty()) << r.name;
    EXPECT_TRUE(before == after) << r.name << ": the document after undo differs from the one before the change";
  }
}

}  // namespace
