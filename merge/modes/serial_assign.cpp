// Serial assignments: the tags, the start data of each selected object and the panel's view of the
// selection.
#include "merge/modes/serial_assign.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "barcode/art/art_tags.h"
#include "barcode/panel/panel_names.h"
#include "barcode/symbol_tags.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/barcode_fill.h"
#include "merge/fill/text_fill.h"
#include "merge/fill/serial_choice.h"
#include "merge/fill/serial_copy.h"
#include "merge/fill/serial_step.h"
#include "merge/fit/text_fit.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/mode_assign.h"
#include "merge/modes/serial_barcode_data.h"
#include "merge/modes/serial_digits.h"
#include "merge/modes/serial_sequence.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/art.h"
#include "platform/suites/placed.h"
#include "platform/suites/tag.h"
#include "platform/suites/user.h"

namespace {

// Set by the last reading of a barcode's start data; process-wide, as the warning of a later
// assignment refers to it.
bool gSerialCheckDigitWarning = false;
// With it, the correction the symbol's check-and-correct option made of the check characters typed.
std::string gSerialStartCorrection;

void ConvertToUtf8IfNeeded(std::string* text) {
  if (!IsWellFormedUtf8(*text)) *text = Utf8OrShiftJis(*text);
}

bool SerialUserSaysYes(const char* question) {
  AIBoolean yes = false;
  const auto* user = HostSuite<AIUserSuite>();
  return user && user->YesNoAlert(ToHostText(question).c_str(), &yes) == kNoErr && yes;
}

AIErr ReadBarcodeStart(AIArtHandle group, SerialSource* source) {
  BarcodeKind kind = BarcodeKind::kNone;
  if (AIErr err = IdentifyBarcodeKind(group, &kind); err != kNoErr) return err;
  const std::optional<BarcodeType> type = TypeOfKind(kind);
  if (type) source->symbology = PanelName(static_cast<int>(*type));
  BarcodeBlock block;
  bool dataMissing = false;
  // A kind the data merge cannot read brings no start data.
  if (ReadTagsByKind(group, static_cast<std::int16_t>(kind), &block, &dataMissing) != kNoErr || !block) return kNoErr;
  if (dataMissing) {
    // The block holds the barcode panel's data where the symbol's is missing: no start of its own.
    source->fault = SerialSourceFault::kSymbolDataUnread;
    return kNoErr;
  }
  SerialBarcodeData data = SerialDataOfBarcode(kind, *block);
  source->value = std::move(data.value);
  source->barcodeSequence = SerialSequenceOfBarcode(kind, *block);
  gSerialCheckDigitWarning = data.checkDigitWarning;
  gSerialStartCorrection = SerialStartCorrection(kind, *block);
  if (!data.twoReadings.empty()) {
    source->fault = SerialSourceFault::kTwoReadings;
    source->twoReadings = std::move(data.twoReadings);
  }
  if (type) {
    source->row = &SymbologyOf(*type);
    source->block = std::shared_ptr<const ParamsHeader>(std::move(block));
  }
  return kNoErr;
}

AIErr ReadImageStart(AIArtHandle image, std::int16_t type, SerialSource* source) {
  std::string path;
  const AIErr err = type == kPlacedArt ? HostSuite<AIPlacedSuite>()->GetPlacedFilePath(image, &path)
                                       : HostSuite<AIRasterSuite>()->GetRasterFilePath(image, &path);
  if (err != kNoErr) return err;
  std::error_code ec;
  if (!path.empty() && !std::filesystem::exists(path, ec)) return kLinkedFileMissingErr;
  // A path longer than a serial value holds is refused, never cut: the copies would count from a
  // path cut short and link to files the user never named.
  if (path.size() > kSerialPathMaxBytes) source->fault = SerialSourceFault::kStartTooLong;
  source->value = std::move(path);
  return kNoErr;
}

constexpr std::size_t kNamedBytes = 40;

// A text as a message names its object by it: its first line, at most kNamedBytes bytes, "…"
// after a longer one.
std::string NamedStart(std::string_view value) {
  const std::string text = IsWellFormedUtf8(value) ? std::string(value) : Utf8OrShiftJis(value);
  const std::string_view line = std::string_view(text).substr(0, std::min(text.find_first_of("\r\n"), text.size()));
  const std::string_view head = Utf8Prefix(line, kNamedBytes);
  return std::string(head) + (head.size() < text.size() ? "…" : "");
}

// A path as a message names its image by it: its last kNamedBytes bytes (the file's name), "…"
// before a longer one.
std::string NamedEnd(std::string_view path) {
  if (path.size() <= kNamedBytes) return std::string(path);
  std::size_t from = path.size() - kNamedBytes;
  while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;
  return "…" + std::string(path.substr(from));
}

// The object a source is, as the user knows it: its kind and the start of its data.
std::string SourceName(const SerialSource& source) {
  switch (source.kind) {
    case SerialSourceKind::kText: return "テキスト「" + NamedStart(source.value) + "」";
    case SerialSourceKind::kImage: return "画像「" + NamedEnd(source.value) + "」";
    case SerialSourceKind::kBarcode: {
      std::string name = "バーコード";
      if (!source.symbology.empty()) name += "（" + std::string(source.symbology) + "）";
      return source.value.empty() ? name : name + "「" + NamedStart(source.value) + "」";
    }
    case SerialSourceKind::kNone: break;
  }
  return {};
}

// A step beyond its limit, with its length when known (bytes above 0).
std::string StepTooLongText(std::size_t bytes) {
  const std::string length = bytes > 0 ? "（" + std::to_string(bytes) + " バイト）" : "";
  return "ステップデータ" + length + "が、連番で扱える " + std::to_string(kSerialStepMaxBytes) + " バイトを超えています。";
}

// Why a source with a fault cannot be numbered, naming it and the limit; empty without a fault.
std::string SourceFaultText(const SerialSource& source) {
  switch (source.fault) {
    case SerialSourceFault::kNone: break;
    case SerialSourceFault::kStartTooLong: {
      const bool image = source.kind == SerialSourceKind::kImage;
      return SourceName(source) + (image ? "のリンクファイルのパス（" : "の開始データ（") + std::to_string(source.value.size()) +
             " バイト）が、連番で扱える " + std::to_string(image ? kSerialPathMaxBytes : kSerialValueMaxBytes) +
             " バイトを超えています。途中で切って使うことはしません。";
    }
    case SerialSourceFault::kStepTooLong: return SourceName(source) + "の" + StepTooLongText(0);
    case SerialSourceFault::kSymbolDataUnread:
      return SourceName(source) + "のデータを読めません（データの情報がないか、長すぎます）。バーコードパネルで作り直してください。";
    case SerialSourceFault::kTwoReadings: return SourceName(source) + "の開始データ: " + source.twoReadings + "。";
  }
  return {};
}

// The serial tag with the column put in after its role tag; false (nothing to write) for a value
// whose role tag is missing or longer than kAssignPartMaxChars.
bool SerialTagWithColumn(std::string_view value, std::int32_t column, std::string* out) {
  if (value.empty() || value.front() != '<') return false;
  const std::size_t close = value.find('>');
  if (close == std::string_view::npos || close + 1 > kAssignPartMaxChars) return false;
  std::size_t rest = close + 1;
  while (rest < value.size() && value[rest] >= '0' && value[rest] <= '9') ++rest;
  *out = std::string(value.substr(0, close + 1)) + std::to_string(std::int64_t{column} + 1) +
         std::string(value.substr(rest));
  return true;
}

// The object's serial tag ("VKT_pvdla_Assign_S"; nothing when it has none). 0 or the host's error.
AIErr FindSerialTag(AIArtHandle object, std::optional<std::string>* tag) {
  std::string value;
  const AIErr err = ReadStringTag(object, kAssignTagSerial, &value);
  if (err == kTagNotFoundErr || err == kTagWrongTypeErr) return kNoErr;
  if (err == kNoErr) *tag = std::move(value);
  return err;
}

}  // namespace

