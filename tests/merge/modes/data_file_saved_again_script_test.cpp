// The fix-and-reprint loop in the Page and OneByOne modes, through the host program: a data file
// chosen with "開く..." is saved again by another program (in the other encoding, with the other
// separator) before the objects are filled. Each mode reads the file as it is at its run, never as
// it was: the name frame holds record 1's name and zxing-cpp reads record 2's in the QR Code, and
// the panel names the encoding the copies were made with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/host_app.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace data_file_saved_again_script_test {
namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;

class SavedAgainScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
    ts::TemplateHost host;
    const ts::LayoutTemplate t = ts::BuildLayoutTemplate(host, true);
    name_ = std::to_string(host.Art(t.name)->id);
    qr_ = std::to_string(host.Art(t.qr)->id);
    ts::SaveTemplate(host, out_ / "template.svg");
    host.Finish();
  }

  // The name frame's text and what zxing-cpp reads of the QR Code on a saved page.
  void ExpectFilled(const fs::path& page, const std::string& name, const std::string& qr) {
    const auto doc = layout_test::ReadDocument(page);
    ASSERT_TRUE(doc);
    const host::doc::Art* frame = doc->Find(static_cast<std::uint32_t>(std::stoul(name_)));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(host::ToUtf8(frame->Detail().text.story.Text()), name);
    std::vector<std::string> read;
    for (const host::doc::Art* a : doc->AllArt()) {
      bool symbol = false;
      for (const auto& t : a->tags) symbol = symbol || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
      if (!symbol) continue;
      for (const auto& d : ts::RenderAndDecode(*doc, a, 600))
        if (d.format == "QRCode") read.push_back(d.text);
    }
    EXPECT_EQ(read, std::vector<std::string>{qr});
  }

  ts::TempDir dir_{ts::TempDir::kMemory};
  fs::path out_;
  std::string name_, qr_;
};

TEST_F(SavedAgainScriptTest, ThePageAndOneByOneModesReadTheFileAsItIsAtTheirRun) {
  const std::string comma = "山田,4900000000016\r\n鈴木,4900000000023\r\n";
  const struct {
    const char* what;
    std::string before, after;  // the file at "開く..." and when the objects are filled
    const char* encoding;       // the panel's encoding after the run
  } rows[] = {
      {"CP932 saved again as UTF-8", ts::Utf8ToCp932(comma), comma, "UTF-8"},
      {"UTF-8 saved again as CP932", comma, ts::Utf8ToCp932(comma), "Shift_JIS"},
      {"commas saved again with TABs", comma, "山田\t4900000000016\r\n鈴木\t4900000000023\r\n", "UTF-8"},
  };
  std::string script;
  int n = 0;
  for (const auto& r : rows) {
    const std::string c = std::to_string(n++);
    // Page: record 1's field 1 into the name frame, record 2's into the QR Code.
    const fs::path page = ts::WriteBytes(out_, "page" + c + ".txt", r.before);
    ts::WriteBytes(out_, "page-saved" + c + ".txt", r.after);
    script += "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + page.string() +
              "\"\ncontrol 2167 click\n"
              "select id " + name_ + "\ncontrol 2172 text \"1\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
              "select id " + qr_ + "\ncontrol 2172 text \"2\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
              "file copy page-saved" + c + ".txt page" + c + ".txt\n"
              "select all\nanswer ok\ncontrol 2185 click\n"
              "expect 24034 text \"文字コード: " + r.encoding + "\"\n"
              "document save page-mode" + c + ".svg\ndocument close\n";
    // OneByOne: record 1's field 1 into the selected name frame, record 2's into the QR Code.
    const fs::path one = ts::WriteBytes(out_, "one" + c + ".txt", r.before);
    ts::WriteBytes(out_, "one-saved" + c + ".txt", r.after);
    script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + one.string() +
              "\"\ncontrol 2188 click\n"
              "file copy one-saved" + c + ".txt one" + c + ".txt\n"
              "select id " + name_ + "\ncontrol 2198 dblclick 0\n"
              "expect 24034 text \"文字コード: " + r.encoding + "\"\n"
              "control 2196 click\nselect id " + qr_ + "\ncontrol 2198 dblclick 0\n"
              "document save one-by-one" + c + ".svg\ndocument close\n";
  }
  const std::string report = ts::RunScript(dir_, script, (dir_.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string c = std::to_string(n++);
    ExpectFilled(out_ / ("page-mode" + c + ".svg"), "山田", "鈴木");
    ExpectFilled(out_ / ("one-by-one" + c + ".svg"), "山田", "鈴木");
  }
}

}  // namespace
}  // namespace data_file_saved_again_script_test
