/*
 * Artboard names come from a template held in ArtboardNameState from page to page.
 * MakeNameTemplate swaps each placeholder for a slot token, and BuildArtboardName calls it on page
 * 1 (or when no template exists yet). For each page it then reads the used slots' fields from the
 * record at the stream's position and passes them to ComposeArtboardName. That step counts the
 * first digit run, puts the field texts in place of the tokens and cuts the name.
 * PreviewArtboardName runs the same path for one record, as page 1.
 */
#include "merge/run/artboard_names.h"

#include <algorithm>
#include <cstring>

#include "merge/assign/assign_values.h"
#include "merge/data/data_file.h"
#include "merge/data/data_file_io.h"
#include "merge/modes/serial_digits.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/artboard.h"

namespace artboard_names_detail {
namespace {

// The characters of a field that a name made of fields takes at most: more than an artboard name
// (99 characters) or a file name (251 bytes) keeps.
constexpr std::size_t kNameFieldMaxChars = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Slot 0 gives "{=A}" and slot 7 gives "{=H}". Tokens hold no digits, so CountFirstDigitRun never
// changes them.
std::string TokenOfSlot(std::size_t slot) { return std::string("{=") + static_cast<char>('A' + slot) + "}"; }

void ReplaceEvery(std::string* text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return;
  // The search resumes after the inserted text, so a replacement that contains find is never
  // scanned again and the loop ends.
  for (std::size_t at = text->find(find); at != std::string::npos; at = text->find(find, at + replacement.size()))
    text->replace(at, find.size(), replacement);
}

// The longest prefix of text holding at most max UTF-8 characters (counted by their lead bytes).
std::string_view FirstCharacters(std::string_view text, std::size_t max) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are skipped, so the cut falls before the lead byte of
    // character max + 1 and no character is split. For example, with max 2 the text "aéb" is cut
    // to "aé" (3 bytes).
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > max) return text.substr(0, i);
  }
  return text;
}

}  // namespace
}  // namespace artboard_names_detail

namespace abn = artboard_names_detail;

std::int32_t FindNamePlaceholder(std::string_view name, std::string* placeholder, std::int16_t* fieldNumber) {
  placeholder->clear();
  *fieldNumber = -1;
  const std::size_t open = name.find("[=");
  if (open == std::string_view::npos) return -1;
  // The "]" is searched only after "[=", so a "]" that comes earlier does not close the
  // placeholder.
  const std::size_t close = name.find(']', open + 2);
  if (close == std::string_view::npos) return -1;
  const std::string_view inside = name.substr(open + 2, close - open - 2);
  // Only the first digit run inside the brackets counts, so "[=x12y]" gives field 12.
  const auto first = std::find_if(inside.begin(), inside.end(), abn::IsDigit);
  const auto last = std::find_if_not(first, inside.end(), abn::IsDigit);
  const std::int16_t field =
      FieldNumberOfDigits(inside.substr(static_cast<std::size_t>(first - inside.begin()),
                                        static_cast<std::size_t>(last - first)),
                          kNamePlaceholderMaxDigits);
  if (field <= 0) return -1;
  *placeholder = std::string(name.substr(open, close - open + 1));
  *fieldNumber = field;
  return 0;
}

void MakeNameTemplate(std::string_view baseName, ArtboardNameState* state) {
  state->nameTemplate = std::string(Utf8Prefix(baseName, kNameTemplateMaxBytes));
  state->fieldNumbers.fill(0);
  for (std::size_t slot = 0; slot < kNameSlotCount; ++slot) {
    std::string placeholder;
    std::int16_t field = -1;
    // Each found placeholder is removed everywhere it occurs, so the next search finds a different
    // one. A placeholder without a field number ends the loop and stays in the template as plain
    // text.
    if (FindNamePlaceholder(state->nameTemplate, &placeholder, &field) != 0) break;
    state->fieldNumbers[slot] = field;
    abn::ReplaceEvery(&state->nameTemplate, placeholder, abn::TokenOfSlot(slot));
  }
  state->templateMade = true;
}

