// The two forms of the magazine code's digits and how they are kept in step: `data` (12 digits) and
// `addOn` (5 digits) as encoded and drawn, and the seven digit fields the panel edits one by one
// (flag 1-3, year digit 1 4, magazine code 5-9, issue 10-11, year digit 2 12 of the data; reserve
// code 1 and price 2-5 of the add-on).
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "symbologies/eanupc/magazine/magazine_params.h"

using MagzCodeFieldTexts = std::array<std::string, kMagzCodeFieldCount>;

// The fields as the panel's labels name them.
inline constexpr const char* kMagzFieldNames[kMagzCodeFieldCount] = {"フラグ", "年号1", "雑誌コード", "号数",
                                                                     "年号2", "予備コード", "本体価格"};
// The most bytes of the code and of the add-on the record holds.
inline constexpr std::size_t kMagzPascalBytes = 255;

// Only the last n characters of a longer text; every non-digit becomes '0'; a shorter text is padded
// on the left with '0'. ("12", 3) gives 012, ("4a", 2) 40, ("12345", 3) 345.
std::string NormalizeDigitField(std::string_view text, std::size_t n);

// The seven fields from data and add-on (positions that the texts do not reach give nothing); with a
// label suffix the issue loses a leading '0', as the label prints it.
void SplitMagzData(std::string_view data, std::string_view addOn, MagzParams& p);

// The fields normalised in place (the price 0000 when above 10000) and written over positions 1-12
// of the data and 1-5 of the add-on; a data or add-on shorter than that is padded with '0' first.
// Nothing beyond them stays (the check digit is computed from them). Both add-on
// fields empty make an empty add-on (no add-on). Returns 1.
int ComposeMagzData(MagzParams& p);

// The fields as texts.
MagzCodeFieldTexts MagzCodeFields(const MagzParams& p);

// Whether the fields hold a refused entry as typed and the data and add-on are the code made of
// them: then the fields, not a split of the data, are what the panel shows (a price of five digits
// is never split back into four).
bool MagzFieldsHeldAsTyped(const MagzParams& p);

// The JAN-code and add-on edits: both texts stored as typed (a JAN code of 13 digits loses its typed
// check digit), the fields split from them, the data checked. Valid only for 12 or 13 digits and an
// add-on that is empty, 2 or 5 digits: a short entry is refused, never padded into another code.
// data and addOn hold the stored texts afterwards, checkDigit (2 bytes) the check digit or "?".
// 0 valid, 1 invalid.
int SetMagzCode(MagzParams& p, std::string& data, std::string& addOn, char* checkDigit);

// The seven field edits: each field cut to 7 bytes and stored, composed and checked. A field must
// hold exactly its digits, ASCII and nothing else (EncodedDigitData); only the issue and the price,
// numbers, may be typed without their leading zeros and are padded. Any other field refuses the
// code, never cut, padded or read as "0": the fields then keep what was typed. fields hold the
// composed fields afterwards, data and addOn the stored texts. 0 valid, 1 invalid.
int SetMagzCodeFields(MagzParams& p, MagzCodeFieldTexts& fields, std::string& data, std::string& addOn,
                      char* checkDigit);

// The size setter: the shown size (mm) clamped to 0..5779.558 and stored unscaled as the total
// height; the bar height derived from it by the size basis. A height that leaves the bars no length
// once the margins are taken is refused (false): the block keeps its heights. *value shows the
// total held (scaled), as it does for a value that is no number.
bool SetMagzSize(MagzParams& p, double* value);

// Why the check refuses the block's code, in the panel's words: the first field refused (empty, a
// character that is no digit, its digit count), else the JAN code's or the add-on's; "" when the
// code and fields pass.
std::string MagzDataFault(const MagzParams& p);
