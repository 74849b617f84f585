/*
 * Runs the duplicate-page command, which copies objects with no data involved. CreateDuplicatePage
 * checks the document and the grid, marks a run as in progress for its whole duration through
 * RunFlag, and draws and deletes a scratch path so the document is redrawn. It then calls
 * DuplicateSelectionOnPage, which walks the cells with WalkCells and copies every selected
 * top-level object into each cell through DuplicateArtTree. When every cell is done, the sources
 * are deleted and the selection cleared. A cancel or host error during the copying is taken back
 * through the host's undo.
 */
#include "merge/run/duplicate_page.h"

#include <vector>

#include "barcode/selection.h"
#include "merge/fill/text_fill.h"
#include "merge/run/cell_landing.h"
#include "merge/run/imposition.h"
#include "merge/run/imposition_guides.h"
#include "plugin/ai_error.h"
#include "plugin/document_check.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/undo_text.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/undo.h"
#include "platform/suites/user.h"

namespace {

const AIArtSuite* PageArts() { return HostSuite<AIArtSuite>(); }

// Whether object sits directly in its layer's group and is selected.
bool SelectedTopLevel(AIArtHandle object) {
  AIArtHandle parent = nullptr;
  AIBoolean layerGroup = 0;
  std::int32_t selected = 0;
  // Every host call in the chain must succeed. A failed call or a missing parent counts as not
  // top-level, so that object is left out of the sources.
  return PageArts()->GetArtParent(object, &parent) == kNoErr && parent &&
         PageArts()->IsArtLayerGroup(parent, &layerGroup) == kNoErr && layerGroup &&
         PageArts()->GetArtUserAttr(object, kArtSelected, &selected) == kNoErr && selected;
}

// Sets runInProgress when constructed and clears it when destroyed, so every return and every
// exception leaves it cleared. Copying is deleted, so only one object ever clears the flag.
struct RunFlag {
  RunFlag() {
    if (gQaviGlobals) gQaviGlobals->runInProgress = 1;
  }
  ~RunFlag() {
    if (gQaviGlobals) gQaviGlobals->runInProgress = 0;
  }
  RunFlag(const RunFlag&) = delete;
  RunFlag& operator=(const RunFlag&) = delete;
};

}  // namespace

AIErr CreateScratchPath(AIArtHandle* path) {
  *path = nullptr;
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  if (AIErr err = layers->GetCurrentLayer(&layer); err != kNoErr) return err;
  AIArtHandle group = nullptr;
  if (AIErr err = layers->GetLayerGroup(layer, &group); err != kNoErr) return err;
  AIArtHandle made = nullptr;
  if (AIErr err = PageArts()->NewArt(kPathArt, kPlaceInsideOnTop, group, &made); err != kNoErr) return err;
  *path = made;
  // A single anchor at the origin, with both direction handles on the anchor.
  const AIPathSegment point{{0, 0}, {0, 0}, {0, 0}, 1};
  if (AIErr err = HostSuite<AIPathSuite>()->SetPathSegmentCount(made, 1); err != kNoErr) return err;
  if (AIErr err = HostSuite<AIPathSuite>()->SetPathSegments(made, 0, 1, &point); err != kNoErr) return err;
  AIPathStyle style;
  if (AIErr err = HostSuite<AIPathStyleSuite>()->GetCurrentPathStyle(&style); err != kNoErr) return err;
  return HostSuite<AIPathStyleSuite>()->SetPathStyle(made, style);
}

AIErr DuplicateArtTree(AIArtHandle object, bool copy, double dx, double dy) {
  if (!copy) return kNoErr;
  std::int16_t type = kUnknownArt;
  if (AIErr err = PageArts()->GetArtType(object, &type); err != kNoErr) return err;
  // For an object of unknown type, the first child decides: with no child it is not copied at all.
  // With a child it is duplicated and moved as a tree through MoveArtTree, not MoveArt.
  if (type == kUnknownArt) {
    AIArtHandle child = nullptr;
    if (AIErr err = PageArts()->GetArtFirstChild(object, &child); err != kNoErr) return err;
    if (!child) return kNoErr;  // no container: left alone
  }
  AIArtHandle duplicate = nullptr;
  if (AIErr err = PageArts()->DuplicateArt(object, kPlaceAbove, object, &duplicate); err != kNoErr) return err;
  return type == kUnknownArt ? MoveArtTree(duplicate, dx, dy) : MoveArt(duplicate, dx, dy);
}

