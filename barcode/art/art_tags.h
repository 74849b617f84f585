// The art tags of barcode symbols: the keys and values that mark a group as a symbol, its locator
// and its parts, and the writers and readers of parameter tags that every symbology's tag writer
// and reader use.
//
// Every tag of the scheme has the tag type "string" and a value of at most 255 bytes. Values by
// the parameter's type:
//   flag        "1" / "0"; read as true only for the exact text "1"
//   16-bit int  "%hd";  32-bit int "%ld"
//   text        the text itself, cut to 255 bytes at a character boundary
//   real        "%.6lf" with a leading '-' written as '_' (read back with '_' turned into '-')
// Numbers are written and read independently of the C locale.
#pragma once
#include <concepts>
#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/art_types.h"

// The group tag: "Parent" on a symbol group, "Loc" on its locator, empty on every other part.
inline constexpr const char* kBarcodeTagKey = "VKT_pvdla_Barcode";
inline constexpr std::string_view kBarcodeTagParent = "Parent";
inline constexpr std::string_view kBarcodeTagLocator = "Loc";

// Marker keys begin with this and end with "__"; the symbology's name lies between.
inline constexpr std::string_view kMarkerKeyPrefix = "VKT_pvdla_";
inline constexpr std::string_view kMarkerKeySuffix = "__";

// The data merge's assignment tags on template objects: every key begins with this.
inline constexpr std::string_view kAssignTagPrefix = "VKT_pvdla_Assign_";

// Longest value text of a tag, in bytes.
inline constexpr std::size_t kTagValueMaxBytes = 255;

// Result codes of the tag scheme and the selection walks.
inline constexpr AIErr kNothingSelectedErr = FourCC("!nNo");  // no (suitable) art selected
inline constexpr AIErr kPartlyRestoredErr = FourCC("!rSc");   // a symbol's data tag was missing
inline constexpr AIErr kTagTooLongErr = FourCC("!tLg");       // a long text tag exceeds its field
inline constexpr AIErr kTagBrokenErr = FourCC("!tBk");        // a number tag that is no number whole

// ---- value texts (pure)

// "%.6lf" of value with a leading '-' written as '_': -0.5 gives "_0.500000". Non-finite values
// give "0.000000".
std::string RealTagText(double value);
// The real of a tag text: a leading '_' read as '-', then a decimal number (leading blanks and a
// '+' accepted), then nothing but spaces and tabs. Nothing for a text that is not a number whole
// ("12x", "1.5.2": the program writes every number whole), or whose number is not finite.
std::optional<double> ParseRealTagText(std::string_view text);
// "%hd" / "%ld" read back whole; nothing for a text that is not a number in range whole.
std::optional<std::int16_t> ParseShortTagText(std::string_view text);
std::optional<std::int32_t> ParseLongTagText(std::string_view text);
// A number tag of a symbol that is present but no number whole (the readers below and the colour
// tags note it): the symbol's tags are broken, and whoever reads a symbol's tags into a block
// compares TagValueFaults before and after and refuses the reading whole (kTagBrokenErr) rather
// than take the panel's value, or the number the text starts with, in that field's place.
void NoteTagValueFault();
std::size_t TagValueFaults();
// The real a symbol of an older version stored for a value it kept in single precision through a
// 16.16 fixed-point number: the value as float, times 65536 truncated, divided back.
double OlderFixedPointValue(double stored);
// The longest prefix of text of at most 255 bytes that does not split a UTF-8 character.
std::string_view BoundedTagText(std::string_view text);

// ---- writers: each writes one tag of type "string" on art; 0 or the host's error

AIErr WriteBoolTag(AIArtHandle art, const char* key, bool flag);
AIErr WriteShortTag(AIArtHandle art, const char* key, std::int16_t value);
AIErr WriteLongTag(AIArtHandle art, const char* key, std::int32_t value);
// The text cut to 255 bytes at a character boundary.
AIErr WriteStringTag(AIArtHandle art, const char* key, std::string_view text);
// A length-prefixed text (length byte, then its bytes); a null text writes the empty text.
AIErr WritePascalTag(AIArtHandle art, const char* key, const std::uint8_t* text);
// As WritePascalTag, but the host's 'TGDT' (the key exists with another type) counts as success.
AIErr WritePascalTagLenient(AIArtHandle art, const char* key, const std::uint8_t* text);
AIErr WriteRealTag(AIArtHandle art, const char* key, double value);
// The data of a 2-D symbol, which may be far longer than 255 bytes and need not be UTF-8 (Shift_JIS
// bytes): the text whole, up to its first zero byte (the host's tags are C texts).
AIErr WriteLongTextTag(AIArtHandle art, const char* key, std::string_view text);

