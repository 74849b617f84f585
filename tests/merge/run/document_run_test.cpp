// Document runs on the stand-in host: the template filled with the pages of one output document,
// written (directly or through the save action) or printed, and taken back before the next; every
// output opened again and read (its text through pdftotext, its symbols through zxing-cpp); stops,
// cancels, failures and names that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/doc/persist.h"
#include "host/render/render.h"
#include "merge/data/record_tokenizer.h"
#include "merge/run/document_ops.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/run_plan.h"
#include "merge/run/run_report.h"
#include "platform/suites/art.h"
#include "platform/suites/notifier.h"
#include "platform/win/os.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using host::Answer;
using testing_support::CommandOutput;
using testing_support::DataTable;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The EAN-13 check digit of 12 digits (GS1 General Specifications 7.9.1: weights 1 and 3 from the left).
char CheckDigit(const std::string& twelve) {
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Records of the fill template's six fields: a constant heading, the name, a story, the JAN-13
// data, no image, a locked text.
DataTable Records(int n) {
  DataTable rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({"H", "Rec" + std::to_string(i), "story" + std::to_string(i), "49012345678" + std::to_string(i % 10), "",
                    "S"});
  return rows;
}

Answer Reply(Answer::Kind kind) {
  Answer a;
  a.kind = kind;
  return a;
}

// One output file read back: its canonical JSON, each page's text and its symbols.
struct Output {
  std::string json;
  std::vector<std::string> pageTexts;
  std::vector<std::string> symbols;  // of every symbol group, sorted
  std::size_t artboards = 0;
};

class DocumentRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }
  void Start() {
    host_ = std::make_unique<testing_support::TemplateHost>();
    QaviGlobals& g = host_->globals();
    std::strcpy(g.assignTagKey, "VKT_pvdla_Assign_L");
    g.currentRecord = 1;
    g.separatorInUse = 1;
    g.dataFileEncoding = 1;
    g.fallbackEncoding = 256;
    g.directWriteCopies = 1;
    host_->app.deliverNotification = [this](const std::string& type, void*) {
      if (type == kAIDocumentWriteOnDiskCompleteNotifier) host_->globals().docWriteOnDiskComplete = 1;
      return kNoErr;
    };
    t_ = testing_support::BuildFillTemplate(*host_);
    SetDefaultPageSettings(&settings_);
    settings_.columns = 2;
    settings_.rows = 1;
    settings_.unitWidth = 250;
    settings_.unitHeight = 380;
    settings_.arrayWidth = 500;
    settings_.arrayHeight = 380;
    settings_.artboardsPerDocument = 2;
    settings_.keepAssignment = 0;
  }
  void Stop() {
    SetWriteFlagWaitBound({});
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  void Data(const std::string& bytes) {
    const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
    std::strcpy(host_->globals().dataFilePath, path.string().c_str());
  }
  // The template saved as label.svg, selected, its undo step closed (as the run driver leaves it),
  // and the plan counted.
  KumihanRunPlan Prepare(const std::string& name = "label.svg") {
    templatePath_ = testing_support::SaveTemplate(*host_, dir_.path() / name);
    testing_support::SelectOnly({});
    for (AIArtHandle a : t_.selection) {
      if (a) {
        EXPECT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
      }
    }
    host_->docs.CloseStep(host_->doc);
    templateJson_ = host::doc::CanonicalJson(host_->doc);
    KumihanRunPlan plan;
    EXPECT_EQ(PrecountPages(settings_, &plan, true, false), kNoErr);
    return plan;
  }
  Output Read(const fs::path& file) {
    Output out;
    std::unique_ptr<host::doc::Document> doc;
    std::string error;
    EXPECT_TRUE(host::doc::ReadDocumentFile(file.string(), &doc, &error)) << file << ": " << error;
    if (!doc) return out;
    out.json = host::doc::CanonicalJson(*doc);
    out.artboards = doc->content().artboards.size();
    const fs::path pdf = dir_.path() / "read.pdf";
    EXPECT_TRUE(host::render::ExportPdf(*doc, pdf.string(), &error)) << error;
    for (std::size_t i = 0; i < out.artboards; ++i) {
      const std::string page = std::to_string(i + 1);
      out.pageTexts.push_back(CommandOutput("pdftotext -f " + page + " -l " + page + " '" + pdf.string() + "' -"));
    }
    // Each symbol group read on its own (side by side, a reader may take only one of them).
    std::vector<const host::doc::Art*> groups;
    for (const auto& layer : doc->content().layers) SymbolGroups(*layer->group, &groups);
    for (const host::doc::Art* group : groups)
      for (const auto& d : testing_support::RenderAndDecode(*doc, group, 300, 4)) out.symbols.push_back(d.text);
    std::sort(out.symbols.begin(), out.symbols.end());
    return out;
  }
  static void SymbolGroups(const host::doc::Art& art, std::vector<const host::doc::Art*>* groups) {
    const host::doc::Tag* tag = art.FindTag("VKT_pvdla_Barcode");
    if (tag && tag->text == "Parent") {
      groups->push_back(&art);
      return;
    }
    for (const auto& child : art.children) SymbolGroups(*child, groups);
  }
  bool Shown(const std::string& text) {
    for (const auto& s : host_->app.user.Shown())
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  // The JAN-13 texts records first..last decode to.
  static std::vector<std::string> Symbols(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
      const std::string twelve = "49012345678" + std::to_string(i % 10);
      out.push_back(twelve + CheckDigit(twelve));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::FillTemplate t_;
  PageSettings settings_;
  fs::path templatePath_;
  std::string templateJson_;
};

TEST_F(DocumentRunTest, SevenRecordsTwoCellsTwoPagesADocumentMakeTwoFiles) {
  std::vector<std::string> directJson;
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct writes" : "save action");
    if (!direct) {
      Stop();
      Start();
    }
    host_->globals().directWriteCopies = direct ? 1 : 0;
    Data(testing_support::Utf8Tsv(Records(7)));
    KumihanRunPlan plan = Prepare();
    ASSERT_EQ(plan.pageCount, 4);
    plan.startNumber = 5;
    // An existing output of the second name is replaced once the user agrees.
    std::ofstream(dir_.path() / "6_label.svg") << "an older output";
    StartRunReport();
    host::Answer yes;
    yes.kind = host::Answer::Kind::kYes;
    host_->app.user.Queue(yes);
    ASSERT_EQ(ImportPagesIntoDocuments(settings_, &plan), kDataEndOfFileErr);
    EXPECT_EQ(host_->globals().currentRecord, 8);
    EXPECT_EQ(host_->app.user.Shown().size(), 1u);
    EXPECT_EQ(EarlierOutputsReplaced(), direct ? 1 : 2);  // then both of the first way's outputs

    const Output first = Read(dir_.path() / "5_label.svg");
    const Output second = Read(dir_.path() / "6_label.svg");
    ASSERT_EQ(first.artboards, 2u);
    ASSERT_EQ(second.artboards, 2u);
    // Every record's text on its page, and every symbol reads back with its record's data.
    const Output* outputs[] = {&first, &first, &second, &second};
    for (int page = 0; page < 4; ++page) {
      const Output& o = *outputs[page];
      const std::size_t at = static_cast<std::size_t>(page % 2);
      const int a = 2 * page + 1, b = std::min(2 * page + 2, 7);
      for (int r = a; r <= b; ++r)
        EXPECT_NE(o.pageTexts[at].find("Rec" + std::to_string(r)), std::string::npos) << page << o.pageTexts[at];
    }
    EXPECT_EQ(first.symbols, Symbols(1, 4));
    EXPECT_EQ(second.symbols, Symbols(5, 7));
    EXPECT_EQ(second.pageTexts[1].find("Rec8"), std::string::npos);

    // The template is back as it was, with one artboard; the added ones exist in the outputs only.
    EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
    EXPECT_EQ(host_->doc.content().artboards.size(), 1u);
    if (direct) {
      directJson = {first.json, second.json};
    } else {
      // The save action's way gives the same outputs; the template file holds the last filled state
      // until the run driver restores it.
      EXPECT_EQ(first.json, directJson[0]);
      EXPECT_EQ(second.json, directJson[1]);
      EXPECT_GE(host_->app.journal.Find("action.play host_saveDocument"), 0);
    }
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      EXPECT_EQ(entry.path().filename().string().find("~qavi"), std::string::npos) << entry.path();
  }
}

TEST_F(DocumentRunTest, PrintingMakesOneJobADocumentWhateverK) {
  settings_.columns = 1;
  settings_.arrayWidth = 250;
  settings_.artboardsPerDocument = 5;
  for (bool duplex : {false, true}) {
    SCOPED_TRACE(duplex ? "duplex" : "simplex");
    if (duplex) {
      Stop();
      Start();
      settings_.columns = 1;
      settings_.arrayWidth = 250;
      settings_.artboardsPerDocument = 5;
    }
    Data(testing_support::Utf8Tsv(Records(3)));
    KumihanRunPlan plan = Prepare();
    plan.printMode = 1;
    plan.duplexMode = duplex ? 1 : 0;
    ASSERT_EQ(ImportPagesIntoDocuments(settings_, &plan), kDataEndOfFileErr);
    const auto& jobs = host_->app.printJobs;
    ASSERT_EQ(jobs.size(), duplex ? 2u : 3u);
    std::string text;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
      const int pages = duplex && j == 0 ? 2 : 1;
      EXPECT_EQ(jobs[j].pages, pages);
      EXPECT_EQ(jobs[j].duplex, duplex);
      const std::string info = CommandOutput("pdfinfo '" + jobs[j].file + "'");
      EXPECT_NE(info.find("Pages:           " + std::to_string(pages)), std::string::npos) << info;
      text += CommandOutput("pdftotext '" + jobs[j].file + "' -");
    }
    for (int r = 1; r <= 3; ++r) EXPECT_NE(text.find("Rec" + std::to_string(r)), std::string::npos) << text;
    EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
  }
}

