#include "plugin/presets/preset_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <cstring>
#include <string>
#include <vector>
#include <string_view>

#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/presets/preset_number_rule.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

namespace {

void SetPresetName(ParamsHeader* block, std::string_view name) {
  CopyUtf8Bounded(block->presetName, name);
}

}  // namespace

namespace {

constexpr const char* kBrokenPresetMessage =
    "プリセット「%s」は途中で切れているか壊れているため、適用できません。ファイルは変更していません。\n［QAVI7］";
constexpr const char* kRefusedNumberPresetMessage =
    "プリセット「%s」の「%s」の値はパネルで使えないため、適用できません。パネルとファイルは変更していません。\n［QAVI7］";
// A number the reader does not name (a value out of its field's range, which no panel holds).
constexpr const char* kUnnamedNumberPresetMessage =
    "プリセット「%s」にはパネルで使えない数値があるため、適用できません。パネルとファイルは変更していません。\n［QAVI7］";
constexpr const char* kUnnamedNumberField = "数値";
// The field of the last record LoadPreset refused for a number, for its alert.
std::string gRefusedNumberField;
constexpr const char* kKeptPresetFileMessage =
    "プリセットファイルを読み取れません（%s）。\nファイルを変更せずに、同じフォルダに「%s」という名前で残しました。%s\n"
    "解決しなければヘルプの「プリセットファイル」のページをお読みください。\n［QAVI7］";
constexpr const char* kPresetTooLongMessage =
    "%sが長すぎるため、プリセット「%s」を保存できません（設定は %zu バイト、プリセットは %zu バイトまで）。"
    "プリセットファイルは変更していません。\n［QAVI7］";
constexpr const char* kLastSettingKeptMessage =
    "パネルを閉じるときに「Last Setting」を今の設定で書き直すため、このファイルを変更せずに、同じフォルダに「%s」という名前で残しました。";
constexpr const char* kLastSettingHeldMessage =
    "このファイルを別の名前で残せなかったため、パネルを閉じても「Last Setting」を書き直しません（今回の設定は保存されません）。";
constexpr const char* kKeptMadeNew = "出荷時の設定で新しいプリセットファイルを作成しました。";
constexpr const char* kPresetChangedMessage =
    "ほかのプログラムがプリセットファイルを変更したため、選んだプリセット「%s」は一覧の位置にありません。"
    "何も適用・変更していません。一覧を読み直しましたので、もう一度選んでください。\n［QAVI7］";

// The presets as last listed, by file.
std::map<std::string, ListedPresets> gListed;

// The files whose "Last Setting" was refused at the start and could not be copied aside: not
// written over while the program runs.
std::set<std::string> gHeldLastSettings;

// The texts told while a PresetAlertsOnce lives (null when none does).
std::vector<std::string>* gToldOnce = nullptr;

void ShowStoreMessage(const std::string& text) {
  if (gToldOnce) {
    if (std::find(gToldOnce->begin(), gToldOnce->end(), text) != gToldOnce->end()) return;
    gToldOnce->push_back(text);
  }
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

std::string KeptFileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

namespace {

// What made the store unusable, told with its failures: the factory file or folder and why; it
// holds for the work record it was found with, while that record says the store is unusable.
struct UnusableStore {
  const QaviGlobals* record = nullptr;
  std::string what;
  AIErr cause = kNoErr;
};
UnusableStore gUnusable;

const UnusableStore* WhyUnusable() {
  const bool holds = gQaviGlobals && gUnusable.record == gQaviGlobals && !gQaviGlobals->presetStoreUsable;
  return holds ? &gUnusable : nullptr;
}

bool IsWriteFailure(AIErr cause) {
  switch (cause) {
    case kFileLockedErr:
    case kVolumeLockedErr:
    case kDiskFullErr:
    case kPresetOtherWriterErr:
    case kPresetInTheWayErr:
    case kFileErr: return true;
    default: return false;
  }
}

}  // namespace

PresetAlertsOnce::PresetAlertsOnce() : outer_(gToldOnce) {
  if (!gToldOnce) gToldOnce = &told_;
}

PresetAlertsOnce::~PresetAlertsOnce() {
  if (gToldOnce == &told_) gToldOnce = outer_;
}

void MarkPresetStoreUnusable(std::string_view what, AIErr cause) {
  if (gQaviGlobals) gQaviGlobals->presetStoreUsable = 0;
  gUnusable = {gQaviGlobals, std::string(what), cause};
}

std::string PresetFailureCause(AIErr cause, std::string_view file) {
  switch (cause) {
    case kNoErr: return {};
    case kFileLockedErr: return "ファイルまたはフォルダが読み取り専用です";
    case kVolumeLockedErr: return "ディスクが読み取り専用です";
    case kDiskFullErr: return "ディスクの空き容量が足りません";
    case kPresetOtherWriterErr: return "ほかのプログラムがこのファイルを書き込み中です";
    case kPresetInTheWayErr: {
      const std::string& standing = PresetFiles().writeInTheWay;
      return "「" + (standing.empty() ? std::string(file) + ".saving" : standing) +
             "」が書き込みを妨げています。このプログラムの書きかけのファイルと確かめられないため、削除していません。"
             "移動するか削除してから、もう一度おこなってください";
    }
    case kFileErr: return "書き込みに失敗しました（入出力エラー）";
    case kPresetOpenErr:
      return !file.empty() && PresetFiles().Exists(std::string(file)) ? "ファイルを開けません（読み取りが許可されていません）"
                                                                      : "ファイルがありません";
    case kPresetReadErr: return "ファイルの読み込み中にエラーが発生しました";
    case kPresetRecordBrokenErr: return "プリセットが途中で切れているか壊れています";
    case kPresetEndOfFileErr: return "プリセットが見つかりません";
    case kPresetFileErr: return "このバージョンで読めるプリセットファイルではありません";
    case kNotFoundErr: return "見つかりません";
    case kPresetLimitErr: return "プリセットの数が上限に達しています";
    case kPresetFormatMismatchErr: return "ファイルの文字コード（旧バージョンの形式）が異なるため、プリセットを追加できません";
    case kPresetStoreUnusableErr: {
      const UnusableStore* why = WhyUnusable();
      std::string text = "出荷時のプリセット";
      if (why && !why->what.empty()) text += "「" + why->what + "」";
      text += "を読めないため、プリセットを使用できません";
      if (why && why->cause != kNoErr && why->cause != kPresetStoreUnusableErr)
        text += "（" + PresetFailureCause(why->cause, why->what) + "）";
      return text + "。インストールし直してください";
    }
    default: return "原因不明のエラーです（" + ErrorCodeText(cause) + "）";
  }
}

namespace {

std::string BrokenPresetFileText(std::string_view file, AIErr cause) {
  std::string text = IsWriteFailure(cause) ? kPresetWriteFailedMessage : kBrokenPresetFileMessage;
  if (!file.empty()) text.append("\n").append(file);
  if (cause != kNoErr) text.append("\n原因：").append(PresetFailureCause(cause, file));
  return text;
}

}  // namespace

void ShowBrokenPresetFileAlert(std::string_view file, AIErr cause) { ShowStoreMessage(BrokenPresetFileText(file, cause)); }

namespace {

std::string BrokenPresetText(std::string_view file, std::string_view name) {
  std::string text = FormatToString(kBrokenPresetMessage, ToHostText(name));
  if (!file.empty()) text.append("\n").append(file);
  return text;
}

std::string RefusedNumberPresetText(std::string_view file, std::string_view name) {
  std::string text = gRefusedNumberField.empty()
                         ? FormatToString(kUnnamedNumberPresetMessage, ToHostText(name))
                         : FormatToString(kRefusedNumberPresetMessage, ToHostText(name), ToHostText(gRefusedNumberField));
  if (!file.empty()) text.append("\n").append(file);
  return text;
}

}  // namespace

void ShowBrokenPresetAlert(std::string_view file, std::string_view name) {
  ShowStoreMessage(BrokenPresetText(file, name));
}

void ShowKeptPresetFileAlert(const std::string& path, AIErr cause, const std::string& kept, bool madeNew) {
  std::string text = FormatToString(kKeptPresetFileMessage, ToHostText(PresetFailureCause(cause, path)),
                                    ToHostText(KeptFileNameOf(kept)), ToHostText(madeNew ? kKeptMadeNew : ""));
  text.append("\n").append(path);
  ShowStoreMessage(text);
}

AIErr KeepUnreadablePresetFile(const std::string& path, std::string* kept) {
  return KeepPresetFileAside(path, kUnreadableMark, kept);
}

void NoteListedPresets(const std::string& path, ListedPresets listed) { gListed[path] = std::move(listed); }

const ListedPresets* ListedPresetsOf(const std::string& path) {
  const auto it = gListed.find(path);
  return it == gListed.end() ? nullptr : &it->second;
}

const std::string_view* ListedRecordOf(const std::string& path, std::int16_t n, std::string_view* scratch) {
  const ListedPresets* listed = n >= 0 ? ListedPresetsOf(path) : nullptr;
  if (!listed) return nullptr;
  // A preset past the list was chosen from no list (the lists hold every preset listed).
  if (static_cast<std::size_t>(n) >= listed->records.size()) return nullptr;
  *scratch = listed->records[n];
  return scratch;
}

void ShowPresetChangedAlert(std::string_view file, std::string_view name) {
  std::string text = FormatToString(kPresetChangedMessage, ToHostText(name));
  if (!file.empty()) text.append("\n").append(file);
  ShowStoreMessage(text);
}

namespace {

struct RecordReadBack {
  bool whole = true;
  bool number = false;  // every fault was a number the panel refuses
  std::string field;    // the field of the refused number, "" when unnamed
};

// Reads record into a factory block of the row as preset n under the rule in force: whole when no
// value of it was refused.
RecordReadBack ReadBack(const PresetFileRow& row, std::string_view record, std::int16_t n) {
  FactoryPresetBlock scratch(row);
  TakeRefusedPresetField();
  const std::size_t faults = PresetValueFaults(), refused = RefusedPresetNumbers();
  row.read(record, scratch.header(), n);
  RecordReadBack back;
  back.field = TakeRefusedPresetField();
  const std::size_t faulted = PresetValueFaults() - faults;
  if (faulted == 0) return back;
  back.whole = false;
  back.number = faulted == RefusedPresetNumbers() - refused;
  // A value that does not parse or does not fit its field makes the record broken, not refused.
  if (!back.number) back.field.clear();
  return back;
}

}  // namespace

bool PresetStoreActive() { return gQaviGlobals && (gQaviGlobals->presetStoreUsable || gQaviGlobals->shiftAltHeld); }

AIErr LoadPreset(ParamsHeader* block, std::int16_t n) {
  if (!PresetStoreActive()) return kPresetStoreUnusableErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetOpenErr;
  std::string record;
  std::string_view listed;
  if (AIErr e = ReadPresetBlock(path, &record, n, ListedRecordOf(path, n, &listed)); e != kNoErr) return e;
  // Texts of a record reach the host's Unicode strings: a record that is not well-formed UTF-8 is
  // as broken as an oversized one.
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(*block));
  if (!PresetRecordWithinLimits(record, row ? row->valueMaxBytes : kPresetValueMaxBytes) || !IsWellFormedUtf8(record))
    return kPresetFileErr;
  // Read first into a scratch block of the panel: a record with a value that cannot be taken whole
  // (a number that does not parse, a text longer than its field) is refused whole, the block as it
  // was, rather than applied with that value cut, defaulted or left as it was.
  // A number the panel refuses is never replaced by a factory or held value either: it refuses the
  // record, named, except that "Last Setting" brings back what the panel held (PresetNumberRule).
  const PresetNumberRuleScope rule(n == kLastSettingIndex ? PresetNumberRule::kAsSaved : PresetNumberRule::kRefuse);
  if (row && row->read && row->factory) {
    if (const RecordReadBack back = ReadBack(*row, record, n); !back.whole) {
      gRefusedNumberField = back.field;
      return back.number ? kPresetNumberRefusedErr : kPresetRecordBrokenErr;
    }
  }
  ReadPresetBlockByFile(record, *block, n);
  return kNoErr;
}

std::string RefusedPresetNumber(const ParamsHeader& block) {
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(block));
  if (!row || !row->read || !row->factory) return {};
  std::string record;
  WritePresetBlockByFile(record, block);
  if (record.empty()) return {};
  // Read back as the preset would be applied: what would refuse the record refuses the values now.
  const PresetNumberRuleScope rule(PresetNumberRule::kRefuse);
  const RecordReadBack back = ReadBack(*row, record, 0);
  if (back.whole) return {};
  return back.field.empty() ? std::string(kUnnamedNumberField) : back.field;
}

