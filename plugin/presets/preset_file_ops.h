// Operations on one preset file: the header check, listing the user presets, reading one record,
// appending, replacing, deleting and moving records. Every operation opens, uses and closes its
// files; none changes a file that it rejects.
//
// A rewrite or an append writes the whole file anew beside it, flushes it to the disk and moves it
// over the former one (PresetFileIo::Write), so the file is always either the former one or the
// new one, also after a power cut. Earlier versions kept the former file as path + "Tm" while they
// rewrote it; a readable "Tm" copy left by one that stopped is restored by the next operation.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/presets/preset_file_format.h"

// The preset folder path of `QaviGlobals` followed by fileName; false (out empty) when there is no
// folder yet or the path would exceed kPresetPathMaxBytes.
bool MakePresetFilePath(std::string_view fileName, std::string* out);

// Restores an interrupted rewrite: when path + "Tm" holds a valid preset file it takes path's
// place; what stood under path (the stopped rewrite's file) is kept aside as KeepPresetFileAside
// keeps it, marked kInterruptedMark.
void RecoverPresetFile(const std::string& path);

// The marks of a file kept aside: one the store cannot read, one an interrupted rewrite left, one
// whose "Last Setting" the panel could not take (copied before the panel's settings replace it).
inline constexpr std::string_view kUnreadableMark = ".unreadable";
inline constexpr std::string_view kInterruptedMark = ".interrupted";
inline constexpr std::string_view kRefusedLastSettingMark = ".lastsetting";

// Moves the file at path aside in its folder, under its name with mark (and a number where that
// name is taken) before its extension, never over another file. The new path in *kept; kFileErr
// (the file then where it was) when it cannot be moved.
AIErr KeepPresetFileAside(const std::string& path, std::string_view mark, std::string* kept);
// Copies the file at path, byte for byte, to the first of those names that no file holds, leaving
// the file where it is. The copy's path in *kept; the failure to read the file or write the copy
// (as PresetFileIo::Write tells it) else.
AIErr CopyPresetFileAside(const std::string& path, std::string_view mark, std::string* kept);

// 0 when the 61 bytes after an optional UTF-8 byte-order mark are either header, -1 when neither
// (or fewer bytes), '!oPn' when the file cannot be opened. Records the file's format in the preset
// format field of `QaviGlobals`: 1 for the current header, else the legacy encoding.
AIErr CheckPresetFileHeader(const std::string& path);
// True only when the file could be read and begins with neither header (a failure to open or read
// is not a broken header).
bool HasBrokenPresetHeader(const std::string& path);

// The names of the user presets (records 2, 3, ...) of the file, at most kMaxUserPresets. Names are
// cut at a character boundary to kPresetNameEntryMaxBytes; names of a Shift_JIS file are converted
// to UTF-8 ("\" as the yen sign, the overline as "~"), at most kPresetLegacyNameMaxBytes, and a
// name that does not convert is empty. So is a name of a UTF-8 file that is not well-formed UTF-8.
// With records, each listed preset's record as the file holds it (its bytes), so that what is done
// later to a listed preset can be checked to meet the record listed (kPresetChangedErr).
AIErr ListPresetNames(const std::string& path, std::vector<std::string>* names,
                      std::vector<std::string>* records = nullptr);
// -1 when a record of a UTF-8 file is not well-formed UTF-8 (records of a Shift_JIS file are
// converted when copied and are not checked here), else 0 or the failure to read the file.
AIErr CheckPresetRecordTexts(const std::string& path);

// The same for a file name in the preset folder.
AIErr ListPresetNamesInFolder(std::string_view fileName, std::vector<std::string>* names);

// The text of preset n (record n + 2; -1 "Last Setting", -2 "Default Setting"), from its "$" TAB up
// to the next record. '!eOF' when the file has no such record; 'PCut' when the record is not whole
// (cut short or malformed: IsWholePresetRecord); -1 when the record is longer than
// kPresetRecordMaxBytes or the file cannot be read. With listed (a user preset's record as it was
// listed), 'PChg' when the file no longer holds that record at n.
AIErr ReadPresetBlock(const std::string& path, std::string* out, std::int16_t n,
                      const std::string_view* listed = nullptr);

// Appends a record. Refused with -1 when the text is not one whole record of at most
// kPresetRecordMaxBytes, 'PLim' when the file already holds kMaxUserPresets user presets and 'PFmt'
// when the file's format (its header) is not recordFormat.
AIErr AppendPresetBlock(const std::string& path, std::string_view record,
                        std::int32_t recordFormat = kPresetFormatUtf8);

// With a text, replaces the record of preset indices[0] ('!eOF' when there is none); without one,
// deletes the records of every preset listed (the fixed records 0 and 1 always stay). Every other
// record is kept byte for byte, an oversized one too. With listed (one record per index, as the
// user saw them listed), 'PChg' and nothing written unless the file still holds each at its index.
AIErr RewritePresetBlock(const std::string& path, const std::string_view* text,
                         std::span<const std::int16_t> indices, std::span<const std::string_view> listed = {});

// Every change (append, rewrite, move, the restore of an interrupted rewrite) runs from its read to
// its write inside a PresetChangeGuard: another running copy of the program that changes the file
// meanwhile waits, and a change that cannot take the guard in time is refused
// (kPresetOtherWriterErr), nothing written.
// A write that fails (append, rewrite, move) gives why where it is known: kFileLockedErr,
// kVolumeLockedErr, kDiskFullErr, kPresetOtherWriterErr, else kFileErr; the file stays as it was.

// Moves preset from to position to (0-based among the user presets), writing text in its place;
// text is that preset's record as ReadPresetBlock gave it. With listed (every user preset's record
// as listed), 'PChg' and nothing written unless the file's user presets are still those.
AIErr MovePresetBlock(const std::string& path, std::int16_t to, std::int16_t from, std::string_view text,
                      std::span<const std::string_view> listed = {});

// The number of user presets in the file, counted up to kPresetListedRecordMax records.
AIErr CountUserPresets(const std::string& path, std::int32_t* count);

// Converts a record read from a Shift_JIS file to UTF-8 for appending to a current file. -1 (the
// record unchanged) when the converted record would exceed kPresetRecordMaxBytes or does not convert.
AIErr ConvertLegacyRecord(std::string* record);