// ---- reading a source

bool SerialCheckDigitWarning() { return gSerialCheckDigitWarning; }

AIErr ReadSerialSource(AIArtHandle object, std::int32_t column, SerialSource* source) {
  gSerialCheckDigitWarning = false;
  gSerialStartCorrection.clear();
  *source = SerialSource{};
  const std::int16_t type = AssignArtType(object);
  AIErr err = kNoErr;
  if (type == kGroupArt && IsBarcodeParentGroup(object)) {
    source->kind = SerialSourceKind::kBarcode;
    err = ReadBarcodeStart(object, source);
  } else if (type == kTextFrameArt) {
    source->kind = SerialSourceKind::kText;
    err = ReadStoryText(object, &source->value);
    // Taken whole or not at all: every copy would carry a text cut short that nobody typed.
    if (err == kNoErr && source->value.size() > kSerialValueMaxBytes) source->fault = SerialSourceFault::kStartTooLong;
  } else if (type == kPlacedArt || type == kRasterArt) {
    source->kind = SerialSourceKind::kImage;
    err = ReadImageStart(object, type, source);
  }
  if (err != kNoErr || source->kind == SerialSourceKind::kNone) return err;
  // A step longer than its field is neither cut nor taken for none: the run refuses it
  // (SerialSourceRefusal).
  if (AIErr e = ReadLongTextTag(object, kAssignTagDelta, kSerialStepMaxBytes, &source->step); e == kTagTooLongErr) {
    if (source->fault == SerialSourceFault::kNone) source->fault = SerialSourceFault::kStepTooLong;
  } else if (e != kNoErr && e != kTagNotFoundErr) {
    return e;
  }
  if (AIErr e = ReadSerialRunChoiceTag(object, &source->choice); e != kNoErr) return e;

  if (column >= 0) return NumberSerialTag(object, column);
  return FindSerialTag(object, &source->tagValue);
}

