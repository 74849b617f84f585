#include "plugin/presets/preset_manager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <iterator>
#include <vector>

#include "plugin/controller_base.h"
#include "plugin/errors.h"
#include "plugin/frame_services.h"
#include "plugin/globals.h"
#include "plugin/presets/import_preset_dialog.h"
#include "plugin/params_header.h"
#include "plugin/presets/preset_dialog.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_folder.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

void DeletePresetManager(PresetManager* manager) { delete manager; }

namespace {

constexpr const char* kNamePromptTitle = "QAVI7";
constexpr const char* kNamePromptLabel = "名前：";
// The name a record is written and applied under: the block's name field, UTF-8 without its NUL.
constexpr std::size_t kPresetNameMaxBytes = sizeof(ParamsHeader::presetName) - 1;
constexpr const char* kNameTooLongMessage =
    "名前が長すぎるため保存できません（入力された名前は %zu バイト）。プリセットの名前は %zu バイトまでです"
    "（UTF-8。かなや漢字は 1 文字 3 バイト）。短い名前を入力してください。［QAVI7］";
constexpr const char* kAddPrompt = "現在の設定を次の名前で保存します。［QAVI7］";
constexpr const char* kUpdatePrompt = "選択中のプリセットを、次の名前と現在の設定で更新します。［QAVI7］";
constexpr const char* kDeleteQuestion = "選択されているプリセットを削除します。（復元できません！）［QAVI7］";
constexpr const char* kImportFolderTitle = "インポート元のプリセットファイルのあるフォルダを選択してください。［QAVI7］";
constexpr const char* kExportFolderTitle = "エクスポート先のプリセットファイルのあるフォルダを選択してください。［QAVI7］";
constexpr const char* kExportFolderMessage =
    "エクスポート先としてプリセットファイル %s を含むフォルダ（ %s など）を選択してください。\n［QAVI7］";
constexpr const char* kImportFolderMessageTwo =
    "インポート元としてプリセットファイル %s か %s を含むフォルダ（ %s, %s, %s, %s など）を選択してください。\n［QAVI7］";
constexpr const char* kImportFolderMessageOne =
    "インポート元としてプリセットファイル %s を含むフォルダ（ %s, %s, %s など）を選択してください。\n［QAVI7］";
constexpr const char* kOlderFolderNames[] = {"QAVI7 User Settings", "QAVI6 User Settings", "QAVI5 User Settings",
                                             "QAVI4 User Settings 2012, QAVI4 User Settings"};
static_assert(std::size(kOlderFolderNames) == 4);
// Saving values whose field %s the panel refuses.
constexpr const char* kRefusedNumberMessage =
    "「%s」の値はパネルで使えないため、プリセットに保存できません。値を直してから保存してください。［QAVI7］";
// Adding to a file that already holds the most presets a listing shows.
constexpr const char* kAddLimitMessage = "プリセット数が限界に達していますので追加できません。［QAVI7］";
constexpr std::size_t kMessageArgMaxChars = 255;
constexpr std::size_t kFolderPathMaxBytes = 298;

std::u16string MessageArg(std::string_view utf8) {
  std::u16string text = ToHostText(Utf8Prefix(utf8, 4 * kMessageArgMaxChars));
  if (text.size() > kMessageArgMaxChars) text.resize(kMessageArgMaxChars);
  return text;
}

void ShowMessage(const std::string& utf8) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(utf8).c_str());
}

// Whether the controller's values cannot be saved as a preset now; its alert then says why. A
// number the panel refuses is never stored: the field is named.
bool RefusedByController(const QAVI4Ctrlr* controller, const ParamsHeader& block) {
  std::string why = controller ? controller->PresetRefusal() : std::string();
  if (why.empty())
    if (const std::string field = RefusedPresetNumber(block); !field.empty())
      why = FormatToString(kRefusedNumberMessage, ToHostText(field));
  if (!why.empty()) ShowMessage(why);
  return !why.empty();
}

