// Files that survive power cuts, through the host program as a user meets them: a save of the
// host's own, the output documents of a data-merge document run and a preset file are each flushed
// to the disk before their rename and their folder after it (seen at the system-call level); a
// step that fails keeps the former file byte for byte and is told; what a killed write left beside
// its file goes at the next start and before a run writes there, and nothing else does; a template
// whose folder takes no writes is named in the alert that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "merge/run/run_report.h"
#include "merge/run/template_keep.h"
#include "plugin/presets/preset_store.h"
#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/table_size.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FileBytes;
using testing_support::DataTable;

constexpr const char* kPresetFile = "QAVI5_PST_JAN13_EAN13.txt";

class DurableFilesTest : public layout_test::LayoutRunEnv {
 protected:
  // The Layout template assigned to four records, one a page, two pages a document: a document run
  // writes "1_template.svg" and "2_template.svg".
  void SetUp() override {
    LayoutRunEnv::SetUp();
    WriteImages(4);
    DataTable table;
    for (int i = 1; i <= 4; ++i)
      table.push_back({"山田 " + std::to_string(i), "490000000000" + std::to_string(i), "img" + std::to_string(i) + ".png"});
    SaveLayoutTemplate("template.svg", false);
    const std::string report = Run(Assigned(Data(table), 1, 1) + "control 2269 text \"2\"\ndocument save \"template.svg\"\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
  }
  // The document run from the template as saved, up to its end message (not answered).
  std::string DocumentRun(const std::string& relative = "template.svg") const {
    return Reopened(relative) + "control 2161 click\ncontrol 1 click\n";
  }
  // A preset added to the JAN-13 panel through its preset dialog (a rewrite of its preset file);
  // when the write fails, the alert that tells it is answered.
  static std::string PresetAdded(bool failing = false) {
    return std::string("menu \"JAN13 (EAN13), アドオン\"\nflyout 3\ncontrol 1112 click\nanswer \"mine\"\n") +
           (failing ? "answer ok\n" : "") + "control 1708 click\n";
  }
  fs::path PresetPath() const { return fs::path(home()) / "QAVI7 User Settings" / kPresetFile; }
  // The files of a folder whose names are ours (in order): those being written and those the module makes
  // before it moves them into place.
  static std::vector<std::string> OursIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.ends_with(".saving") || name.starts_with("~qavi-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---- flushed before the rename, the folder after it

// One traced call: fsync of a file or folder, a write into a file, or a rename.
struct TracedCall {
  enum class Kind { kFsync, kWrite, kRename } kind;
  std::string path;  // fsync, write: the file or folder; rename: the source
  std::string to;    // rename: the target
};

std::string Normal(const std::string& path) { return fs::weakly_canonical(fs::path(path)).string(); }

// The calls of an strace log written with -y (file descriptors shown with their paths).
std::vector<TracedCall> ReadTrace(const fs::path& log) {
  std::vector<TracedCall> calls;
  std::istringstream lines(FileBytes(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" = -1") != std::string::npos) continue;  // a call that failed did nothing
    auto quoted = [&](std::size_t from, std::size_t* end) {
      const std::size_t open = line.find('"', from), close = line.find('"', open + 1);
      *end = close;
      return line.substr(open + 1, close - open - 1);
    };
    const bool fsync = line.starts_with("fsync("), write = line.starts_with("write(");
    if (fsync || write) {
      // fsync(5</folder/file>) = 0, write(5</folder/file>, ...) = N
      const std::size_t open = line.find('<'), close = line.find(fsync ? ">)" : ">,", open);
      if (open == std::string::npos || close == std::string::npos) continue;
      calls.push_back({fsync ? TracedCall::Kind::kFsync : TracedCall::Kind::kWrite,
                       Normal(line.substr(open + 1, close - open - 1)), ""});
    } else if (line.starts_with("rename")) {
      std::size_t end = 0;
      const std::string from = quoted(0, &end);
      const std::string to = quoted(end + 1, &end);
      calls.push_back({TracedCall::Kind::kRename, Normal(from), Normal(to)});
    }
  }
  return calls;
}

// Whether text tells `told` ("message\nfile\ncode"); in a document run's alert the line of where the
// next run goes on ("（次の実行は…）") stands between the file and the code.
bool Tells(const std::string& text, const std::string& told) {
  if (text.find(told) != std::string::npos) return true;
  const std::size_t cut = told.rfind('\n');
  if (cut == std::string::npos) return false;
  const std::string head = told.substr(0, cut + 1), code = told.substr(cut + 1);
  for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    const std::size_t line = at + head.size();
    const std::size_t end = text.find('\n', line);
    if (end != std::string::npos && text.compare(line, std::string("（次の実行は").size(), "（次の実行は") == 0 &&
        text.compare(end + 1, code.size(), code) == 0)
      return true;
  }
  return false;
}

// Every rename onto target has its source flushed after the source was last written or named, and
// is followed by a flush of target's folder before the next rename. The number of such renames.
int ExpectFlushedAroundRenames(const std::vector<TracedCall>& calls, const fs::path& target) {
  const std::string file = Normal(target.string()), folder = Normal(target.parent_path().string());
  int renames = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const TracedCall& r = calls[i];
    if (r.kind != TracedCall::Kind::kRename || r.to != file) continue;
    ++renames;
    std::optional<TracedCall::Kind> last;
    for (std::size_t j = i; j-- > 0 && !last;) {
      const TracedCall& c = calls[j];
      if (c.kind == TracedCall::Kind::kRename ? c.to == r.path : c.path == r.path) last = c.kind;
    }
    EXPECT_EQ(last, TracedCall::Kind::kFsync) << r.path << " renamed over " << file << " without a flush after its last write";
    bool folderFlushed = false;
    for (std::size_t j = i + 1; j < calls.size() && calls[j].kind != TracedCall::Kind::kRename && !folderFlushed; ++j)
      folderFlushed = calls[j].kind == TracedCall::Kind::kFsync && calls[j].path == folder;
    EXPECT_TRUE(folderFlushed) << "the folder of " << file << " not flushed after the rename";
  }
  return renames;
}

