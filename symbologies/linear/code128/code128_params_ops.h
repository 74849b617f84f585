// The CODE128 and GS1-128 block's values: factory values by panel, the limits every value read
// from outside is brought within, the initial values of a new panel, and the data field's store.
#pragma once
#include <cstdint>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/linear/code128/code128_params.h"

// The limits of the panel's setters, as shown (lengths in mm; stored lengths are divided by the scale).
inline constexpr double kCode128MaxLengthMm = 5779.558;  // 16383 pt
inline constexpr double kCode128MinScalePercent = 10, kCode128MaxScalePercent = 20000;
inline constexpr double kCode128MinCorrection = -1000, kCode128MaxCorrection = 1000;
inline constexpr double kCode128MinTracking = -1000, kCode128MaxTracking = 10000;
inline constexpr double kCode128MinPercent = 2, kCode128MaxPercent = 10000;  // horizontal scale, line spacing
inline constexpr double kCode128MinFontSize = 0.1, kCode128MaxFontSize = 1296;
// The character height the standard text size is taken for.
inline constexpr double kCode128TextHeightMm = 1.75;
// The longest typed data the encoder takes.
inline constexpr std::size_t kCode128MaxDataBytes = 249;

// The factory values without touching the host: the member initialisers, with gs1 the GS1 flag,
// the GS1 sample data and the GS1-128 preset file; the file names of the panel. Colours and the
// text style stay unset.
Code128Params Code128FactoryNumbers(bool gs1);
// Every field to the panel's factory values: Code128FactoryNumbers, the document's factory
// colours and the text style resolved at the standard size for 1.75 mm.
void SetCode128FactoryValues(Code128Params& p, bool gs1);

// The block's factory values for its GS1 flag, then "Last Setting" over them; a missing or broken
// preset file is created from the factory values.
void InitCode128Params(Code128Params& p);

// Brings values read from outside (tags, presets) within the setters' limits: the scale to
// 10-20000 %, lengths as shown to 0-5779.558 mm (from a preset record at some scale the panel
// takes, StoredLengthLimits; margins above and below and the text offset also down to -5779.558),
// the correction to -1000-1000, tracking to -1000-10000, horizontal scale and line spacing to
// 2-10000 %, the font size to 0.1-1296 pt, opacity to 0-1. Non-finite numbers and enumerations out
// of range take the factory value; flags become 0 or 1; the excluded characters end within their
// field.
void ClampCode128Params(Code128Params& p);

// The data field: the text cut at a character boundary to 255 bytes.
void StoreCode128Data(Code128Params& p, std::string_view data);
// The excluded characters: cut at a character boundary to 31 bytes, zero-terminated.
void StoreCode128Excluded(Code128Params& p, std::string_view excluded);

// After reading tags or a preset: GS1 data written by hand in mode 4 that starts with
// "<CODE C><FNC 1>" is a hand-edited CODE128 symbol (GS1 flag cleared); GS1 data keep mode 0.
void SettleCode128Gs1(Code128Params& p);

// The table operations (block through its header). The GS1-128 row's init sets the GS1 flag first,
// as the GS1-128 panel does, so a block made without the panel (a data merge with the panel never
// opened) is a GS1-128 block with its own preset file.
void InitCode128ParamsOf(ParamsHeader* block);
void InitGs1_128ParamsOf(ParamsHeader* block);
