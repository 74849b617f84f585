/*
 * Turns a run plan into the path of an output document. First a naming path is set from the
 * template's name, a data field or a name template filled from the record's fields. Then
 * MakeOutputFileName puts the serial number into that name and cuts the name to fit. It replaces
 * bytes no file system takes, and it moves the name off the template's own file and off names the
 * run gave before. PreviewOutputName does both steps for the plan's first record;
 * MakeOutputFileName refuses a plan whose namingPath is still empty.
 */
#include "merge/run/output_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>

#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "plugin/case_fold.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"

namespace output_names_detail {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A negative n is written as 0; 24 bytes hold the 19 digits of the largest int64_t.
std::string DecimalOf(std::int64_t n) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::max<std::int64_t>(n, 0));
  return std::string(digits, end);
}

// n in decimal, zero-padded on the left to width digits (a longer number is kept whole).
std::string PaddedDecimal(std::int64_t n, std::int32_t width) {
  std::string text = DecimalOf(n);
  // The width is clamped to 0..kSerialMaxDigits: PaddedDecimal(7, 3) is "007", PaddedDecimal(1234,
  // 2) stays "1234".
  const auto w = static_cast<std::size_t>(std::clamp(width, 0, kSerialMaxDigits));
  if (text.size() < w) text.insert(0, w - text.size(), '0');
  return text;
}

// Leading and trailing dots and spaces removed; an empty text becomes "_".
void TrimDotsAndSpaces(std::string* text) {
  const std::size_t first = text->find_first_not_of(". ");
  // A text of only dots and spaces, such as " . ", becomes "_"; "..a b. " becomes "a b".
  if (first == std::string::npos) {
    *text = "_";
    return;
  }
  const std::size_t last = text->find_last_not_of(". ");
  *text = text->substr(first, last - first + 1);
}

// Whether a file name stands for a device on Windows: its part before the first dot, trailing
// spaces dropped, is PRN, NUL, CON, AUX, or COM or LPT and a digit (superscripts 1 to 3 included),
// in any case. "con", "nul.txt" and "Com1 .log" are devices; "con_1" and "icon" are not.
bool NamesDevice(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper(stem);
  std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
  if (upper == "PRN" || upper == "NUL" || upper == "CON" || upper == "AUX") return true;
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
  // AsciiUpper leaves bytes above 0x7F as they are, so the multi-byte endings compare unchanged.
  const std::string_view number = std::string_view(upper).substr(3);
  return (number.size() == 1 && IsAsciiDigit(number[0])) || number == "\xC2\xB9" || number == "\xC2\xB2" ||
         number == "\xC2\xB3";
}

// A name that stands for a device is enclosed in "_", kept within room bytes.
void AvoidDeviceName(std::string* text, std::size_t room) {
  // Two bytes of room are kept for the underscores: "con" becomes "_con_".
  if (!NamesDevice(*text)) return;
  *text = "_" + std::string(Utf8Prefix(*text, room > 2 ? room - 2 : 0)) + "_";
}

}  // namespace
}  // namespace output_names_detail

namespace ond = output_names_detail;

std::uint32_t DuplicateNameList::Uses(std::string_view name) const {
  const auto it = uses_.find(Key(name));
  return it == uses_.end() ? 0 : it->second;
}

// Names that differ only in case, or only past the first kDuplicateNameMaxBytes bytes, share one
// count.
std::string DuplicateNameList::Key(std::string_view name) { return FileNameKey(Utf8Prefix(name, kDuplicateNameMaxBytes)); }

