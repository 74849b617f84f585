/*
 * Stores a ColorSettings record in two forms, art tags and preset lines, under the same keys: "A0"
 * for sameColor, then a letter from B to E followed by the slot digit. The readers start from the
 * factory colours of the current document's model and take each value that reads, clamping it
 * through Unit and ValidatedColor. At the end they copy slot 0 over the others when sameColor is
 * set, which is why the writers can store slot 0 alone. Named kinds are stored as a kind, a tint
 * and a name, never as host references. DescribeSlotColor builds the panel text and reads the
 * missing-swatch name left in the shared work record.
 */
#include "barcode/color_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "barcode/art/art_tags.h"
#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"

namespace {

// ---- keys: "A0" once, then "B%d" ... "E%d" per slot

constexpr const char* kSameColorKey = "A0";

// Each key is a letter, the slot digit and a terminating NUL, so three bytes hold it; KeysOf(2)
// gives "B2", "C2", "D2" and "E2".
struct SlotKeys {
  char useColor[3];
  char kFraction[3];
  char color[3];
  char name[3];
};

SlotKeys KeysOf(int slot) {
  // The slot number becomes a single character, so it must stay within 0 to 9; four slots keep it
  // there.
  const char digit = static_cast<char>('0' + slot);
  return {{'B', digit, '\0'}, {'C', digit, '\0'}, {'D', digit, '\0'}, {'E', digit, '\0'}};
}

// Slots whose keys are written and read: slot 0 alone when every part takes its colour.
int StoredSlotCount(const ColorSettings& s) { return s.sameColor ? 1 : kColorSlotCount; }

// Kinds whose colour is a named object of the document.
bool IsNamedKind(AIColorTag kind) { return kind == kPattern || kind == kCustomColor || kind == kGradient; }

// This range holds the six kinds the value texts name, from gray 0 to RGB 5; anything outside it
// falls back to the factory colour.
bool IsKnownKind(long kind) { return kind >= kGrayColor && kind <= kThreeColor; }

// NaN and the infinities become 0, and finite values are clamped: 1.7 gives 1.0 and -0.2 gives
// 0.0.
double Unit(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

// A colour of kind from up to four components and a tint (outside input: kinds other than the six
// give the factory colour, components are clamped). Host references are null.
AIColor ValidatedColor(long kind, const double (&v)[4], double tint, const AIColor& factory) {
  if (!IsKnownKind(kind)) return factory;
  // The factory is only the base. The kind is replaced and the three reference-carrying members
  // are reset, so no host reference survives a read.
  AIColor c = factory;
  c.kind = static_cast<AIColorTag>(kind);
  c.c = {};
  c.p = {};
  c.grad = {};
  // Patterns and gradients need no values, and a spot colour keeps only its tint.
  switch (c.kind) {
    case kGrayColor: c.g.gray = Unit(v[0]); break;
    case kFourColor: c.f = {Unit(v[0]), Unit(v[1]), Unit(v[2]), Unit(v[3])}; break;
    case kThreeColor: c.rgb = {Unit(v[0]), Unit(v[1]), Unit(v[2])}; break;
    case kCustomColor: c.c.tint = Unit(tint); break;
    default: break;
  }
  return c;
}

// The components of a colour in the order of its value text, for its own kind.
void ComponentsOf(const AIColor& c, double (&v)[4]) {
  switch (c.kind) {
    // Unused places are zero, so every kind yields four values for the value text and the preset
    // line.
    case kGrayColor: v[0] = c.g.gray, v[1] = v[2] = v[3] = 0; break;
    case kFourColor: v[0] = c.f.cyan, v[1] = c.f.magenta, v[2] = c.f.yellow, v[3] = c.f.black; break;
    case kThreeColor: v[0] = c.rgb.red, v[1] = c.rgb.green, v[2] = c.rgb.blue, v[3] = 0; break;
    default: v[0] = v[1] = v[2] = v[3] = 0; break;
  }
}

// The swatch name as stored: cut at a character boundary to 255 bytes.
void SetSwatchName(ColorSlot& slot, std::string_view name) { CopyUtf8Bounded(slot.swatchName, name); }

// Slots 1 to 3 copy slot 0 when every part takes its colour.
void ShareSlotZero(ColorSettings& s) {
  if (!s.sameColor) return;
  for (int i = 1; i < kColorSlotCount; ++i) s.slots[i] = s.slots[0];
}

// A "%hd" value of the description (a colour made elsewhere may hold anything).
std::int16_t Percent(double v) { return std::isfinite(v) ? static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0)) : 0; }

}  // namespace

