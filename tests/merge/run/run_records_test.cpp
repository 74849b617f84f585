// Every record placed exactly once: data files ending with LF, with CR LF and without a line end,
// N = 1 to 40 records on pages of 1 to 6 cells in 1 to 3 grids, run in cut-and-stack order on added
// artboards, into output documents and printed. The pages, cut and stacked, give records 1 to N in
// order, each once; the plan's page and document counts (what the run dialogs show) equal what the
// run made; and the same records come out of a run in record order. The same endings through the
// Layout panel, with what each run leaves for the next, are in
// tests/merge/modes/layout_next_run_script_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "merge/run/artboard_pages.h"
#include "merge/run/document_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/run_dialogs.h"
#include "merge/run/run_plan.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "tests/merge/run/stack_sheets.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

// A namespace of its own: the tests of a folder compile as one unit.
namespace run_records_test {
namespace {

namespace fs = std::filesystem;
template <class T>
using Sheet = stack_sheets::Sheet<T>;

constexpr const char* kRecordsAssignKey = "VKT_pvdla_Assign_L";
// Cells are 50 pt apart across; the template's text stands 5 pt inside the first.
constexpr double kCellPitch = 50;
constexpr double kTextInset = 5;

enum class Ending { kLf, kCrLf, kNone };
const char* EndingName(Ending e) { return e == Ending::kLf ? "LF" : e == Ending::kCrLf ? "CR LF" : "no line end"; }

// Records "R1" to "Rn", one field each.
std::string NumberedRecords(int n, Ending ending) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    s += "R" + std::to_string(i);
    if (i < n || ending != Ending::kNone) s += ending == Ending::kCrLf ? "\r\n" : "\n";
  }
  return s;
}

enum class RunKind { kArtboards, kDocuments, kPrinted };
const char* KindName(RunKind k) {
  return k == RunKind::kArtboards ? "added artboards" : k == RunKind::kDocuments ? "documents" : "printed";
}

struct Row {
  Ending ending;
  int records;
  int cellsPerGrid;
  int gridsPerPage;
};

// What a run made: its plan, the pages in the order made (each page's cells in reading order),
// the output documents (or print jobs) and the current record afterwards.
struct RunOutcome {
  AIErr counted = kNoErr;
  AIErr result = kNoErr;
  KumihanRunPlan plan;
  std::vector<Sheet<int>> pages;
  int documents = 0;
  std::int32_t currentRecord = 0;
  std::vector<std::string> problems;  // copies outside a cell, cells filled twice
};

class RunRecords {
 public:
  explicit RunRecords(const fs::path& folder) : folder_(folder) {
    host_ = std::make_unique<testing_support::TemplateHost>();
    host_->PrepareLayoutRun();
  }
  ~RunRecords() {
    host_->app.journal.SetObserver(nullptr);
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
  }