std::string PresetRecordNameAt(const std::string& path, std::int16_t n) {
  if (n == kDefaultSettingIndex) return std::string(kDefaultSettingName);
  if (n == kLastSettingIndex) return std::string(kLastSettingName);
  std::vector<std::string> names;
  if (ListPresetNames(path, &names) == kNoErr && n >= 0 && static_cast<std::size_t>(n) < names.size()) return names[n];
  return {};
}

namespace {

// The name preset n of path was listed under.
std::string ListedNameOf(const std::string& path, std::int16_t n) {
  const ListedPresets* listed = ListedPresetsOf(path);
  return listed && n >= 0 && static_cast<std::size_t>(n) < listed->names.size() ? listed->names[n] : std::string();
}

// Tells a failure to load preset n of the block's file: a preset that is not whole by its name,
// anything else by the file and its cause; note, when given, on a line after them.
void AlertLoadFailure(const ParamsHeader& block, std::int16_t n, AIErr e, std::string_view note = {}) {
  std::string path;
  if (!MakePresetFilePath(PresetFileName(block), &path)) path = PresetFileName(block);
  if (e == kPresetChangedErr) return ShowPresetChangedAlert(path, ListedNameOf(path, n));
  std::string text = e == kPresetRecordBrokenErr    ? BrokenPresetText(path, PresetRecordNameAt(path, n))
                     : e == kPresetNumberRefusedErr ? RefusedNumberPresetText(path, PresetRecordNameAt(path, n))
                                                    : BrokenPresetFileText(path, e);
  if (!note.empty()) text.append("\n").append(note);
  ShowStoreMessage(text);
}

}  // namespace

