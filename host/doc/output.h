// Writing, saving and printing documents as the host's suites, actions and commands do it: the
// fault points, the document-write notifications that follow a save, and the print spool.
#pragma once
#include <string>

#include "host/doc/documents.h"
#include "host/doc/persist.h"
#include "host/host_app.h"

namespace host::doc {

// File formats behind handles: index + 1 in kFileFormats.
AIFileFormatHandle FormatHandle(const FileFormat& format);
const FileFormat* ResolveFormat(AIFileFormatHandle format);

// The name a document is known by: its file's name, or "Untitled" when it has none.
std::string DocumentName(const Document& doc);

// Shows the dialog of an operation when status asks for one (kActionDialogOn or
// kActionDialogPartialOn): the user answers ok or cancel. kNoErr to go on, kCanceledErr when the
// user cancelled, kBadParameterErr for a status that is none of the four.
AIErr AskDialog(HostApp& app, AIActionDialogStatus status, const std::string& what, const std::string& text);

// Queues the notifications of a finished document write: pre-process, post-process and on disk.
// While the fault "notify.onDisk" fires the on-disk one never comes.
void QueueWriteNotifications(HostApp& app);

// Saves doc to path, which becomes its file. Every save counts as a call of "document.write" (the
// suite's writes, the save action and the user's saves), which a fault can make fail.
AIErr SaveDocument(HostApp& app, Document& doc, const std::string& path, std::string* error = nullptr);

// Saves doc to its own file in its own format (SaveDocument) and queues the write notifications.
// kFileErr for a document that has no file yet.
AIErr SaveToOwnFile(HostApp& app, Document& doc);

// Prints doc as one job: a PDF of one page per artboard, at its size, in the spool folder, and an
// entry in the job log (HostApp::printJobs and "jobs.log" in the spool folder). Faults: "print"
// fails the job; "print.file" lets it succeed without writing its file.
AIErr PrintDocument(HostApp& app, const Document& doc, bool duplex);

// Registers the host commands over documents: "undo" and "saveacopy".
void RegisterDocumentCommands(HostApp& app);

}  // namespace host::doc