TEST_F(DocumentRunTest, ShiftAltAtAPageStartStopsAndKeepsTheDocumentsWritten) {
  Data(testing_support::Utf8Tsv(Records(7)));
  KumihanRunPlan plan = Prepare();
  // The keys go down at the third page's events: the first page of the second document.
  host_->app.events.keys = {{static_cast<int>(os::Key::kShift), 3}, {static_cast<int>(os::Key::kAlt), 3}};
  host_->app.events.pendingEventsCalls = 0;
  host_->app.user.Queue(Reply(Answer::Kind::kYes));
  host_->app.user.Queue({});  // the stop message
  EXPECT_EQ(ImportPagesIntoDocuments(settings_, &plan), kRunAbortedErr);
  host_->app.keysDown.clear();
  EXPECT_TRUE(Shown("処理を中止しました。"));
  EXPECT_EQ(Read(dir_.path() / "1_label.svg").artboards, 2u);
  EXPECT_FALSE(fs::exists(dir_.path() / "2_label.svg"));
}

// A cancel between two pages of a document: the document is written with the pages filled so far
// and no empty artboard for the page that did not come, the stop is told, and the next run starts
// with the first record not written.
TEST_F(DocumentRunTest, ACancelBetweenPagesWritesTheDocumentWithoutAnEmptyArtboardAndTellsTheStop) {
  Data(testing_support::Utf8Tsv(Records(7)));
  KumihanRunPlan plan = Prepare();
  // Two cells a page: the third cancel query is the one between the first document's pages.
  host_->app.events.cancelAfter = 3;
  host_->app.events.cancelQueries = 0;
  host_->app.user.Queue({});  // the stop message
  EXPECT_EQ(ImportPagesIntoDocuments(settings_, &plan), kRunAbortedErr);
  EXPECT_TRUE(Shown("処理を中止しました。"));
  const Output first = Read(dir_.path() / "1_label.svg");
  EXPECT_EQ(first.artboards, 1u) << "no artboard for the page that did not come";
  EXPECT_EQ(first.symbols, Symbols(1, 2));
  EXPECT_FALSE(fs::exists(dir_.path() / "2_label.svg"));
  EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
  EXPECT_EQ(host_->globals().currentRecord, 3);
}

