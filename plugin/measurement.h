// Lengths typed in the document's ruler unit, and spin steps by ruler unit.
//
// Ruler unit codes (the document's, as the global record keeps them): 1 inches, 2 centimetres,
// 3 points, 4 picas, 5 millimetres, 6 pixels, 7 feet and inches, 8 metres, 9 yards, 10 feet,
// 11 Q. Any other code is an unknown unit: lengths are then plain numbers in points.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host_types.h"
#include "platform/ui/window.h"

// Ruler unit code 1..11 -> the host's measurement-unit code (platform/suites/user.h).
inline constexpr std::array<std::int32_t, 11> kRulerUnitToHostUnit = {2, 4, 1, 5, 3, 10, 8, 14, 15, 16, 12};
static_assert(kRulerUnitToHostUnit.size() == 11);

// The host's measurement-unit code of a ruler unit; nullopt for a code outside 1..11.
std::optional<std::int32_t> HostUnitOfRulerUnit(std::int32_t rulerUnit);

// Whether c is a character an input method types for a minus: the hyphen-minus, the hyphens and
// dashes (U+2010 to U+2015), the minus sign, the full-width and the small hyphen-minus, and the
// prolonged sound marks "ー" and "ｰ" (a Japanese input method in kana mode types them for "-"). The
// typed numbers of every panel read each as a minus.
bool IsTypedMinus(char16_t c);

// A whole number typed digit for digit, of any length: an optional sign and digits, read as every
// panel reads a typed number (full-width digits and signs, every minus-like character (IsTypedMinus)
// as a minus, blanks around it). digits are without leading zeros ("0" for zero, never negative).
// Nothing for any other text ("1.5", "1e3", "x10", an empty text).
struct TypedWholeNumber {
  bool negative = false;
  std::string digits;
};
std::optional<TypedWholeNumber> ReadTypedWholeNumber(std::u16string_view typed);
// The same of a UTF-8 text (read without the host).
std::optional<TypedWholeNumber> ReadTypedWholeNumber(std::string_view utf8);

// A length in points as the host shows it in the ruler unit, with its label, to precision decimals
// ("57.2 pt", "20.18 mm"); in points for an unknown unit, "57.2 pt" when the host cannot format it.
std::string RulerLengthText(double points, std::int32_t rulerUnit, std::int32_t precision);

// A number as a user types it into any panel's number field, read the one way every panel reads it
// (the host's reading: full-width digits, point and signs as their ASCII forms, every minus-like
// character as a minus, blanks around it and a unit label after it allowed). nullopt for a text that is no number (letters, a decimal comma, an
// empty field) and for a non-finite one: the field then keeps the value it held, never 0.
std::optional<double> ReadTypedNumber(std::u16string_view typed);

// The unit of a barcode panel's number field, as its label names it.
enum class FieldUnit : std::uint8_t {
  kMillimetres,  // lengths in mm
  kPoints,       // font sizes in pt
  kMicrometres,  // bar-width and module corrections, 1/1000 mm
  kPercent,      // scales, opacity, K, horizontal text scale
  kEm,           // tracking, 1/1000 em
  kPlain,        // a number of no unit (a tax rate, a ratio)
  kWhole,        // a count: quiet-zone modules, columns, rows, a level
};

// A number typed into a panel's field, read for the field's unit: a bare number is in the field's
// unit; a length label after it ("1cm", "３ｍｍ", "2 pt") is converted when the field holds a length
// (mm, pt, 1/1000 mm), and "%" is taken by a percent field; any other label after a number is
// refused (refusal names the field's unit), as is a count that is not whole ("0.3"). An empty text
// or one that is no number (letters, "1e999") gives no value and no refusal: the field keeps its
// value. "-0" reads 0. The refusal names the field when field is given ("「連番発生数」は整数で入力
// してください（入力は 1cm）"), else says "この欄は" (a panel whose fault line stands by the field).
struct FieldNumber {
  std::optional<double> value;
  std::string refusal;  // "" unless a number was typed that the field cannot take
};
FieldNumber ReadFieldNumber(std::u16string_view typed, FieldUnit unit, std::string_view field = {});

// Why a length typed in the ruler unit that ParseMeasurementText did not take is refused: a number
// followed by what is no length of the ruler units ("10abc", "0,3", "5 %"), named with the field.
// "" for a text with no number at its start (empty, letters): the field keeps its value unsaid.
std::string RulerLengthRefusal(std::u16string_view typed, std::string_view field);

// Parses a length typed in the ruler unit and returns it in points, clamped to [minimum, maximum]
// (points). On success text receives the normalised text to show (in the ruler unit with its
// label; a plain number with 4 decimals for an unknown unit) and value the length in points.
// Returns 0, or the host's error (the text is not a number or an expression the host can
// evaluate; a non-finite number and an empty or blank text count as none); text and value are then
// unchanged.
AIErr ParseMeasurementText(std::u16string_view typed, AIReal minimum, AIReal maximum, std::u16string* text,
                           AIReal* value, std::int32_t rulerUnit);

// One acceleration step with no delay: 1 for ruler units 1 and 2, 100 for 4, 6 and 8, 10 for any
// other code. A null spin control is left alone.
void SetSpinAcceleration(ui::WindowRef spin, std::int32_t rulerUnit);
