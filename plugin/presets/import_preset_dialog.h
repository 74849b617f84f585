// The import dialog: lists the user presets of the chosen source file and appends the selected
// ones to the end of the panel's own preset file, converting records of the older (Shift_JIS)
// format and keeping within the number of presets the import may still add.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "plugin/errors.h"

class PresetManager;

inline constexpr int kImportDialogTemplate = 147;
inline constexpr int kImportList = 1203;
inline constexpr const char* kImportLimitMessage =
    "プリセット数が限界を超えますので一部またはすべてインポートできません。［QAVI7］";

class ImportPresetDialogController : public ui::Dialog {
 public:
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  explicit ImportPresetDialogController(PresetManager* manager)
      : ui::Dialog(kImportDialogTemplate), manager_(manager) {}

  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  // Imports the presets chosen, each as it was listed (its name and record). When the source file
  // no longer holds one of them where it was listed (another program changed it while the dialog was
  // open), nothing is imported: the user is told, the list is read again and the dialog stays open.
  void OnOK() override;

 private:
  // Lists the user presets of the source file (names and records) into the list, none selected.
  void ListSource();

  PresetManager* manager_;
  std::int32_t sourceFormat_ = 0;
  std::vector<std::string> names_;    // the presets as listed
  std::vector<std::string> records_;  // their records, byte for byte as listed
};

// Runs the import dialog; *result is 0 after OK, 1 after Cancel, -1 otherwise.
class ImportPresetDialog {
 public:
  ImportPresetDialog(PresetManager* manager, std::int32_t* result);
};