// Only '/' separates folders, and the folder keeps it. The extension starts at the name's last
// dot: "a/b.c.ai" gives "a/", "b.c" and ".ai", and a name without a dot is all base.
OutputPathParts SplitOutputPath(std::string_view path) {
  OutputPathParts parts;
  const std::size_t slash = path.find_last_of('/');
  const std::size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
  parts.folder = std::string(path.substr(0, nameAt));
  const std::string_view name = path.substr(nameAt);
  const std::size_t dot = name.find_last_of('.');
  parts.base = std::string(name.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(name.substr(dot));
  return parts;
}

std::string FileNameKey(std::string_view name) { return FoldCaseUtf8(name); }

std::string FilePathKey(std::string_view path) {
  // The key comes from the text alone, without the file system: "a/./B.ai" and "a/b.ai" give the
  // same key.
  return FileNameKey(std::filesystem::path(path).lexically_normal().string());
}

bool SameFilePath(std::string_view a, std::string_view b) { return FilePathKey(a) == FilePathKey(b); }

std::int32_t DefaultSerialWidth(const KumihanRunPlan& plan) {
  const std::int64_t perDocument = std::max<std::int64_t>(plan.pagesPerDocument, 1);
  // The document count is rounded up. For example, 25 pages at 2 a document give 13 documents, so
  // with startNumber 1 the width is 2.
  const std::int64_t documents = (std::max<std::int64_t>(plan.pageCount, 0) + perDocument - 1) / perDocument;
  return static_cast<std::int32_t>(ond::DecimalOf(std::max<std::int64_t>(documents, plan.startNumber)).size());
}

// Digits are filled from the right; number digits left over go to the front. With n = 45, "ab12c3"
// becomes "ab04c5"; with n = 12345, "a1b2" becomes "123a4b5"; a name with no digits gets the whole
// number in front.
void ReplaceDigitsWithNumber(std::string* name, std::int64_t n) {
  const auto digitCount = static_cast<std::size_t>(std::count_if(name->begin(), name->end(), ond::IsAsciiDigit));
  std::string number = ond::DecimalOf(n);
  if (number.size() < digitCount) number.insert(0, digitCount - number.size(), '0');
  std::string out;
  out.reserve(name->size() + number.size());
  // Built backwards: the name's last character first.
  std::size_t left = number.size();
  for (auto it = name->rbegin(); it != name->rend(); ++it) out.push_back(ond::IsAsciiDigit(*it) ? number[--left] : *it);
  while (left > 0) out.push_back(number[--left]);
  std::reverse(out.begin(), out.end());
  *name = std::move(out);
}

// Only the first valid placeholder is replaced. With n = 7, "doc[NNN]" becomes "doc007", and
// "doc[n-]" with width 2 becomes "doc07". Without a placeholder the number is put in front
// unpadded: "a[x]b" becomes "7a[x]b".
void ReplaceNumberPlaceholder(std::string* name, std::int64_t n, std::int32_t width) {
  for (std::size_t open = name->find('['); open != std::string::npos; open = name->find('[', open + 1)) {
    std::size_t at = open + 1;
    while (at < name->size() && ond::AsciiUpper((*name)[at]) == 'N') ++at;
    const std::size_t letters = at - open - 1;
    if (letters == 0 || at >= name->size()) continue;
    std::int32_t digits = 0;
    if ((*name)[at] == ']') {
      digits = static_cast<std::int32_t>(std::min<std::size_t>(letters, kSerialMaxDigits));
    } else if (letters == 1 && (*name)[at] == '-' && at + 1 < name->size() && (*name)[at + 1] == ']') {
      digits = width;
      ++at;
    } else {
      continue;
    }
    name->replace(open, at + 1 - open, ond::PaddedDecimal(n, digits));
    return;
  }
  name->insert(0, ond::DecimalOf(n));
}

void ReplaceReservedNameCharacters(std::string* text) {
  for (char& c : *text)
    if ((std::strchr("\\/:*?\"<>|", c) && c != '\0') || IsControlNameByte(c)) c = '-';
}

bool IsControlNameByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x01 && b <= 0x1F) || b == 0x7F;
}

bool IsReservedDeviceName(std::string_view name) { return ond::NamesDevice(name); }

