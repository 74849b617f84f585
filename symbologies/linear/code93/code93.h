// Code 93: the encoder (Full ASCII expansion of every byte, excluded characters, the two modulus 47
// check characters C and K) and its geometry on the shared linear frame. Pure: results are
// returned; the work record is filled by the panel's steps (code93_art.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/code93/code93_tables.h"
#include "barcode/control_mnemonics.h"

// The parsed data and the expanded characters are each at most 252 bytes.
inline constexpr std::size_t kCode93MaxDataBytes = 252;
inline constexpr std::size_t kCode93MaxExpansion = 252;

struct Code93Encoding {
  bool valid = false;
  std::string text;     // the data's bytes 32 to 126, excluded characters included
  std::string encoded;  // the expanded characters, then C and K
  std::string check;    // the display of C then K ("(+)" for a shift), "??" when refused
  std::string fault;    // CheckCode93: why the data are refused, in the panel's words
};

// Encodes parsed data (ParseCode93Mnemonics). Characters listed in `excluded` are shown but not
// encoded; every other byte expands by Code93FullAsciiTable. Refused: empty data, more than 252
// bytes, a byte of 128 or more, or an expansion of more than 252 characters.
Code93Encoding EncodeCode93(std::string_view data, std::string_view excluded);

// The block's data parsed and encoded with its excluded characters.
// The block's data, its mnemonics read, encoded; a refusal names its fault as typed: empty data, a
// character that is not ASCII and its place, or data too long.
Code93Encoding CheckCode93(const Code93Params& p);

// The symbol width in mm (unscaled) of n encoded characters by the block's size basis:
// (19 + 9n) X, plus the margins unless bars only, plus two frame widths for the whole symbol.
double MeasureCode93Size(const Code93Params& p, std::size_t encodedLength);

// Entries of the drawing for n encoded characters: background, bearers, 3 bars per character and
// the 7 of start, stop and termination bar.
std::int32_t Code93PathCount(const Code93Params& p, std::size_t encodedLength);

// Fills the allocated drawing for the encoded characters and the readable text and finishes it at
// the placement. 0, or kBadParameterErr (nothing drawn) for an unencodable character string or a
// drawing too small.
AIErr BuildCode93Geometry(const Code93Params& p, std::string_view text, std::string_view encoded,
                          const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): one module.
inline NarrowestElements Code93Narrowest(const Code93Params& p) { return OneElement(p.moduleWidth * p.scale); }
