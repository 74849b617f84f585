/*
 * Looks up a text style's font in the host's font list through the host font suite, turns
 * font-menu items back into font names, and measures text in a style's font. Resolve, shared by
 * ResolveTextFont and ResolveLabelFont, and FindTextFont both walk the list by index. Each keeps
 * its outcome in a six-slot ring keyed by request, stored name, kind, default font name and the
 * list's serial number, so an identical later request is answered by Apply without walking. A walk
 * is kept only when the host described every font it met and a serial was available.
 */
#include "barcode/fonts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "plugin/ai_error.h"
#include "plugin/ui/dialog_helpers.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

namespace {

// Names of the OCR-B faces that the digit text prefers: "OCRB" and "OCRB-OT" (the last in the list
// wins), then "OCR-B" (the first wins).
constexpr std::string_view kOcrBNames[] = {"OCRB", "OCRB-OT"};
// A font of this name is taken only while nothing is chosen yet, so the first "OCR-B" wins, and
// any later "OCRB" or "OCRB-OT" still replaces it.
constexpr std::string_view kOcrBAlternativeName = "OCR-B";

constexpr const char* kNoDigitGlyphMessage =
    "指定のフォントに使用キャラクタのグリフが定義されていないため計算できません。\n［バーコードQAVI7］";

// An exact, case-sensitive byte comparison.
bool IsOcrBName(std::string_view name) { return std::ranges::find(kOcrBNames, name) != std::end(kOcrBNames); }

std::string_view StoredName(const TextStyle& style) { return PascalView(style.fontName); }

void SetStoredName(TextStyle& style, std::string_view name) {
  // Cut at a UTF-8 character boundary so that the length fits the single length byte (0 to 255).
  const std::string_view kept = Utf8Prefix(name, 255);
  style.fontName[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(style.fontName + 1, kept.data(), kept.size());
}

// A font of the host's list as far as the walk needs it.
struct ListedFont {
  std::int32_t index = -1;  // the host's own index
  std::string name;
  AIFontInfo info;
};

// The font at index with its name and information; nothing when the host cannot describe it.
std::optional<ListedFont> DescribeFont(const AIFontSuite& fonts, std::int32_t index) {
  // The three host calls are chained with ||, so the first failure ends the look-up and the partly
  // filled record is dropped.
  AIFontKey key = nullptr;
  ListedFont f;
  f.index = index;
  if (fonts.IndexFontList(index, &key) != kNoErr || fonts.GetFontName(key, &f.name) != kNoErr ||
      fonts.GetFontInfo(key, &f.info) != kNoErr)
    return std::nullopt;
  return f;
}

// The font menu's text of a font: its user-interface name and its kind's suffix.
std::optional<std::string> MenuText(const AIFontSuite& fonts, std::int32_t index, std::int32_t kind) {
  AIFontKey key = nullptr;
  std::u16string ui;
  if (fonts.IndexFontList(index, &key) != kNoErr || fonts.GetUserFontUIName(key, &ui) != kNoErr) return std::nullopt;
  try {
    std::string text = FromHostText(ui);
    text += FontKindSuffix(kind);
    return text;
  } catch (const ai::Error&) {
    return std::nullopt;  // a name that is not valid UTF-16
  }
}

// ---- results kept for identical requests

enum class Request { kText, kLabel, kFind };

// FindKept compares request, name, kind, defaultName and serial; effect and font hold the answer.
struct KeptResult {
  Request request;
  std::string name;  // the style's fontName
  std::int32_t kind;
  std::string defaultName;  // empty for kFind
  std::uint32_t serial;
  // What the request did to the style: nothing (kFind without a match), fontIndex only, or the
  // font's fields.
  enum class Effect { kNone, kIndexOnly, kFilled } effect;
  TextStyle font;
};

// A few entries: the data merge alternates between the text and the label fonts of a symbol.
constexpr std::size_t kKeptResults = 6;
// A ring: gNextKept is the slot the next Keep overwrites, so the seventh result kept replaces the
// first.
std::array<std::optional<KeptResult>, kKeptResults> gKept;
std::size_t gNextKept = 0;

const KeptResult* FindKept(Request request, const TextStyle& style, std::string_view defaultName,
                           std::uint32_t serial) {
  for (const auto& k : gKept)
    if (k && k->request == request && k->serial == serial && k->kind == style.styleKind &&
        k->name == StoredName(style) && k->defaultName == defaultName)
      return &*k;
  return nullptr;
}

void Keep(KeptResult result) {
  gKept[gNextKept] = std::move(result);
  gNextKept = (gNextKept + 1) % kKeptResults;
}

// Applies a result (kept or fresh) to the style.
void Apply(const KeptResult& r, TextStyle& style) {
  switch (r.effect) {
    case KeptResult::Effect::kNone: break;
    case KeptResult::Effect::kIndexOnly: style.fontIndex = r.font.fontIndex; break;
    // The size is not part of the key, so a result kept for a style of another size must not
    // overwrite the caller's size.
    case KeptResult::Effect::kFilled: {
      const double size = style.fontSize;
      style = r.font;
      style.fontSize = size;
      break;
    }
  }
}

// Without a serial, Resolve and FindTextFont neither look up nor keep results.
std::optional<std::uint32_t> ListSerial(const AIFontSuite& fonts) {
  std::uint32_t serial = 0;
  if (fonts.GetFontListSerial(&serial) != kNoErr) return std::nullopt;
  return serial;
}

// The walk of ResolveTextFont / ResolveLabelFont; see the header.
void Resolve(TextStyle& style, double heightMm, bool label) {
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  if (!fonts) return;
  AIFontKey defaultKey = nullptr;
  AIErr e = fonts->GetDefaultFont(label ? 1 : 0, &defaultKey);
  // Label text asks for selector 1 and falls back to selector 0 when the host refuses it.
  if (e != kNoErr && label) e = fonts->GetDefaultFont(0, &defaultKey);
  std::string defaultName;
  std::int32_t count = 0;
  // Every refusal up to here returns before the style is touched.
  if (e != kNoErr || fonts->GetFontName(defaultKey, &defaultName) != kNoErr || fonts->CountFonts(&count) != kNoErr)
    return;

  const Request request = label ? Request::kLabel : Request::kText;
  const std::optional<std::uint32_t> serial = ListSerial(*fonts);
  const KeptResult* kept = serial ? FindKept(request, style, defaultName, *serial) : nullptr;
  if (kept) {
    Apply(*kept, style);
  } else {
    // The key is the style as it was before the walk; the result starts as index-only with that
    // same style.
    KeptResult result{request, std::string(StoredName(style)), style.styleKind, defaultName, serial.value_or(0),
                      KeptResult::Effect::kIndexOnly, style};
    const std::string_view wanted = StoredName(style);
    std::optional<ListedFont> chosen;
    std::optional<ListedFont> byDefault;
    bool passedOver = false;
    for (std::int32_t i = 0; i < count; ++i) {
      std::optional<ListedFont> f = DescribeFont(*fonts, i);
      if (!f) {
        passedOver = true;
        continue;
      }
      // The first font named like the default is the fallback used when nothing else is chosen.
      if (!byDefault && f->name == defaultName) byDefault = f;
      // kFontKindOther accepts any kind; a stored-name match ends the walk at once and overrides
      // an OCR-B face chosen earlier.
      if (!wanted.empty() && f->name == wanted &&
          (style.styleKind == kFontKindOther || style.styleKind == FontStyleKind(f->info))) {
        chosen = std::move(f);
        break;
      }
      // Label walks look only for the stored name and the default.
      if (label) continue;
      if (IsOcrBName(f->name)) {
        chosen = std::move(f);
        // With a stored name the walk goes on so that name can still win; each later OCRB face
        // replaces the one before, so the last wins.
        if (wanted.empty()) break;
      } else if (f->name == kOcrBAlternativeName && !chosen) {
        chosen = std::move(f);
      }
    }
    if (!chosen) chosen = byDefault;

    bool complete = !passedOver;
    if (!chosen) {
      // The kept result also carries -1, so a repeated request gives -1 again without filling
      // anything.
      style.fontIndex = -1;
      result.font.fontIndex = -1;
    } else {
      // The host's own index of the font: fonts passed over above do not shift it.
      style.fontIndex = static_cast<std::int16_t>(chosen->index);
      style.fontInfoFlag = chosen->info.flag;
      SetStoredName(style, chosen->name);
      style.styleKind = FontStyleKind(chosen->info);
      if (std::optional<std::string> text = MenuText(*fonts, chosen->index, style.styleKind)) {
        CopyUtf8Bounded(style.displayName, *text);
        result.effect = KeptResult::Effect::kFilled;
        result.font = style;
      } else {
        // Here the style already has its index, flag, name and kind, but no display name.
        complete = false;  // left as far as it was filled
      }
    }
    // Only a walk that saw every font is kept: a refusal may not happen again.
    if (complete && serial) Keep(std::move(result));
  }
  // Millimetres to points: for example 3 mm × 72 / 25.4 ≈ 8.504 pt. This runs for kept results as
  // well.
  if (heightMm != 0) style.fontSize = StandardTextSize(heightMm * 72 / 25.4, 0);
}

// The glyph of the digit 0 in the style's font.
AIErr MeasureDigit(const TextStyle& style, bool advance, double* out) {
  *out = 0;
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  if (!fonts) return kBadParameterErr;
  AIFontKey key = nullptr;
  AIReal perPoint = 0;
  AIErr e = fonts->IndexFontList(style.fontIndex, &key);
  if (e == kNoErr)
    e = advance ? fonts->GetGlyphAdvance(key, U'0', &perPoint) : fonts->GetGlyphHeight(key, U'0', &perPoint);
  // Only a missing glyph raises the alert; any other error returns without one.
  if (e == kNoGlyphErr) {
    if (const auto* user = HostSuite<AIUserSuite>()) user->ErrorAlert(ToHostText(kNoDigitGlyphMessage).c_str());
  }
  if (e != kNoErr) return e;
  *out = perPoint * style.fontSize;
  return kNoErr;
}

}  // namespace

std::int32_t FontStyleKind(const AIFontInfo& info) {
  // Checked first, so a font the host marks as OpenType counts as OpenType whatever its
  // technology.
  if (info.isOpenType) return kFontKindOpenType;
  if (info.technology == kAITrueTypeFontTechnology) return kFontKindTrueType;
  return kFontKindOther;
}

std::string_view FontKindSuffix(std::int32_t kind) {
  switch (kind) {
    case kFontKindOpenType: return kOpenTypeSuffix;
    case kFontKindTrueType: return kTrueTypeSuffix;
    default: return {};
  }
}

int ResolveTextFont(TextStyle& style, double heightMm) {
  Resolve(style, heightMm, false);
  return 0;
}

int ResolveLabelFont(TextStyle& style, double heightMm) {
  Resolve(style, heightMm, true);
  return 0;
}

int FindTextFont(TextStyle& style) {
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  std::int32_t count = 0;
  // No suite, a refused count or an empty list: 0, with the style unchanged and nothing kept.
  if (!fonts || fonts->CountFonts(&count) != kNoErr || count <= 0) return 0;
  const std::optional<std::uint32_t> serial = ListSerial(*fonts);
  if (const KeptResult* kept = serial ? FindKept(Request::kFind, style, {}, *serial) : nullptr) {
    Apply(*kept, style);
    return kept->effect == KeptResult::Effect::kNone ? 0 : 1;
  }
  KeptResult result{Request::kFind, std::string(StoredName(style)), style.styleKind, {}, serial.value_or(0),
                    KeptResult::Effect::kNone, style};
  const std::string_view wanted = StoredName(style);
  bool passedOver = false;
  // With an empty name the loop never runs, and the miss is kept when a serial exists.
  for (std::int32_t i = 0; i < count && !wanted.empty(); ++i) {
    const std::optional<ListedFont> f = DescribeFont(*fonts, i);
    if (!f) {
      passedOver = true;
      continue;
    }
    if (f->name == wanted && (style.styleKind == kFontKindOther || style.styleKind == FontStyleKind(f->info))) {
      // The loop index is the host's own index, since a font that cannot be described is skipped
      // without shifting the numbering.
      style.fontIndex = static_cast<std::int16_t>(i);
      result.effect = KeptResult::Effect::kIndexOnly;
      result.font.fontIndex = style.fontIndex;
      break;
    }
  }
  const int found = result.effect == KeptResult::Effect::kNone ? 0 : 1;
  // A hit is kept even when fonts before it were passed over; a miss is kept only when none was.
  if (serial && (!passedOver || found)) Keep(std::move(result));
  return found;
}

AIErr MatchFontListItem(std::string& item, std::int32_t* kind) {
  // Only the first mark is removed.
  if (const std::size_t mark = item.find(kFontFlagMark); mark != std::string::npos)
    item.erase(mark, kFontFlagMark.size());
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  if (!fonts) return kBadParameterErr;
  std::int32_t count = 0;
  if (AIErr e = fonts->CountFonts(&count); e != kNoErr) return e;
  // Each font's full menu text (user-interface name plus kind suffix) is compared with the item; a
  // font that cannot be described, or whose menu text fails, never matches.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::optional<ListedFont> f = DescribeFont(*fonts, i);
    if (!f) continue;
    const std::int32_t k = FontStyleKind(f->info);
    if (MenuText(*fonts, i, k) == item) {
      item = f->name;
      if (kind) *kind = k;
      return kNoErr;
    }
  }
  // No match is still success: the item keeps its text without the mark, and kind is left as it
  // was.
  return kNoErr;
}

