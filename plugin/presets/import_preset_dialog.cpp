#include "plugin/presets/import_preset_dialog.h"

#include <string>
#include <vector>

#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/ui/keyboard_hook.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_manager.h"
#include "plugin/presets/preset_store.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

bool ImportPresetDialogController::OnInitDialog() {
  ListSource();
  return ui::Dialog::OnInitDialog();
}

void ImportPresetDialogController::ListSource() {
  ui::WindowRef list = Item(kImportList);
  // A source whose texts the host cannot read is broken as a whole: nothing of it is offered.
  AIErr e = manager_ ? ListPresetNames(manager_->importSourcePath, &names_, &records_) : kPresetOpenErr;
  if (e == kNoErr) e = CheckPresetRecordTexts(manager_->importSourcePath);
  if (e != kNoErr) {
    ShowBrokenPresetFileAlert(manager_ ? manager_->importSourcePath : std::string(), e);
    names_.clear();
    records_.clear();
  }
  sourceFormat_ = gQaviGlobals ? gQaviGlobals->presetFormat : kPresetFormatUtf8;
  ui::ResetContent(list);
  for (const std::string& name : names_) ui::AddItem(list, ToHostText(name));
  ui::SetItemSelected(list, -1, false);
  ui::Enable(Item(ui::kIdOk), false);
}

void ImportPresetDialogController::OnCommand(int id, ui::Notification code) {
  if (id == kImportList && code == ui::Notification::kSelChange) {
    ui::Enable(Item(ui::kIdOk), !ui::GetSelectedItems(Item(kImportList)).empty());
    return;
  }
  ui::Dialog::OnCommand(id, code);
}

void ImportPresetDialogController::OnOK() {
  std::vector<int> selected = ui::GetSelectedItems(Item(kImportList));
  if (selected.size() > kMaxSelectedPresets) selected.resize(kMaxSelectedPresets);
  const std::size_t allowed = manager_ ? static_cast<std::size_t>(std::max<std::int16_t>(0, manager_->importableCount)) : 0;
  if (selected.size() > allowed) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(kImportLimitMessage).c_str());
    selected.resize(allowed);
  }
  // The own file's format decides what a record must be; a record of the other format is converted
  // (older to current) or the import stops, so no file ever mixes encodings.
  const std::int32_t ownFormat =
      manager_ && CheckPresetFileHeader(manager_->ownPath) == kNoErr && gQaviGlobals ? gQaviGlobals->presetFormat
                                                                                     : kPresetFormatUtf8;
  // Each preset chosen is read where it was listed and checked to be the record listed, all of them
  // before anything is appended: a preset that another program moved since the list was read is
  // never taken for the one chosen, and no part of a choice is imported.
  std::vector<std::string> records(selected.size());
  std::vector<AIErr> reads(selected.size(), kNoErr);
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const auto index = static_cast<std::int16_t>(selected[i]);
    const std::string_view listed =
        static_cast<std::size_t>(index) < records_.size() ? std::string_view(records_[index]) : std::string_view();
    reads[i] = ReadPresetBlock(manager_->importSourcePath, &records[i], index, &listed);
    if (reads[i] == kPresetChangedErr) {
      ShowPresetChangedAlert(manager_->importSourcePath,
                             static_cast<std::size_t>(index) < names_.size() ? names_[index] : std::string());
      ListSource();
      return;
    }
  }
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const int index = selected[i];
    std::string& record = records[i];
    const AIErr read = reads[i];
    if (read == kPresetRecordBrokenErr) {
      // A record cut short or malformed is never copied; the others selected still are.
      ShowBrokenPresetAlert(manager_->importSourcePath, PresetRecordNameAt(manager_->importSourcePath, index));
      continue;
    }
    if (read != kNoErr) {
      // The source cannot give this record (gone, changed since it was listed, unreadable): told
      // with the file and its cause; the presets imported before it stay.
      ShowBrokenPresetFileAlert(manager_->importSourcePath, read);
      break;
    }
    if (record.empty()) break;
    if (sourceFormat_ != kPresetFormatUtf8 && ownFormat == kPresetFormatUtf8 && ConvertLegacyRecord(&record) != kNoErr) {
      // Never append a record the conversion could not carry whole.
      ShowBrokenPresetFileAlert(manager_->importSourcePath, kPresetFileErr);
      break;
    }
    const std::int32_t recordFormat = sourceFormat_ == kPresetFormatUtf8 ? kPresetFormatUtf8 : ownFormat;
    // A record that cannot be written into the own file is told, the file named: the presets
    // appended before it stay.
    if (const AIErr e = AppendPresetBlock(manager_->ownPath, record, recordFormat); e != kNoErr) {
      ShowBrokenPresetFileAlert(manager_->ownPath, e);
      break;
    }
  }
  EndDialog(ui::kIdOk);
}

ImportPresetDialog::ImportPresetDialog(PresetManager* manager, std::int32_t* result) {
  const ModalDialogScope modal;
  ui::WindowRef presetDialog = manager && manager->dialog ? manager->dialog->Hwnd() : nullptr;
  if (presetDialog) ui::Enable(presetDialog, false);
  ImportPresetDialogController dialog(manager);
  const int code = dialog.DoModal(nullptr);
  if (presetDialog) ui::Enable(presetDialog, true);
  *result = code == ui::kIdOk ? 0 : code == ui::kIdCancel ? 1 : -1;
}
