// Paths of data files and of the files they name: choosing a text file, showing a chosen path,
// and expanding the environment references and folder separators of a path found in data.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/host_types.h"
#include "plugin/globals.h"

inline constexpr const char* kTextFileFilterName = "TEXT Files";
inline constexpr const char* kTextFileFilterPatterns = "*.txt;*.tab;*.csv";

// Tells a failure about the work record's data file: kDataOpenErr and kDataReadErr with the file
// named on a line of its own (ShowErrorAlertAbout), any other code as ShowErrorAlert tells it;
// nothing for 0 and kStopErr.
void ShowDataFileError(AIErr code);

// The path as the host's file-path object gives it back (folder and name joined again) into out
// as a C text of at most 299 bytes. kDataOpenErr (out unchanged) when the result does not fit;
// the host's error when it refuses the path.
AIErr NormalizePathUtf8(std::string_view path, std::span<char> out);

// A path from a data file or a template: in the C text of path every "\" becomes "/" (both
// separate folders here); then each "%NAME%" whose NAME is letters, digits, "_" and parentheses
// and names a variable of the user's environment ("USERPROFILE" is the home folder) is replaced
// by its value. Anything else stays as written. The result goes to expanded as a C text only when
// the path, the expansion and the UTF-8 result each fit in 300 characters with the end zero (and
// in expanded); returns whether it did. The caller otherwise uses the path as it stands.
bool ExpandPathEnvironment(std::span<char> path, std::span<char> expanded);

// A path named in data or a template, as a path of this system: "\" read as a separator and, with
// expand, environment references expanded (ExpandPathEnvironment); a path that is not absolute is
// taken relative to the folder of dataFilePath (MakeFullPath; the current folder when there is no
// data file). Empty when the path cannot be made (too long, or the host refuses it).
std::string ResolveDataRelativePath(std::string_view named, std::string_view dataFilePath, bool expand);

// Appends a name and pattern pair to the host dialog's filter list (pairs of NUL-ended texts, the
// list ended by one more NUL): the previous list's final NUL is dropped, then name, NUL, pattern,
// NUL, NUL appended. Nothing happens when name or pattern is empty. Raises `ai::Error` when the
// host refuses a text.
void AppendFileFilter(std::u16string& filter, std::string_view name, std::string_view pattern);

// The host's open-file dialog with the prompt and the filter "TEXT Files" / "*.txt;*.tab;*.csv",
// starting in the work record's fileChooserPath. On success the chosen path goes to path as a
// UTF-8 C text and fileChooserPath becomes the chosen file's folder; 0. A cancel or a host failure
// returns the host's result and changes nothing; a chosen path that does not fit 299 bytes (or
// path) is refused with 'tLgP' ("ファイルパスが長過ぎます。"), one that is not UTF-8 with kDataOpenErr. The data-merge panels use ChooseDataFile, the QR panel's
// data import ChooseTextFile.
AIErr ChooseDataFile(std::string_view prompt, std::span<char> path);
AIErr ChooseTextFile(std::string_view prompt, std::span<char> path);