// ---- factory colours

AIColor FactoryColor(std::int16_t documentColorModel) {
  AIColor c;
  // Any model other than gray or RGB, including a value outside the known models, gives CMYK
  // black.
  switch (documentColorModel) {
    case kDocGrayColorModel:
      c.kind = kGrayColor;
      c.g.gray = 1.0;
      break;
    case kDocRGBColorModel:
      c.kind = kThreeColor;
      c.rgb = {0, 0, 0};
      break;
    default:
      c.kind = kFourColor;
      c.f = {0, 0, 0, 1.0};
      break;
  }
  return c;
}

void InitColorSlots(std::array<ColorSlot, kColorSlotCount>& slots, std::int16_t documentColorModel) {
  for (ColorSlot& s : slots) {
    s.color = FactoryColor(documentColorModel);
    s.kFraction = 1.0;
    s.useColor = 0;
  }
}

void InitColorSlots(std::array<ColorSlot, kColorSlotCount>& slots) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  std::int16_t model = kDocCMYKColorModel;
  const auto* document = HostSuite<AIDocumentSuite>();
  // A missing suite or a failed query keeps the CMYK model.
  if (!document || document->GetDocumentColorModel(&model) != kNoErr) model = kDocCMYKColorModel;
  InitColorSlots(slots, model);
}

// ---- value texts

std::string ColorValueText(const AIColor& color) {
  std::string text = std::to_string(static_cast<std::int16_t>(color.kind));
  if (color.kind == kPattern || color.kind == kGradient) return text;
  auto add = [&text](double x) {
    text += ',';
    text += RealTagText(x);
  };
  // A spot colour carries its tint alone after the kind, in one field.
  if (color.kind == kCustomColor) {
    add(color.c.tint);
    return text;
  }
  double v[4];
  ComponentsOf(color, v);
  for (double x : v) add(x);
  return text;
}

AIColor ParseColorValueText(std::string_view text, const AIColor& factory) {
  // When there is no comma, find returns npos and substr takes the whole text as the kind.
  const std::optional<std::int16_t> kind = ParseShortTagText(text.substr(0, text.find(',')));
  if (!kind) {
    NoteTagValueFault();
    return factory;
  }
  // The fields start from the factory's components and tint, so a text cut short keeps the factory
  // values in the places it does not reach.
  double v[4];
  ComponentsOf(factory, v);
  double tint = factory.kind == kCustomColor ? factory.c.tint : 0;
  // The fields after the kind, each a number whole; at most four.
  std::size_t comma = text.find(',');
  // Worked example: "1,0.5,0,0,1" fills v with 0.5, 0, 0, 1, and "3,0.25" sets tint 0.25; a fifth
  // field stops the loop with a noted fault and keeps the four already read.
  for (int i = 0; comma != std::string_view::npos; ++i) {
    const std::size_t next = text.find(',', comma + 1);
    const std::optional<double> x =
        i < 4 ? ParseRealTagText(text.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1))
              : std::nullopt;
    if (!x) {
      NoteTagValueFault();
      break;
    }
    (i == 0 && *kind == kCustomColor ? tint : v[i]) = *x;
    comma = next;
  }
  return ValidatedColor(*kind, v, tint, factory);
}

// ---- tags