// ---- readers: 0 or the host's error ('TGNF' for a missing tag, 'TGDT' for a tag of another type);
// on an error the output is left unchanged.

// The value cut to 255 bytes at a character boundary (the value is outside input).
AIErr ReadStringTag(AIArtHandle art, const char* key, std::string* value);
// The value as a C text in out, cut at a character boundary so that the end zero fits.
AIErr ReadStringTag(AIArtHandle art, const char* key, std::span<char> out);
// A long text tag whole, byte for byte, when it holds at most capacity bytes; a longer value is
// kTagTooLongErr and leaves value unchanged (a field never takes part of a symbol's data).
AIErr ReadLongTextTag(AIArtHandle art, const char* key, std::size_t capacity, std::string* value);
// The value as a length-prefixed text (at most 255 bytes) in out.
AIErr ReadPascalTag(AIArtHandle art, const char* key, std::uint8_t (&out)[256]);
// flag becomes true exactly when the value is "1".
AIErr ReadBoolTag(AIArtHandle art, const char* key, bool* flag);
// The same for the integer flag fields of parameter blocks: 1 or 0.
template <std::integral T>
AIErr ReadBoolTag(AIArtHandle art, const char* key, T* flag) {
  bool b = false;
  const AIErr err = ReadBoolTag(art, key, &b);
  if (err == kNoErr) *flag = b ? T{1} : T{0};
  return err;
}
// Numbers: a present tag whose text is not a number in range whole leaves the value unchanged,
// returns 0 and notes the fault (NoteTagValueFault): the caller of the symbol's reader refuses it.
AIErr ReadShortTag(AIArtHandle art, const char* key, std::int16_t* value);
AIErr ReadLongTag(AIArtHandle art, const char* key, std::int32_t* value);
AIErr ReadRealTag(AIArtHandle art, const char* key, double* value);

// ---- the two key layouts of parameter tags
//
// A marker tag whose value is "QAVI4", "QAVI5" or "QAVI7" marks the current layout: every parameter
// has its own short key ("A", "b", "Q0"). Any other value marks a symbol of an older version, whose
// parameter keys are the marker key with its last character replaced by the short key
// ("VKT_pvdla_CODE39__" and "A" give "VKT_pvdla_CODE39_A"). A symbology whose current layout is
// marked by one value only (its own) names that value: every other value is then the older layout.
class ParamTagKeys {
 public:
  // Reads the marker tag's value; 0 or the host's error (the marker must be present). With a
  // currentValue, only that exact value marks the current layout.
  static AIErr Read(AIArtHandle art, std::string_view markerKey, ParamTagKeys* keys,
                    std::string_view currentValue = {});
  // The current layout.
  ParamTagKeys() = default;
  ParamTagKeys(std::string_view markerKey, std::string_view markerValue, std::string_view currentValue = {});
  bool older() const { return older_; }
  // For a symbology whose older layout stored its two-letter keys ("P0", "A2", ...) under the short
  // key itself: from here on Key gives those bare in either layout.
  void KeepTwoLetterKeysBare() { twoLetterKeysBare_ = true; }
  // The key under which the parameter with the short key is stored.
  std::string Key(std::string_view shortKey) const;

 private:
  std::string markerKey_;
  bool older_ = false;
  bool twoLetterKeysBare_ = false;
};

// ---- assignment tags

// Calls visit(key) for every assignment tag (key beginning kAssignTagPrefix) of art, from the last
// tag to the first, so that visit may remove the tag it is given. 0, or the first error of the
// host or of visit.
AIErr VisitAssignTags(AIArtHandle art, const std::function<AIErr(const std::string& key)>& visit);

// Copies every assignment tag (key beginning kAssignTagPrefix, type "string") of source onto
// destination under the same key, from the last tag to the first. A symbol that replaces an older
// one keeps the fields assigned to it this way. 0, or the error of the first failing read or write.
AIErr CopyAssignTags(AIArtHandle source, AIArtHandle destination);