AIErr LoadPresetOrAlert(ParamsHeader* block, std::int16_t n) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const AIErr e = LoadPreset(block, n);
  if (e != kNoErr) AlertLoadFailure(*block, n, e);
  return e;
}

AIErr BuildPresetRecord(const ParamsHeader& block, std::string* record) {
  WritePresetBlockByFile(*record, block);
  if (record->size() <= kPresetRecordMaxBytes) return kNoErr;
  record->clear();
  return kPresetRecordTooLongErr;
}

void ShowPresetTooLongAlert(const ParamsHeader& block) {
  std::string record;
  WritePresetBlockByFile(record, block);
  // The panels whose data line is bounded by the record alone hold their long text there.
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(block));
  const std::string field = row && row->valueMaxBytes == kPresetRecordMaxBytes ? "データ" : "設定";
  const std::string_view name(block.presetName, strnlen(block.presetName, sizeof block.presetName));
  std::string text = FormatToString(kPresetTooLongMessage, ToHostText(field), ToHostText(name), record.size(),
                                    kPresetRecordMaxBytes);
  std::string path;
  text.append("\n").append(MakePresetFilePath(PresetFileName(block), &path) ? path : PresetFileName(block));
  ShowStoreMessage(text);
}

AIErr SavePreset(ParamsHeader* block, std::int16_t n) {
  if (n == kLastSettingIndex) SetPresetName(block, kLastSettingName);
  std::string record;
  if (AIErr e = BuildPresetRecord(*block, &record); e != kNoErr) return e;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetOpenErr;
  const std::string_view text(record);
  const std::int16_t indices[] = {n};
  std::string_view listed;
  const std::string_view* held = ListedRecordOf(path, n, &listed);
  return RewritePresetBlock(path, &text, indices, held ? std::span<const std::string_view>(held, 1)
                                                       : std::span<const std::string_view>());
}