  // Runs row on the template, then takes the run back (a document run takes its documents back
  // itself), so that the next row starts from the same template.
  RunOutcome Run(const Row& row, RunKind kind, bool cutAndStack) {
    RunOutcome out;
    QaviGlobals& g = host_->globals();
    // A new file a row (a file written over would be flushed to disk on every close).
    std::error_code ec;
    if (g.dataFilePath[0]) fs::remove(g.dataFilePath, ec);
    const fs::path data = testing_support::WriteBytes(folder_, "records-" + std::to_string(++files_) + ".txt",
                                                      NumberedRecords(row.records, row.ending));
    std::strcpy(g.dataFilePath, data.string().c_str());
    host_->app.journal.Clear();
    g.currentRecord = 1;
    g.dataEnded = 0;
    cells_ = row.cellsPerGrid * row.gridsPerPage;
    // One page: one row of cells 40 pt wide, 10 pt apart; grids side by side, 10 pt apart.
    const AIRealRect board{0, 60, cells_ * kCellPitch + 20, 0};
    EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, board), kNoErr);
    if (!frame_) {
      host_->doc.content().canvas = {-100, 100, 8000, -8000};
      EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                            {board.left + kTextInset, board.top - 30}, &frame_),
                kNoErr);
      testing_support::SetStoryText(frame_, "Field");
      EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(frame_, kRecordsAssignKey, kTagString, "1"), kNoErr);
    }
    testing_support::SelectOnly({frame_});
    if (kind != RunKind::kArtboards && templatePath_.empty())
      templatePath_ = testing_support::SaveTemplate(*host_, folder_ / "label.svg");
    host_->docs.CloseStep(host_->doc);  // the template is made; the run is a step of its own

    PageSettings s;
    SetDefaultPageSettings(&s);
    s.keepAssignment = 0;
    s.cutAndStack = cutAndStack ? 1 : 0;
    s.columns = static_cast<std::int16_t>(row.cellsPerGrid);
    s.unitWidth = s.unitHeight = 40;
    s.gapX = kCellPitch - 40;
    s.arrayWidth = row.cellsPerGrid * kCellPitch - s.gapX;
    s.arrayHeight = 40;
    if (row.gridsPerPage > 1) {
      s.arrayOfArrays = 1;
      s.arrayColumns = static_cast<std::int16_t>(row.gridsPerPage);
      s.arrayGapX = s.gapX;
      s.arraysWidth = row.gridsPerPage * (s.arrayWidth + s.arrayGapX) - s.arrayGapX;
      s.arraysHeight = 40;
    }

    if (kind == RunKind::kArtboards) {
      // As the add-artboard dialog leaves it by default: artboards added beyond K, K the page count.
      out.counted = PrecountPages(s, &out.plan, false, true);
      if (out.counted != kNoErr) return out;
      out.plan.addBeyondLimit = 1;
      s.artboardsPerDocument = static_cast<std::int16_t>(std::clamp(out.plan.pageCount, 1, 1000));
      out.result = ImportPagesOnArtboards(s, &out.plan, false);
      out.pages = Pages(&out.problems);
      host_->docs.CloseStep(host_->doc);
      EXPECT_TRUE(host_->docs.UndoLastStep(host_->doc));
    } else {
      s.artboardsPerDocument = 2;
      out.plan.printMode = kind == RunKind::kPrinted ? 1 : 0;
      out.plan.duplexMode = kind == RunKind::kPrinted && row.records % 2 == 0 ? 1 : 0;
      out.counted = PrecountPages(s, &out.plan, true, false);
      if (out.counted != kNoErr) return out;
      // A printed job's pages are read here, from the document the printer takes: no PDF is written.
      if (kind == RunKind::kPrinted) host_->app.faults.Fail("print.file", FourCC("none"));
      // Each output document as the writer or the printer takes it: its pages in the document.
      host_->app.journal.SetObserver([&](const std::string& entry) {
        const bool written = entry.rfind("document.writeCopy /", 0) == 0;
        const bool printed = entry.rfind("print ", 0) == 0 && entry.find(" pages=") != std::string::npos;
        if (written || printed) {
          ++out.documents;
          for (Sheet<int>& page : Pages(&out.problems)) out.pages.push_back(std::move(page));
        }
        return false;
      });
      out.result = ImportPagesIntoDocuments(s, &out.plan);
      host_->app.journal.SetObserver(nullptr);
      host_->app.faults.Clear();
      // The outputs go, so that the next row's are new files rather than files written over.
      for (const auto& e : fs::directory_iterator(folder_)) {
        if (e.path().filename().string().ends_with("_label.svg")) fs::remove(e.path());
      }
    }
    out.currentRecord = g.currentRecord;
    return out;
  }

 private:
  // The current document's artboards as pages: each filled copy's record in the cell its text
  // stands in.
  std::vector<Sheet<int>> Pages(std::vector<std::string>* problems) {
    const auto& boards = host_->doc.content().artboards;
    std::vector<Sheet<int>> pages(boards.size(), Sheet<int>(static_cast<std::size_t>(cells_)));
    for (const testing_support::PlacedText& p : testing_support::PlacedTexts("R")) {
      if (p.artboard < 0) {
        problems->push_back(p.text + " lies on no artboard");
        continue;
      }
      const double at = (p.bounds.left - boards[static_cast<std::size_t>(p.artboard)].rect.left - kTextInset) / kCellPitch;
      const long cell = std::lround(at);
      auto& page = pages[static_cast<std::size_t>(p.artboard)];
      if (std::abs(at - static_cast<double>(cell)) > 0.01 || cell < 0 || cell >= cells_) {
        problems->push_back(p.text + " stands between cells");
      } else if (page[static_cast<std::size_t>(cell)]) {
        problems->push_back(p.text + " in a cell filled already");
      } else {
        page[static_cast<std::size_t>(cell)] = std::stoi(p.text.substr(1));
      }
    }
    return pages;
  }

  fs::path folder_;
  std::unique_ptr<testing_support::TemplateHost> host_;
  AIArtHandle frame_ = nullptr;  // the template: a point text for field 1
  fs::path templatePath_;
  int files_ = 0;
  int cells_ = 1;
};

