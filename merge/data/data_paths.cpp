/*
 * Turns paths found in data, or chosen in the host's dialog, into bounded UTF-8 C texts.
 * ExpandPathEnvironment turns backslashes into slashes in the caller's buffer and expands %NAME%
 * references. ResolveDataRelativePath builds on it, then anchors a path that does not start with
 * "/" in the data file's folder through MakeFullPath. Both chooser entry points share
 * ChooseTextFileInto, which reads and updates the globals' fileChooserPath. Lengths are checked
 * against kDataFilePathBytes both in UTF-16 units and in bytes.
 */
#include "merge/data/data_paths.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "merge/data/data_file_io.h"
#include "merge/data/record_tokenizer.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/path_helpers.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/file_path.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

namespace {

// strnlen keeps the scan inside the span; a buffer without a NUL yields its full size, and an
// empty span yields an empty view.
std::string_view PathCText(std::span<const char> buffer) {
  return {buffer.data(), buffer.empty() ? 0 : strnlen(buffer.data(), buffer.size())};
}

// Copies text with its end zero into out when it fits whole; false (out unchanged) otherwise.
bool CopyWhole(std::span<char> out, std::string_view text) {
  // `>=` leaves room for the end zero, so a 5-byte text needs at least 6 bytes of out.
  if (text.size() >= out.size()) return false;
  std::memcpy(out.data(), text.data(), text.size());
  out[text.size()] = '\0';
  return true;
}

// The number of UTF-16 code units of a UTF-8 text; -1 when it is not UTF-8.
long Utf16Units(std::string_view utf8) {
  std::u16string wide;
  if (utf8.empty()) return 0;
  return os::MultiByteToUtf16(os::kCodePageUtf8, utf8, &wide) ? static_cast<long>(wide.size()) : -1;
}

bool IsEnvironmentNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '(' ||
         c == ')';
}

// "%NAME%" references replaced by their values; a "%" that starts none is kept and the scan goes
// on after it.
std::string ExpandEnvironmentReferences(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '%') {
      const std::size_t close = text.find('%', i + 1);
      // `close > i + 1` rejects "%%" (an empty name). For "%A B%" the space fails the name check,
      // so the first "%" is copied and the scan resumes at "A", and the closing "%" may then open
      // a reference of its own.
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view name = text.substr(i + 1, close - i - 1);
        std::string value;
        if (std::all_of(name.begin(), name.end(), IsEnvironmentNameChar) &&
            os::GetEnvironment(std::string(name).c_str(), &value)) {
          out += value;
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

AIErr ChooseTextFileInto(std::string_view prompt, std::span<char> path) {
  try {
    const auto* user = HostSuite<AIUserSuite>();
    const auto* paths = HostSuite<AIFilePathSuite>();
    if (!user || !paths) return kCantHappenErr;
    std::u16string filter;
    AppendFileFilter(filter, kTextFileFilterName, kTextFileFilterPatterns);
    // The dialog starts where the last choice was made and hands back the file chosen.
    std::string chosen(gQaviGlobals ? PathCText(gQaviGlobals->fileChooserPath) : std::string_view());
    if (AIErr e = user->GetFileToOpen(ToHostText(prompt).c_str(), filter.c_str(), &chosen); e != kNoErr) return e;
    // A path longer than the work record holds is told as such, not as a file that cannot be opened.
    if (chosen.size() >= std::min(path.size(), kDataFilePathBytes)) return kPathTooLongErr;
    // The length test comes first, so an overlong path reports kPathTooLongErr even when it is
    // also not UTF-8.
    if (!IsUsableDataPath(chosen)) return kDataOpenErr;
    std::string folder;
    // A refusal throws ai::Error, which the catch turns into its code before path or
    // fileChooserPath is touched.
    ai::Check(paths->GetParent(chosen.c_str(), &folder));
    // Cannot fail here: the length check above keeps chosen shorter than path.
    CopyWhole(path, chosen);
    // A folder that does not fit leaves fileChooserPath unchanged.
    if (gQaviGlobals) CopyWhole(gQaviGlobals->fileChooserPath, folder);
    return kNoErr;
  } catch (const ai::Error& e) {
    return e.code();
  }
}

}  // namespace

AIErr NormalizePathUtf8(std::string_view path, std::span<char> out) {
  const auto* paths = HostSuite<AIFilePathSuite>();
  if (!paths) return kCantHappenErr;
  const std::string text(path);
  std::string folder, name, joined;
  if (AIErr e = paths->GetParent(text.c_str(), &folder); e != kNoErr) return e;
  if (AIErr e = paths->GetFileName(text.c_str(), &name); e != kNoErr) return e;
  if (AIErr e = paths->Join(folder.c_str(), name.c_str(), &joined); e != kNoErr) return e;
  // The byte limit applies even when out is larger, so the result always fits the work record's
  // field.
  if (joined.size() >= kDataFilePathBytes || !CopyWhole(out, joined)) return kDataOpenErr;
  return kNoErr;
}

bool ExpandPathEnvironment(std::span<char> path, std::span<char> expanded) {
  if (path.empty()) return false;
  const std::size_t length = PathCText(path).size();
  // A buffer with no NUL in it is refused.
  if (length == path.size()) return false;  // not a C text
  // The separators change in the caller's buffer even when the function later returns false.
  std::replace(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length), '\\', '/');
  const std::string_view text(path.data(), length);
  const long units = Utf16Units(text);
  if (units < 0 || units >= static_cast<long>(kDataFilePathBytes)) return false;
  const std::string result = ExpandEnvironmentReferences(text);
  const long resultUnits = Utf16Units(result);
  if (resultUnits < 0 || resultUnits >= static_cast<long>(kDataFilePathBytes) || result.size() >= kDataFilePathBytes)
    return false;
  return CopyWhole(expanded, result);
}

