// The import dialog: lists the user presets of the chosen source file and appends the selected
// ones to the end of the panel's own preset file, converting records of the older (Shift_JIS)
// format and keeping within the number of presets the import may still add.
#pragma once
#include <cstdint>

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
  void OnOK() override;

 private:
  PresetManager* manager_;
  std::int32_t sourceFormat_ = 0;
};

// Runs the import dialog; *result is 0 after OK, 1 after Cancel, -1 otherwise.
class ImportPresetDialog {
 public:
  ImportPresetDialog(PresetManager* manager, std::int32_t* result);
};