std::vector<int> OneToN(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
  return v;
}

// The pages in reading order, page after page.
std::vector<int> ReadInOrder(const std::vector<Sheet<int>>& pages) {
  std::vector<int> read;
  for (const Sheet<int>& page : pages)
    for (const auto& cell : page)
      if (cell) read.push_back(*cell);
  return read;
}

bool EveryPageHoldsARecord(const std::vector<Sheet<int>>& pages) {
  return std::all_of(pages.begin(), pages.end(), [](const Sheet<int>& page) {
    return std::any_of(page.begin(), page.end(), [](const auto& cell) { return cell.has_value(); });
  });
}

void CheckRun(const Row& row, RunKind kind, const RunOutcome& out, bool cutAndStack) {
  ASSERT_EQ(out.counted, kNoErr);
  EXPECT_TRUE(out.result == kNoErr || out.result == kDataEndOfFileErr) << ErrorCodeText(out.result);
  EXPECT_TRUE(out.problems.empty()) << out.problems.front();
  const std::vector<int> read = cutAndStack ? stack_sheets::CutAndStack(out.pages, row.cellsPerGrid, row.gridsPerPage)
                                            : ReadInOrder(out.pages);
  EXPECT_EQ(read, OneToN(row.records));
  // 総ページ数 and 総ドキュメントファイル数 of the run dialogs are the plan's.
  EXPECT_EQ(out.plan.lastRecord, row.records);
  EXPECT_EQ(static_cast<std::int32_t>(out.pages.size()), out.plan.pageCount);
  EXPECT_TRUE(EveryPageHoldsARecord(out.pages));
  if (kind == RunKind::kDocuments) {
    EXPECT_EQ(out.documents, DocumentFileCount(out.plan));
  }
  if (kind == RunKind::kPrinted) {
    const int perJob = out.plan.duplexMode ? 2 : 1;
    EXPECT_EQ(out.documents, (out.plan.pageCount + perJob - 1) / perJob);
  }
  EXPECT_EQ(out.currentRecord, row.records + 1) << "the first record not placed";
}

// Calls check(row) for every row of the table; under the sanitizers for every seventh (every
// ending, grid and page meets six record counts or so, each count some grids).
template <class Check>
void ForEachRow(Check&& check) {
  constexpr std::size_t kRows = 3 * 6 * 3 * 40;
  std::size_t i = 0;
  for (const Ending ending : {Ending::kLf, Ending::kCrLf, Ending::kNone})
    for (int cells = 1; cells <= 6; ++cells)
      for (int grids = 1; grids <= 3; ++grids)
        for (int n = 1; n <= 40; ++n) {
          if (!testing_support::RunsRow(i++, kRows, 7)) continue;
          SCOPED_TRACE(testing::Message() << EndingName(ending) << ", " << n << " records, " << cells << " cells x "
                                          << grids << " grids");
          check(Row{ending, n, cells, grids});
          if (::testing::Test::HasFailure()) return;
        }
}

// Every row on added artboards, and every row once more into output documents or printed (the two
// taking turns, so that each meets every ending, grid and record count).
TEST(RunRecords, CutAndStackPlacesEveryRecordOnceInEveryKindOfRun) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  RunRecords run(dir.path());
  int row = 0;
  ForEachRow([&](const Row& r) {
    CheckRun(r, RunKind::kArtboards, run.Run(r, RunKind::kArtboards, true), true);
    const RunKind other = (row++ / 3) % 2 == 0 ? RunKind::kDocuments : RunKind::kPrinted;
    SCOPED_TRACE(KindName(other));
    CheckRun(r, other, run.Run(r, other, true), true);
  });
}

TEST(RunRecords, ARunInRecordOrderPlacesTheSameRecords) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  RunRecords run(dir.path());
  ForEachRow([&](const Row& row) { CheckRun(row, RunKind::kArtboards, run.Run(row, RunKind::kArtboards, false), false); });
}

}  // namespace
}  // namespace run_records_test