AIErr NumberSerialTag(AIArtHandle object, std::int32_t column) {
  std::optional<std::string> tag;
  if (AIErr err = FindSerialTag(object, &tag); err != kNoErr || !tag) return err;
  std::string rewritten;
  if (!SerialTagWithColumn(*tag, column, &rewritten) || rewritten == *tag) return kNoErr;
  return WriteStringTag(object, kAssignTagSerial, rewritten);
}

// ---- writing and clearing the tags

AIErr SerialTagValue(std::int16_t role, AIArtHandle object, bool withTextWidth, std::string* value) {
  *value = role == kRolePageNumber ? kPageNumberRoleTag : role == kRolePageNumberLR ? kPageNumberLRRoleTag : kSerialRoleTag;
  if (withTextWidth && AssignArtType(object) == kTextFrameArt) return AppendTextWidthOption(object, false, value);
  return kNoErr;
}

AIErr WriteSerialTags(std::span<const AIArtHandle> objects, const std::string& step, const std::string& choice) {
  const bool textWidth = gQaviGlobals && gQaviGlobals->serialAutoTextWidth;
  for (AIArtHandle object : objects) {
    if (AIErr err = RemoveAssignTags(object); err != kNoErr) return err;
    const std::int16_t type = AssignArtType(object);
    if (type == kGroupArt && !IsBarcodeParentGroup(object)) continue;
    if (type == kTextFrameArt && HasItemBarcodeTag(object)) continue;
    std::string value;
    if (AIErr err = SerialTagValue(kRoleNone, object, textWidth, &value); err != kNoErr) return err;
    if (AIErr err = WriteStringTag(object, kAssignTagSerial, value); err != kNoErr) return err;
    if (AIErr err = WriteLongTextTag(object, kAssignTagDelta, step); err != kNoErr) return err;
    if (!choice.empty())
      if (AIErr err = WriteSerialRunChoiceTag(object, choice); err != kNoErr) return err;
  }
  return kNoErr;
}

SerialStepForm SerialFormOf(const SerialSource& source) {
  if (source.row && source.block) return SerialStepFormOf(*source.row, *source.block);
  SerialStepForm form;
  if (source.barcodeSequence) {
    form.start = source.barcodeSequence->value;
    form.literal = source.barcodeSequence->literal;
    form.twoParts = source.barcodeSequence->twoParts;
    return form;
  }
  return PlainSerialStepForm(source.value);
}

