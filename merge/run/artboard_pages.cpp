#include "merge/run/artboard_pages.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string>

#include "merge/run/artboard_layout.h"
#include "merge/run/artboard_names.h"
#include "merge/run/imposition.h"
#include "merge/run/imposition_guides.h"
#include "merge/run/run_report.h"
#include "merge/run/stack_order.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace {

// The run, with the stream, the feedback and the work storage released by their owners.
AIErr ImportPages(const PageSettings& settings, const KumihanRunPlan& plan, bool onePage, bool* stopped) {
  QaviGlobals& g = *gQaviGlobals;
  const auto* artboards = HostSuite<AIArtboardSuite>();
  const auto* user = HostSuite<AIUserSuite>();
  if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
  RunFeedback feedback;

  // The layout, once for the run. A run in cut-and-stack order places its whole stack: it wants
  // the stack's pages whatever the artboard limit K (with one page, or several artboards in the
  // template, one page goes in record order).
  std::int32_t boards = 0;
  if (AIErr err = artboards->CountArtboards(&boards); err != kNoErr) return err;
  const bool singlePage = onePage || boards > 1;
  const ImpositionGrid grid = GridOf(settings, false);
  const std::int64_t stackPages = StackedPages(settings, plan, grid, singlePage);
  const std::int32_t wanted = singlePage       ? 1
                              : stackPages > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(stackPages, INT32_MAX))
                                               : std::max<std::int32_t>(settings.artboardsPerDocument, 1);
  ArtboardLayout layout;
  if (AIErr err = MeasureArtboardLayout(wanted, 0, &layout); err != kNoErr) return err;
  if (CanvasFitStopsRun(layout, wanted)) {
    *stopped = true;
    return kRunAbortedErr;
  }

  RunTemplate t;
  if (AIErr err = PrepareRunTemplate(settings, &t); err != kNoErr) return err;
  const std::int64_t cells = grid.CellsPerPage();
  // A stack whose pages do not all fit on the canvas is planned anew on the pages that fit: they
  // hold the run's first records, cut and stacked, and the rest is left for the next run.
  std::unique_ptr<StackOrder> stack;
  if (AIErr err = MakeStackOrder(settings, plan, grid, singlePage, t.file.get(), &stack, layout.pages); err != kNoErr)
    return err;
  const std::int64_t plannedPages = stackPages > 0       ? std::min<std::int64_t>(stackPages, layout.pages)
                                    : plan.addBeyondLimit ? plan.pageCount
                                                          : std::min(plan.pageCount, plan.pagesPerDocument);
  g.imageWarningShown = 0;
  PageContext page;
  page.pageCount = layout.pages;
  page.pageNumber = 1;
  if (!settings.keepAssignment)
    if (AIErr err = RemoveTemplateAssignTags(t); err != kNoErr) return err;

  ImpositionPage run = ImpositionOf(t, &page);
  run.stack = stack.get();
  run.progressTotal = cells * std::max<std::int64_t>(plannedPages, 1);
  const std::int64_t first = run.record;

  AIErr result = kNoErr;
  std::int32_t board = 0;  // the artboard of the page being filled
  for (std::int32_t index = 0; index < layout.pages; ++index) {
    user->SetCursor(kAIWaitCursorId, g.resourceManager);
    std::string name;
    if (AIErr err = StartArtboardPage(layout, index, board, index == 0, t.file.get(), &page, &name); err != kNoErr)
      return err;
    run.progressDone = std::int64_t{index} * cells;
    bool runEnds = false;
    if (AIErr err = FillArtboardPage(grid, &run, index + 1 >= layout.pages, &runEnds); err != kNoErr) {
      if (err == kRunAbortedErr || err == kStopErr) *stopped = true;
      return err;
    }
    if (runEnds) break;

    // The next page's artboard; its place and name are set when its page starts.
    const AIErr added = artboards->AddArtboard(layout.PageRect(index + 1), name.c_str(), &board);
    if (added == kArtboardLimitErr) {
      result = kTooManyArtboardsErr;
      break;
    }
    if (added != kNoErr) return added;
    ++page.pageNumber;
    user->UpdateProgress(static_cast<std::int32_t>(std::min<std::int64_t>((index + 1) * cells, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(run.progressTotal, INT32_MAX)));
    if (user->Cancelled() || StopAskedWithShiftAlt()) {
      *stopped = true;
      return kRunAbortedErr;
    }
    HostSuite<AIDocumentSuite>()->RedrawDocument();
    os::DispatchPendingMessages();
  }

  // Pages from a data file that changed while they were filled are not kept: the run stops, its
  // pages go with the template reopened, and the next run starts where this one did.
  if (DataFileChangedUnder(t)) {
    NoteDataFileChangedStop(first, plan.dataRecords);
    *stopped = true;
    return kStopErr;
  }
  if (run.record > first) {
    if (AIErr err = DeleteFilledTemplateObjects(t.objects, t.entries); err != kNoErr) return err;
    HostSuite<AIDocumentSuite>()->RedrawDocument();
  }
  // The records of the run that no page took (the pages ended at K, at the canvas or at the host's
  // limit) are told at the run's end. A one-page run counts only its page; the serial mode's
  // sequence is no data of the user's.
  const std::int32_t next = NextUnplacedRecord(run, plan.firstRecord);
  if (!IsSerialPageSettings(settings) && next <= plan.lastRecord)
    NoteRecordsLeft(next, std::int64_t{plan.lastRecord} - next + 1);
  if (result == kTooManyArtboardsErr) {
    if (!settings.keepStartRecord) g.currentRecord = next;
    return result;
  }
  g.currentRecord = next;
  return LookAheadForDataEnd(t.file.get(), run.endOfData);
}

}  // namespace