AIErr WriteColorTags(AIArtHandle art, const ColorSettings& settings) {
  // Any failed write returns its error at once, so the tags before it stay written.
  if (AIErr e = WriteBoolTag(art, kSameColorKey, settings.sameColor != 0); e != kNoErr) return e;
  for (int i = 0; i < StoredSlotCount(settings); ++i) {
    const ColorSlot& slot = settings.slots[i];
    const SlotKeys keys = KeysOf(i);
    if (AIErr e = WriteBoolTag(art, keys.useColor, slot.useColor != 0); e != kNoErr) return e;
    if (AIErr e = WriteRealTag(art, keys.kFraction, slot.kFraction); e != kNoErr) return e;
    if (AIErr e = WriteStringTag(art, keys.color, ColorValueText(slot.color)); e != kNoErr) return e;
    // Names are written only for the kinds whose reference is found again by name.
    if (IsNamedKind(slot.color.kind))
      if (AIErr e = WriteStringTag(art, keys.name, slot.swatchName); e != kNoErr) return e;
  }
  return kNoErr;
}

AIErr ReadColorTags(AIArtHandle art, ColorSettings& settings) {
  // The reader works on a copy and assigns it whole at the end. InitColorSlots leaves the copied
  // names in place.
  ColorSettings work = settings;
  InitColorSlots(work.slots);
  // Every slot falls back to the factory colour of the current document's model, taken from slot
  // 0.
  const AIColor factory = work.slots[0].color;
  bool same = false;
  if (ReadBoolTag(art, kSameColorKey, &same) != kNoErr) {
    work.sameColor = 1;
    ShareSlotZero(work);
    settings = work;
    return kNoErr;
  }
  work.sameColor = same ? 1 : 0;
  for (int i = 0; i < StoredSlotCount(work); ++i) {
    ColorSlot& slot = work.slots[i];
    const SlotKeys keys = KeysOf(i);
    bool use = false;
    // An absent or unreadable flag means the slot does not use its colour.
    slot.useColor = ReadBoolTag(art, keys.useColor, &use) == kNoErr && use ? 1 : 0;
    // 1.0 is set first as the value for an absent tag, and Unit then clamps whatever was read.
    slot.kFraction = 1.0;
    ReadRealTag(art, keys.kFraction, &slot.kFraction);
    slot.kFraction = Unit(slot.kFraction);
    std::string text;
    // Without a colour value the slot keeps the factory colour and falls back to its gray tone.
    if (ReadStringTag(art, keys.color, &text) != kNoErr) {
      slot.useColor = 0;
      continue;
    }
    slot.color = ParseColorValueText(text, factory);
    // A name is read only when the parsed kind needs one; otherwise the name already in the copy
    // stays.
    if (IsNamedKind(slot.color.kind) && ReadStringTag(art, keys.name, &text) == kNoErr) SetSwatchName(slot, text);
  }
  ShareSlotZero(work);
  settings = work;
  return kNoErr;
}

// ---- preset lines

void WriteColorPreset(std::string& text, const ColorSettings& settings) {
  WritePresetValue(text, kSameColorKey, PresetValueType::kFlag, &settings.sameColor);
  for (int i = 0; i < StoredSlotCount(settings); ++i) {
    const ColorSlot& slot = settings.slots[i];
    const SlotKeys keys = KeysOf(i);
    WritePresetValue(text, keys.useColor, PresetValueType::kFlag, &slot.useColor);
    WritePresetValue(text, keys.kFraction, PresetValueType::kDouble, &slot.kFraction);
    PresetColor color;
    color.kind = slot.color.kind;
    ComponentsOf(slot.color, color.values);
    // The tint is copied for every kind, but ValidatedColor uses it only for a spot colour.
    color.tint = slot.color.c.tint;
    WritePresetValue(text, keys.color, PresetValueType::kColor, &color);
    // The name as it stands: the writer escapes the bytes that would break the record.
    if (IsNamedKind(slot.color.kind)) WritePresetValue(text, keys.name, PresetValueType::kText, slot.swatchName);
  }
}