SerialColumn SerialColumnOf(const SerialSource& source, std::string_view step) {
  SerialColumn column{source.value, std::string(step), source.kind == SerialSourceKind::kText};
  const bool symbol = source.row && source.block;
  const SerialStep reading = ReadSerialStep(step, SerialFormOf(source), source.choice);
  column.reading = reading;
  if (symbol) {
    // A symbol's typed check characters are no digits of the number (each copy gets its own), nor are
    // the digits of its mnemonics and comments.
    SerialSequenceStart start = SerialSequenceStartOf(*source.row, *source.block, reading.Choice());
    column.value = std::move(start.value);
    column.literal = std::move(start.literal);
    column.twoParts = start.twoParts;
  } else if (source.barcodeSequence) {
    column.value = source.barcodeSequence->value;
    column.literal = source.barcodeSequence->literal;
    column.twoParts = source.barcodeSequence->twoParts;
  } else {
    KeepOneSerialRun(column.value, &column.literal, false, reading.Choice());
  }
  return column;
}

namespace {

constexpr std::size_t kPreviewShownBytes = 120;

// A value as the panel shows it: its first kPreviewShownBytes bytes, "…" after a longer one.
std::string ShownValue(std::string_view value) {
  if (value.size() <= kPreviewShownBytes) return std::string(value);
  return std::string(Utf8Prefix(value, kPreviewShownBytes)) + "…";
}

// What a copy of the column's value gets: a symbol's data, else the value.
std::optional<std::string> CopyOf(const SerialSource& source, const SerialColumn& column) {
  if (!source.row || !source.block) return column.value;
  return SerialCopyDataOf(*source.row, *source.block, column.value, column.step, source.choice);
}

}  // namespace

std::string SerialPreviewText(const SerialSource& source, std::string_view step) {
  SerialColumn column = SerialColumnOf(source, step);
  const std::optional<std::string> first = CopyOf(source, column);
  const AIErr err = AdvanceSerialValue(&column.value, &column.literal, *column.reading, column.twoParts);
  std::optional<std::string> second;
  if (err == kNoErr) second = CopyOf(source, column);
  const auto shown = [](const std::optional<std::string>& copy) {
    return copy ? ShownValue(*copy) : std::string("（シンボルにできません）");
  };
  std::string text = shown(first) + " → ";
  if (err == kBelowZeroErr) return text + "（0 より小さくなります）";
  if (err != kNoErr) return text + "（変わりません）";
  return text + shown(second);
}

std::optional<std::string> SerialCountedText(const SerialSource& source, std::string_view step) {
  const SerialStepForm form = SerialFormOf(source);
  const std::vector<SerialRunAt> runs = SerialRunsOf(form);
  if (runs.size() < 2) return std::nullopt;
  const SerialStep reading = ReadSerialStep(step, form, source.choice);
  if (reading.fault != SerialStepFault::kNone) return std::nullopt;
  std::string marked;
  for (const SerialRunAt& r : runs)
    for (std::size_t p = 0; p < 2; ++p)
      if (r.part == p && reading.part[p].run == r.run && reading.part[p].digits != "0")
        marked += (marked.empty() ? "" : "、") + ("「" + MarkedStart(form.start, r) + "」");
  if (marked.empty()) return std::nullopt;
  std::string kind = source.kind == SerialSourceKind::kText    ? "テキスト"
                     : source.kind == SerialSourceKind::kImage ? "画像"
                                                               : "バーコード";
  if (source.kind == SerialSourceKind::kBarcode && !source.symbology.empty())
    kind += "（" + std::string(source.symbology) + "）";
  std::string text = kind + marked;
  ConvertToUtf8IfNeeded(&text);
  return text;
}

std::optional<std::string> SerialSourceRefusal(const SerialSource& source, bool run) {
  if (!run && source.fault == SerialSourceFault::kStepTooLong) return std::nullopt;
  const std::string why = SourceFaultText(source);
  if (why.empty()) return std::nullopt;
  return why + (run ? "連番を実行しませんでした。何も作成していません。" : "連番を設定しませんでした。") + "\n［組版QAVI7］";
}