// Asks for a preset name proposing *name; stores the answer in the block's preset name field and
// in *name. A name longer than the field is never cut: it is refused, the limit told, and asked
// again with what was typed proposed. 'Cncl' changes nothing.
AIErr AskPresetName(ParamsHeader* block, const char* prompt, std::string* name) {
  const auto* user = HostSuite<AIUserSuite>();
  if (!user) return kCanceledErr;
  const std::u16string title = ToHostText(kNamePromptTitle);
  const std::u16string label = ToHostText(std::string(prompt) + "\n" + kNamePromptLabel);
  std::u16string proposed = ToHostText(*name);
  for (;;) {
    std::u16string typed;
    if (const AIErr e = user->GetInputFromUser(title.c_str(), label.c_str(), proposed.c_str(), &typed)) return e;
    // A character split at the end (a field that stopped taking input inside it) makes the name
    // too long as well: four bytes had it fitted.
    const bool split = !typed.empty() && typed.back() >= 0xD800 && typed.back() <= 0xDBFF;
    const std::string utf8 =
        SanitisedPresetName(FromHostText(std::u16string_view(typed).substr(0, typed.size() - (split ? 1 : 0))));
    const std::size_t bytes = utf8.size() + (split ? 4 : 0);
    if (bytes <= kPresetNameMaxBytes) {
      *name = utf8;
      CopyUtf8Bounded(block->presetName, *name);
      return kNoErr;
    }
    ShowMessage(FormatToString(kNameTooLongMessage, bytes, kPresetNameMaxBytes));
    proposed = std::move(typed);
  }
}

// The same file under two spellings of its path (a trailing separator, a link) is still one file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The first of indices whose record the file no longer holds as listed (the one a refused change
// names), or -1.
std::int16_t FirstChanged(const std::string& path, std::span<const std::int16_t> indices,
                          std::span<const std::string_view> listed) {
  std::vector<std::string> names;
  std::vector<std::string> records;
  if (ListPresetNames(path, &names, &records) != kNoErr) return -1;
  for (std::size_t k = 0; k < indices.size() && k < listed.size(); ++k) {
    const std::int16_t i = indices[k];
    if (i < 0 || static_cast<std::size_t>(i) >= records.size() || records[i] != listed[k]) return i;
  }
  return -1;
}

// A change of the preset file path that failed is told, the file named.
bool AlertOnFailure(AIErr e, std::string_view path) {
  if (e != kNoErr && e != kCanceledErr) ShowBrokenPresetFileAlert(path, e);
  return e != kNoErr;
}

}  // namespace

std::string SanitisedPresetName(std::string_view typed) {
  std::string name(typed);
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return name;
}

ParamsHeader* PresetManager::Block() const {
  if (!controller || !controller->params) return nullptr;
  auto* block = static_cast<ParamsHeader*>(controller->params);
  return block->presetFile[0] ? block : nullptr;
}

std::string PresetManager::OwnPath() const {
  const ParamsHeader* block = Block();
  std::string path;
  if (block) MakePresetFilePath(PresetFileName(*block), &path);
  return path;
}

void PresetManager::ReloadList(bool toController, bool toDialog) {
  if (!Block() || (!toController && !toDialog)) return;
  ListedPresets listed;
  const std::string path = OwnPath();
  AIErr e = path.empty() ? kPresetOpenErr : ListPresetNames(path, &listed.names, &listed.records);
  if (e != kNoErr) {
    ShowBrokenPresetFileAlert(path, e);
    listed = {};
  }
  // The flyout and the dialog show one list, the one every later choice is checked against.
  if (dialog) dialog->FillList(listed.names);
  controller->RebuildPresetItems(listed.names);
  if (!path.empty()) NoteListedPresets(path, std::move(listed));
}

void PresetManager::ReloadListFor(QAVI4Ctrlr* shown) {
  QAVI4Ctrlr* const current = controller;
  controller = shown;
  ReloadList(true, true);
  controller = current;
}

bool PresetManager::TellChanged(AIErr e, std::int16_t index) {
  if (e != kPresetChangedErr) return false;
  const std::string path = OwnPath();
  const ListedPresets* listed = ListedPresetsOf(path);
  const bool named = listed && index >= 0 && static_cast<std::size_t>(index) < listed->names.size();
  ShowPresetChangedAlert(path, named ? listed->names[index] : std::string());
  ReloadList(true, true);
  return true;
}

std::vector<std::string_view> PresetManager::ListedRecords(std::span<const std::int16_t> indices) const {
  std::vector<std::string_view> records;
  const ListedPresets* listed = ListedPresetsOf(OwnPath());
  if (!listed) return records;
  for (std::int16_t i : indices)
    records.push_back(i >= 0 && static_cast<std::size_t>(i) < listed->records.size()
                          ? std::string_view(listed->records[i])
                          : std::string_view());
  return records;
}