AIErr SaveLastSettingOrAlert(ParamsHeader* block) {
  // A "Last Setting" refused at the start that could not be kept aside is not written over.
  if (std::string path; MakePresetFilePath(PresetFileName(*block), &path) && gHeldLastSettings.contains(path))
    return kNoErr;
  const AIErr e = SavePreset(block, kLastSettingIndex);
  // A panel whose record is not written yet has nothing to lose.
  const PresetFileRow* row = FindPresetFileRow(PresetFileName(*block));
  if (e == kPresetRecordTooLongErr) {
    ShowPresetTooLongAlert(*block);
  } else if (e != kNoErr && PresetStoreActive() && row && row->write) {
    std::string path;
    ShowBrokenPresetFileAlert(MakePresetFilePath(PresetFileName(*block), &path) ? path : PresetFileName(*block), e);
  }
  return e;
}

std::string BuildPresetFile(ParamsHeader* block) {
  std::string file(kPresetHeaderUtf8);
  file += '\t';
  file.append(PresetFileName(*block));
  file.append("\r\n");
  for (std::string_view name : {kDefaultSettingName, kLastSettingName}) {
    SetPresetName(block, name);
    std::string record;
    if (BuildPresetRecord(*block, &record) != kNoErr || record.empty()) return {};
    file.append(record);
  }
  return file;
}

