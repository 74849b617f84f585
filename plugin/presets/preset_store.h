// Loading and saving a parameter block as a preset, creating a panel's preset file, and the
// initialisation of a block from its presets.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/params_header.h"
#include "platform/host_types.h"

// The message of every preset operation that fails on the file. It promises nothing about the
// file: the store never replaces a file that holds presets it cannot read.
inline constexpr const char* kBrokenPresetFileMessage =
    "プリセットファイルが見つからないか壊れている可能性があります。ファイルは変更していません。\n"
    "解決しなければヘルプの「プリセットファイル」のページをお読みください。\n［QAVI7］";

// The message of a preset operation that could not write its file (read-only, a full disk, another
// writer, a file in the way): the file stays as it was.
inline constexpr const char* kPresetWriteFailedMessage =
    "プリセットファイルに書き込めませんでした。ファイルは変更していません。\n"
    "解決しなければヘルプの「プリセットファイル」のページをお読みください。\n［QAVI7］";

// Why an operation on the preset file file failed, in the words the user is told: read-only, a
// full disk, another program writing, a file in the way (named), a file missing or not readable,
// not read to its end, not a preset file of this version, a preset cut short, the store unusable
// (with what made it so). Empty for kNoErr.
std::string PresetFailureCause(AIErr cause, std::string_view file = {});

// Shows kBrokenPresetFileMessage, or kPresetWriteFailedMessage for a failure to write, in the host's
// message alert; with file, the file follows the message on a line of its own, and with a cause,
// the cause on the next ("原因：...").
void ShowBrokenPresetFileAlert(std::string_view file = {}, AIErr cause = kNoErr);

// While one lives, a message of the store already shown is not shown again (a start that meets
// one failing file in two of its steps tells it once).
class PresetAlertsOnce {
 public:
  PresetAlertsOnce();
  ~PresetAlertsOnce();
  PresetAlertsOnce(const PresetAlertsOnce&) = delete;
  PresetAlertsOnce& operator=(const PresetAlertsOnce&) = delete;

 private:
  std::vector<std::string>* outer_;
  std::vector<std::string> told_;
};

// Clears the store-usable flag of `QaviGlobals`, keeping what made the store unusable (the factory
// folder or file, and why) for the messages that tell its failures.
void MarkPresetStoreUnusable(std::string_view what, AIErr cause);

// The name of preset n of the file at path as the user knows it ("Default Setting", "Last Setting",
// a listed name), empty when there is none.
std::string PresetRecordNameAt(const std::string& path, std::int16_t n);

// Tells that preset name of file cannot be applied because its record is cut short or malformed;
// the file and its other presets stay as they are.
void ShowBrokenPresetAlert(std::string_view file, std::string_view name);

// The user presets of a preset file as last listed to the user (the flyout, the preset dialog):
// their names and records, by the file's path. A listed preset is acted on (applied, updated,
// deleted, moved, exported) only while the file still holds its record where it was listed; else
// the action is refused with kPresetChangedErr, nothing applied or written.
struct ListedPresets {
  std::vector<std::string> names;
  std::vector<std::string> records;
};
void NoteListedPresets(const std::string& path, ListedPresets listed);
// What was listed of path, or null when nothing was.
const ListedPresets* ListedPresetsOf(const std::string& path);
// The record preset n of path was listed with: null (no check is made) when path was never
// listed or n is not a user preset of the list.
const std::string_view* ListedRecordOf(const std::string& path, std::int16_t n, std::string_view* scratch);

// Tells that the preset the user chose (named as listed) is no longer where it was listed, because
// another program changed the file: nothing was applied or changed, and the list is read again.
void ShowPresetChangedAlert(std::string_view file, std::string_view name);

// True while the store may load and create files: the store is usable, or Shift and Alt were held
// at start-up.
bool PresetStoreActive();