TEST_F(DocumentRunTest, AFailingWriteCopyPrintOrWaitEndsTheRunWithTheDocumentUndone) {
  const AIErr injected = FourCC("iNjt");
  struct Row {
    const char* op;
    int writeWay;  // 0 direct, 1 save action, 2 print
    AIErr expected;
  };
  bool first = true;
  for (const Row& row : {Row{"document.writeCopy", 0, injected}, Row{"file.copy", 1, kOutputFileErr},
                         Row{"notify.onDisk", 1, kWriteWaitExpiredErr}, Row{"print", 2, injected}}) {
    SCOPED_TRACE(row.op);
    if (!first) {
      Stop();
      Start();
    }
    first = false;
    SetWriteFlagWaitBound({.timeLimit = std::chrono::milliseconds(50), .maxRounds = 50});
    host_->globals().directWriteCopies = row.writeWay == 0 ? 1 : 0;
    Data(testing_support::Utf8Tsv(Records(7)));
    KumihanRunPlan plan = Prepare();
    plan.printMode = row.writeWay == 2 ? 1 : 0;
    std::ofstream(dir_.path() / "2_label.svg") << "an older output";
    StartRunReport();
    AllowEarlierOutputsReplaced();  // as the user answered at the first
    // The second document's write (or print) fails.
    host_->app.faults.Fail(row.op, injected, 2);
    EXPECT_EQ(ImportPagesIntoDocuments(settings_, &plan), row.expected);
    host_->app.faults.Clear();
    EXPECT_EQ(host::doc::CanonicalJson(host_->doc), templateJson_);
    EXPECT_EQ(Bytes(dir_.path() / "2_label.svg"), "an older output");
    if (row.writeWay != 2) {
      EXPECT_EQ(Read(dir_.path() / "1_label.svg").artboards, 2u);
    }
    EXPECT_TRUE(host_->app.user.Shown().empty());
  }
}

TEST_F(DocumentRunTest, ANameThatCannotBeMadeIsUnderscoresWithItsSerialNumber) {
  settings_.columns = 1;
  settings_.arrayWidth = 250;
  settings_.artboardsPerDocument = 1;
  // The last record ends right after the separator before the naming field: it cannot be read.
  std::string data = testing_support::Utf8Tsv({{"H", "alpha"}, {"H", "beta"}, {"H", "gamma"}});
  data += "H\t";
  Data(data);
  KumihanRunPlan plan = Prepare();
  plan.namingSource = 1;
  plan.fieldSerialMode = 1;
  plan.namingField = 2;
  ASSERT_EQ(ImportPagesIntoDocuments(settings_, &plan), kDataEndOfFileErr);
  for (const char* name : {"alpha.svg", "beta.svg", "gamma.svg", "4_________.svg"})
    EXPECT_TRUE(fs::exists(dir_.path() / name)) << name;
  // The failed name did not take the previous document's: gamma holds its own record.
  EXPECT_NE(Read(dir_.path() / "gamma.svg").pageTexts[0].find("gamma"), std::string::npos);
  EXPECT_NE(Read(dir_.path() / "4_________.svg").json, Read(dir_.path() / "gamma.svg").json);
}

}  // namespace
