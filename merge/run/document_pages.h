// A document run: the template document is filled with the pages of one output document, that
// state is written to its own file (or printed), and the host's undo takes the template back
// before the next output document is filled.
#pragma once
#include <cstdint>
#include <vector>

#include "merge/run/output_names.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_plan.h"
#include "platform/host_types.h"

// The host's write options of an output document's direct write.
inline constexpr std::int32_t kOutputWriteOptions = 0x400200;
// An output file could not be made: its copy or its move into place failed, or its name is the
// template's own file. An older file of the name stays as it was.
inline constexpr AIErr kOutputFileErr = FourCC("fCrt");

// The second region of an output document's pages keeps this part of a pitch further from the
// template than the pages of an artboard run.
inline constexpr double kDocumentLayoutGapPitches = 0.5;

// Pages of one output document: K; when printing 1, or 2 with duplex; 1 for a template document
// with more than one artboard.
std::int32_t PagesPerOutputDocument(const PageSettings& settings, const KumihanRunPlan& plan, std::int32_t artboards);

// The document run, prepared by PrecountPages and the naming options:
// - pages per document as PagesPerOutputDocument, laid out on the canvas as for added artboards
//   with the second region half a pitch further from the template (a question when fewer fit);
// - per output document i (serial number i + startNumber): the assignment tags removed unless
//   kept, the naming path from the document's first record ("________" with the serial number when
//   it cannot be made; a duplicate-name list with field names without serial number when the
//   user's preference asks for it), then page by page the artboard placed and named, Shift+Alt
//   with its question, the imposition loop (in cut-and-stack order when asked and the records
//   exceed a page) and the next artboard; the filled template objects deleted, the current record
//   moved on, then the document printed (printMode) or written (WriteDocumentCopy with
//   directWriteCopies, else SaveDocumentAndCopyFile), which takes the fill back;
// - a cancel in the progress bar between pages ends the document with the pages filled so far (no
//   artboard added for the next), writes or prints it, then stops the run with the stop message.
// The current record moves past a document's records only once the document is written or
// printed: after a run that ended early it is the first record of the first document not written.
// Returns kDataEndOfFileErr ('!eOF', dataEnded set) when the data ended, 0 after the stop record;
// a failed write, copy, print or undo ends the run with its error (the document's fill taken back,
// the documents written before kept, the output noted in the run's report); 'oVMa' when the host
// refused another artboard; after the stop message kRunAbortedErr (Yes to a question, a cancel
// inside or between pages) or 'STOP'; '!nNo', '!oPn', -108, -1, or a host or filling error.
AIErr ImportPagesIntoDocuments(const PageSettings& settings, KumihanRunPlan* plan);

// Writes the filled template document as output document `serial` (the serial number of its name)
// directly in the template's own file format (write options kOutputWriteOptions, no options
// dialog): to a new file beside the output and moved over it, so that a failed write leaves an
// older output file as it was. The template's own file (and its kept copy) is never written. Then,
// whatever happened, the fill is taken back (UndoDocumentFill). 0, or the first failure of the
// name, the write, the move or the undo. The output is noted in the run's report as written or as
// the failure's; *written (when given) tells whether the file was written. A file under the name
// that the run did not write is replaced only after the user agreed (asked before the write, and
// again when another program put a file there while the document was written: the document is
// moved under the name only while it holds what was judged; "No" gives kStopErr, the file there as
// it is). ledgerRecords (when given): the document's records, which the output ledger notes for
// the file before its move.
AIErr WriteDocumentCopy(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list, bool* written = nullptr,
                        const std::vector<std::int64_t>* ledgerRecords = nullptr);

// Saves the filled template document to its own file through the host's save action, waits
// (bounded) for the host to tell that the file is on disk, and copies the template's file to the
// output name (beside it first, then moved over it). When the save action cannot be played, or
// plan->directWriteFallback is set, the document is written directly instead, as
// WriteDocumentCopy does. Then, whatever happened, the fill is taken back and
// directWriteFallback cleared. 0, or the first failure; the report, *written, the replaced files
// and ledgerRecords as WriteDocumentCopy has them.
AIErr SaveDocumentAndCopyFile(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list,
                              bool* written = nullptr, const std::vector<std::int64_t>* ledgerRecords = nullptr);

// Prints the filled template document (its modified flag cleared first; one page per artboard,
// two-sided with plan.duplexMode) and then takes the fill back. 0, or the first failure of the
// print or the undo (the report's failed output then the template's file name); *printed (when
// given) tells whether the job was printed.
AIErr PrintDocumentPages(const KumihanRunPlan& plan, bool* printed = nullptr);
