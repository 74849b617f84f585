// Pages on added artboards: the run that fills page after page with the imposition loop, one page
// per artboard. The template's artboard is the first page; every further page gets a new artboard
// of the same size, laid out on the canvas (artboard_layout.h) and named from its first record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "merge/run/artboard_layout.h"
#include "merge/run/imposition.h"

#include "merge/run/page_settings.h"
#include "merge/run/run_plan.h"
#include "platform/host_types.h"

// Fills the pages of a run prepared by PrecountPages:
// - pages wanted: 1 with onePage or when the document has more than one artboard, else the page
//   settings' K (in cut-and-stack order the stack's pages); when fewer fit on the canvas the user
//   is asked whether to stop (and a canvas that takes no page stops the run); going on, the pages
//   that fit are filled, and a stack is planned anew on them (they hold the run's first pages x
//   cells records, cut and stacked);
// - per page: artboard 0 made active, the page's artboard placed and named (BuildArtboardName),
//   the imposition loop over one page (in cut-and-stack order when the settings ask for it and
//   the plan's records exceed one page), then, unless the data, the stop record or the pages that
//   fit ended the run, a new artboard; between pages the progress bar, a cancel, Shift+Alt with
//   kStopRunQuestion, a redraw and the window messages;
// - at the end the filled template objects are deleted and the current record moves on (with cut
//   and stack by the records placed) to the first record no page took; the records of the plan
//   left for a later run are noted in the run's report (NoteRecordsLeft), but in the serial mode.
// Returns 0; kDataEndOfFileErr ('!eOF', dataEnded set) when the data ended; kTooManyArtboardsErr
// ('oVMa') when the host refused another artboard, with the current record after the last record
// placed unless the settings keep the start record; after the stop message kRunAbortedErr (a
// cancel, Yes to a question) or 'STOP', with the artboards added so far left for the caller to
// revert; '!nNo', '!oPn', -108, -1, or a host or filling error.
AIErr ImportPagesOnArtboards(const PageSettings& settings, KumihanRunPlan* plan, bool onePage);

// The steps of one page on an added artboard, shared by the runs that lay their pages out on the
// canvas. StartArtboardPage: artboard 0 made active, the page's rectangle set on artboard board
// (page 0 keeps the template's), the page's offsets, artboard 0's name read as the base name when
// readBaseName, the page's name built for the record at the stream (*name) and set, and the host's
// events processed. 0 or the first error.
AIErr StartArtboardPage(const ArtboardLayout& layout, std::int32_t index, std::int32_t board, bool readBaseName,
                        std::FILE* stream, PageContext* page, std::string* name);
// Fills one page with the imposition loop; *runEnds when the data, the stop record or lastPage
// ends the run's pages, or (without cut and stack) the page took the file's last record. 0, -1 on
// a read error, or FillPage's error.
AIErr FillArtboardPage(const ImpositionGrid& grid, ImpositionPage* run, bool lastPage, bool* runEnds);
