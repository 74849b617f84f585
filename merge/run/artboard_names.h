// Names of the artboards a run adds, built from the first artboard's name and the current record.
//
// In the name the user writes placeholders "[=" field number "]" (the first digit run inside, at
// most 96 digits); each takes the text of that field. The name's first digit run counts up from
// page to page (CountFirstDigitRun: exact at any length), and a name with neither digits nor
// placeholders gets the page number appended.
// Field texts are never renumbered: the placeholders become tokens "{=A}" to "{=H}" (no digits)
// before the page number is set, and the tokens become the field texts after.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "platform/host_types.h"

inline constexpr std::size_t kNameSlotCount = 8;
inline constexpr std::size_t kNamePlaceholderMaxDigits = 96;
inline constexpr std::size_t kNameTemplateMaxBytes = 1023;
inline constexpr std::size_t kArtboardNameMaxChars = 99;  // UTF-8 characters
inline constexpr std::size_t kArtboardNamePreviewBytes = 1023;
inline constexpr std::string_view kEmptyArtboardName = "________";

// What a run keeps from page to page for its artboard names (held by the page's context).
struct ArtboardNameState {
  std::string baseName;      // the first artboard's name before the run, UTF-8
  std::string nameTemplate;  // baseName (at most 1,023 bytes) with its placeholders as tokens
  std::array<std::int16_t, kNameSlotCount> fieldNumbers{};  // 0: the slot holds no placeholder
  bool templateMade = false;
};

// The first placeholder of name: 0 with its text ("[=2]") and field number when it has a field
// number (1 to 32767, read from at most 96 digits); otherwise -1 with both outputs emptied (-1).
std::int32_t FindNamePlaceholder(std::string_view name, std::string* placeholder, std::int16_t* fieldNumber);

// Turns baseName (cut to 1,023 bytes at a character boundary) into the name template: slot by
// slot, the first placeholder left becomes the slot's token everywhere it occurs; the search ends
// at a placeholder without a field number, which stays as text.
void MakeNameTemplate(std::string_view baseName, ArtboardNameState* state);

// The name of page pageNumber from the template and the texts of the used slots (fields[i] for
// slot i): the first digit run (value v, width w) becomes pageNumber + v - 1 zero-padded to w
// digits (CountFirstDigitRun: exact at any length), or " " and pageNumber is appended when the template
// has neither digits nor tokens;
// then the tokens take the field texts, the name is cut to 99 characters and an empty name
// becomes "________".
std::string ComposeArtboardName(const ArtboardNameState& state, std::int32_t pageNumber,
                                std::span<const std::string> fields);

// Replaces every token of the used slots in *name by its field text (fields[i] for slot i; an
// absent text by nothing).
void ReplaceNameTokens(const ArtboardNameState& state, std::span<const std::string> fields, std::string* name);
// Reads the texts of the used slots' fields of the record at the stream's position (ReadField
// without the last-field fallback). 0 or ReadField's first error.
AIErr ReadNameFields(const ArtboardNameState& state, std::FILE* stream, std::array<std::string, kNameSlotCount>* fields);

// The name of page pageNumber (1-based) for the record at the stream's position: on page 1 (or
// when no template was made yet) the template is made from state->baseName; the fields of the used
// slots are read with ReadField. 0, or ReadField's error with *name the base name.
AIErr BuildArtboardName(ArtboardNameState* state, std::int32_t pageNumber, std::FILE* stream, std::string* name);

// The name the first added artboard would get for record recordNumber (1-based) of the work
// record's data file, as a UTF-8 C text in name (cut at a character boundary): the file is opened,
// a byte-order mark skipped, the record sought, and the document's first artboard name built for
// page 1. 0, kDataOpenErr ('!oPn') when the file cannot be opened, SeekRecord's, ReadField's or
// the host's error.
AIErr PreviewArtboardName(std::int32_t recordNumber, std::span<char> name);
