// The folders that image placeholders take their images from: checking the folder a placeholder
// names, and asking for one when it names none.
#pragma once
#include <string>

#include "platform/art_types.h"

inline constexpr const char* kImageFolderMissingMessage =
    "選択オブジェクトに記述のフォルダパスは現在見つかりません。[組版QAVI7]";
inline constexpr const char* kImageFolderPrompt =
    "取り込み先の画像ファイルのあるフォルダを選択してください。［組版QAVI7］";
// AppendImageFolderChoice's result when the user cancels the folder dialog.
inline constexpr AIErr kFolderChoiceCanceledErr = FourCC("ccFg");

// Whether object is an image placeholder (a text frame whose text reads as "=IMAGE" and the like).
// With folderNamed, the placeholder's options are read too and *folderNamed tells whether its text
// names a folder; a named folder is resolved (environment references expanded, a relative folder
// taken from the data file's folder) and, when it does not exist, kImageFolderMissingMessage is
// shown. Host errors read as "no placeholder".
bool CheckImagePlaceholderFolder(AIArtHandle object, bool* folderNamed);

// For an image placeholder whose text names a folder, checks that folder (CheckImagePlaceholderFolder:
// a missing one is told with kImageFolderMissingMessage) and appends nothing.
// For an image placeholder whose text names no folder, appends ":" and a folder ending in "\" to
// the assignment value. The folder is asked for with the host's folder dialog (kImageFolderPrompt,
// starting in the folder chosen last) once per assignment action: *alreadyChosen is set after the
// first choice, and later objects of the action take the folder remembered in the work record. A
// folder below the user's home folder (USERPROFILE, compared without regard to case) is written
// "%USERPROFILE%" and the rest; folders are written with "\" between their names. 0 (also for
// objects that need no folder), kFolderChoiceCanceledErr on a cancel, or a host error, which is
// shown with ShowErrorAlert.
AIErr AppendImageFolderChoice(AIArtHandle object, std::string* value, bool* alreadyChosen);
