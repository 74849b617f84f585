#include "merge/run/template_keep.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "merge/data/data_file_io.h"
#include "merge/run/document_ops.h"
#include "merge/run/output_names.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

namespace template_keep_detail {
namespace {

// A kept copy that could not be made, and one that could not be moved back.
constexpr AIErr kKeptCopyNotMadeErr = FourCC("fCrt");
constexpr AIErr kKeptCopyNotBackErr = FourCC("fWrt");

// A kept copy is a plain file the run made: a link under its name is none, wherever it leads.
bool FileThere(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(std::filesystem::path(path), ec));
}

// "%s" of a message replaced by the texts in turn.
std::string Filled(std::string_view message, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto text = texts.begin();
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.compare(i, 2, "%s") == 0 && text != texts.end()) {
      out += *text++;
      ++i;
    } else {
      out += message[i];
    }
  }
  return out;
}

// ---- the list of templates with a kept copy

std::string ListPath() {
  std::string path;
  return MakePresetFilePath(kKeptCopyListFile, &path) ? path : std::string();
}

std::vector<std::string> ReadList() {
  std::vector<std::string> paths;
  const std::string list = ListPath();
  if (list.empty()) return paths;
  const DataFileHandle file(OpenFileUtf8Path(list, "rb"));
  if (!file) return paths;
  std::string line;
  // A path is at most a few thousand bytes; a longer line is no path of ours.
  constexpr std::size_t kMostLineBytes = 32768;
  for (int c; (c = std::fgetc(file.get())) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.size() <= kMostLineBytes) paths.push_back(line);
      line.clear();
    } else if (c != '\r' && line.size() <= kMostLineBytes) {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty() && line.size() <= kMostLineBytes) paths.push_back(line);
  return paths;
}

// Best effort: a list that cannot be written leaves only the check beside an opened template.
void WriteList(const std::vector<std::string>& paths) {
  const std::string list = ListPath();
  if (list.empty()) return;
  if (paths.empty()) {
    RemoveFileUtf8Path(list);
    return;
  }
  std::string text;
  for (const std::string& p : paths) text += p + "\n";
  os::WriteWholeFile(list, text);
}

// The list is shared by every running copy of the program on the same settings: it is read,
// changed and written back under the guard of the changes of its folder's files (the preset
// files' too), so that no copy's entry is lost to another's write in between (without the guard,
// after its wait, the change goes on as before).
void Listed(const std::string& templatePath, bool on) {
  const std::string list = ListPath();
  if (list.empty()) return;
  const PresetChangeGuard guard(list);
  std::vector<std::string> paths = ReadList();
  const std::string key = FilePathKey(templatePath);
  const auto same = [&](const std::string& p) { return FilePathKey(p) == key; };
  const bool there = std::any_of(paths.begin(), paths.end(), same);
  if (on == there) return;
  if (on)
    paths.push_back(templatePath);
  else
    std::erase_if(paths, same);
  WriteList(paths);
}

std::string CurrentDocumentPath() {
  std::string path;
  AIDocumentHandle document = nullptr;
  const auto* documents = HostSuite<AIDocumentSuite>();
  if (documents->GetDocument(&document) != kNoErr || !document) return {};
  if (documents->GetDocumentFilePath(&path) != kNoErr) return {};
  return path;
}

// The question for one kept copy; Yes puts it back.
void Offer(const std::string& templatePath) {
  const std::string kept = KeptTemplateCopyPath(templatePath);
  if (!FileThere(kept)) {
    Listed(templatePath, false);
    return;
  }
  AIBoolean yes = false;
  const std::string question = Filled(kKeptCopyFoundQuestion, {kept, templatePath});
  if (HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(question).c_str(), &yes) != kNoErr || !yes) return;
  AIBoolean modified = true;
  const bool reopen = SameFilePath(CurrentDocumentPath(), templatePath) &&
                      HostSuite<AIDocumentSuite>()->GetDocumentModified(&modified) == kNoErr && !modified;
  const auto putBack = [&] { return PutKeptTemplateCopyBack(templatePath); };
  const AIErr back = reopen ? CloseAndReopenTemplate(templatePath, putBack) : putBack();
  if (back != kNoErr && FileThere(kept)) TellKeptTemplateCopy(templatePath);
}

}  // namespace
}  // namespace template_keep_detail

namespace tkd = template_keep_detail;

std::string KeptTemplateCopyPath(std::string_view templatePath) {
  const OutputPathParts parts = SplitOutputPath(templatePath);
  return parts.folder + parts.base + kKeptCopyMark + parts.extension;
}

AIErr KeepTemplateCopy(const std::string& templatePath) {
  const std::string kept = KeptTemplateCopyPath(templatePath);
  const std::string made = UnusedPathBeside(templatePath, "~qavi-kept-");
  if (!os::CopyFile(templatePath, made, false)) {
    os::DeleteFile(made);
    return tkd::kKeptCopyNotMadeErr;
  }
  tkd::Listed(templatePath, true);
  if (!os::ReplaceFile(made, kept, os::TargetLink::kRefused)) {
    os::DeleteFile(made);
    tkd::Listed(templatePath, false);
    return tkd::kKeptCopyNotMadeErr;
  }
  return kNoErr;
}

AIErr PutKeptTemplateCopyBack(const std::string& templatePath) {
  if (!os::ReplaceFile(KeptTemplateCopyPath(templatePath), templatePath, os::TargetLink::kWrittenThrough))
    return tkd::kKeptCopyNotBackErr;
  tkd::Listed(templatePath, false);
  return kNoErr;
}

void TellKeptTemplateCopy(const std::string& templatePath) {
  const std::string text = tkd::Filled(kKeptCopyNotBackMessage, {KeptTemplateCopyPath(templatePath)});
  HostSuite<AIUserSuite>()->MessageAlert(ToHostText(text).c_str());
}

bool OfferKeptTemplateCopy(const std::string& templatePath) {
  if (!tkd::FileThere(KeptTemplateCopyPath(templatePath))) return true;
  tkd::Offer(templatePath);
  return false;
}

void OfferKeptTemplateCopies(bool firstUse) {
  if (!gQaviGlobals || gQaviGlobals->runInProgress) return;
  try {
    std::vector<std::string> templates;
    if (firstUse) templates = tkd::ReadList();
    const std::string current = tkd::CurrentDocumentPath();
    if (!current.empty()) {
      const bool listed = std::any_of(templates.begin(), templates.end(),
                                      [&](const std::string& p) { return SameFilePath(p, current); });
      if (!listed && tkd::FileThere(KeptTemplateCopyPath(current))) templates.push_back(current);
    }
    for (const std::string& t : templates) tkd::Offer(t);
    // At first use, after the offers: what writes stopped by a crash or a power cut left beside
    // these templates goes (a kept copy is no such leftover: it stays until it is put back).
    if (firstUse) {
      if (!current.empty()) templates.push_back(current);
      for (const std::string& t : templates) os::RemoveLeftoverFiles(SplitOutputPath(t).folder);
    }
  } catch (...) {
    // Offered again at the next opening of the template.
  }
}