AIErr TakeFontMenuItem(TextStyle& style, std::u16string_view item) {
  char text[256] = {};
  CStringToUtf8(item, text);
  std::string name = text;
  std::int32_t kind = style.styleKind;
  // kind starts as the style's own kind, so without a match styleKind is written back unchanged.
  if (AIErr e = MatchFontListItem(name, &kind); e != kNoErr) return e;
  style.styleKind = kind;
  SetTextStyleFontName(style, name);
  return kNoErr;
}

AIErr GetTextVerticalMetrics(const TextStyle& style, double* ascent, double* descent) {
  *ascent = 0;
  *descent = 0;
  // OCR-B faces use fixed ratios to the size and need no host call.
  if (IsOcrBName(StoredName(style))) {
    *ascent = style.fontSize * kOcrBAscentPerSize;
    *descent = style.fontSize * kOcrBDescentPerSize;
    return kNoErr;
  }
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  if (!fonts) return kBadParameterErr;
  AIFontKey key = nullptr;
  AIReal a = 0;
  AIReal d = 0;
  AIErr e = fonts->IndexFontList(style.fontIndex, &key);
  if (e == kNoErr) e = fonts->GetFontMetrics(key, &a, &d);
  if (e != kNoErr) return e;
  // fontSize is split in the ratio a : d. For example a 0.8, d 0.2 at size 10 gives ascent 8 and
  // descent 2. A sum of 0 or less leaves both 0 with kNoErr.
  if (a + d > 0) {
    *ascent = style.fontSize * a / (a + d);
    *descent = style.fontSize * d / (a + d);
  }
  return kNoErr;
}

AIErr MeasureDigitHeight(const TextStyle& style, double* height) { return MeasureDigit(style, false, height); }

AIErr MeasureDigitAdvance(const TextStyle& style, double* advance) { return MeasureDigit(style, true, advance); }

void ForgetResolvedFonts() {
  // Empties every slot and starts the ring again at slot 0.
  gKept = {};
  gNextKept = 0;
}
