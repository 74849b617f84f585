// Finding a text style's font in the host's font list, the font-menu text of a font, and the
// measurements of text in a style's font.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/text_style.h"
#include "platform/host_types.h"
#include "platform/suites/font.h"

// `TextStyle::styleKind` values.
inline constexpr std::int32_t kFontKindOpenType = 0;
inline constexpr std::int32_t kFontKindTrueType = 1;
inline constexpr std::int32_t kFontKindOther = -1;  // in a search: any kind

// OpenType when the host marks the font so, else TrueType by its technology, else other.
std::int32_t FontStyleKind(const AIFontInfo& info);
// "\t [TrueType]", "\t [OpenType]", or nothing for other kinds.
std::string_view FontKindSuffix(std::int32_t kind);

// Finds the style's font and fills fontIndex, fontName, styleKind, displayName and fontInfoFlag;
// with a character height (mm) other than 0 also fontSize = StandardTextSize of that height.
// Preference: the stored name of the stored kind (any kind for -1); with an empty name the last
// font named "OCRB" or "OCRB-OT" (the first when the name is empty), else the first "OCR-B";
// otherwise the host's default font (selector 0). fontIndex is the host's own index of the font.
// When the host refuses the default font or the count, nothing changes; when the default font is
// not in the list either, fontIndex becomes -1 and nothing else is filled. Always returns 0.
//
// The result of a request is kept and given again for identical requests (same name, kind, default
// font and font list), so a data merge that asks per record walks the list once.
int ResolveTextFont(TextStyle& style, double heightMm);
// The same for label text: without the OCR-B preference, with the default font of selector 1
// (selector 0 when the host refuses 1).
int ResolveLabelFont(TextStyle& style, double heightMm);
// 1 when the style's name (and kind, unless -1) is in the font list, with fontIndex set to its
// index; 0 otherwise, the style unchanged. An empty name never matches.
int FindTextFont(TextStyle& style);

// Turns a font-menu item (user-interface name, the "◆" mark of a font whose flag is 0, and the kind
// suffix) back into the font's name and kind. Without a matching font the item keeps its text
// without the mark and kind is not set. 0, or the host's error when it cannot count its fonts.
AIErr MatchFontListItem(std::string& item, std::int32_t* kind);
// A font menu item (UTF-16, as a font combo box holds it) taken into the style: its font name (cut
// at a character boundary to 255 bytes) and, when a font matches, its kind. 0 or the host's error.
AIErr TakeFontMenuItem(TextStyle& style, std::u16string_view item);

// Ascent and descent of text in the style (points): OCR-B faces by their fixed proportions, any
// other font by the host's metrics scaled to fontSize. On a host error both are 0.
AIErr GetTextVerticalMetrics(const TextStyle& style, double* ascent, double* descent);

// The height of the digit "0" (points) in the style's font at its size. When the font has no glyph
// for it, the alert "指定のフォントに使用キャラクタのグリフが定義されていないため計算できません。..."
// is shown and kNoGlyphErr returned; on every failure the height is 0.
AIErr MeasureDigitHeight(const TextStyle& style, double* height);
// The advance width of the digit "0" (points), with the same failures as MeasureDigitHeight.
AIErr MeasureDigitAdvance(const TextStyle& style, double* advance);

// Forgets the kept results of the font look-ups. Never needed for correctness (a changed font list
// has a new serial number); tests use it to start each case from nothing kept.
void ForgetResolvedFonts();
