// POSTNET: the encoder (5, 9 or 11 digits, grouped by spaces or hyphens, the modulus 10 check
// digit) and the geometry of its full and half bars on the postal tail (japan_post.h). Pure: results
// are returned; the work record is filled by the panel's steps (postnet_art.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/postal/post_params.h"

inline constexpr std::size_t kPostNetMaxDataBytes = 253;
inline constexpr int kPostNetBarsPerDigit = 5;

// One 5-bit word per digit, the first bar in the highest bit, 1 a full bar and 0 a half bar; two
// full bars each (the USPS POSTNET digit patterns).
inline constexpr std::array<std::uint8_t, 10> PostNetDigitPatterns{
    0b11000, 0b00011, 0b00101, 0b00110, 0b01001, 0b01010, 0b01100, 0b10001, 0b10010, 0b10100};
static_assert(PostNetDigitPatterns.size() == 10);

struct PostNetEncoding {
  bool valid = false;
  std::string digits;  // the data's digits followed by the check digit
  std::string text;    // the data as typed followed by the check digit
  char check = '?';    // the check digit, '?' when refused
};

// The caller's data is left as it is: the check digit is returned. Spaces and hyphens may group
// the digits (a ZIP+4 "12345-6789") and stay in the text only (EncodedDigitData). Refused: fewer
// than 5 or more than 253 bytes, any other character, or a digit count other than 5, 9 or 11.
PostNetEncoding EncodePostNet(std::string_view data);

// The paths of a symbol of n digits (check digit included): background, frame bars and 5 per digit.
constexpr std::int32_t PostNetPathCount(std::size_t digits) {
  return static_cast<std::int32_t>(kPostNetBarsPerDigit * digits + 3);
}

struct PostNetSize {
  double width = 0;   // mm, unscaled
  double height = 0;  // mm, unscaled
};
// The size the panel shows for n digits (check digit included).
PostNetSize MeasurePostNetSize(const PostParams& p, std::size_t digits);

// Fills the drawing (PostNetPathCount paths, text records optional) for the digits.
// kBadParameterErr (nothing drawn) for an empty or non-digit string or a drawing too small.
AIErr BuildPostNetGeometry(const PostParams& p, std::string_view digits, const SymbolGeometryContext& ctx,
                           BarcodeDrawing& d, AIRealMatrix& placement);