TEST_F(DurableFilesTest, EverySaveIsFlushedBeforeItsRenameAndItsFolderAfter) {
  ASSERT_EQ(std::system("strace -V >/dev/null 2>&1"), 0) << "strace is needed (./run installs it)";
  const fs::path script = dir_.path() / "traced.qavi", log = dir_.path() / "trace.txt";
  std::ofstream(script) << DocumentRun() + "answer ok\n" + "document save \"copy.svg\"\ndocument save \"copy.svg\"\n" +
                               PresetAdded();
  int status = -1;
  const std::string report = testing_support::CommandOutput(
      // A leak check cannot run under a tracer: in a sanitizer build it is left off for this run.
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -y -qq -s 0 -e trace=write,fsync,rename,renameat,renameat2 -o '" +
          log.string() + "' " + QAVI_EXE +
          " run '" + script.string() + "' --out '" + out_.string() + "' --home '" + home() + "'",
      &status);
  ASSERT_EQ(status, 0) << report;
  const std::vector<TracedCall> calls = ReadTrace(log);
  // The host's save twice (the second over the first), each output document (written beside and
  // moved into place), the preset file.
  EXPECT_EQ(ExpectFlushedAroundRenames(calls, out_ / "copy.svg"), 2);
  EXPECT_EQ(ExpectFlushedAroundRenames(calls, out_ / "1_template.svg"), 1);
  EXPECT_EQ(ExpectFlushedAroundRenames(calls, out_ / "2_template.svg"), 1);
  EXPECT_GE(ExpectFlushedAroundRenames(calls, PresetPath()), 1);
  EXPECT_EQ(OursIn(out_), std::vector<std::string>{});
}

// ---- a step that fails

