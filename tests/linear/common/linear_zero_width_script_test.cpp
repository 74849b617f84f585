// A width or pitch of 0 reaches the panels within their limits (typed "-1" is held at 0): the
// symbol it would draw has every bar in one place or no width (37 bars in 5 mm, 67 bars at one
// place), so it is refused as unencodable data is: "作成" disabled, the check shown "?".
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

struct ZeroWidthCase {
  const char* name;
  const char* menu;
  int edit;    // the width or pitch edit
  int create;  // "作成"
  int check;   // the check character, 0 where it is not the point
  const char* again;  // a width or pitch that draws the symbol again
};

TEST(LinearZeroWidthScript, AZeroWidthOrPitchDisablesCreate) {
  const ZeroWidthCase cases[] = {
      {"Code 128 module width", "CODE128", 1483, 1479, 0, "0.5"},
      {"Japan Post bar width", "郵便カスタマ", 1825, 1821, 1813, "0.5"},
      // a pitch above the 0.6 mm bar: at or under it the bars would touch, leaving no space
      {"Japan Post pitch", "郵便カスタマ", 1828, 1821, 1813, "1.2"},
      {"POSTNET bar width", "PostNet", 1863, 1859, 1851, "0.5"},
  };
  for (const ZeroWidthCase& c : cases) {
    testing_support::TempDir dir;
    const std::string e = std::to_string(c.edit), create = std::to_string(c.create);
    std::string script = std::string("document new\nmenu \"") + c.menu + "\"\nexpect " + create + " enabled\n" +
                         "control " + e + " text \"-1\"\nexpect " + e + " text \"0\"\nexpect " + create + " disabled\n";
    if (c.check) script += "expect " + std::to_string(c.check) + " text \"?\"\n";
    // A width again makes the symbol.
    script += "control " + e + " text \"" + c.again + "\"\nexpect " + create + " enabled\ncontrol " + create + " click\n";
    const std::string report = testing_support::RunScript(dir, script);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << c.name << "\n" << report;
  }
}

}  // namespace
