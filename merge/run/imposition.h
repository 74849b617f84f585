// The imposition of filled copies on a page: the cells of a page walked in their orders with the
// offset of each, the loop that fills one record per cell until the page, the data or the run ends,
// the removal of the filled template objects afterwards, and the simplest run driver, which fills
// one record or one page on the current artboard.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "merge/assign/assign_values.h"
#include "merge/data/data_file_io.h"
#include "merge/fill/record_copy.h"
#include "merge/run/cell_landing.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_plan.h"
#include "merge/run/stack_order.h"
#include "platform/art_types.h"

// A run the user cancelled in the progress bar (after the stop message).
inline constexpr AIErr kRunAbortedErr = FourCC("AbrT");
// The host's refusal to delete an object of a locked layer, which a deletion walk passes over.
inline constexpr AIErr kDeleteLockedErr = FourCC("ELIO");

inline constexpr const char* kRunStoppedText = "処理を中止しました。";
inline constexpr const char* kRunStoppedMessage = "処理を中止しました。\n［組版QAVI7］";
inline constexpr const char* kRunProgressText = "処理中... ［組版QAVI7］";
inline constexpr const char* kStopRunQuestion = "処理を中止しますか？\n［組版QAVI7］";

// The cells of a page: cells of a grid in their order, grids of grids in theirs.
struct ImpositionGrid {
  std::int16_t columns = 1, rows = 1, cellOrder = 0;
  std::int16_t arrayColumns = 1, arrayRows = 1, arrayOrder = 0;
  double cellPitchX = 0, cellPitchY = 0, arrayPitchX = 0, arrayPitchY = 0;
  std::int64_t CellsPerPage() const {
    return std::int64_t{columns} * rows * arrayColumns * arrayRows;
  }
};
// The grid of settings (which must be in the panel's ranges); one cell without pitches for one
// record.
ImpositionGrid GridOf(const PageSettings& settings, bool oneRecord);

// The offset of the cells of column (0-based across the grids: grid column x columns + the cell's
// column) from the first cell, in points, negative leftwards for orders 2 and 3; of row (grid row x
// rows + the cell's row), downwards.
double ColumnOffset(const ImpositionGrid& grid, std::int64_t column);
double RowOffset(const ImpositionGrid& grid, std::int64_t row);

// Visits the cells of one page: grids in the grid order, cells in the cell order inside each; rows
// first for orders 0 and 2, columns first for 1 and 3, right to left (negative x) for 2 and 3, y
// always downwards. visit(x, y) returns false to end the walk. Takes no record.
void WalkCells(const ImpositionGrid& grid, const std::function<bool(double x, double y)>& visit);

// One page of a run: the template, its scan, the fields and the stream the records come from.
struct ImpositionPage {
  std::FILE* stream = nullptr;
  std::span<const AIArtHandle> objects;
  std::span<const ArtInfo> entries;
  RecordFields* fields = nullptr;
  HeadingValues* headings = nullptr;
  PageContext* page = nullptr;
  // In and out: the next record's number, and what ended the page.
  std::int64_t record = 1;
  std::int64_t placed = 0;  // records placed on this page
  bool endOfData = false;
  bool pageBreak = false;
  bool stopRecord = false;
  // Cut and stack (null: the records in file order): after each copy the order moves the stream
  // to the next cell's record, and the data ends once runPlaced reaches the order's records.
  StackOrder* stack = nullptr;
  std::int64_t runPlaced = 0;  // records placed by the run, over all its pages
  std::int64_t firstRecord = 1;  // the run's first record (the stack order counts from it)
  // The progress bar: cells done before this page and the run's total (0: this page's cells).
  std::int64_t progressDone = 0;
  std::int64_t progressTotal = 0;
  // When given, the number of each record placed is added to it, in the order of the cells.
  std::vector<std::int64_t>* placedRecords = nullptr;
};

// The number of the record whose copy the next cell takes (in the data file, 1-based).
std::int64_t CellRecordNumber(const ImpositionPage& run);

// Fills the cells of one page in order, one record each, until the page is full or a record ends
// the data, a heading changes (the record opens the next page) or the stop record was placed;
// with cut and stack until the order ends the page or the run's records were all placed. The
// progress bar counts the cells; a cancel there ends with kRunAbortedErr, a stop inside a copy
// with 'STOP'. 0 or the first error.
AIErr FillPage(const ImpositionGrid& grid, ImpositionPage* run);

