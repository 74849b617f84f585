#include "merge/assign/image_folder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "merge/assign/template_scan.h"
#include "merge/data/data_paths.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/file_path.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

namespace image_folder_detail {
namespace {

constexpr std::string_view kHomeReference = "%USERPROFILE%";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whether the text of object reads as an image placeholder; its options go to *info.
bool ReadPlaceholder(AIArtHandle object, AssignmentInfo* info, bool targetOnly) {
  std::int16_t type = kUnknownArt;
  if (HostSuite<AIArtSuite>()->GetArtType(object, &type) != kNoErr || type != kTextFrameArt) return false;
  if (ReadImagePlaceholder(object, info, targetOnly) != kNoErr) return false;
  return info->target == kTargetLinkedPlaceholder || info->target == kTargetEmbeddedPlaceholder;
}

// The folder a placeholder names, as a path of this system: references expanded, "\" read as a
// separator, a relative folder taken from the data file's folder. Empty when it cannot be made.
std::string ResolveFolder(const std::string& named) {
  const std::string_view dataFile =
      gQaviGlobals ? std::string_view(gQaviGlobals->dataFilePath, strnlen(gQaviGlobals->dataFilePath, kDataFilePathBytes))
                   : std::string_view();
  return ResolveDataRelativePath(named, dataFile, true);
}

// The folder as written into an assignment value: "%USERPROFILE%" for the home folder, "\"
// between names and at the end.
std::string FolderValueText(std::string_view folder) {
  std::string home;
  std::string written(folder);
  if (os::GetEnvironment("USERPROFILE", &home) && !home.empty()) {
    while (home.size() > 1 && IsSeparator(home.back())) home.pop_back();
    const bool below = folder.size() >= home.size() &&
                       std::equal(home.begin(), home.end(), folder.begin(),
                                  [](char a, char b) { return AsciiLower(a) == AsciiLower(b); }) &&
                       (folder.size() == home.size() || IsSeparator(folder[home.size()]));
    if (below) written = std::string(kHomeReference) + std::string(folder.substr(home.size()));
  }
  std::replace(written.begin(), written.end(), '/', '\\');
  if (written.empty() || written.back() != '\\') written += '\\';
  return written;
}

}  // namespace
}  // namespace image_folder_detail

namespace ifd = image_folder_detail;

bool CheckImagePlaceholderFolder(AIArtHandle object, bool* folderNamed) {
  AssignmentInfo info;
  if (!ifd::ReadPlaceholder(object, &info, folderNamed == nullptr)) return false;
  if (!folderNamed) return true;
  *folderNamed = info.imageFolder.has_value();
  if (!info.imageFolder) return true;
  const std::string folder = ifd::ResolveFolder(*info.imageFolder);
  AIBoolean exists = 0;
  if (folder.empty() || HostSuite<AIFilePathSuite>()->Exists(folder.c_str(), 1, &exists) != kNoErr || !exists) {
    try {
      HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kImageFolderMissingMessage).c_str());
    } catch (const ai::Error&) {
      // The message is a constant text; a host that cannot take it has nothing else to show.
    }
  }
  return true;
}

AIErr AppendImageFolderChoice(AIArtHandle object, std::string* value, bool* alreadyChosen) {
  // A placeholder that names its folder keeps it; a folder that does not exist is told now, at the
  // assignment, rather than found out by copies without their images.
  bool folderNamed = false;
  if (!CheckImagePlaceholderFolder(object, &folderNamed) || folderNamed) return kNoErr;
  QaviGlobals* g = gQaviGlobals;
  if (!g) return kCantHappenErr;
  auto& remembered = g->imageFolderPath;
  remembered[sizeof remembered - 1] = '\0';
  if (!*alreadyChosen) {
    std::string chosen(remembered);
    AIErr err = kNoErr;
    try {
      err = HostSuite<AIUserSuite>()->GetFolder(ToHostText(kImageFolderPrompt).c_str(), &chosen);
    } catch (const ai::Error& e) {
      err = e.code();
    }
    if (err == kCanceledErr || (err == kNoErr && chosen.empty())) return kFolderChoiceCanceledErr;
    if (err == kNoErr && chosen.size() >= sizeof remembered) err = kPathTooLongErr;
    if (err != kNoErr) {
      try {
        ShowErrorAlert(err);
      } catch (const ai::Error&) {
        // the error itself is what the caller gets
      }
      return err;
    }
    std::memcpy(remembered, chosen.c_str(), chosen.size() + 1);
    *alreadyChosen = true;
  }
  *value += ':';
  *value += ifd::FolderValueText(remembered);
  return kNoErr;
}
