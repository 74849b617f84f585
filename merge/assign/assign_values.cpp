/*
 * Turns assignment values and image-placeholder texts into the fields of AssignmentInfo.
 * ParseAssignValue walks a value from left to right, taking role tags, "*", a digit run through
 * FieldNumberOfDigits and a ":" folder. From the first letter on, it hands the rest of the value
 * to ParseTextWidthOption, which reads the raw option text and then clamps it through
 * BringTextWidthOptionIntoRange. ParseImageValue reads a frame's text on its own. The number
 * readers in the detail namespace saturate or give nothing, so no input overflows.
 */
#include "merge/assign/assign_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "merge/fit/text_fit.h"
#include "plugin/strings.h"

namespace assign_values_detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the digit run at the start of text.
std::size_t DigitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

// "%hd" at the start of text, saturated to 16 bits: blanks, an optional sign, digits; 0 when no
// digit follows (as a failed scan leaves a zeroed field).
std::int16_t ReadShortSaturated(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int32_t value = 0;
  // Each step is capped at 40000 so the int32 never overflows; the clamp below then saturates. For
  // example, "-99999" climbs to 40000, is negated to -40000 and becomes -32768. "+12x" gives 12.
  for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min<std::int32_t>(value * 10 + (text[i] - '0'), 40000);
  if (negative) value = -value;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// "%f" at the start of text: an optional sign and a decimal number; nothing for no number or a
// number that is not finite.
std::optional<double> ReadReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A second sign ("+-5", "--5") gives nothing; without this check from_chars would accept the "-"
  // after a stripped "+".
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) return std::nullopt;
  double value = 0;
  // The end is not checked, so trailing text is ignored ("12.5%" reads 12.5); "inf" and "nan",
  // which from_chars accepts, fail the isfinite test.
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::int16_t RoleOfTag(std::string_view tag) {
  if (tag == "<HD>") return kRoleHeading;
  if (tag == "<ST>") return kRoleStaticHeading;
  if (tag == "<N1>") return kRolePageNumber;
  if (tag == "<N2>") return kRolePageNumberLR;
  return kRoleNone;
}

// Only role and field change; attributes, emptyAllowed and anything already read stay as they are.
void MakeInvalid(AssignmentInfo* info) {
  info->role = kRoleInvalid;
  info->fieldNumber = -1;
}

// The placement code of a letter standing alone.
std::int16_t PlacementOfLetter(char letter, std::int32_t textFrameType) {
  const char c = AsciiUpper(letter);
  // Area and path text know only W and H, and any other letter gives 0; point text knows L, C, B
  // and R, and any other letter gives 1.
  if (textFrameType == 1 || textFrameType == 2) {
    if (c == 'W') return 6;
    if (c == 'H') return 7;
    return 0;
  }
  switch (c) {
    case 'L': return 2;
    case 'C': return 3;
    case 'B': return 4;
    case 'R': return 5;
    default: return 1;
  }
}

// A scale in per cent as a fraction; missing or zero gives fallback.
double ScaleOf(std::string_view text, double fallback) {
  // "150" gives 1.5; "", "abc" and "0" give fallback.
  const auto v = ReadReal(text);
  return v && *v != 0 ? *v / 100.0 : fallback;
}

}  // namespace
}  // namespace assign_values_detail

namespace avd = assign_values_detail;

std::int16_t FieldNumberOfDigits(std::string_view digits, std::size_t maxDigits) {
  // "007" gives 7; "0" gives -1; "32768" and "99999" both reach the 32768 cap and give -1.
  if (digits.empty() || digits.size() > maxDigits) return -1;
  std::int32_t value = 0;
  for (char c : digits) {
    if (!avd::IsDigit(c)) return -1;
    value = std::min<std::int32_t>(value * 10 + (c - '0'), 32768);  // 32768: above every field
  }
  return value >= 1 && value <= 32767 ? static_cast<std::int16_t>(value) : -1;
}