std::optional<std::string> SerialAssignmentRefusal(std::span<const SerialSource> sources, std::string_view step) {
  if (step.size() > kSerialStepMaxBytes) return StepTooLongText(step.size()) + "連番を設定しませんでした。\n［組版QAVI7］";
  bool any = false;
  for (const SerialSource& source : sources) {
    if (source.kind == SerialSourceKind::kNone) continue;
    any = true;
    if (std::optional<std::string> refusal = SerialSourceRefusal(source, false)) return refusal;
    SerialColumn column = SerialColumnOf(source, step);
    const SerialStep& reading = *column.reading;
    if (reading.fault != SerialStepFault::kNone) return SerialStepFaultText(reading, step, SerialFormOf(source));
    if (reading.Zero()) return std::string(kZeroStepMessage);
    if (SerialNumberDigits(column.value, column.literal).empty()) {
      // A full-width digit (U+FF10 to U+FF19) is no digit the sequence counts: the user is told so.
      for (std::size_t i = 0; i + 2 < source.value.size(); ++i)
        if (source.value.compare(i, 2, "\xEF\xBC") == 0 && static_cast<unsigned char>(source.value[i + 2]) >= 0x90 &&
            static_cast<unsigned char>(source.value[i + 2]) <= 0x99)
          return std::string(kFullWidthDigitMessage);
      return std::string(kNoSerialDigitMessage);
    }
    // The second copy as the run makes it: each part of a symbol of two parts is a number of its own
    // (the step must advance one), and a step counting down must reach it.
    const AIErr err = AdvanceSerialValue(&column.value, &column.literal, reading, column.twoParts);
    if (err == kNoDigitsErr) return std::string(column.twoParts ? kZeroStepPartMessage : kZeroStepMessage);
    if (err == kBelowZeroErr) return std::string(kBelowZeroStepMessage);
  }
  if (!any) {
    const SerialStepForm none = PlainSerialStepForm("");
    const SerialStep reading = ReadSerialStep(step, none);
    if (reading.fault != SerialStepFault::kNone) return SerialStepFaultText(reading, step, none);
    if (reading.Zero()) return std::string(kZeroStepMessage);
  }
  return std::nullopt;
}

namespace {

// The sources of the selected objects, as the sequence reads them. 0 or the error that ended it.
AIErr ReadSelectedSources(std::span<const AIArtHandle> objects, std::vector<SerialSource>* sources) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SerialSource source;
    if (AIErr err = ReadSerialSource(objects[i], -1, &source); err != kNoErr) return err;
    if (source.kind == SerialSourceKind::kBarcode)
      SkipBarcodeGroupParts(objects, objects[i], &i, BarcodeGroupParts::kEverything);
    if (source.kind != SerialSourceKind::kNone) sources->push_back(std::move(source));
  }
  return kNoErr;
}

}  // namespace

namespace {

void SerialAlert(const std::string& text) {
  if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(text).c_str());
}

// The choice of run for a step typed as a number whose start holds several runs it may count: asked
// of the user (AskSerialRun) and kept as its text (SerialRunChoiceText). Nothing when the step needs
// none; false when nothing is to be set (the user cancelled, or typed no run's number: then told
// how to point at a run instead).
bool ChooseSerialRun(const SerialSource& source, const std::string& step, std::string* choice) {
  const SerialStepForm form = SerialFormOf(source);
  const SerialStep reading = ReadSerialStep(step, form);
  if (reading.fault != SerialStepFault::kChoose) return true;
  // The runs the step may count: for a step "a&b" those of the part that needs a choice.
  const bool twoSteps = form.twoParts && SerialJoinAt(step) != std::string::npos;
  const std::vector<SerialRunAt> runs = SerialRunsOf(form);
  std::vector<SerialRunAt> candidates;
  std::vector<std::string> texts;
  for (const SerialRunAt& c : SerialCandidatesOf(form)) {
    std::size_t index = 0;
    while (index < runs.size() && runs[index].first != c.first) ++index;
    std::string text = SerialRunChoiceText(form, index);
    if (twoSteps && ReadSerialStep(step, form, text).fault == SerialStepFault::kChoose) continue;
    candidates.push_back(c);
    texts.push_back(std::move(text));
  }
  bool cancelled = candidates.empty();
  const std::optional<std::size_t> chosen =
      candidates.empty() ? std::nullopt : AskSerialRun(form, candidates, SerialRunSubject::kSerialValue, &cancelled);
  if (!chosen) {
    // Told how to point at a run with the step instead; a cancel is the user's own answer.
    if (!cancelled || candidates.empty()) SerialAlert(SerialStepFaultText(reading, step, form));
    return false;
  }
  *choice = texts[*chosen];
  return true;
}

