// The host's font list, as the font menus of the module need it.
#pragma once
#include <string>

#include "platform/host_types.h"

struct _AIFontKey;
using AIFontKey = _AIFontKey*;

// Font technologies.
inline constexpr std::int16_t kAIType1FontTechnology = 0;
inline constexpr std::int16_t kAITrueTypeFontTechnology = 1;
inline constexpr std::int16_t kAICIDFontTechnology = 2;
inline constexpr std::int16_t kAIOtherFontTechnology = 3;

struct AIFontInfo {
  std::int16_t technology = kAIOtherFontTechnology;
  AIBoolean isOpenType = 0;  // an OpenType font (whatever its outlines)
  // The host's mark of a face that holds Japanese glyphs (1), or not (0).
  std::int32_t flag = 0;
};

// The font has no glyph for the character asked.
constexpr AIErr kNoGlyphErr = FourCC("!Gly");

struct AIFontSuite {
  static constexpr const char* kName = "AI Font Suite";
  static constexpr std::int32_t kVersion = 6;
  // The fonts in the host's order, indexed from 0. kBadParameterErr for an index out of range.
  virtual AIErr CountFonts(std::int32_t* count) const = 0;
  virtual AIErr IndexFontList(std::int32_t index, AIFontKey* font) const = 0;
  // The font's name ("OCRB", "NotoSansCJKjp-Regular"): ASCII, as stored in documents.
  virtual AIErr GetFontName(AIFontKey font, std::string* name) const = 0;
  // The name shown to the user ("Noto Sans CJK JP Regular").
  virtual AIErr GetUserFontUIName(AIFontKey font, std::u16string* name) const = 0;
  virtual AIErr GetFontInfo(AIFontKey font, AIFontInfo* info) const = 0;
  // The font named name (as GetFontName gives it); kNotFoundErr when the list has none.
  virtual AIErr FindFont(const char* name, AIFontKey* font) const = 0;
  // The default font of a selector: 0 for digits (an OCR-B face when installed), 1 for labels.
  // kBadParameterErr for another selector, kNotFoundErr when the list has no default face.
  virtual AIErr GetDefaultFont(std::int32_t selector, AIFontKey* font) const = 0;
  // Ascent and descent of the font per point of size.
  virtual AIErr GetFontMetrics(AIFontKey font, AIReal* ascent, AIReal* descent) const = 0;
  // Ink height of the font's glyph for ch per point of size; '!Gly' when the font has no glyph.
  virtual AIErr GetGlyphHeight(AIFontKey font, char32_t ch, AIReal* height) const = 0;
  // Advance width of the font's glyph for ch per point of size; kNoGlyphErr when it has none.
  virtual AIErr GetGlyphAdvance(AIFontKey font, char32_t ch, AIReal* advance) const = 0;
  // A number that changes whenever the font list changes, so that a caller may keep what it found
  // in the list for as long as the number stays the same.
  virtual AIErr GetFontListSerial(std::uint32_t* serial) const = 0;

 protected:
  ~AIFontSuite() = default;
};