void ParseAssignValue(std::string_view value, AssignmentInfo* info, bool roleRule) {
  info->fieldNumber = -1;
  if (value.empty()) return;
  // An empty value keeps its former role, while any other value starts from kRoleNone, so a value
  // without a tag ends with role 0.
  info->role = kRoleNone;
  // With the role rule a value counts only for a selected object or after a role tag.
  auto passesRoleRule = [&] {
    if (!roleRule) return true;
    // This clears the locked and hidden bits at every check; a role tag read earlier has set bit
    // 0, so the rule then passes.
    info->attributes &= 1;
    if (info->attributes & 1) return true;
    info->role = kRoleInvalid;
    return false;
  };
  std::size_t i = 0;
  while (i < value.size()) {
    const char c = value[i];
    if (c == '<') {
      const std::size_t close = value.find('>', i + 1);
      // A '<' that is never closed takes the rest of the value as its tag: past 63 characters the
      // value is invalid, otherwise it is skipped as an unknown tag and the loop ends.
      const std::size_t end = close == std::string_view::npos ? value.size() : close + 1;
      const std::string_view tag = value.substr(i, end - i);
      if (tag.size() > kAssignPartMaxChars) return avd::MakeInvalid(info);
      if (const std::int16_t role = avd::RoleOfTag(tag); role != kRoleNone) {
        info->role = role;
        info->attributes |= 1;
        // Field 0 is only a default here; a digit run after the tag replaces it.
        if (role == kRolePageNumber || role == kRolePageNumberLR) info->fieldNumber = 0;
      } else if (tag == "<SN>" && !passesRoleRule()) {
        return;
      }
      i = end;
      continue;
    }
    if (!passesRoleRule()) return;
    if (c == '*') {
      info->emptyAllowed = 1;
      ++i;
    } else if (avd::IsDigit(c)) {
      const std::size_t run = avd::DigitRun(value.substr(i));
      // This length check is needed because FieldNumberOfDigits would give -1 ("no field") for a
      // long run instead of marking the value invalid.
      if (run > kAssignPartMaxChars) return avd::MakeInvalid(info);
      info->fieldNumber = FieldNumberOfDigits(value.substr(i, run), kAssignPartMaxChars);
      i += run;
    } else if (c == ':') {
      // Everything after the ':' is the folder, letters and digits included, and parsing stops
      // there.
      info->imageFolder = std::string(value.substr(i + 1));
      return;
    } else if (avd::IsAsciiLetter(c)) {
      // In "3T(-50~0,0,100)H", field 3 is read and then "T(...)H" goes to the option reader, which
      // ends this parse.
      ParseTextWidthOption(value.substr(i), info);
      return;
    } else {
      // Any other character, such as a space, is skipped.
      ++i;
    }
  }
}

namespace assign_values_detail {
namespace {

// The option text as written, before its values are brought into range.
void ReadTextWidthOption(std::string_view option, AssignmentInfo* info) {
  // These resets come before the frame-type check, so point text ends with fitMode -1 and
  // ParseTextWidthOption then skips the clamping.
  info->fitMode = -1;
  info->trackingMin = 0;
  info->trackingMax = 0;
  info->spareTracking = 0;
  info->ratioStart = 1.0;
  if (option.empty() || (info->textFrameType != 1 && info->textFrameType != 2)) return;

  auto takeWidthLetter = [info](char c) {
    if (c != 'H' && c != 'h') return;
    info->fitMode = 1;
    info->shrinkOnly = c == 'h' ? 1 : 0;
  };
  const char first = option.front();
  // A first letter other than T, t, H or h leaves fitMode at -1.
  if (first != 'T' && first != 't') return takeWidthLetter(first);

  info->fitMode = 0;
  info->shrinkOnly = first == 't' ? 1 : 0;
  // "T(" minimum "~" maximum "," spare "," ratio ")" and the letter after ")".
  const std::string_view body = option.size() > 2 ? option.substr(2) : std::string_view();
  const std::size_t tilde = body.find('~');
  // The reader stops at the first non-digit. For "T(-50~0,0,100)H" the body is "-50~0,0,100)H":
  // the minimum is -50, ")" is at index 11 and body[12] 'H' sets fit mode 1 with shrinkOnly 0.
  info->trackingMin = avd::ReadShortSaturated(body.substr(0, tilde));
  const std::size_t close = body.find(')');
  if (close != std::string_view::npos && close + 1 < body.size()) takeWidthLetter(body[close + 1]);
  if (first == 't' || tilde == std::string_view::npos) return;

  // A ")" that is missing, or that comes before "~", lets the rest run to the end of the body. In
  // the example the rest is "0,0,100": maximum 0, spare 0 and ratio 1.0.
  const std::size_t to = close == std::string_view::npos || close < tilde ? body.size() : close;
  const std::string_view rest = body.substr(tilde + 1, to - tilde - 1);
  // Without exactly two commas only the maximum is read; spare and ratio keep their reset values.
  if (std::count(rest.begin(), rest.end(), ',') != 2) {
    info->trackingMax = avd::ReadShortSaturated(rest);
    return;
  }
  const std::size_t comma1 = rest.find(',');
  const std::size_t comma2 = rest.find(',', comma1 + 1);
  info->trackingMax = avd::ReadShortSaturated(rest.substr(0, comma1));
  info->spareTracking = avd::ReadShortSaturated(rest.substr(comma1 + 1, comma2 - comma1 - 1));
  if (const auto ratio = ReadReal(rest.substr(comma2 + 1))) info->ratioStart = *ratio / 100.0;
}
}  // namespace
}  // namespace assign_values_detail