// Page numbers on the selected text frames that are no part of a symbol: a text of several runs of
// digits asks which one counts from page to page, kept with it. false when nothing is to be set.
bool ChoosePageNumberRuns(std::span<const AIArtHandle> objects, std::vector<std::string>* choices) {
  choices->assign(objects.size(), std::string());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (AssignArtType(objects[i]) != kTextFrameArt || HasItemBarcodeTag(objects[i])) continue;
    std::string text;
    if (ReadPageNumberText(objects[i], &text) != kNoErr) continue;
    const SerialStepForm form = PlainSerialStepForm(text);
    const std::vector<SerialRunAt> runs = SerialRunsOf(form);
    if (runs.size() < 2) continue;
    bool cancelled = false;
    const std::optional<std::size_t> chosen = AskSerialRun(form, runs, SerialRunSubject::kPageNumber, &cancelled);
    if (!chosen) {
      if (!cancelled) SerialAlert(kPageNumberNotChosenMessage);
      return false;
    }
    (*choices)[i] = SerialRunChoiceText(form, *chosen);
  }
  return true;
}

}  // namespace

AIErr WritePageNumberTags(std::span<const AIArtHandle> objects, std::int16_t role, const char* tagKey, bool textWidth) {
  std::vector<std::string> choices;
  if (!ChoosePageNumberRuns(objects, &choices)) return kNoErr;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    if (AIErr err = RemoveAssignTags(object); err != kNoErr) return err;
    if (AssignArtType(object) != kTextFrameArt || HasItemBarcodeTag(object)) continue;
    std::string value;
    if (AIErr err = SerialTagValue(role, object, textWidth, &value); err != kNoErr) return err;
    if (AIErr err = WriteStringTag(object, tagKey, value); err != kNoErr) return err;
    if (!choices[i].empty())
      if (AIErr err = WriteSerialRunChoiceTag(object, choices[i]); err != kNoErr) return err;
  }
  return kNoErr;
}

void AssignSerialRole(std::int16_t role, const std::string& step) {
  ItemArtList selection;
  if (selection.ReadSelectedFillable() != kNoErr) return;
  const std::span<const AIArtHandle> objects = selection.Objects();
  AIErr err = kNoErr;
  if (role == kRolePageNumber || role == kRolePageNumberLR) {
    err = WritePageNumberTags(objects, role, kAssignTagSerial, gQaviGlobals && gQaviGlobals->serialAutoTextWidth);
  } else if (role == kRoleNone && !step.empty()) {
    std::vector<SerialSource> sources;
    err = ReadSelectedSources(objects, &sources);
    // One source whose start holds several runs the step may count: the user points at one.
    std::string choice;
    if (err == kNoErr && sources.size() == 1 && step.size() <= kSerialStepMaxBytes &&
        !SerialSourceRefusal(sources.front(), false)) {
      if (!ChooseSerialRun(sources.front(), step, &choice)) return;
      sources.front().choice = choice;
    }
    if (err == kNoErr)
      if (const std::optional<std::string> refusal = SerialAssignmentRefusal(sources, step)) {
        SerialAlert(*refusal);
        return;
      }
    if (err == kNoErr) err = WriteSerialTags(objects, step, choice);
  }
  if (err != kNoErr) ShowErrorAlert(err);
  if (gSerialCheckDigitWarning) {
    // A check character typed wrong and corrected in the template symbol is named as the panel names it.
    const std::string told =
        gSerialStartCorrection.empty() ? std::string(kCheckDigitWarning) : kCheckDigitWarning + ("\n" + gSerialStartCorrection);
    SerialAlert(told);
  }
}