// The progress bar and the cursor of a run: the wait cursor and the progress text when made; the
// progress bar closed and the arrow cursor back on every path.
class RunFeedback {
 public:
  RunFeedback();
  ~RunFeedback();
  RunFeedback(const RunFeedback&) = delete;
  RunFeedback& operator=(const RunFeedback&) = delete;
};

// Shows kRunStoppedMessage; returns result.
AIErr ShowRunStopped(AIErr result);
// Between the pages of a run: while Shift and Alt are both held, asks kStopRunQuestion. True for Yes.
bool StopAskedWithShiftAlt();

// What a run fills its copies from: the template (the document's art list, of which the selected
// objects form one copy) with its assignments and fields, and the data file at the current record.
struct RunTemplate {
  std::vector<AIArtHandle> objects;
  std::vector<ArtInfo> entries;
  RecordFields fields;
  HeadingValues headings;
  DataFileHandle file;
  // Where its copies land (nothing when it could not be measured: no copy is judged).
  std::optional<TemplateLanding> landing;
};
// Prepares a run: the art list ('!nNo' when the host lists none), the data file opened past its
// byte-order mark ('!oPn') and moved to the current record (kNoRecordsLeftErr with dataEnded set
// when the data has no such record: nothing is left to place), the assignments read with the cut-and-stack flag as the
// static-heading flag, the fields they use, and where the copies land (MeasureTemplateLanding). 0 or
// the error.
AIErr PrepareRunTemplate(const PageSettings& settings, RunTemplate* run);
// The pages of a run's cut-and-stack order: the plan's records (the records a run in record order
// places) over the cells per page, rounded up; 0 when the run goes in record order: cut and stack
// off, a run of one page (one sheet cut and stacked is the sheet itself), or records that fit one
// page.
std::int64_t StackedPages(const PageSettings& settings, const KumihanRunPlan& plan, const ImpositionGrid& grid,
                          bool onePage);
// The cut-and-stack order of a run when StackedPages has pages for it (else *order stays null),
// starting at the stream's position. With pageLimit (1 or more) the stack is planned on at most that
// many pages: it then holds the run's first pageLimit x cells records, cut and stacked on those
// pages, and the records after them are left for a later run. 0, or -1 when the position cannot be
// told.
AIErr MakeStackOrder(const PageSettings& settings, const KumihanRunPlan& plan, const ImpositionGrid& grid,
                     bool onePage, std::FILE* stream, std::unique_ptr<StackOrder>* order,
                     std::int64_t pageLimit = 0);
// The current record after a run's pages: the first record no page holds (in record order the
// record after the last one placed), firstRecord being the run's first.
std::int32_t NextUnplacedRecord(const ImpositionPage& run, std::int64_t firstRecord);
// The imposition of a prepared run's first page onto page, from the current record; page takes the
// run's landing (SetPageLanding).
ImpositionPage ImpositionOf(RunTemplate& t, PageContext* page);
// Removes the assignment tags of the template objects a run fills (selected, or with a role), so
// that their copies carry none. 0 or the host's error.
AIErr RemoveTemplateAssignTags(const RunTemplate& run);
// Looks one byte ahead after a run: at the end of the file, or when the data ended already,
// dataEnded is set and kDataEndOfFileErr returned; -1 on a read error; else 0.
AIErr LookAheadForDataEnd(std::FILE* stream, bool dataEnded);

// Deletes the template objects a run filled, from the last entry to the first: a barcode group
// assigned and selected and not hidden; any other object selected that is neither a layer group, a
// barcode part with role 0 nor a page number. A text frame takes its thread with it. Objects
// already deleted or no longer valid are passed over; a locked layer is unlocked for a deletion and
// locked again on every path; 'ELIO' is passed over. 0 or the first other host error.
AIErr DeleteFilledTemplateObjects(std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries);
// Deletes a thread's frames, the last first, when frame is the first of its thread (a later frame
// deletes nothing). *count (and *deleted when given) tell what went. 0 or the host's error.
AIErr DeleteThreadedTextFrames(AIArtHandle frame, std::int32_t* count, std::set<AIArtHandle>* deleted = nullptr);

// Fills one record at the template's place (oneRecord) or one page of copies on the current
// artboard, from the work record's data file at its current record; see the implementation for the
// steps. 0, kDataEndOfFileErr ('!eOF') when the data ran out (dataEnded set), '!nNo', '!oPn', -108, -1, a host
// or filling error; after the stop message kRunAbortedErr (a cancel) or 'STOP', with the run's
// changes left for the caller to undo.
AIErr ImportRecordsOnArtboard(const PageSettings& settings, bool oneRecord);