AIErr PresetManager::AddPreset(std::string* name, std::int16_t listed) {
  ParamsHeader* block = Block();
  if (!block) return kNoErr;
  if (RefusedByController(controller, *block)) return kCanceledErr;
  std::string proposed = FormatToString("Preset #%hd", static_cast<std::int16_t>(listed + 1));
  if (AIErr e = AskPresetName(block, kAddPrompt, &proposed)) return e;
  std::string record;
  if (BuildPresetRecord(*block, &record) != kNoErr) {
    ShowPresetTooLongAlert(*block);
    return kPresetRecordTooLongErr;
  }
  const std::string path = OwnPath();
  AIErr e = path.empty() ? kPresetOpenErr : AppendPresetBlock(path, record);
  if (e == kPresetLimitErr) {
    ShowMessage(kAddLimitMessage);
    return e;
  }
  if (AlertOnFailure(e, path)) return e;
  *name = proposed;
  return kNoErr;
}

AIErr PresetManager::UpdatePreset(std::string* name, std::int16_t index) {
  ParamsHeader* block = Block();
  if (!block) return kNoErr;
  if (RefusedByController(controller, *block)) return kCanceledErr;
  std::string proposed = *name;
  if (AIErr e = AskPresetName(block, kUpdatePrompt, &proposed)) return e;
  const AIErr e = SavePreset(block, index);
  if (e == kPresetRecordTooLongErr) ShowPresetTooLongAlert(*block);
  else if (TellChanged(e, index) || AlertOnFailure(e, OwnPath())) return e;
  if (e != kNoErr) return e;
  *name = proposed;
  return kNoErr;
}

AIErr PresetManager::DeletePreset(std::span<const std::int16_t> indices) {
  if (!Block()) return kNoErr;
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean ok = false;
  if (!user || user->OKCancelAlert(ToHostText(kDeleteQuestion).c_str(), &ok) != kNoErr || !ok) return kCanceledErr;
  const std::string path = OwnPath();
  const std::vector<std::string_view> listed = ListedRecords(indices);
  const AIErr e = path.empty() ? kPresetOpenErr : RewritePresetBlock(path, nullptr, indices, listed);
  if (!TellChanged(e, FirstChanged(path, indices, listed))) AlertOnFailure(e, path);
  return e;
}

AIErr PresetManager::MovePreset(std::int16_t from, std::int16_t to) {
  if (!Block() || from == to) return kNoErr;
  const std::string path = OwnPath();
  std::string record;
  // The whole list as it was shown: the place dropped on means what it meant there only while
  // every preset is still where it was listed.
  const ListedPresets* shown = ListedPresetsOf(path);
  std::vector<std::string_view> listed;
  if (shown) listed.assign(shown->records.begin(), shown->records.end());
  const std::string_view* source = shown && static_cast<std::size_t>(from) < listed.size() ? &listed[from] : nullptr;
  AIErr e = path.empty() ? kPresetOpenErr : ReadPresetBlock(path, &record, from, source);
  if (e == kNoErr && shown && !source) e = kPresetChangedErr;
  if (e == kNoErr) e = MovePresetBlock(path, to, from, record, listed);
  if (!TellChanged(e, from)) AlertOnFailure(e, path);
  return e;
}

AIErr ChoosePresetFolder(std::string* folder, bool import) {
  folder->clear();
  const auto* user = HostSuite<AIUserSuite>();
  if (!user) return kFolderCancelledErr;
  std::string chosen;
  AIErr e = user->GetFolder(ToHostText(import ? kImportFolderTitle : kExportFolderTitle).c_str(), &chosen);
  if (e != kNoErr) {
    if (e == kCanceledErr) return kFolderCancelledErr;
    ShowErrorAlert(e);
    return e;
  }
  if (!import && gQaviGlobals && gQaviGlobals->presetFormat != kPresetFormatUtf8) e = kNotATargetErr;
  else if (chosen.empty() || chosen.size() > kFolderPathMaxBytes) e = kNotATargetErr;
  if (e != kNoErr) {
    ShowErrorAlert(e);
    return e;
  }
  *folder = WithPathSeparator(chosen);
  return kNoErr;
}