AIErr MakeOutputFileName(KumihanRunPlan* plan, std::int64_t n, DuplicateNameList* list) {
  if (plan->namingPath.empty()) return kBadParameterErr;
  const OutputPathParts parts = SplitOutputPath(plan->namingPath);
  const std::string extension(Utf8Prefix(parts.extension, kOutputNameSourceMaxBytes));
  const std::string base(Utf8Prefix(parts.base, kOutputNameSourceMaxBytes - extension.size()));
  // After a failed naming, every serial mode except the affixed one is off. The serial then goes
  // in front, as with field names.
  const bool failed = plan->namingFailed != 0;
  const bool fieldNames = plan->namingSource == 1;
  const bool withoutSerial = fieldNames && plan->fieldSerialMode == 1 && !failed;
  const std::int32_t defaultWidth = DefaultSerialWidth(*plan);

  const bool intoDigits = !fieldNames && !failed && plan->serialPosition == 2;
  const bool intoPlaceholder = !fieldNames && !failed && plan->serialPosition == 3;
  const bool affixed = !withoutSerial && !intoDigits && !intoPlaceholder;
  std::int32_t width = defaultWidth;
  // The width actually used is written back into the plan. For example, with a default width of 3
  // and serialDigits 2, plan->serialDigits becomes 3.
  if (affixed && plan->serialDigits > 1) {
    width = std::min<std::int32_t>(std::max<std::int32_t>(width, plan->serialDigits), kSerialMaxDigits);
    plan->serialDigits = static_cast<std::int16_t>(width);
  }
  const std::string serial = ond::PaddedDecimal(n, width);
  auto compose = [&](std::string_view from) {
    std::string made(from);
    if (intoDigits) {
      ReplaceDigitsWithNumber(&made, n);
    } else if (intoPlaceholder) {
      ReplaceNumberPlaceholder(&made, n, defaultWidth);
    } else if (affixed) {
      // The base is cut to leave room for the separator and the number.
      const std::string cut(Utf8Prefix(made, kOutputNameSourceMaxBytes - 1 - std::min<std::size_t>(width, 253)));
      made = !fieldNames && !failed && plan->serialPosition == 1 ? cut + "_" + serial : serial + "_" + cut;
    }
    return made;
  };
  // A number wider than its places can make the name too long for a file name: the base is cut
  // (never the number) until it fits.
  const std::size_t room = kOutputFileNameMaxBytes - extension.size();
  std::string_view from = base;
  std::string text = compose(from);
  // Each pass shortens the base by the bytes that are over. The loop stops once the base is empty,
  // even if the number alone is still too long.
  while (text.size() > room && !from.empty()) {
    from = Utf8Prefix(from, from.size() - std::min(from.size(), text.size() - room));
    text = compose(from);
  }
  // What no file system takes: control characters, dots and spaces at the ends, device names.
  for (char& c : text)
    if (IsControlNameByte(c)) c = '-';
  ond::TrimDotsAndSpaces(&text);
  // Trimming can only shorten the text, but the device check further down needs the text within
  // room.
  if (text.size() > room) {
    text = std::string(Utf8Prefix(text, room));
    ond::TrimDotsAndSpaces(&text);
  }
  ond::AvoidDeviceName(&text, room);

  // Never the template's own file, and with a list never a name given before in this run: a suffix
  // "_u" with the first free u (a repeat starts after the uses so far, the template's name at 1).
  auto taken = [&](const std::string& candidate) {
    return SameFilePath(parts.folder + candidate + extension, plan->templatePath) || (list && list->Contains(candidate));
  };
  if (taken(text)) {
    // For example, with "doc" given once before, u starts at 2. "doc_2" is taken when it is free,
    // and "doc" then records 2 so that its next repeat starts at 3.
    std::uint32_t u = list && list->Contains(text) ? list->Uses(text) + 1 : 1;
    std::string candidate;
    for (;; ++u) {
      const std::string suffix = "_" + std::to_string(u);
      candidate = std::string(Utf8Prefix(text, room > suffix.size() ? room - suffix.size() : 0)) + suffix;
      if (!taken(candidate)) break;
    }
    if (list && list->Contains(text)) list->SetUses(text, u);
    text = std::move(candidate);
  }
  // Every name handed out counts at least once, so a later run of the same name is suffixed.
  if (list) list->SetUses(text, std::max<std::uint32_t>(list->Uses(text), 1));

  plan->outputPath = parts.folder + text + extension;
  return kNoErr;
}