AIErr CreatePresetFile(ParamsHeader* block) {
  if (!PresetStoreActive()) return kNoErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return kPresetFileErr;
  const std::string file = BuildPresetFile(block);
  if (file.empty()) return kPresetFileErr;
  const PresetChangeGuard guard(path);
  if (guard.Failure() == kNoErr && PresetFiles().Write(path, file)) return kNoErr;
  ShowBrokenPresetFileAlert(path, guard.Failure() != kNoErr ? guard.Failure() : PresetFiles().writeFailure);
  return kPresetFileErr;
}

AIErr InitialisePresetBlock(ParamsHeader* block) {
  AIErr loaded = LoadPreset(block, kLastSettingIndex);
  if (loaded == kNoErr || loaded == kPresetStoreUnusableErr) return kNoErr;
  std::string path;
  if (!MakePresetFilePath(PresetFileName(*block), &path)) return CreatePresetFile(block);
  // What is found decides what is written: no other running copy changes the file between the two
  // (one that made the file a moment ago has made it whole, and it is read again).
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr) {
    ShowBrokenPresetFileAlert(path, guard.Failure());
    return kNoErr;
  }
  loaded = LoadPreset(block, kLastSettingIndex);
  if (loaded == kNoErr) return kNoErr;
  // A factory file only where there was none.
  if (!PresetFiles().Exists(path)) return CreatePresetFile(block);
  // A file read whole that is no preset file this version can read (another encoding, a later
  // layout, its records gone): kept aside, then the new file in its place.
  std::int32_t records = 0;
  const bool unreadable = HasBrokenPresetHeader(path) || CountUserPresets(path, &records) == kPresetFileErr ||
                          loaded == kPresetEndOfFileErr;
  if (unreadable) {
    std::string kept;
    if (KeepUnreadablePresetFile(path, &kept) != kNoErr) {
      ShowBrokenPresetFileAlert(path, kPresetFileErr);
      return kNoErr;
    }
    const AIErr made = CreatePresetFile(block);
    ShowKeptPresetFileAlert(path, loaded == kPresetEndOfFileErr ? kPresetEndOfFileErr : kPresetFileErr, kept,
                            made == kNoErr);
    return made;
  }
  // One that cannot be opened, or whose "Last Setting" the panel cannot take (cut short, broken,
  // holding a value the panel cannot hold), stays as it is; the factory values stay in the panel.
  // The quit writes the panel's settings as "Last Setting", so a file whose record is there is first
  // copied aside, so that the record is never written over unseen; where no copy can be made, the
  // record is not written this session.
  std::string note;
  if (loaded != kPresetOpenErr && loaded != kPresetReadErr) {
    std::string kept;
    if (CopyPresetFileAside(path, kRefusedLastSettingMark, &kept) == kNoErr) {
      note = FormatToString(kLastSettingKeptMessage, ToHostText(KeptFileNameOf(kept)));
    } else {
      gHeldLastSettings.insert(path);
      note = kLastSettingHeldMessage;
    }
  }
  AlertLoadFailure(*block, kLastSettingIndex, loaded, note);
  return kNoErr;
}
