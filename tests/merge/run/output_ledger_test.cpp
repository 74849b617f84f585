// The output ledger's file in the settings folder is outside input (another copy of the program
// writes it, a power cut may tear it, anyone may edit it): a line is taken whole or passed over, and a
// document's line speaks for its file only while the file is as the line says.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "merge/run/output_ledger.h"
#include "merge/run/run_report.h"
#include "plugin/globals.h"
#include "tests/support/data_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OutputLedgerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals_ = std::make_unique<QaviGlobals>();
    saved_ = gQaviGlobals;
    gQaviGlobals = globals_.get();
  }
  void TearDown() override { gQaviGlobals = saved_; }

  // A settings folder of its own holding the ledger text (each case reads its own file).
  void UseLedger(const std::string& name, const std::string& text) {
    const fs::path folder = dir_.path() / name;
    fs::create_directories(folder);
    const std::string withSeparator = folder.string() + "/";
    ASSERT_LT(withSeparator.size(), sizeof globals_->presetFolder);
    std::memcpy(globals_->presetFolder, withSeparator.c_str(), withSeparator.size() + 1);
    testing_support::WriteBytes(folder, kOutputLedgerFileName, text);
  }
  // An output document of its own, and the line the ledger holds for it as it stands.
  struct Doc {
    std::string path, size, ticks;
  };
  Doc MakeDoc(const std::string& name) {
    const fs::path file = testing_support::WriteBytes(dir_.path(), name, "document " + name);
    return {file.string(), std::to_string(fs::file_size(file)),
            std::to_string(fs::last_write_time(file).time_since_epoch().count())};
  }

  testing_support::TempDir dir_;
  std::unique_ptr<QaviGlobals> globals_;
  QaviGlobals* saved_ = nullptr;
};

TEST_F(OutputLedgerFileTest, ALineIsTakenWholeOrPassedOver) {
  const std::string header = "QAVI7 output documents\t1\n";
  const std::string paths = "\t/t/template.svg\t/t/records.txt";
  struct Row {
    const char* name;
    // The line for the document, from its size and time ("S", "M" stand for them), its path after.
    std::string head;
    bool headerFirst = true;
    bool lineEnd = true;
    std::vector<RecordRange> read;  // empty: passed over
  };
  const Row rows[] = {
      {"whole", "D\tS\tM\t1-2,5-5", true, true, {{1, 2}, {5, 5}}},
      {"no header", "D\tS\tM\t1-2", false, true, {}},
      {"torn: no line end", "D\tS\tM\t1-2", true, false, {}},
      {"a field short", "D\tS\t1-2", true, true, {}},
      {"record 0", "D\tS\tM\t0-2", true, true, {}},
      {"a range backwards", "D\tS\tM\t3-2", true, true, {}},
      {"a range without its end", "D\tS\tM\t3", true, true, {}},
      {"a size that is no number", "D\tx\tM\t1-1", true, true, {}},
      {"a time beyond any", "D\tS\t99999999999999999999999\t1-1", true, true, {}},
      {"another size: the file was written over since", "D\t1\tM\t1-1", true, true, {}},
  };
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Doc doc = MakeDoc("doc" + std::to_string(++i) + ".svg");
    std::string line = row.head;
    if (const auto at = line.find("\tS\t"); at != std::string::npos) line.replace(at + 1, 1, doc.size);
    if (const auto at = line.find("\tM\t"); at != std::string::npos) line.replace(at + 1, 1, doc.ticks);
    line += "\t" + doc.path + paths + (row.lineEnd ? "\n" : "");
    UseLedger("settings" + std::to_string(i), (row.headerFirst ? header : "") + line);
    const std::optional<LedgerDocument> read = LedgerDocumentAt(doc.path);
    EXPECT_EQ(read.has_value(), !row.read.empty());
    if (read) {
      EXPECT_EQ(read->records, row.read);
      EXPECT_EQ(read->templatePath, "/t/template.svg");
      EXPECT_EQ(read->dataPath, "/t/records.txt");
    }
  }
}

TEST_F(OutputLedgerFileTest, TheLastTrailOfATemplateAndDataFileHoldsAndABrokenOneIsPassedOver) {
  UseLedger("trails", "QAVI7 output documents\t1\n"
                      "T\t5\t3\t2\t0\t/t/a.svg\t/t/d.txt\n"
                      "T\t9\t7\t2\t0\t/t/a.svg\t/t/d.txt\n"
                      "T\t0\t8\t2\t0\t/t/a.svg\t/t/d.txt\n"      // record 0
                      "T\t11\t9\t99\t0\t/t/a.svg\t/t/d.txt\n"    // a serial width beyond any
                      "T\t12\t9\t1\t2\t/t/a.svg\t/t/d.txt\n"     // a flag that is neither 0 nor 1
                      "T\t4\t2\t1\t1\t/t/b.svg\t/t/d.txt\n");
  const std::optional<DocumentRunTrail> a = DocumentRunTrailOf("/t/a.svg", "/t/d.txt");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->nextRecord, 9);
  EXPECT_EQ(a->nextSerial, 7);
  EXPECT_EQ(a->serialDigits, 2);
  EXPECT_FALSE(a->remakesStack);
  const std::optional<DocumentRunTrail> b = DocumentRunTrailOf("/t/b.svg", "/t/d.txt");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->remakesStack);
  EXPECT_FALSE(DocumentRunTrailOf("/t/a.svg", "/t/other.txt"));
}