AIErr DuplicateSelectionOnPage(const PageSettings& settings) {
  if (!PageSettingsInRange(settings)) return kPageSettingsRangeErr;
  QaviGlobals* g = gQaviGlobals;
  const auto* user = HostSuite<AIUserSuite>();
  // kTagNotFoundErr only means there was no guide group to remove, so it is not a failure.
  if (AIErr err = RemoveGuideGroup(); err != kNoErr && err != kTagNotFoundErr) return err;
  if (g && g->resourceManager) user->SetCursor(kAIWaitCursorId, g->resourceManager);
  const ImpositionGrid grid = GridOf(settings, false);

  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (AIErr err = GetSelectedArtList(&list, &count, false); err != kNoErr) return err;
  // The handles are copied out so the host's list can be released at once.
  std::vector<AIArtHandle> objects(*list, *list + count);
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  // The sources, fixed before the first copy is made.
  std::vector<AIArtHandle> sources;
  for (AIArtHandle a : objects)
    if (SelectedTopLevel(a)) sources.push_back(a);
  if (g) g->runParams = nullptr;

  user->SetProgressText(ToHostText(kRunProgressText).c_str());
  const std::int64_t cells = grid.CellsPerPage();
  std::int64_t done = 0;
  AIErr result = kNoErr;
  // Returning false from the visitor ends the whole walk, and result carries the reason. The first
  // cell has offset (0, 0), so its copy lands exactly on its source.
  WalkCells(grid, [&](double x, double y) {
    for (AIArtHandle source : sources)
      if ((result = DuplicateArtTree(source, true, x, y)) != kNoErr) return false;
    ++done;
    // The host takes 32-bit counts, so both values are clamped to INT32_MAX.
    user->UpdateProgress(static_cast<std::int32_t>(std::min<std::int64_t>(done, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(cells, INT32_MAX)));
    // The cancel is checked only after a whole cell is copied.
    if (user->Cancelled()) {
      result = kStopErr;
      return false;
    }
    return true;
  });
  // The sources are deleted only when every cell has received its copies. Deleting them earlier
  // would leave cells with nothing to copy from.
  if (result == kNoErr) {
    user->UpdateProgress(1, 1);
    for (AIArtHandle source : sources)
      if ((result = PageArts()->DisposeArt(source)) != kNoErr) break;
  }
  user->CloseProgress();
  if (result != kNoErr) {
    // Nothing of a page that could not be finished stays behind.
    HostSuite<AIUndoSuite>()->UndoChanges();
    if (result != kStopErr) ShowErrorAlert(result);
    return result;
  }
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  return kNoErr;
}

AIErr CreateDuplicatePage(const PageSettings& settings) {
  try {
    AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
    if (AIErr err = CheckCurrentDocument(); err != kNoErr) return err;
    // A grid with cells wholly off the page would lay copies where no page prints them: refused,
    // naming the cells, before anything is made.
    if (AIErr err = RefuseCellsOffPage(settings); err != kNoErr) return err;
    // Set only after both checks pass, so a refused command never marks a run.
    RunFlag running;
    AIArtHandle scratch = nullptr;
    AIErr err = CreateScratchPath(&scratch);
    if (err == kNoErr) err = HostSuite<AIDocumentSuite>()->RedrawDocument();
    // The scratch path is deleted whenever it was made, even when the redraw failed.
    if (scratch) PageArts()->DisposeArt(scratch);
    if (err != kNoErr) return err;
    const AIErr result = DuplicateSelectionOnPage(settings);
    // The undo entry is named whatever the result. A failed run has already been undone by then.
    SetUndoText(kDuplicatePageUndoText, false);
    HostSuite<AIUserSuite>()->SetCursor(kAIArrowCursorId, gQaviGlobals ? gQaviGlobals->resourceManager : nullptr);
    return result;
  } catch (const ai::Error& e) {
    return e.code();
  }
}
