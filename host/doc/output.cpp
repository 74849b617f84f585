/*
 * Implements the file-format handles, dialogs, saving, printing and two host commands over
 * documents. A save first passes its fault point and then goes to Documents(app); a save to the
 * document's own file, or of a copy, queues the write notifications only after it succeeds. A
 * print job becomes a PDF in the spool folder and a line in jobs.log, and is added to
 * app.printJobs only when both succeed. The commands capture app by reference, so app must outlive
 * app.commands.
 */
#include "host/doc/output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "host/render/render.h"
#include "host/whole_file.h"
#include "platform/suites/action_manager.h"
#include "platform/suites/notifier.h"

namespace host::doc {

AIFileFormatHandle FormatHandle(const FileFormat& format) {
  // format must be an element of kFileFormats. Adding one keeps every handle non-zero:
  // kFileFormats[1] ("ait") becomes handle 2.
  const auto i = static_cast<std::size_t>(&format - kFileFormats);
  return reinterpret_cast<AIFileFormatHandle>(i + 1);
}

const FileFormat* ResolveFormat(AIFileFormatHandle format) {
  const auto i = reinterpret_cast<std::size_t>(format);
  // A zero handle, and any past the table, resolve to null: with two formats, handle 3 gives null.
  return i >= 1 && i <= std::size(kFileFormats) ? &kFileFormats[i - 1] : nullptr;
}

std::string DocumentName(const Document& doc) {
  return doc.filePath.empty() ? "Untitled" : std::filesystem::path(doc.filePath).filename().string();
}

AIErr AskDialog(HostApp& app, AIActionDialogStatus status, const std::string& what, const std::string& text) {
  if (status < kActionDialogNone || status > kActionDialogOff) return kBadParameterErr;
  // Neither status takes an answer from app.user, so no queued answer is used up.
  if (status == kActionDialogNone || status == kActionDialogOff) return kNoErr;
  auto a = app.user.Take(what, text);
  // No answer at all counts as a cancel; only kOk or kYes go on.
  const bool ok = a && (a->kind == Answer::Kind::kOk || a->kind == Answer::Kind::kYes);
  app.journal.Record("dialog." + what + (ok ? " ok" : " cancel"));
  return ok ? kNoErr : kCanceledErr;
}

void QueueWriteNotifications(HostApp& app) {
  app.QueueNotification(kAIDocumentWritePreprocessNotifier);
  app.QueueNotification(kAIDocumentWritePostprocessNotifier);
  // The pre- and post-process notifications are queued even while the fault fires; only the
  // on-disk one is withheld.
  if (app.faults.Check("notify.onDisk") != kNoErr) {
    app.journal.Record("notify.withheld " + std::string(kAIDocumentWriteOnDiskCompleteNotifier));
    return;
  }
  app.QueueNotification(kAIDocumentWriteOnDiskCompleteNotifier);
}

AIErr SaveDocument(HostApp& app, Document& doc, const std::string& path, std::string* error) {
  // An injected failure returns before Documents(app) is reached, so the document and its path
  // stay as they were.
  if (AIErr e = app.faults.Check("document.write"); e != kNoErr) {
    app.journal.Record("document.save " + path + " failed: injected");
    if (error) *error = "the write failed (injected)";
    return e;
  }
  return Documents(app).Save(doc, path, error);
}

AIErr SaveToOwnFile(HostApp& app, Document& doc) {
  // Returns before any write, so no notifications are queued.
  if (doc.filePath.empty()) {
    app.journal.Record("document.save failed: the document has no file");
    return kFileErr;
  }
  if (AIErr e = SaveDocument(app, doc, doc.filePath); e != kNoErr) return e;
  QueueWriteNotifications(app);
  return kNoErr;
}

AIErr PrintDocument(HostApp& app, const Document& doc, bool duplex) {
  if (AIErr e = app.faults.Check("print"); e != kNoErr) {
    app.journal.Record("print " + DocumentName(doc) + " failed");
    return e;
  }
  PrintJob job;
  job.document = DocumentName(doc);
  // A document without artboards still prints one page; three artboards give pages=3.
  job.pages = static_cast<int>(std::max<std::size_t>(1, doc.content().artboards.size()));
  job.duplex = duplex;
  const auto folder = app.SpoolFolder();
  std::error_code ec;
  // A failure here is not reported; it surfaces when the PDF or the log cannot be written.
  std::filesystem::create_directories(folder, ec);
  char name[32];
  // Numbered from the jobs recorded so far: after two jobs this is "job-0003.pdf". A failed job is
  // not recorded, so the next one gets the same name.
  std::snprintf(name, sizeof name, "job-%04zu.pdf", app.printJobs.size() + 1);
  // Under the "print.file" fault job.file stays empty and the log entry reads file=none.
  if (app.faults.Check("print.file") == kNoErr) {
    const std::string file = (folder / name).string();
    std::string why;
    if (!render::ExportPdf(doc, file, &why)) {
      app.journal.Record("print " + job.document + " failed: " + why);
      return kFileErr;
    }
    job.file = file;
  }
  const std::string entry = "print " + job.document + " pages=" + std::to_string(job.pages) +
                            " duplex=" + (duplex ? "on" : "off") + " file=" + (job.file.empty() ? "none" : job.file);
  // The job log is a file of the host's in the spool folder, which others may share: appended whole,
  // never through a link.
  std::string why;
  // If the log cannot be written, the job fails even when its PDF was already written, and it is
  // not added to printJobs.
  if (AIErr e = AppendLineWhole((folder / "jobs.log").string(), entry, &why); e != kNoErr) {
    app.journal.Record("print " + job.document + " failed: " + why);
    return e;
  }
  app.journal.Record(entry);
  app.printJobs.push_back(std::move(job));
  return kNoErr;
}

namespace {

AIErr UndoCommand(HostApp& app) {
  Document* doc = Documents(app).Current();
  if (!doc) return kNoDocumentErr;
  // Nothing to take back is no failure: the menu item would merely be disabled.
  if (!Documents(app).UndoLastStep(*doc)) app.journal.Record("undo.nothing");
  return kNoErr;
}

AIErr SaveACopyCommand(HostApp& app) {
  Document* doc = Documents(app).Current();
  if (!doc) return kNoDocumentErr;
  auto a = app.user.Take("save-file", "Save a Copy");
  // Anything but a non-empty text answer ends the command with kNoErr, not kCanceledErr.
  if (!a || a->kind != Answer::Kind::kText || a->text.empty()) {
    app.journal.Record("saveacopy cancelled");
    return kNoErr;
  }
  const std::string target = app.FullUserPath(a->text);
  // As every save to a name the user chose: what stands under it is replaced only when the user
  // says so; no writes nothing.
  std::error_code ec;
  // symlink_status makes a link at target count as existing even when it points nowhere, so it too
  // needs the user's consent.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)) &&
      AskDialog(app, kActionDialogOn, "replace-file", target + " already exists. Replace it?") != kNoErr) {
    app.journal.Record("saveacopy cancelled");
    return kNoErr;
  }
  if (AIErr e = app.faults.Check("document.writeCopy"); e != kNoErr) return e;
  if (AIErr e = Documents(app).WriteCopy(*doc, target, TargetLink::kWrittenThrough); e != kNoErr) return e;
  QueueWriteNotifications(app);
  return kNoErr;
}

}  // namespace

void RegisterDocumentCommands(HostApp& app) {
  // Each lambda holds a reference to app and looks up the current document only when it runs.
  app.commands.push_back({kUndoCommand, [&app] { return UndoCommand(app); }});
  app.commands.push_back({kSaveACopyCommand, [&app] { return SaveACopyCommand(app); }});
}

}  // namespace host::doc