// A note is appended as the host appends to its logs: after a last line that a stopped write or an
// editor left without its line end, the note is a line of its own (that line ended first); a link or
// a pipe under the ledger's name takes no note, never waited on, and the file the link leads to
// stays as it was; the run's end tells it, naming the file.
TEST_F(OutputLedgerFileTest, ANoteIsALineOfItsOwnAndNeverGoesThroughALinkOrIntoAPipe) {
  const std::string header = "QAVI7 output documents\t1\n";
  const std::string cut = "T\t5\t3\t1\t0\t/t/template.svg\t/t/rec";
  UseLedger("cut", header + cut);
  const Doc doc = MakeDoc("after_cut.svg");
  NoteLedgerDocument(doc.path, "/t/template.svg", "/t/records.txt", {1, 2, 3});
  EXPECT_EQ(testing_support::ReadBytes(dir_.path() / "cut" / kOutputLedgerFileName),
            header + cut + "\nD\t" + doc.size + "\t" + doc.ticks + "\t1-3\t" + doc.path +
                "\t/t/template.svg\t/t/records.txt\n");

  const fs::path userFile = dir_.path() / "users_notes.txt";
  testing_support::WriteBytes(dir_.path(), "users_notes.txt", "the user's notes\n");
  struct Row {
    const char* name;
    std::function<void(const fs::path&)> plant;
  };
  const Row rows[] = {
      {"a link", [&](const fs::path& at) { fs::create_symlink(userFile, at); }},
      {"a pipe", [&](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
  };
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = dir_.path() / ("planted" + std::to_string(++i));
    fs::create_directories(folder);
    const std::string withSeparator = folder.string() + "/";
    std::memcpy(globals_->presetFolder, withSeparator.c_str(), withSeparator.size() + 1);
    const fs::path ledger = folder / kOutputLedgerFileName;
    row.plant(ledger);
    StartRunReport();
    // A pipe waited on would hold the note for ever: the alarm ends the test binary instead.
    ::alarm(20);
    NoteLedgerDocument(MakeDoc("planted" + std::to_string(i) + ".svg").path, "/t/template.svg", "/t/records.txt", {1});
    NoteDocumentRunTrail({"/t/template.svg", "/t/records.txt", 2, 2, 1, false});
    ::alarm(0);
    EXPECT_EQ(testing_support::ReadBytes(userFile), "the user's notes\n");
    EXPECT_NE(RunReportLines().find("（出力ドキュメントの記録「" + ledger.string() +
                                    "」に書き込めませんでした（その名前にあるのはリンクか、通常のファイルではないものです）"),
              std::string::npos)
        << RunReportLines();
  }
}

// Two copies of the program on one settings folder, side by side: each finds the ledger grown past
// what it keeps, writes it anew, and goes on noting its documents while the other does the same.
// Every note either copy appended is in the file afterwards.
TEST_F(OutputLedgerFileTest, CopiesWritingTheLedgerAnewAtOnceLoseNoNote) {
  std::string grown = "QAVI7 output documents\t1\n";
  for (std::size_t i = 0; i <= 4 * kLedgerDocumentsMax; ++i)
    grown += "D\t1\t1\t1-1\t/gone/old" + std::to_string(i) + ".svg\t/t/template.svg\t/t/records.txt\n";
  UseLedger("shared", grown);
  constexpr int kNotes = 150;
  std::vector<std::string> docs[2];
  for (int copy = 0; copy < 2; ++copy)
    for (int i = 0; i < kNotes; ++i)
      docs[copy].push_back(MakeDoc("c" + std::to_string(copy) + "_" + std::to_string(i) + ".svg").path);
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const auto noteAll = [&](int copy) {
    for (int i = 0; i < kNotes; ++i) NoteLedgerDocument(docs[copy][i], "/t/template.svg", "/t/records.txt", {i + 1});
  };
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    char c = 0;
    const bool started = read(go[0], &c, 1) == 1;
    noteAll(1);
    _exit(started ? 0 : 1);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  noteAll(0);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string file = testing_support::ReadBytes(dir_.path() / "shared" / kOutputLedgerFileName);
  EXPECT_LT(file.size(), grown.size()) << "the ledger was written anew";
  int missing = 0;
  for (const auto& copyDocs : docs)
    for (const std::string& doc : copyDocs)
      if (file.find("\t" + doc + "\t") == std::string::npos) ++missing;
  EXPECT_EQ(missing, 0);
}

}  // namespace