TEST_F(DurableFilesTest, AFailedWriteStepKeepsTheFormerFileByteForByteAndIsTold) {
  enum class Writer { kSave, kRun, kPreset };
  struct Row {
    Writer writer;
    const char* op;
    int call;  // counted from the start of the script
    bool kept = true;  // the former file stays; false: the new one is in place (its folder not flushed)
  };
  const Row rows[] = {
      {Writer::kSave, "file.write", 1},   {Writer::kSave, "file.fsync", 1},   {Writer::kSave, "file.rename", 1},
      {Writer::kSave, "folder.fsync", 1, false},
      {Writer::kRun, "file.write", 1},    {Writer::kRun, "file.fsync", 1},    {Writer::kRun, "file.rename", 1},
      {Writer::kRun, "folder.fsync", 1},
      // The finished output moved over the former one (the second flush is the output ledger's note
      // of it, appended before the move).
      {Writer::kRun, "file.fsync", 3},    {Writer::kRun, "file.rename", 2},   {Writer::kRun, "folder.fsync", 2, false},
      {Writer::kPreset, "file.write", 1}, {Writer::kPreset, "file.fsync", 1}, {Writer::kPreset, "file.rename", 1},
  };
  const std::string former = "the former file\n";
  // Every row; under the sanitizers every second and the last: each writer and each step among them.
  for (const Row& row : rows) {
    if (!testing_support::RunsRow(static_cast<std::size_t>(&row - rows), std::size(rows), 2)) continue;
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.writer) << " " << row.op << " " << row.call);
    const std::string fail = "fail \"" + std::string(row.op) + "\" " + std::to_string(row.call) + " dFul\n";
    fs::path target;
    std::string script;
    switch (row.writer) {
      case Writer::kSave:
        target = out_ / "copy.svg";
        script = "document open template.svg\n" + fail + "document save \"copy.svg\"\n";
        break;
      case Writer::kRun:
        target = out_ / "1_template.svg";
        script = fail + DocumentRun() + "answer yes\nanswer ok\njournal after.txt\n";  // the former file replaced
        break;
      case Writer::kPreset:
        target = PresetPath();
        script = "document open template.svg\n" + fail + PresetAdded(true) + "journal after.txt\n";
        break;
    }
    // The preset file as the panel made it (not a made-up one, which the panel would replace).
    if (row.writer == Writer::kPreset) {
      const std::string made = Run("document open template.svg\nmenu \"JAN13 (EAN13), アドオン\"\n");
      ASSERT_NE(made.find("done"), std::string::npos) << made;
    } else {
      testing_support::WriteBytes(target.parent_path(), target.filename().string(), former);
    }
    const std::string before = FileBytes(target);
    int status = -1;
    const std::string report = Run(script, &status);
    if (row.kept) {
      EXPECT_EQ(FileBytes(target), before);
    } else {
      EXPECT_NE(FileBytes(target), before);
    }
    EXPECT_EQ(OursIn(target.parent_path()), std::vector<std::string>{});
    switch (row.writer) {
      case Writer::kSave:
        EXPECT_EQ(status, 1) << report;
        EXPECT_NE(report.find("cannot write " + target.string()), std::string::npos) << report;
        break;
      case Writer::kRun:
        EXPECT_TRUE(Tells(FileBytes(out_ / "after.txt"), "alert.error ディスクがいっぱいになりました。\n" + target.string() + "\ndFul"))
            << report;
        EXPECT_FALSE(fs::exists(out_ / "2_template.svg"));
        break;
      case Writer::kPreset:
        EXPECT_NE(FileBytes(out_ / "after.txt")
                      .find(std::string("alert.message ") + kPresetWriteFailedMessage + "\n" + target.string() +
                            "\n原因：ディスクの空き容量が足りません"),
                  std::string::npos)
            << report;
        break;
    }
    if (row.writer != Writer::kSave) {
      EXPECT_EQ(status, 0) << report;
    }
  }
}

// ---- what killed writes leave