AIErr NameFromField(std::FILE* stream, KumihanRunPlan* plan, bool lastFieldFallback) {
  std::int32_t field = plan->namingField;
  std::string text;
  if (AIErr err = ReadField(stream, &field, &text, lastFieldFallback); err != kNoErr) return err;
  // With the fallback, ReadField may settle on another field; the plan keeps the field it settled
  // on.
  if (lastFieldFallback) plan->namingField = field;
  // An empty field marks the field name as unusable and names the document kUnnamedOutputBase.
  if (text.empty()) {
    text = kUnnamedOutputBase;
    plan->fieldNameUsable = 0;
  } else if (plan->namingSource == 1 && plan->fieldSerialMode == 1 && ond::NamesDevice(text)) {
    // Checked as the file name will be: without the dots and spaces its ends lose.
    ond::TrimDotsAndSpaces(&text);
    ReplaceReservedNameCharacters(&text);
    // In this mode no serial is added to the name to break up a device name, so the field's text
    // is enclosed here.
    text = "_" + text + "_";
    plan->fieldNameUsable = 1;
  } else {
    ReplaceReservedNameCharacters(&text);
    plan->fieldNameUsable = 1;
  }
  const OutputPathParts parts = SplitOutputPath(plan->templatePath);
  // The folder and extension always come from the template, whatever the field holds.
  plan->namingPath = parts.folder + text + parts.extension;
  return kNoErr;
}

AIErr BuildTemplateBasedName(bool firstDocument, KumihanRunPlan* plan, std::FILE* stream) {
  const OutputPathParts parts = SplitOutputPath(plan->templatePath);
  // The name template is rebuilt on the first document; otherwise it is rebuilt only when it was
  // never made.
  if (firstDocument || !plan->namingTokens.templateMade)
    MakeNameTemplate(Utf8Prefix(parts.base, kOutputNameSourceMaxBytes), &plan->namingTokens);
  std::array<std::string, kNameSlotCount> fields;
  if (AIErr err = ReadNameFields(plan->namingTokens, stream, &fields); err != kNoErr) return err;
  std::string name = plan->namingTokens.nameTemplate;
  ReplaceNameTokens(plan->namingTokens, fields, &name);
  if (plan->namingTokens.fieldNumbers[0] > 0) ReplaceReservedNameCharacters(&name);
  // Names longer than kTemplateBasedNameMaxBytes are cut at a UTF-8 boundary.
  name = name.empty() ? std::string(kUnnamedOutputBase) : std::string(Utf8Prefix(name, kTemplateBasedNameMaxBytes));
  plan->namingPath = parts.folder + name + parts.extension;
  return kNoErr;
}

void NameAfterFailure(KumihanRunPlan* plan) {
  const OutputPathParts parts = SplitOutputPath(plan->templatePath);
  plan->namingPath = parts.folder + std::string(kUnnamedOutputBase) + parts.extension;
  // namingFailed makes MakeOutputFileName put the serial in front of the name, whatever serial
  // position the plan has.
  plan->namingFailed = 1;
}

AIErr PreviewOutputName(KumihanRunPlan* plan, bool pathOnly) {
  const QaviGlobals* g = gQaviGlobals;
  if (!g) return kBadParameterErr;
  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(*g, &file); err != kNoErr) return err;
  // The file is opened at the first record, so a seek is needed only from record 2 onward.
  if (plan->firstRecord >= 2) {
    std::int64_t position = 0;
    if (AIErr err = SeekRecord(file.get(), plan->firstRecord, &position); err != kNoErr) return err;
  }
  plan->namingFailed = 0;
  if (plan->namingSource == 0) {
    if (AIErr err = BuildTemplateBasedName(true, plan, file.get()); err != kNoErr) return err;
  } else if (NameFromField(file.get(), plan, true) != kNoErr) {
    // A field that cannot be read does not fail the preview: the template's own path is used as
    // the naming path.
    plan->namingPath = plan->templatePath;
  }
  if (!pathOnly)
    if (AIErr err = MakeOutputFileName(plan, plan->startNumber, nullptr); err != kNoErr) ShowErrorAlert(err);
  return kNoErr;
}