AIErr PresetManager::ExportPresets(std::span<const std::int16_t> indices) {
  const ParamsHeader* block = Block();
  if (!block) return kNoErr;
  const std::string own = OwnPath();
  // The own file's format decides whether its records may be copied as they are.
  AIErr e = own.empty() ? kPresetOpenErr : CheckPresetFileHeader(own);
  const std::int32_t ownFormat = gQaviGlobals ? gQaviGlobals->presetFormat : kPresetFormatUtf8;
  std::string folder;
  if (e == kNoErr) {
    e = ChoosePresetFolder(&folder, false);
    if (e != kNoErr) return e;
  }
  const std::string target = folder + std::string(PresetFileName(*block));
  std::string failed = own;
  for (std::size_t i = 0; e == kNoErr && i < indices.size(); ++i) {
    if (SameFile(own, target)) {
      e = kSameFileErr;
      break;
    }
    std::string record;
    std::string_view listed;
    const AIErr r = ReadPresetBlock(own, &record, indices[i], ListedRecordOf(own, indices[i], &listed));
    if (r == kPresetChangedErr) {
      // What was chosen is no longer where it was listed: nothing more goes out, the list is read again.
      TellChanged(r, indices[i]);
      return r;
    }
    if (r == kPresetEndOfFileErr) continue;
    if (r == kPresetRecordBrokenErr) {
      // A preset cut short or malformed is never carried into another file; the others go.
      ShowBrokenPresetAlert(own, PresetRecordNameAt(own, indices[i]));
      continue;
    }
    if (r != kNoErr) {
      e = r;
      break;
    }
    if (record.empty()) continue;
    // A target of another format (or none, or a broken header) is refused before anything is
    // written, so no file ever mixes encodings, and names the folder to choose; any other failure
    // (full, read-only, another writer) is told with the file and its cause, the presets appended
    // before it staying.
    if (const AIErr a = AppendPresetBlock(target, record, ownFormat); a != kNoErr) {
      e = a == kPresetOpenErr || a == kPresetFormatMismatchErr || CheckPresetFileHeader(target) != kNoErr
              ? kNoExportFileErr
              : a;
      failed = target;
    }
  }
  if (e == kNoExportFileErr) {
    ShowMessage(FormatToString(kExportFolderMessage, MessageArg(PresetFileName(*block)), MessageArg(kOlderFolderNames[0])));
  } else if (e == kPresetLimitErr) {
    ShowMessage(kAddLimitMessage);
  } else if (e == kSameFileErr) {
    ShowErrorAlert(e);
  } else {
    AlertOnFailure(e, failed);
  }
  return e;
}

AIErr PresetManager::ImportPresets() {
  const ParamsHeader* block = Block();
  if (!block) return kNoErr;
  const std::string own = OwnPath();
  AIErr e = own.empty() ? kPresetOpenErr : CheckPresetFileHeader(own);
  std::int32_t held = 0;
  if (e == kNoErr) e = CountUserPresets(own, &held);
  if (e != kNoErr) {
    ShowBrokenPresetFileAlert(own, e);
    return e;
  }
  std::string folder;
  if (AIErr c = ChoosePresetFolder(&folder, true)) return c;
  const std::string_view olderName(block->oldPresetFile, strnlen(block->oldPresetFile, sizeof(block->oldPresetFile)));
  const std::string candidates[] = {folder + std::string(PresetFileName(*block)), folder + std::string(olderName)};
  e = kNoImportFileErr;
  for (const std::string& candidate : candidates) {
    if (CheckPresetFileHeader(candidate) != kNoErr) {
      e = kNoImportFileErr;
      continue;
    }
    if (SameFile(candidate, own)) {
      e = kSameFileErr;
      continue;
    }
    importSourcePath = candidate;
    ownPath = own;
    // One limit for listing, adding and importing: the own file may hold kMaxUserPresets presets.
    importableCount = static_cast<std::int16_t>(std::max<std::int32_t>(0, static_cast<std::int32_t>(kMaxUserPresets) - held));
    std::int32_t result = -1;
    ImportPresetDialog run(this, &result);
    return result == 0 ? kNoErr : kCanceledErr;
  }
  if (e == kNoImportFileErr) {
    if (!olderName.empty()) {
      ShowMessage(FormatToString(kImportFolderMessageTwo, MessageArg(PresetFileName(*block)), MessageArg(olderName),
                                 MessageArg(kOlderFolderNames[0]), MessageArg(kOlderFolderNames[1]),
                                 MessageArg(kOlderFolderNames[2]), MessageArg(kOlderFolderNames[3])));
    } else {
      ShowMessage(FormatToString(kImportFolderMessageOne, MessageArg(PresetFileName(*block)),
                                 MessageArg(kOlderFolderNames[0]), MessageArg(kOlderFolderNames[1]),
                                 MessageArg(kOlderFolderNames[2])));
    }
  } else {
    ShowErrorAlert(e);
  }
  return e;
}