TEST_F(DurableFilesTest, WhatKilledWritesLeftGoesAtTheNextStartAndNothingElse) {
  // The user's own files beside the template, some of names close to ours, and one being written by
  // a host that runs now (its time after the next start).
  const std::map<std::string, std::string> others = {
      {"notes.txt", "notes"},          {"copy.svg.saving.bak", "a backup"}, {"draft.saving", "no kind of ours"},
      {"~qavi-output-x.tmp", "no number"}, {"~qavi-output-1.tmp.txt", "another kind"},
      {"~QAVI-output-2.tmp", "another case"}};
  for (const auto& [name, bytes] : others) testing_support::WriteBytes(out_, name, bytes);
  const fs::path running = testing_support::WriteBytes(out_, "2_template.svg.saving", "being written");
  fs::last_write_time(running, fs::file_time_type::clock::now() + std::chrono::hours(1));
  const std::string file = FileBytes(out_ / "template.svg");

  // Killed after the bytes went out and before they were flushed: the host's save, an output
  // document of a run, a preset file.
  struct Row {
    std::string script;
    fs::path left;
  };
  const Row rows[] = {
      {"document open template.svg\nfail \"file.fsync\" 1 KILL\ndocument save \"copy.svg\"\n", out_ / "copy.svg.saving"},
      {"fail \"file.fsync\" 1 KILL\n" + DocumentRun(), out_ / "~qavi-output-1.tmp.saving"},
      {"document open template.svg\nfail \"file.fsync\" 1 KILL\n" + PresetAdded(),
       PresetPath().string() + ".saving"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.left.filename().string());
    int status = -1;
    const std::string killed = RunKilled(row.script, &status);
    ASSERT_EQ(status, 137) << killed;
    ASSERT_TRUE(fs::exists(row.left));
    // The next start (first use, from opening the template): what the killed write left beside the
    // template or in the preset folder is gone, and nothing else.
    const std::string report = Run("document open template.svg\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(row.left));
    EXPECT_EQ(OursIn(out_), (std::vector<std::string>{"2_template.svg.saving", "draft.saving", "~qavi-output-1.tmp.txt",
                                                      "~qavi-output-x.tmp"}));
    for (const auto& [name, bytes] : others) EXPECT_EQ(FileBytes(out_ / name), bytes) << name;
    EXPECT_EQ(FileBytes(running), "being written");
    EXPECT_EQ(FileBytes(out_ / "template.svg"), file);
  }
}

TEST_F(DurableFilesTest, ARunRemovesWhatKilledWritesLeftBeforeItWritesBesideTheTemplate) {
  int status = -1;
  const std::string killed = RunKilled("fail \"file.rename\" 2 KILL\n" + DocumentRun(), &status);
  ASSERT_EQ(status, 137) << killed;
  ASSERT_EQ(OursIn(out_), std::vector<std::string>{"~qavi-output-1.tmp"});
  // First use from a new document (no template's folder to look at), the template opened later,
  // then a run: the leftover goes before the run's first write.
  const std::string report =
      Run("document new\ndocument close\n" + DocumentRun() + "answer ok\njournal journal.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string journal = FileBytes(out_ / "journal.txt");
  const std::size_t removed = journal.find("file.leftover " + (out_ / "~qavi-output-1.tmp").string() + " removed");
  ASSERT_NE(removed, std::string::npos) << journal;
  EXPECT_LT(removed, journal.find("document.writeCopy")) << journal;
  EXPECT_EQ(OursIn(out_), std::vector<std::string>{});
  EXPECT_TRUE(layout_test::ReadDocument(out_ / "1_template.svg"));
}

// ---- a template that cannot be written

// The edits a run writes to its template first, on a full disk and in a folder that takes no
// writes: the alert names the template and says why, and the file stays as it was.
TEST_F(DurableFilesTest, ATemplateThatCannotBeWrittenIsNamedWithTheReason) {
  SaveLayoutTemplate("ro/template.svg", false);
  const std::string assigned =
      Run(Assigned((out_ / "records.txt").string(), 1, 1, "ro/template.svg") + "document save \"ro/template.svg\"\n");
  ASSERT_NE(assigned.find("done"), std::string::npos) << assigned;
  const fs::path templatePath = out_ / "ro" / "template.svg";
  const std::string file = FileBytes(templatePath);
  // An edit not saved: the run writes it to the template's file before it starts.
  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n" + Selection();
  // A full disk: the same, named with its own reason.
  std::string report = Run(Reopened("ro/template.svg") + edit + "fail \"file.write\" 1 dFul\ncontrol 2161 click\n" +
                           "answer ok\njournal full.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(FileBytes(out_ / "full.txt").find("alert.error ディスクがいっぱいになりました。\n" + templatePath.string() + "\ndFul"),
            std::string::npos)
      << FileBytes(out_ / "full.txt");
  EXPECT_EQ(FileBytes(templatePath), file);
  EXPECT_EQ(OursIn(out_ / "ro"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(out_ / "ro" / "1_template.svg"));
  {
    layout_test::ReadOnlyFolder readOnly(out_ / "ro");
    if (!readOnly.ok()) GTEST_SKIP() << "no folder can be made read-only here";
    report = Run(Reopened("ro/template.svg") + edit + "control 2161 click\nanswer ok\njournal after.txt\n");
  }
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  // Without write permission (or on a file system that takes none).
  const std::string journal = FileBytes(out_ / "after.txt");
  const bool locked = journal.find("alert.error ファイルがロックされています。\n" + templatePath.string() + "\nfLck") !=
                      std::string::npos;
  const bool volume = journal.find("alert.error ボリュームがロックされています。\n" + templatePath.string() + "\nvLck") !=
                      std::string::npos;
  EXPECT_TRUE(locked || volume) << journal;
  EXPECT_EQ(FileBytes(templatePath), file);
  EXPECT_FALSE(fs::exists(out_ / "ro" / "1_template.svg"));
}

// ---- what stands beside a target, and what the target is

// A file older than any run to come: what the old cleaning took for a leftover.
fs::path OldFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path file = testing_support::WriteBytes(folder, name, bytes);
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  return file;
}

// Links planted under the names the writes beside a save, an export, a run's output and a preset
// file take, each leading to another file of the user: nothing is written through them. The save,
// the export and the preset write are refused and told with the file in the way named; the run
// passes the name by (its files before their move take names new for each write), writes its
// documents and names the link in its end message.
TEST_F(DurableFilesTest, ALinkPlantedBesideATargetIsNeverWrittenThrough) {
  const fs::path other = testing_support::WriteBytes(dir_.path(), "other.txt", "the user's other file\n");
  ASSERT_EQ(Run("document open template.svg\nmenu \"JAN13 (EAN13), アドオン\"\n").find("FAILED"), std::string::npos);
  const std::string preset = FileBytes(PresetPath());
  const fs::path planted[] = {out_ / "copy.svg.saving", out_ / "pic.png.saving", out_ / "~qavi-output-1.tmp.saving",
                              PresetPath().string() + ".saving"};
  for (const fs::path& link : planted) fs::create_symlink(other, link);
  auto inTheWay = [](const fs::path& target, const fs::path& link) {
    return "cannot write " + target.string() + ": " + link.string() + " is in the way";
  };

  // The run's output and the preset (each told by an alert, the script going on), then the export.
  int status = -1;
  std::string report = Run(DocumentRun() + "answer ok\n" + PresetAdded(true) + "journal journal.txt\nexport \"pic.png\"\n",
                           &status);
  EXPECT_EQ(status, 1) << report;
  EXPECT_NE(report.find(inTheWay(out_ / "pic.png", planted[1])), std::string::npos) << report;
  const std::string journal = FileBytes(out_ / "journal.txt");
  EXPECT_NE(journal.find(std::string("\n（1") + kLeftoverKeptText + planted[2].string() + "」）\n［組版QAVI7］"),
            std::string::npos)
      << journal;
  EXPECT_EQ(journal.find("alert.error"), std::string::npos) << journal;
  EXPECT_NE(journal.find("file.write " + PresetPath().string() + " failed: " + planted[3].string() + " is in the way"),
            std::string::npos)
      << journal;
  // The alert names the preset file and the link beside it that stood in the way of its write.
  EXPECT_NE(journal.find(std::string("alert.message ") + kPresetWriteFailedMessage + "\n" + PresetPath().string() +
                         "\n原因：「" + planted[3].string() + "」が書き込みを妨げています。"),
            std::string::npos)
      << journal;
  // The host's save.
  report = Run("document open template.svg\ndocument save \"copy.svg\"\n", &status);
  EXPECT_EQ(status, 1) << report;
  EXPECT_NE(report.find(inTheWay(out_ / "copy.svg", planted[0])), std::string::npos) << report;

  EXPECT_EQ(FileBytes(other), "the user's other file\n");
  for (const fs::path& link : planted) EXPECT_TRUE(fs::is_symlink(link)) << link;
  EXPECT_EQ(FileBytes(PresetPath()), preset);
  for (const char* name : {"copy.svg", "pic.png", "~qavi-output-1.tmp"}) EXPECT_FALSE(fs::exists(out_ / name)) << name;
  for (const char* name : {"1_template.svg", "2_template.svg"})
    EXPECT_TRUE(layout_test::ReadDocument(out_ / name)) << name;
}

// A template of mode 0600 rewritten by a run, a document that is a link saved through it, and files
// of the user named like ours beside every file written and in the preset folder: the template
// stays 0600, the link stays a link and the file it leads to takes the save (keeping its 0600),
// and the user's files stay through every start, save, export and run.
TEST_F(DurableFilesTest, ATargetKeepsItsLinkAndPermissionsAndTheUsersFilesNamedLikeOursStay) {
  const fs::path templatePath = out_ / "template.svg";
  fs::permissions(templatePath, fs::perms::owner_read | fs::perms::owner_write);
  const std::string templateBytes = FileBytes(templatePath);
  const fs::path shared = out_ / "shared", real = shared / "real.svg", linked = out_ / "linked.svg";
  fs::create_directories(shared);
  fs::copy_file(templatePath, real);
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, linked);
  const fs::path presetFolder = PresetPath().parent_path();
  std::vector<fs::path> mine;
  for (const fs::path& folder : {out_, shared, presetFolder})
    for (const char* name : {"notes.txt.saving", "~qavi-mine-1.tmp", "holiday.PNG.saving"})
      mine.push_back(OldFile(folder, name, std::string("the user's ") + name));

  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n";
  const std::string report =
      Run(Reopened() + edit + Selection() + "control 2161 click\ncontrol 1 click\nanswer ok\n" +
          "document save \"copy.svg\"\nexport \"pic.png\"\n" + PresetAdded() + "document open \"linked.svg\"\n" + edit +
          "document save \"linked.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;

  EXPECT_NE(FileBytes(templatePath), templateBytes);  // the run wrote the edit to the template first
  EXPECT_EQ(fs::status(templatePath).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::exists(out_ / "1_template.svg"));
  ASSERT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(fs::read_symlink(linked), real);
  EXPECT_NE(FileBytes(real), templateBytes);
  EXPECT_TRUE(layout_test::ReadDocument(real));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::exists(out_ / "copy.svg"));
  EXPECT_TRUE(fs::exists(out_ / "pic.png"));
  for (const fs::path& file : mine) EXPECT_EQ(FileBytes(file), "the user's " + file.filename().string()) << file;
}

// The two preset writes that went untold: the copies of the factory preset files at the first
// start, and the text-width adjustment's "Last Setting" at shutdown. Each failing write is told.
TEST_F(DurableFilesTest, APresetWriteThatFailsAtStartOrShutdownIsTold) {
  const fs::path presetFolder = PresetPath().parent_path();
  // The first start into an empty preset folder: the first factory file copied fails.
  fs::remove_all(presetFolder);
  std::string report = Run("fail \"file.write\" 1 dFul\nanswer ok\ndocument new\njournal start.txt\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string start = FileBytes(out_ / "start.txt");
  const std::size_t failed = start.find("file.write " + presetFolder.string() + "/");
  ASSERT_NE(failed, std::string::npos) << start;
  // The alert names the file that could not be written, on a line of its own after the message.
  const std::size_t named = failed + std::string("file.write ").size();
  const std::string file = start.substr(named, start.find(" failed:", named) - named);
  const std::size_t alert = start.find(std::string("alert.message ") + kPresetWriteFailedMessage + "\n" + file +
                                       "\n原因：ディスクの空き容量が足りません");
  ASSERT_NE(alert, std::string::npos) << start;
  EXPECT_LT(failed, alert) << start;

  // Shutdown with every write failing: the alert takes the answer queued for it (none is left
  // over, none is missing); the host tells of its own preferences after it.
  const fs::path textAdjust = presetFolder / "QAVI5_PST_TextAdjust.txt";
  ASSERT_NE(Run("document new\n").find("done"), std::string::npos);
  ASSERT_TRUE(fs::exists(textAdjust));
  const std::string before = FileBytes(textAdjust);
  report = Run("document new\nfail \"file.write\" dFul\nanswer ok\n");
  EXPECT_EQ(report.find("left over"), std::string::npos) << report;
  EXPECT_EQ(report.find("unanswered"), std::string::npos) << report;
  EXPECT_NE(report.find("host: cannot write " + (fs::path(home()) / ".qavi-host" / "preferences.json").string()),
            std::string::npos)
      << report;
  EXPECT_EQ(FileBytes(textAdjust), before);
}

// ---- names this system makes, templates that are links, leftovers that cannot be marked

// A file of the user's outside the folder a row plants a link in: its bytes and its 0600 mode.
struct OutsideFile {
  fs::path path;
  std::string bytes;
  OutsideFile(const fs::path& folder, const std::string& name) : path(folder / name), bytes("the user's " + name + "\n") {
    fs::create_directories(folder);
    testing_support::WriteBytes(folder, name, bytes);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }
  void ExpectUnchanged() const {
    EXPECT_EQ(FileBytes(path), bytes) << path;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << path;
  }
};

// Ctrl, Alt and Shift held as a run starts: the document run saves through the save action and
// keeps the template's bytes in a copy beside it.
constexpr const char* kSaveActionKeys =
    "key ctrl down\nkey alt down\nkey shift down\nkey ctrl up after 1\nkey alt up after 1\nkey shift up after 1\n";

// A link planted under a name this system makes (an output document, with earlier outputs there and
// their replacement agreed to; an export; the template's kept copy), and one a user's save meets in
// a folder others write, made there by another user: the file each leads to keeps its bytes and
// mode, the link stays, and the user is told with the name.
TEST_F(DurableFilesTest, ALinkUnderANameThisSystemMakesIsRefusedAndNamed) {
  ASSERT_NE(Run(DocumentRun() + "answer ok\n").find("done"), std::string::npos);  // the earlier outputs
  const std::string kept = KeptTemplateCopyPath((out_ / "template.svg").string());
  struct Row {
    std::string link;    // below out_
    std::string script;  // its journal, when it writes one, in j.txt
    std::string told;    // in the journal's alerts, or in the report of a refused script action
    bool otherUsers = false;  // the link is in a sticky folder everyone may write, made by another user
  };
  const auto in = [&](const std::string& name) { return (out_ / name).string(); };
  const std::string thirdPartyFolder = "shared";
  const Row rows[] = {
      {"2_template.svg", DocumentRun() + "answer yes\nanswer ok\njournal j.txt\n",
       "alert.error ファイルを作成できません。\n" + in("2_template.svg") + "\nfCrt"},
      {"pic.png", "document open template.svg\nexport \"pic.png\"\n",
       "cannot write " + in("pic.png") + ": " + in("pic.png") + " is in the way: a link"},
      {fs::path(kept).filename().string(), Reopened() + kSaveActionKeys + "control 2161 click\ncontrol 1 click\nanswer ok\njournal j.txt\n",
       "alert.error ファイルを作成できません。\n" + kept + "\nfCrt"},
      {thirdPartyFolder + "/doc.svg", "document open template.svg\ndocument save \"" + thirdPartyFolder + "/doc.svg\"\n",
       "made by another user: it is not followed", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    const fs::path link = out_ / row.link;
    fs::create_directories(link.parent_path());
    fs::remove(link);  // an earlier output in its place
    const OutsideFile other(dir_.path() / "elsewhere", fs::path(row.link).filename().string());
    fs::create_symlink(other.path, link);
    if (row.otherUsers) {
      if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs the superuser to make it";
      fs::permissions(link.parent_path(), fs::perms::all | fs::perms::sticky_bit);
      ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    }
    int status = -1;
    const std::string report = Run(row.script, &status);
    const std::string journal = fs::exists(out_ / "j.txt") ? FileBytes(out_ / "j.txt") : "";
    EXPECT_TRUE(Tells(report, row.told) || Tells(journal, row.told)) << report << journal;
    other.ExpectUnchanged();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), other.path);
    EXPECT_EQ(OursIn(out_), std::vector<std::string>{});
    fs::remove(link);
    fs::remove(out_ / "j.txt");
  }
}

// A folder inside a folder everyone may write and that holds its files apart (sticky), replaced
// there by another user's link to a folder of theirs: a save and an export under it, and one two
// folders further down, are refused with the link named, and nothing appears where it leads. The
// same link made by this user is gone through.
TEST_F(DurableFilesTest, AFolderReplacedByAnotherUsersLinkInAStickyFolderIsNeverGoneThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of another user needs the superuser to make it";
  const fs::path shared = out_ / "shared", elsewhere = dir_.path() / "elsewhere";
  fs::create_directories(shared);
  fs::create_directories(elsewhere / "a" / "b");
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path link = shared / "jobs";
  fs::create_symlink(elsewhere, link);
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
  const std::string steps[] = {"document save \"shared/jobs/doc.svg\"\n", "export \"shared/jobs/pic.png\"\n",
                               "document save \"shared/jobs/a/b/doc.svg\"\n"};
  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    int status = -1;
    const std::string report = Run("document open template.svg\n" + step, &status);
    EXPECT_EQ(status, 1) << report;
    EXPECT_NE(report.find(link.string() + " is a link in a folder others can write, made by another user"),
              std::string::npos)
        << report;
  }
  std::vector<std::string> there;
  for (const auto& e : fs::recursive_directory_iterator(elsewhere)) there.push_back(e.path().filename().string());
  EXPECT_EQ(there, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
  const std::string report = Run("document open template.svg\n" + steps[0]);
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_TRUE(layout_test::ReadDocument(elsewhere / "doc.svg"));
}

// The template is a link into another file system (the memory-backed one, the test's folders on
// the disk): a run with edits not saved yet, and a run saving through the save action, write every
// output beside the link; the edits and the template's bytes reach the linked file, which stays
// linked. A file of the user's in the way of the write beside the linked file is named.
TEST_F(DurableFilesTest, ATemplateLinkedIntoAnotherFileSystemRunsAndStaysLinked) {
  const testing_support::TempDir memory(testing_support::TempDir::kMemory);
  struct stat disk, shm;
  ASSERT_EQ(::stat(out_.c_str(), &disk), 0);
  ASSERT_EQ(::stat(memory.path().c_str(), &shm), 0);
  if (disk.st_dev == shm.st_dev) GTEST_SKIP() << "no memory-backed file system beside the disk here";
  const fs::path templatePath = out_ / "template.svg", real = memory.path() / "template.svg";
  fs::copy_file(templatePath, real);
  fs::remove(templatePath);
  fs::create_symlink(real, templatePath);
  const std::string saved = FileBytes(real);
  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n" + Selection();
  const std::string run = "control 2161 click\ncontrol 1 click\n";
  struct Row {
    const char* name;
    std::string script;
    bool edited;  // the linked file ends with the edit (else with its bytes from before)
    bool inTheWay = false;  // a file of the user's stands where the write beside the linked file goes
  };
  const Row rows[] = {
      {"edits written first", Reopened() + edit + run + "answer ok\njournal j.txt\n", true},
      {"saves through the save action", Reopened() + kSaveActionKeys + run + "answer ok\njournal j.txt\n", false},
      {"a file in the way", Reopened() + edit + run + "answer ok\njournal j.txt\n", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const char* output : {"1_template.svg", "2_template.svg"}) fs::remove(out_ / output);
    testing_support::WriteBytes(real.parent_path(), real.filename().string(), saved);
    const fs::path beside = real.string() + ".saving";
    if (row.inTheWay) testing_support::WriteBytes(real.parent_path(), beside.filename().string(), "the user's");
    const std::string report = Run(row.script);
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = FileBytes(out_ / "j.txt");
    ASSERT_TRUE(fs::is_symlink(templatePath));
    EXPECT_EQ(fs::read_symlink(templatePath), real);
    if (row.inTheWay) {
      EXPECT_NE(journal.find("alert.error ファイルを作成できません。\n" + beside.string() + "\nfCrt"), std::string::npos)
          << journal;
      EXPECT_EQ(FileBytes(real), saved);
      EXPECT_EQ(FileBytes(beside), "the user's");
      EXPECT_FALSE(fs::exists(out_ / "1_template.svg"));
      fs::remove(beside);
    } else {
      EXPECT_EQ(journal.find("alert.error"), std::string::npos) << journal;
      EXPECT_NE(journal.find("alert.message 処理を完了しました。"), std::string::npos) << journal;
      for (const char* output : {"1_template.svg", "2_template.svg"})
        EXPECT_TRUE(layout_test::ReadDocument(out_ / output)) << output;
      EXPECT_EQ(FileBytes(real) != saved, row.edited);
      EXPECT_TRUE(layout_test::ReadDocument(real));
    }
    EXPECT_EQ(OursIn(out_), std::vector<std::string>{});
    EXPECT_EQ(OursIn(memory.path()), std::vector<std::string>{});
  }
}

// Runs killed while writing on a file system that keeps no mark of ours (the mark's setting fails
// throughout): each leaves a file under a name the module writes under, which no cleaning may take
// for its own. The next run writes every output under new names and names the leftover in its end
// message; the leftover stays.
TEST_F(DurableFilesTest, ALeftoverThatCannotBeMarkedNeverBlocksARunAndIsNamed) {
  struct Row {
    int fsync;                 // the flush the first run is killed at
    const char* left;          // what it leaves
    bool earlierOutput;        // and the first output, which the next run replaces when the user agrees
  };
  const Row rows[] = {
      {1, "~qavi-output-1.tmp.saving", false},  // the first output being written beside its name
      {2, "~qavi-output-1.tmp", false},         // the first output written, its ledger note being flushed
      {4, "~qavi-output-1.tmp.saving", true},   // the second output being written (the third: the first moved)
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fsync);
    int status = -1;
    const std::string killed =
        RunKilled("fail \"file.mark\"\nfail \"file.fsync\" " + std::to_string(row.fsync) + " KILL\n" + DocumentRun(),
                  &status);
    ASSERT_EQ(status, 137) << killed;
    ASSERT_EQ(OursIn(out_), std::vector<std::string>{row.left});
    const std::string report =
        Run("fail \"file.mark\"\n" + DocumentRun() + (row.earlierOutput ? "answer yes\n" : "") + "answer ok\njournal j.txt\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const std::string journal = FileBytes(out_ / "j.txt");
    EXPECT_NE(journal.find(std::string("\n（1") + kLeftoverKeptText + (out_ / row.left).string() + "」）\n［組版QAVI7］"),
              std::string::npos)
        << journal;
    EXPECT_EQ(journal.find("alert.error"), std::string::npos) << journal;
    for (const char* output : {"1_template.svg", "2_template.svg"}) {
      EXPECT_TRUE(layout_test::ReadDocument(out_ / output)) << output;
      fs::remove(out_ / output);
    }
    EXPECT_EQ(OursIn(out_), std::vector<std::string>{row.left});
    fs::remove(out_ / row.left);
  }
}

// A file nobody may write (no write permission bit) in the way of the host's save, an export, a
// preset write, an earlier output the user agreed to replace, a template a run would write its
// edits to, and one it would save through the save action: each is refused and told with the file
// named, and keeps its bytes.
TEST_F(DurableFilesTest, AReadOnlyTargetIsRefusedAndToldNeverReplaced) {
  ASSERT_EQ(Run("document open template.svg\nmenu \"JAN13 (EAN13), アドオン\"\n").find("FAILED"), std::string::npos);
  const std::string edit = "select id " + Id(name_) + "\nmove 1 1\n" + Selection();
  const auto in = [&](const std::string& name) { return (out_ / name).string(); };
  const std::string locked = "alert.error ファイルがロックされています。\n";
  struct Row {
    fs::path file;
    std::string script;  // its journal, when it writes one, in j.txt
    std::string told;    // in the journal or in the report of a refused script action
  };
  const Row rows[] = {
      {out_ / "doc.svg", "document open template.svg\ndocument save \"doc.svg\"\n",
       "cannot write " + in("doc.svg") + ": " + in("doc.svg") + " is read-only"},
      {out_ / "pic.png", "document open template.svg\nexport \"pic.png\"\n",
       "cannot write " + in("pic.png") + ": " + in("pic.png") + " is read-only"},
      {PresetPath(), "document open template.svg\n" + PresetAdded(true) + "journal j.txt\n",
       std::string("alert.message ") + kPresetWriteFailedMessage + "\n" + PresetPath().string() +
           "\n原因：ファイルまたはフォルダが読み取り専用です"},
      {out_ / "1_template.svg", DocumentRun() + "answer yes\nanswer ok\njournal j.txt\n",
       locked + in("1_template.svg") + "\nfLck"},
      {out_ / "template.svg", Reopened() + edit + "control 2161 click\nanswer ok\njournal j.txt\n",
       locked + in("template.svg") + "\nfLck"},
      {out_ / "template.svg", Reopened() + kSaveActionKeys + "control 2161 click\nanswer ok\njournal j.txt\n",
       locked + in("template.svg") + "\nfLck"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file.filename().string() + " " + std::to_string(&row - rows));
    if (!fs::exists(row.file)) testing_support::WriteBytes(row.file.parent_path(), row.file.filename().string(), "mine\n");
    const std::string bytes = FileBytes(row.file);
    fs::permissions(row.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int status = -1;
    const std::string report = Run(row.script, &status);
    const std::string journal = fs::exists(out_ / "j.txt") ? FileBytes(out_ / "j.txt") : "";
    EXPECT_TRUE(Tells(report, row.told) || Tells(journal, row.told)) << report << journal;
    EXPECT_EQ(FileBytes(row.file), bytes);
    EXPECT_FALSE(fs::exists(out_ / "2_template.svg"));
    EXPECT_EQ(OursIn(out_), std::vector<std::string>{});
    fs::permissions(row.file, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(out_ / "j.txt");
  }
}

}  // namespace
