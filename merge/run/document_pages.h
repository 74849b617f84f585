// A document run: the template document is filled with the pages of one output document, that
// state is written to its own file (or printed), and the host's undo takes the template back
// before the next output document is filled.
#pragma once
#include <cstdint>

#include "merge/run/output_names.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_plan.h"
#include "platform/host_types.h"

// The host's write options of an output document's direct write.
inline constexpr std::int32_t kOutputWriteOptions = 0x400200;
// An output file could not be made: its copy or its move into place failed, or its name is the
// template's own file. An older file of the name stays as it was.
inline constexpr AIErr kOutputFileErr = FourCC("fCrt");

// Pages of one output document: K; when printing 1, or 2 with duplex; 1 for a template document
// with more than one artboard.
std::int32_t PagesPerOutputDocument(const PageSettings& settings, const KumihanRunPlan& plan);

// Writes the filled template document as output document `serial` (the serial number of its name)
// directly in the template's own file format (write options kOutputWriteOptions, no options
// dialog): to a new file beside the output and moved over it, so that a failed write leaves an
// older output file as it was. The template's own file is never written. Then, whatever
// happened, the fill is taken back (UndoDocumentFill). 0, or the first failure of the name, the
// write, the move or the undo.
AIErr WriteDocumentCopy(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list);

// Saves the filled template document to its own file through the host's save action, waits
// (bounded) for the host to tell that the file is on disk, and copies the template's file to the
// output name (beside it first, then moved over it). When the save action cannot be played, or
// plan->directWriteFallback is set, the document is written directly instead, as
// WriteDocumentCopy does. Then, whatever happened, the fill is taken back and
// directWriteFallback cleared. 0, or the first failure.
AIErr SaveDocumentAndCopyFile(KumihanRunPlan* plan, std::int64_t serial, DuplicateNameList* list);

// Prints the filled template document (its modified flag cleared first; one page per artboard,
// two-sided with plan.duplexMode) and then takes the fill back. 0, or the first failure of the
// print or the undo.
AIErr PrintDocumentPages(const KumihanRunPlan& plan);
