// The Japan Post customer barcode: the encoder (capital letters as control-code pairs, CC4 padding,
// the modulus 19 check character) and the geometry of its 67 four-state bars, plus the postal
// symbols' shared tail (background, text at a stored position, the frame's finish without bearers)
// that POSTNET draws with too. Pure: results are returned; the work record is filled by the panel's
// steps (japan_post_art.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/postal/japan_post_tables.h"
#include "symbologies/linear/postal/post_params.h"

inline constexpr std::size_t kPostMaxDataBytes = 253;
inline constexpr std::size_t kPostBodyLength = 20;
inline constexpr std::size_t kPostEncodedLength = 21;
inline constexpr int kPostBarCount = 2 + 3 * 21 + 2;  // start, characters, stop
inline constexpr std::int32_t kPostPathCount = 1 + kPostBarCount;

struct PostEncoding {
  bool valid = false;
  std::string encoded;  // 20 body codes and the check code
  std::string check;    // the check character's display name, "?" when refused
  std::size_t taken = 0;       // the data bytes the 20 positions hold whole
  bool letterSplit = false;    // the byte after them, a capital letter, gave only its control code
  bool postalHyphen = false;   // the "-" after the postal code's first three digits was read away
};

// The byte of data that is the "-" written after a postal code's first three digits ("100-0013"),
// which stands there for the eye alone; npos when there is none.
std::size_t PostalHyphenAt(std::string_view data);
// The byte of data that is a "-" among the postal code's seven positions (other than the one
// PostalHyphenAt reads away); npos when there is none.
std::size_t PostalCodeHyphenAt(std::string_view data);

// Digits and "-" take one body position, a capital letter two (its PostLetterPairs; at position
// 20 only its control code); the walk ends when the 20 positions are full, so later bytes are not
// examined; a short body is padded with CC4. The "-" after the postal code's first three digits is
// read away (PostalHyphenAt). Refused: empty data, more than 253 bytes, a "-" among the postal
// code's seven positions, or any other byte before the body is full.
PostEncoding EncodePost(std::string_view data);
// What of valid data the symbol leaves out, in the user's words ("" when it holds them all): the
// characters past its 20 positions, and a letter whose digit has no position left.
std::string PostLeftOutNote(std::string_view data, const PostEncoding& e);

// The lengths in points the measure and the geometry share.
struct PostLengths {
  double barWidth = 0, pitch = 0, longBar = 0, timingBar = 0, extension = 0;
  double left = 0, right = 0, top = 0, bottom = 0;
};
PostLengths PostLengthsOf(const PostParams& p);

struct PostSize {
  double width = 0;   // mm, unscaled
  double height = 0;  // mm, unscaled
};
// The symbol size: always 67 bars, so it needs no encoding.
PostSize MeasurePostSize(const PostParams& p);

// One bar of a postal symbol: its centre line from top to bottom (points, y upwards).
struct PostalBar {
  double x = 0;
  double top = 0;
  double bottom = 0;
};

// Appends the bars of one bar word (first bar in the lowest nibble, up to the first 0) at the pen,
// which moves right by the pitch after each bar. Bars past the end of `bars` are not written.
void AddPostCharacterBars(std::span<PostalBar> bars, std::size_t& next, double& pen,
                          PostBarWord word, const PostLengths& l);

// The postal tail: background (W x H, entry 0), one stroked two-point line of width barWidth per
// bar, the text record (the data as typed at (textX, textY), justification by placement 0 left,
// 1 centre, 2 right) and the frame's finish without bearers. kBadParameterErr when the drawing has
// no room.
AIErr BuildPostalFrame(const PostParams& p, std::span<const PostalBar> bars, double barWidth, double width,
                       double height, const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// Fills the drawing (kPostPathCount paths, text records optional) for the 21 encoded codes.
// kBadParameterErr (nothing drawn) for codes that are not 21 symbol characters or a drawing too small.
AIErr BuildPostGeometry(const PostParams& p, std::string_view encoded, const SymbolGeometryContext& ctx,
                        BarcodeDrawing& d, AIRealMatrix& placement);
