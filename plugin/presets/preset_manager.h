// The preset manager shared by every panel controller: reloading the preset names into the flyout
// and the preset dialog, adding, updating, deleting and moving presets, and exporting presets to or
// importing them from the preset file of another folder. The plug-in object owns the one instance.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_types.h"

class QAVI4Ctrlr;
class PresetDialogController;
struct ParamsHeader;

inline constexpr AIErr kFolderCancelledErr = FourCC("ccFg");  // the folder dialog was cancelled
inline constexpr AIErr kSameFileErr = FourCC("spSt");         // import or export within one file
inline constexpr AIErr kNoImportFileErr = FourCC("!imP");     // no suitable file in the import folder
inline constexpr AIErr kNoExportFileErr = FourCC("!exP");     // no suitable file in the export folder
inline constexpr AIErr kNotATargetErr = FourCC("!tgt");       // the own file is of the older format

// A preset name as typed, made safe to store: TAB, CR and LF (which would split the record line and
// shift the name list against the preset indices) become spaces. Its length is the caller's to
// check: a name is taken whole or refused, never cut.
std::string SanitisedPresetName(std::string_view typed);

class PresetManager {
 public:
  PresetDialogController* dialog = nullptr;  // the open preset dialog, or null
  QAVI4Ctrlr* controller = nullptr;          // the controller whose presets are managed
  std::string importSourcePath;              // the preset file chosen for import
  std::string ownPath;                       // the controller's own preset file during an import
  std::int16_t importableCount = 0;          // how many presets the import may still add

  // Lists the names of the controller's preset file and hands them to the controller's flyout and/or
  // the open dialog (an empty list after the broken-file alert when listing fails).
  void ReloadList(bool toController, bool toDialog);
  // Asks for a name (proposing "Preset #" listed + 1) and appends the current parameters under it.
  AIErr AddPreset(std::string* name, std::int16_t listed);
  // Asks for a name (proposing *name) and replaces preset index with the current parameters.
  AIErr UpdatePreset(std::string* name, std::int16_t index);
  // After the OK/Cancel question, deletes every listed preset in one rewrite.
  AIErr DeletePreset(std::span<const std::int16_t> indices);
  // Moves preset from so that it ends at index to.
  AIErr MovePreset(std::int16_t from, std::int16_t to);
  // Appends the listed presets to the same-named preset file of a folder the user chooses.
  AIErr ExportPresets(std::span<const std::int16_t> indices);
  // Lets the user choose a folder and presets of its preset file to append to the own file.
  AIErr ImportPresets();

  // ReloadList(true, true) for the controller shown (whose flyout a preset was chosen from), which
  // need not be the one the manager follows.
  void ReloadListFor(QAVI4Ctrlr* shown);
  // For kPresetChangedErr: tells that the preset at index (as listed) is no longer where it was and
  // reads the list again; true. False for any other code.
  bool TellChanged(AIErr e, std::int16_t index);
  // The records of the listed presets at indices, as listed (empty when the file was never listed).
  std::vector<std::string_view> ListedRecords(std::span<const std::int16_t> indices) const;

  // The controller's parameter block when it has a preset file, else null.
  ParamsHeader* Block() const;
  // The full path of the controller's own preset file ("" when there is none).
  std::string OwnPath() const;
};

// Shows the folder dialog for import or export and gives the chosen folder with a trailing
// separator. 'ccFg' (not shown) when cancelled; '!tgt' for export when the own file last checked
// is of the older format; other errors are shown before returning.
AIErr ChoosePresetFolder(std::string* folder, bool import);