AIErr ClearSerialTags() {
  ItemArtList selection;
  if (AIErr err = selection.ReadSelectedFillable(); err != kNoErr) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();
  const auto* tags = HostSuite<AITagSuite>();
  bool asked = false;
  for (AIArtHandle object : objects) {
    const char* type = nullptr;
    if (tags->GetTagType(object, kAssignTagSerial, &type) != kNoErr) continue;
    if (objects.size() > 1 && !asked) {
      if (!SerialUserSaysYes(kClearSerialQuestion)) return kStopErr;
      asked = true;
    }
    if (AIErr err = tags->RemoveTag(object, kAssignTagSerial); err != kNoErr) return err;
    if (AIErr err = tags->RemoveTag(object, kAssignTagDelta); err != kNoErr && err != kTagNotFoundErr) return err;
    if (AIErr err = tags->RemoveTag(object, kAssignTagRun); err != kNoErr && err != kTagNotFoundErr) return err;
  }
  return kNoErr;
}

// ---- the panel's view

AIErr ReadSerialSelectionView(SerialSelectionView* view) {
  *view = SerialSelectionView{};
  ItemArtList selection;
  if (AIErr err = selection.ReadSelectedFillable(); err != kNoErr) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();
  std::int32_t sources = 0, assigned = 0;
  bool mixed = false;
  std::optional<AssignmentInfo> parsed;
  std::int16_t previousRole = kRoleInvalid;
  std::string previousTag;
  SerialSource first;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    SerialSource source;
    if (AIErr err = ReadSerialSource(object, -1, &source); err != kNoErr) {
      *view = SerialSelectionView{};
      return err;
    }
    if (source.kind == SerialSourceKind::kBarcode)
      SkipBarcodeGroupParts(objects, object, &i, BarcodeGroupParts::kEverything);
    if (source.kind != SerialSourceKind::kNone) {
      ++sources;
      const std::string tag = source.tagValue.value_or("");
      if (source.tagValue) {
        ++assigned;
        AssignmentInfo info;
        if (source.kind == SerialSourceKind::kText) info.textFrameType = AssignTextFrameType(object);
        ParseAssignValue(tag, &info, false);
        if (sources > 1 && ((previousRole != kRoleInvalid && info.role != previousRole) || tag != previousTag)) {
          mixed = true;
          break;
        }
        previousRole = info.role;
        parsed = info;
      }
      previousTag = tag;
      if (sources == 1) first = std::move(source);
    }
  }

  if (sources == 0) return kNoErr;
  // Shown up to the limit a start may have; a longer one is named below as refused.
  view->value = std::string(Utf8Prefix(first.value, kSerialValueMaxBytes));
  if (sources == 1) {
    view->oneSource = true;
    view->step = first.step.empty() ? StepTemplateOf(view->value) : first.step;
    ConvertToUtf8IfNeeded(&view->value);
    ConvertToUtf8IfNeeded(&view->step);
  } else {
    view->step = kSeveralSourcesText;
  }
  // Only several sources can disagree; one assigned source is the one parsed.
  if (assigned > 0 && mixed) {
    view->assignmentText = "?";
  } else if (assigned > 0 && parsed) {
    view->assignmentText = FormatFieldCaption(*parsed);
    view->assignment = parsed;
    // One serial object: what its first two copies get, before any copy is made.
    if (sources == 1 && first.fault == SerialSourceFault::kNone && first.tagValue &&
        first.tagValue->starts_with(kSerialRoleTag) && !first.step.empty()) {
      std::string preview = SerialPreviewText(first, first.step);
      ConvertToUtf8IfNeeded(&preview);
      view->assignmentText += "\r\n" + preview;
    }
  } else {
    view->assignmentText = "...";
  }
  // One object a run refuses: why, where its copies would be shown.
  if (sources == 1 && first.fault != SerialSourceFault::kNone) {
    std::string why = SourceFaultText(first);
    ConvertToUtf8IfNeeded(&why);
    view->assignmentText += "\r\n" + why;
  }
  return kNoErr;
}