std::string ResolveDataRelativePath(std::string_view named, std::string_view dataFilePath, bool expand) {
  std::array<char, kDataFilePathBytes> path{}, expanded{};
  // path starts zeroed, so after this length check the copy always ends with a NUL.
  if (named.size() >= path.size()) return {};
  std::memcpy(path.data(), named.data(), named.size());
  // ExpandPathEnvironment turns the separators of path in place, so path is usable either way.
  std::replace(path.begin(), path.end(), '\\', '/');
  const char* resolved = expand && ExpandPathEnvironment(path, expanded) ? expanded.data() : path.data();
  if (resolved[0] == '/') return resolved;
  std::string dataFolder;
  // With no dataFilePath, dataFolder stays empty for MakeFullPath.
  if (!dataFilePath.empty() &&
      HostSuite<AIFilePathSuite>()->GetParent(std::string(dataFilePath).c_str(), &dataFolder) != kNoErr)
    return {};
  std::array<char, kDataFilePathBytes> full{};
  MakeFullPath(full, resolved, dataFolder);
  // A result beginning with "~" is treated as a path that cannot be made.
  return full[0] == '~' ? std::string() : std::string(full.data());
}

void AppendFileFilter(std::u16string& filter, std::string_view name, std::string_view pattern) {
  if (name.empty() || pattern.empty()) return;
  // Dropping the list's final NUL lets the new pair follow, so "A\0*.a\0\0" plus B and *.b becomes
  // "A\0*.a\0B\0*.b\0\0".
  if (!filter.empty()) filter.pop_back();
  filter += ToHostText(name);
  filter += u'\0';
  filter += ToHostText(pattern);
  filter += u'\0';
  filter += u'\0';
}

AIErr ChooseDataFile(std::string_view prompt, std::span<char> path) { return ChooseTextFileInto(prompt, path); }

AIErr ChooseTextFile(std::string_view prompt, std::span<char> path) { return ChooseTextFileInto(prompt, path); }

void ShowDataFileError(AIErr code) {
  const QaviGlobals* g = gQaviGlobals;
  // The file is named only when a data file path is set; strnlen stays within the field.
  if ((code == kDataOpenErr || code == kDataReadErr) && g && g->dataFilePath[0] != '\0') {
    ShowErrorAlertAbout(code, std::string_view(g->dataFilePath, strnlen(g->dataFilePath, sizeof g->dataFilePath)));
  } else {
    ShowErrorAlert(code);
  }
}
