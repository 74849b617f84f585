// The fixture of the Layout mode's runs through the host program: a template drawn as a designer
// does (tests/support/merge_templates.h), saved where a script opens it, its objects assigned to
// the fields of a data file through the panel, and the scripts run with one home folder, so that a
// later script finds the data file in the history and the page settings in "Last Setting".
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/data_files.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace layout_test {

namespace fs = std::filesystem;

// A folder no file can be made in, for the life of the guard: its permissions taken away and,
// for a user whom permissions do not stop (root), the file system's immutable flag set. ok() is
// false where neither holds (the row is then skipped).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0) immutable_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
    const fs::path probe = folder_ / "probe";
    std::error_code ec;
    ok_ = !std::ofstream(probe).good();
    fs::remove(probe, ec);
  }
  ~ReadOnlyFolder() {
    if (immutable_) std::system(("chattr -i '" + folder_.string() + "'").c_str());
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  fs::path folder_;
  bool immutable_ = false;
  bool ok_ = false;
};


class LayoutRunEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    std::filesystem::create_directories(out_ / "images");
    std::filesystem::create_directories(home());
  }
  std::string home() const { return (dir_.path() / "home").string(); }
  std::string Run(const std::string& script, int* exitStatus = nullptr) {
    return testing_support::RunScript(dir_, script, home(), exitStatus);
  }
  // A run killed at a step (a "fail ... KILL" line), which a test judges by the files it leaves and
  // its exit status alone: the release build's program (support/build_paths.h).
  std::string RunKilled(const std::string& script, int* exitStatus) {
    return testing_support::RunScript(dir_, script, home(), exitStatus, QAVI_RELEASE_EXE);
  }

  // The Layout template (a name frame, a JAN-13 symbol, an "=IMAGE" placeholder naming the folder
  // "images", a page-number text and, with qrCode, a QR Code symbol) saved at out_/relative, after
  // change (when given) had its way with it; the objects' ids are kept.
  void SaveLayoutTemplate(
      const std::string& relative = "template.svg", bool qrCode = true,
      const std::function<void(testing_support::TemplateHost&, const testing_support::LayoutTemplate&)>& change = {}) {
    testing_support::TemplateHost host;
    const testing_support::LayoutTemplate t = testing_support::BuildLayoutTemplate(host, qrCode);
    name_ = host.Art(t.name)->id;
    jan_ = host.Art(t.jan13)->id;
    image_ = host.Art(t.image)->id;
    page_ = host.Art(t.pageNumber)->id;
    qr_ = t.qr ? host.Art(t.qr)->id : 0;
    if (change) change(host, t);
    std::filesystem::create_directories((out_ / relative).parent_path());
    testing_support::SaveTemplate(host, out_ / relative);
    host.Finish();
  }
  // Images img1.png ... imgN.png in out_/images.
  void WriteImages(int count) {
    for (int i = 1; i <= count; ++i)
      testing_support::WritePng(out_ / "images" / ("img" + std::to_string(i) + ".png"), 20 + i, 10, 72, 0.5);
  }
  // The table as tab-separated UTF-8 in out_/name, every record ended by a line end as exports
  // write them; its path.
  std::string Data(const testing_support::DataTable& table, const std::string& name = "records.txt") {
    return testing_support::WriteBytes(out_, name, testing_support::Utf8Tsv(table)).string();
  }

  static std::string Id(std::uint32_t n) { return std::to_string(n); }
  // Every object of the template selected (the QR Code only when there is one).
  std::string Selection() const {
    return "select id " + Id(name_) + " " + Id(jan_) + " " + Id(image_) + " " + Id(page_) + (qr_ ? " " + Id(qr_) : "") +
           "\n";
  }
  // The template at relative opened, the data file opened, field 1 assigned to the name frame, 2 to
  // the symbol, 3 to the placeholder (and the QR Code the name's field, the page number its role),
  // then everything selected with columns x rows cells of the selection's size.
  std::string Assigned(const std::string& data, int columns = 2, int rows = 2,
                       const std::string& relative = "template.svg") const {
    std::string s = "document open \"" + relative + "\"\n"
                    "menu \"レコード順次取り込み配列\"\n"
                    "answer \"" + data + "\"\n"
                    "control 2145 click\n"
                    "select id " + Id(name_) + "\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                    "select id " + Id(jan_) + "\ncontrol 2153 choose 1\ncontrol 2157 click\n"
                    "select id " + Id(image_) + "\ncontrol 2153 choose 2\ncontrol 2157 click\n";
    if (qr_) s += "select id " + Id(qr_) + "\ncontrol 2153 dblclick 0\n";
    s += "select id " + Id(page_) + "\ncontrol 2154 choose 3\ncontrol 2157 click\nanswer ok\n" + Selection() +
         "control 2126 click\n"
         "control 2131 text \"" + std::to_string(columns) + "\"\n"
         "control 2133 text \"" + std::to_string(rows) + "\"\n";
    return s;
  }
  // The template as an Assigned script saved it, opened again by a later script with the data file
  // reopened from the history and the page settings from "Last Setting", and selected.
  std::string Reopened(const std::string& relative = "template.svg") const {
    return "document open \"" + relative + "\"\nmenu \"レコード順次取り込み配列\"\n" + Selection();
  }
  // A dump of the document's content: the selection is a view state and not part of it.
  std::string ContentDump(const char* name) const { return "select none\ndump " + std::string(name) + "\n" + Selection(); }

  testing_support::TempDir dir_;
  std::filesystem::path out_;
  std::uint32_t name_ = 0, jan_ = 0, image_ = 0, page_ = 0, qr_ = 0;
};

}  // namespace layout_test