std::string ComposeArtboardName(const ArtboardNameState& state, std::int32_t pageNumber,
                                std::span<const std::string> fields) {
  std::string name = state.nameTemplate;
  // Slots are filled in order from 0, so a field number in slot 0 means the template has at least
  // one token.
  const bool hasTokens = state.fieldNumbers[0] > 0;

  // The page number counted in the name's first run of digits, as wide as
  // the run at least and exact at any length; the tokens hold no digit.
  const AIErr counted = CountFirstDigitRun(&name, static_cast<std::uint64_t>(std::max(pageNumber, 1) - 1));
  // A name with tokens but no digits gets nothing appended. A name with neither, such as "Card",
  // becomes "Card 2" on page 2.
  if (counted == kNoDigitsErr && !hasTokens) {
    name += ' ';
    name += std::to_string(pageNumber);
  }

  ReplaceNameTokens(state, fields, &name);
  // The cut comes after token replacement, so field texts count toward the 99 characters.
  name = std::string(abn::FirstCharacters(name, kArtboardNameMaxChars));
  if (name.empty()) name = kEmptyArtboardName;
  return name;
}

void ReplaceNameTokens(const ArtboardNameState& state, std::span<const std::string> fields, std::string* name) {
  // The loop stops at the first unused slot, matching how MakeNameTemplate fills the slots.
  for (std::size_t slot = 0; slot < kNameSlotCount && state.fieldNumbers[slot] > 0; ++slot)
    abn::ReplaceEvery(name, abn::TokenOfSlot(slot), slot < fields.size() ? fields[slot] : std::string());
}

AIErr ReadNameFields(const ArtboardNameState& state, std::FILE* stream, std::array<std::string, kNameSlotCount>* fields) {
  for (std::size_t slot = 0; slot < kNameSlotCount && state.fieldNumbers[slot] > 0; ++slot) {
    std::int32_t field = state.fieldNumbers[slot];
    std::string& text = (*fields)[slot];
    if (AIErr err = ReadField(stream, &field, &text, false); err != kNoErr) return err;
    // Read whole; a name keeps fewer characters than this of any one field (an artboard name 99, a
    // file name 251 bytes), and a template that repeats a token many times stays small.
    text.resize(abn::FirstCharacters(text, abn::kNameFieldMaxChars).size());
  }
  return kNoErr;
}

AIErr BuildArtboardName(ArtboardNameState* state, std::int32_t pageNumber, std::FILE* stream, std::string* name) {
  // The template is rebuilt on every page 1, so each run uses the base name read at its start.
  if (pageNumber == 1 || !state->templateMade) MakeNameTemplate(state->baseName, state);
  std::array<std::string, kNameSlotCount> fields;
  if (AIErr err = ReadNameFields(*state, stream, &fields); err != kNoErr) {
    *name = state->baseName;
    return err;
  }
  *name = ComposeArtboardName(*state, pageNumber, fields);
  return kNoErr;
}

AIErr PreviewArtboardName(std::int32_t recordNumber, std::span<char> name) {
  const QaviGlobals* g = gQaviGlobals;
  if (!g || name.empty()) return kBadParameterErr;
  DataFileHandle file;
  if (AIErr err = OpenDataFileAtFirstRecord(*g, &file); err != kNoErr) return err;
  // Opening the file leaves the stream at record 1, so a seek is needed only for record 2 or
  // later.
  if (recordNumber >= 2) {
    std::int64_t position = 0;
    if (AIErr err = SeekRecord(file.get(), recordNumber, &position); err != kNoErr) return err;
  }

  ArtboardNameState state;
  if (AIErr err = HostSuite<AIArtboardSuite>()->GetArtboardName(0, &state.baseName); err != kNoErr) return err;
  std::string built;
  if (AIErr err = BuildArtboardName(&state, 1, file.get(), &built); err != kNoErr) return err;
  // The span is limited to kArtboardNamePreviewBytes + 1 bytes, room for the preview text and its
  // terminator.
  CopyUtf8Bounded(name.first(std::min(name.size(), kArtboardNamePreviewBytes + 1)), built);
  return kNoErr;
}