void ParseTextWidthOption(std::string_view option, AssignmentInfo* info) {
  avd::ReadTextWidthOption(option, info);
  // Clamping runs only when an option was taken, so the reset values of a refused option stay as
  // they are.
  if (info->fitMode >= 0) BringTextWidthOptionIntoRange(info);
}

void BringTextWidthOptionIntoRange(AssignmentInfo* info) {
  auto tracking = [](std::int16_t t) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(t, kFitTrackingLowest, kFitTrackingHighest));
  };
  info->trackingMin = tracking(info->trackingMin);
  info->trackingMax = tracking(info->trackingMax);
  // The swap keeps the minimum at or below the maximum, which std::clamp on the next line requires
  // of its bounds.
  if (info->trackingMin > info->trackingMax) std::swap(info->trackingMin, info->trackingMax);
  info->spareTracking = std::clamp(tracking(info->spareTracking), info->trackingMin, info->trackingMax);
  // std::clamp would pass a NaN through, so a ratio that is not finite is replaced by 1.0 first.
  info->ratioStart = std::isfinite(info->ratioStart)
                         ? std::clamp(info->ratioStart, kFitRatioStartLowest, kFitRatioStartHighest)
                         : 1.0;
}


void ParseImageValue(std::string_view text, std::int32_t textFrameType, AssignmentInfo* info, bool targetOnly) {
  text = Utf8Prefix(text, kImagePlaceholderMaxBytes);
  std::size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 0x20) ++start;
  if (start == text.size() || text[start] != '=') return;

  // Control bytes go everywhere, spaces before the first ':'.
  std::string reduced;
  bool folderPart = false;
  for (char c : text.substr(start)) {
    const auto b = static_cast<unsigned char>(c);
    // Spaces are kept after ':' so that folder names keep theirs: "= IMAGE , L : My Folder"
    // becomes "=IMAGE,L:My Folder".
    if (b < 0x20 || (b == 0x20 && !folderPart)) continue;
    if (c == ':') folderPart = true;
    reduced += c;
  }

  const std::size_t comma = reduced.find(',');
  std::string head = reduced.substr(0, comma);
  // Only ASCII letters change, so the multibyte bytes of "図" pass through unchanged.
  std::transform(head.begin(), head.end(), head.begin(), avd::AsciiUpper);
  std::int16_t target = kTargetNone;
  if (head == "=IMAGE" || head == "=図") target = kTargetLinkedPlaceholder;
  if (head == "==IMAGE" || head == "==図") target = kTargetEmbeddedPlaceholder;
  if (target == kTargetNone) return;
  // Nothing is set in this case, not even target.
  if (comma != std::string::npos && comma + 1 == reduced.size()) return;  // "=IMAGE," and nothing else
  info->target = target;
  if (targetOnly) return;

  std::string_view options = comma == std::string::npos ? std::string_view() : std::string_view(reduced).substr(comma + 1);
  info->imagePlacement = 1;
  // A letter counts as a placement only when it stands alone or before a comma. "L,150" on point
  // text gives placement 2 and the scale 150; "Lx" goes to the scales, where it reads as nothing
  // and so as 100 %.
  if (!options.empty() && avd::IsAsciiLetter(options[0]) && (options.size() == 1 || options[1] == ',')) {
    info->imagePlacement = avd::PlacementOfLetter(options[0], textFrameType);
    options.remove_prefix(std::min<std::size_t>(2, options.size()));
  }
  const std::size_t colon = options.find(':');
  const std::string_view scales = options.substr(0, colon);
  const std::size_t scaleComma = scales.find(',');
  info->imageScaleX = avd::ScaleOf(scales.substr(0, scaleComma), 1.0);
  // "150,50" gives X 1.5 and Y 0.5; "150" and "150,0" both give Y 1.5.
  info->imageScaleY =
      scaleComma == std::string_view::npos ? info->imageScaleX : avd::ScaleOf(scales.substr(scaleComma + 1), info->imageScaleX);
  if (colon == std::string_view::npos) return;
  std::string_view folder = options.substr(colon + 1);
  // Quotes are stripped only when the folder both starts and ends with one; a lone '"' stays.
  if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
  info->imageFolder = std::string(folder);
}