// Applies preset n of the block's preset file to the block (-1 "Last Setting", -2 the initial
// settings). 'InvI' without touching anything while the store is not active; otherwise 0 or the
// file's failure (the block untouched): '!oPn', '!eOF', or -1 for a broken header, a record over
// 32,768 bytes, a value line over 255 bytes or a record that is not well-formed UTF-8; 'PChg' for a
// user preset of a listed file that the file no longer holds as listed; 'PCut' for a record cut
// short or with a value that does not parse, 'PNum' (below) for one holding a number the panel
// refuses. "Last Setting" brings back a value the panel held but could not draw with as it was
// left (the panel shows it refused), and every preset reads back what its panel held.
AIErr LoadPreset(ParamsHeader* block, std::int16_t n);
// 'PNum' from LoadPreset: the record holds a number the panel refuses (one its reader would hold to
// a limit or replace by a factory value, or one another line of the record contradicts); nothing of
// it is applied, and the alert names the field.
inline constexpr AIErr kPresetNumberRefusedErr = FourCC("PNum");
// LoadPreset, with the broken-preset-file alert when it fails.
AIErr LoadPresetOrAlert(ParamsHeader* block, std::int16_t n);

// The field of the block whose number a preset would not keep, named as its panel names it: a
// number the panel refuses (a 2-D module below the smallest, a correction that leaves nothing to
// draw, a value out of a field's range); "" when the block can be stored as a preset.
std::string RefusedPresetNumber(const ParamsHeader& block);

// Builds the block's record (WritePresetBlockByFile) into *record. 'PLng' and *record empty when
// the record would pass kPresetRecordMaxBytes (a long QR Code set): a value is stored whole or not
// at all, never replaced by another.
AIErr BuildPresetRecord(const ParamsHeader& block, std::string* record);

// Tells that the block cannot be stored as its preset name because a field is too long for a
// record: the field, the record's size and the limit, and that the file was not changed.
void ShowPresetTooLongAlert(const ParamsHeader& block);

// Writes the block as preset n of its file (n = -1 names the record "Last Setting"); 'PLng' with
// the file untouched when the record would be too long (BuildPresetRecord). A user preset of a
// listed file is replaced only while the file holds it as listed ('PChg' otherwise).
AIErr SavePreset(ParamsHeader* block, std::int16_t n);

// SavePreset as "Last Setting"; while the store is active a failure to write a panel's record
// shows the broken-preset-file alert naming the file, or the too-long alert naming the field, so
// that settings are never lost without a word. Nothing is written over a "Last Setting" that was
// refused at the start and could not be copied aside (InitialisePresetBlock).
AIErr SaveLastSettingOrAlert(ParamsHeader* block);

// The whole text of a new preset file for the block: the header line, then "Default Setting" and
// "Last Setting" with the block's values. The block's preset name is "Last Setting" afterwards.
// Empty when the block's file has no record writer.
std::string BuildPresetFile(ParamsHeader* block);

// Creates (or replaces) the block's preset file from its current values. 0 and nothing done while
// the store is not active; -1 when the file cannot be written (told by the broken-preset-file
// alert naming the file).
AIErr CreatePresetFile(ParamsHeader* block);

// For a block that holds its factory values: applies "Last Setting" over them. A file is created
// from the factory values only where there was none. A file the store cannot read as a preset file
// (another encoding, a later layout, no records) is never overwritten: it is moved aside in its
// folder (KeepUnreadablePresetFile) and the new file is made in its place; the user is told. A
// file that cannot be opened, or whose "Last Setting" is cut short, broken or refused, is left as it
// is, the user told, and the factory values stay; such a file is first copied aside in its folder
// (CopyPresetFileAside, kRefusedLastSettingMark), named in the alert, since the quit writes the
// panel's settings over its "Last Setting", and where no copy can be made the quit writes nothing
// over it (SaveLastSettingOrAlert). Returns 0, or the failure of creating the file.
AIErr InitialisePresetBlock(ParamsHeader* block);

// Moves a preset file the store cannot read aside in its folder, under its name with
// ".unreadable" (and a number where that name is taken) before its extension, so that a new file
// can be made without costing the user's presets. The new path in *kept; the failure (the file
// then where it was) else.
AIErr KeepUnreadablePresetFile(const std::string& path, std::string* kept);

// Tells that path could not be read as a preset file (cause), was kept as kept and a new file made
// in its place (madeNew) or not.
void ShowKeptPresetFileAlert(const std::string& path, AIErr cause, const std::string& kept, bool madeNew);
