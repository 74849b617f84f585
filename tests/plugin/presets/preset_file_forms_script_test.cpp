// Preset files as older versions read them and as a user's tools leave them, through `qavi run` on
// the QR Code, Code 128 and Data Matrix panels: presets whose texts hold "$" and "\" are written as
// they stand (an older version reads the very data typed), one whose data holds a TAB right after
// "$" is written escaped and comes back whole; files whose line ends an editor or a transfer made
// LF or CR, or whose empty values an editor trimmed of their TAB, apply both presets as before,
// symbol for symbol; a file cut inside its last record refuses that preset only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace preset_file_forms {

namespace fs = std::filesystem;

struct Panel {
  const char* file;
  const char* open;
  int dataField;
  int create;
  const char* data[2];  // the data of the presets p0 and p1
  bool escaped[2];      // whether the record must keep its data escaped
};

const Panel kPanels[] = {
    {"QAVI5_PST_QR.txt", "menu \"QRコード, GS1QRコード\"\n", 1974, 2001, {"PRICE $5", "C:\\dir\\new$file"}, {false, false}},
    {"QAVI5_PST_CODE128.txt", "menu \"CODE128\"\n", 1461, 1479, {"A$$B", "a$\tb"}, {false, true}},
    {"QAVI5_PST_DataMatrix.txt", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, 2232,
     {"C:\\dir\\file", "PRICE $5"}, {false, false}},
};

// A text as a script line types it.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '\t') q += "\\t";
    else if (c == '"' || c == '\\') q += '\\', q += c;
    else q += c;
  }
  return q + "\"";
}

// Applies p0 and p1 of every panel, checks the data field shows each preset's data, makes a symbol
// of each and dumps the document.
std::string ApplyBoth() {
  std::string script = "document new\n";
  for (const Panel& p : kPanels) {
    script += p.open;
    for (int i = 0; i < 2; ++i)
      script += "select none\nflyout " + std::to_string(7 + i) + "\nexpect " + std::to_string(p.dataField) + " text " +
                Quoted(p.data[i]) + "\ncontrol " + std::to_string(p.create) + " click\n";
  }
  return script + "dump symbols.json\njournal told.txt\n";
}

// The run ended with "done" (under the sanitizers the leak checker's summary may follow it).
bool ScriptDone(const std::string& report) { return report.find("\ndone\n") != std::string::npos; }

TEST(PresetFileFormsScript, TextsStandAsTypedAndFilesOfAnyLineEndApplyTheSameSymbols) {
  testing_support::TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path folder = home / "QAVI7 User Settings";
  std::string setup = "document new\n";
  for (const Panel& p : kPanels) {
    setup += p.open;
    for (int i = 0; i < 2; ++i)
      setup += "control " + std::to_string(p.dataField) + " text " + Quoted(p.data[i]) +
               "\nflyout 3\ncontrol 1112 click\nanswer \"p" + std::to_string(i) + "\"\ncontrol 1708 click\n";
  }
  const std::string made = testing_support::RunScript(dir, setup, home.string());
  ASSERT_TRUE(ScriptDone(made)) << made;

  std::vector<std::string> written;
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.file);
    written.push_back(preset_test::ReadBytes(folder / p.file));
    const std::string& bytes = written.back();
    for (int i = 0; i < 2; ++i) {
      const std::string name = "p" + std::to_string(i);
      if (p.escaped[i]) {
        // Two TABs before the name, the data's "$" and TAB as escapes.
        EXPECT_NE(bytes.find("$\t\t" + name + "\r\n"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("\ta\\d\\tb\r\n"), std::string::npos) << bytes;
      } else {
        // The form an older version writes, its data as typed, and the line that tells the record
        // ends with its end line.
        EXPECT_NE(bytes.find("$\t" + name + "\r\n~\t1\r\n"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find(std::string("\t") + p.data[i] + "\r\n"), std::string::npos) << bytes;
      }
    }
  }

  const auto applied = [&](const std::string& lineEnd, bool trimmed = false) {
    for (std::size_t k = 0; k < std::size(kPanels); ++k) {
      std::string bytes = preset_test::WithLineEnds(written[k], lineEnd);
      // An editor that trims the blanks at the ends of lines: an empty value's "key" TAB is "key".
      if (trimmed)
        for (std::size_t at; (at = bytes.find("\t" + lineEnd)) != std::string::npos;) bytes.erase(at, 1);
      preset_test::WriteBytes(folder / kPanels[k].file, bytes);
    }
    const std::string report = testing_support::RunScript(dir, ApplyBoth(), home.string());
    EXPECT_TRUE(ScriptDone(report)) << report;
    EXPECT_EQ(preset_test::ReadBytes(dir.path() / "out" / "told.txt").find("alert."), std::string::npos);
    return preset_test::ReadBytes(dir.path() / "out" / "symbols.json");
  };
  const std::string asWritten = applied("\r\n");
  ASSERT_NE(asWritten.find("VKT_pvdla_Barcode"), std::string::npos) << asWritten;
  for (const char* lineEnd : {"\n", "\r"}) {
    SCOPED_TRACE(lineEnd[0] == '\n' ? "LF" : "CR");
    EXPECT_EQ(applied(lineEnd), asWritten);
  }
  // Every empty value's TAB trimmed, in every record (the QR Code file holds several): each preset
  // applies as before, symbol for symbol.
  ASSERT_NE(written[0].find("\t\r\n"), std::string::npos) << "the QR Code file holds empty values";
  EXPECT_EQ(applied("\r\n", true), asWritten);

  // The QR Code file (its last record in the form an older version reads) and the Code 128 file (its
  // last record escaped) with LF line ends, each cut inside its last record (p1): p0 applies, p1 is
  // refused by name and leaves the panel as it was; the cut record stays in the file as it was.
  std::string script = "document new\n";
  std::vector<std::string> cuts;
  for (std::size_t k : {0u, 1u}) {
    const Panel& p = kPanels[k];
    const std::string lf = preset_test::WithLineEnds(written[k], "\n");
    const std::size_t p1 = lf.find(p.escaped[1] ? "$\t\tp1\n" : "$\tp1\n");
    ASSERT_NE(p1, std::string::npos) << lf;
    const std::string cut = lf.substr(0, p1 + (lf.size() - p1) / 2);
    preset_test::WriteBytes(folder / p.file, cut);
    cuts.push_back(cut.substr(p1));
    const std::string field = std::to_string(p.dataField);
    script += std::string(p.open) + "flyout 7\nexpect " + field + " text " + Quoted(p.data[0]) + "\nanswer ok\nflyout 8\n" +
              "expect " + field + " text " + Quoted(p.data[0]) + "\n";
  }
  const std::string report = testing_support::RunScript(dir, script + "journal told.txt\n", home.string());
  EXPECT_TRUE(ScriptDone(report)) << report;
  const std::string told = preset_test::ReadBytes(dir.path() / "out" / "told.txt");
  const std::string refused = "プリセット「p1」は途中で切れているか壊れているため、適用できません。";
  const std::size_t first = told.find(refused);
  EXPECT_NE(first, std::string::npos) << told;
  EXPECT_NE(told.find(refused, first + 1), std::string::npos) << told;
  for (std::size_t k : {0u, 1u})
    EXPECT_NE(preset_test::ReadBytes(folder / kPanels[k].file).find(cuts[k]), std::string::npos) << kPanels[k].file;
}

}  // namespace preset_file_forms