AIErr StartArtboardPage(const ArtboardLayout& layout, std::int32_t index, std::int32_t board, bool readBaseName,
                        std::FILE* stream, PageContext* page, std::string* name) {
  const auto* artboards = HostSuite<AIArtboardSuite>();
  if (AIErr err = artboards->SetActiveArtboard(0); err != kNoErr) return err;
  const AIRealRect rect = layout.PageRect(index);
  if (index > 0)
    if (AIErr err = artboards->SetArtboardBounds(board, rect); err != kNoErr) return err;
  page->pageIndex = index;
  page->offsetX = rect.left - layout.templateRect.left;
  page->offsetY = rect.top - layout.templateRect.top;
  if (readBaseName)
    if (AIErr err = artboards->GetArtboardName(0, &page->names.baseName); err != kNoErr) return err;
  if (AIErr err = BuildArtboardName(&page->names, page->pageNumber, stream, name); err != kNoErr) return err;
  if (AIErr err = artboards->SetArtboardName(board, name->c_str()); err != kNoErr) return err;
  return HostSuite<AIUserSuite>()->ProcessPendingEvents();
}

AIErr FillArtboardPage(const ImpositionGrid& grid, ImpositionPage* run, bool lastPage, bool* runEnds) {
  *runEnds = false;
  run->placed = 0;
  run->pageBreak = false;
  if (AIErr err = FillPage(grid, run); err != kNoErr) return err;
  if (run->endOfData || run->stopRecord || lastPage) {
    *runEnds = true;
    return kNoErr;
  }
  if (!run->stack) {
    // A page that took the file's last record ends the run, as the count of pages has it.
    bool atEnd = false;
    if (AIErr err = PeekDataEnd(run->stream, &atEnd); err != kNoErr) return err;
    if (atEnd) {
      run->endOfData = true;
      *runEnds = true;
    }
  }
  return kNoErr;
}

AIErr ImportPagesOnArtboards(const PageSettings& settings, KumihanRunPlan* plan, bool onePage) {
  if (!gQaviGlobals || !plan) return kBadParameterErr;
  if (!PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  bool stopped = false;
  AIErr err = kNoErr;
  try {
    err = ImportPages(settings, *plan, onePage, &stopped);
  } catch (const ai::Error& e) {
    err = e.code();
  } catch (const std::bad_alloc&) {
    err = kOutOfMemoryErr;
  }
  if (err == kStopErr) stopped = true;
  if (stopped) return ShowRunStopped(err);
  HostSuite<AIUserSuite>()->UpdateProgress(1, 1);
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  return err;
}
