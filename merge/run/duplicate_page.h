// A page of plain copies: every cell of the page settings' grid (and of every grid of the grid of
// grids) receives a copy of each selected top-level object, offset by the cell's position, and the
// sources go, so that the first cell's copy stands where they stood. No data is involved.
#pragma once
#include "merge/run/page_settings.h"
#include "platform/art_types.h"

inline constexpr const char* kDuplicatePageUndoText = "連番／複製オブジェクト配列";

// The command: in one application context, with the document current and `runInProgress` set for
// its duration, DuplicateSelectionOnPage; the undo entry is named after the mode. Returns its result.
AIErr CreateDuplicatePage(const PageSettings& settings);

// Lays the copies out cell by cell (the cells walked as a run walks them), updating the progress bar
// and asking for a cancel once per cell, then deletes the sources and clears the selection. A
// cancel ('STOP') or a host error takes everything back through the host's undo; a host error is
// also shown. 0, 'STOP', '!nNo' or the host's error.
AIErr DuplicateSelectionOnPage(const PageSettings& settings);

// With copy, duplicates object just above itself and moves the duplicate right by dx and down by
// dy (an object of undetermined type only when it is a container). Without copy nothing happens:
// the contents of a moved container move with it. 0 or the host's error.
AIErr DuplicateArtTree(AIArtHandle object, bool copy, double dx, double dy);

// A path of one point at (0, 0) at the top of the current layer, in the current path style; it
// brings the document up to date when drawn and deleted.
AIErr CreateScratchPath(AIArtHandle* path);