void ReadColorPreset(std::string_view record, ColorSettings& settings) {
  ColorSettings work = settings;
  InitColorSlots(work.slots);
  const AIColor factory = work.slots[0].color;
  std::int32_t same = 1;
  if (!ReadPresetValue(record, kSameColorKey, PresetValueType::kFlag, &same)) {
    work.sameColor = 1;
    ShareSlotZero(work);
    settings = work;
    return;
  }
  work.sameColor = same ? 1 : 0;
  for (int i = 0; i < StoredSlotCount(work); ++i) {
    ColorSlot& slot = work.slots[i];
    const SlotKeys keys = KeysOf(i);
    slot.useColor = 0;
    ReadPresetValue(record, keys.useColor, PresetValueType::kFlag, &slot.useColor);
    slot.kFraction = 1.0;
    ReadPresetValue(record, keys.kFraction, PresetValueType::kDouble, &slot.kFraction);
    slot.kFraction = Unit(slot.kFraction);
    PresetColor color;
    // -1 is outside the known kinds, so if the reader leaves it as it stands, ValidatedColor gives
    // the factory colour.
    color.kind = -1;
    if (!ReadPresetValue(record, keys.color, PresetValueType::kColor, &color)) {
      slot.useColor = 0;
      continue;
    }
    slot.color = ValidatedColor(color.kind, color.values, color.tint, factory);
    if (IsNamedKind(slot.color.kind)) {
      // The buffer has swatchName's size and starts zeroed; SetSwatchName cuts the text at a
      // character boundary when storing it.
      char name[sizeof slot.swatchName] = {};
      if (ReadPresetValue(record, keys.name, PresetValueType::kText, name, sizeof name)) SetSwatchName(slot, name);
    }
  }
  ShareSlotZero(work);
  settings = work;
}

// ---- description

std::string DescribeSlotColor(const ColorSlot& slot) {
  const AIColor& c = slot.color;
  const std::string name = slot.swatchName;
  std::string text;
  switch (c.kind) {
    case kGrayColor:
      // The gray value as single precision, times 100, truncated: 0.57 shows as 56 %.
      text = FormatToString("K: %hd%%", Percent(std::trunc(static_cast<double>(static_cast<float>(c.g.gray)) * 100)));
      break;
    case kFourColor:
      // CMYK is rounded to the nearest percent rather than truncated like gray: cyan 0.126 shows
      // 13 %.
      text = FormatToString("C: %hd%%, M: %hd%%, Y: %hd%%, K: %hd%%", Percent(std::round(c.f.cyan * 100)),
                            Percent(std::round(c.f.magenta * 100)), Percent(std::round(c.f.yellow * 100)),
                            Percent(std::round(c.f.black * 100)));
      break;
    case kPattern: text.append("パターン \"").append(name).append("\""); break;
    case kCustomColor:
      text.append("\"").append(name).append("\", ");
      // The panel shows strength, that is 1 minus the tint: tint 0 shows 100 % and tint 0.25 shows
      // 75 %.
      text += FormatToString("T: %hd%%", Percent(std::round((1 - c.c.tint) * 100)));
      // The missing-swatch name is cleared before the check below, so the warning never follows a
      // spot colour.
      if (gQaviGlobals) gQaviGlobals->missingSwatchName[0] = '\0';
      break;
    case kGradient: text.append("グラデーション \"").append(name).append("\""); break;
    case kThreeColor:
      // RGB components are shown on the 0 to 255 scale: 0.5 gives 128.
      text = FormatToString("R: %hd, G: %hd, B: %hd", Percent(std::round(c.rgb.red * 255)),
                            Percent(std::round(c.rgb.green * 255)), Percent(std::round(c.rgb.blue * 255)));
      break;
    default: text += '?'; break;
  }
  // strnlen bounds the name by the buffer's size even when no NUL ends it.
  if (gQaviGlobals && gQaviGlobals->missingSwatchName[0] != '\0') {
    const char* missing = gQaviGlobals->missingSwatchName;
    text += " （指定色 \"";
    text.append(missing, strnlen(missing, sizeof gQaviGlobals->missingSwatchName));
    text += "\" は見つかりません）";
  }
  return text;
}
