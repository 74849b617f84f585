// The PDF417 block's values: the factory values, the limits every value read from outside is
// brought within, the initial values of a new panel, and the stores of its two texts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "plugin/params_header.h"
#include "symbologies/matrix/matrix_geometry.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

inline constexpr const char* kPdf417PresetFile = "QAVI5_PST_PDF417.txt";
inline constexpr const char* kPdf417SampleData = "PDF417 Symbology Standard";
// The character height of the standard text size, mm.
inline constexpr double kPdf417TextHeightMm = 1.75;
// Lengths the panel takes (points): module sizes 0 to 16383, text offsets -16383 to 16383.
inline constexpr double kPdf417MaxLengthPt = 16383;
inline constexpr std::int16_t kPdf417MinQuietZone = 2, kPdf417MaxQuietZone = 10000;
inline constexpr std::int16_t kPdf417PlacementCount = 12;
// The longest data and excluded characters the panel takes, in bytes.
inline constexpr std::size_t kPdf417PanelDataBytes = 8191;
inline constexpr std::size_t kPdf417PanelExcludedBytes = 31;

// The factory values without touching the host: every field of the table, the preset file name,
// no font resolved and no colours.
Pdf417Params Pdf417FactoryNumbers();
// Every field to the factory values: Pdf417FactoryNumbers, the document's factory colours and the
// text style resolved at the standard size for 1.75 mm.
void SetPdf417FactoryValues(Pdf417Params& p);
// The factory values, then "Last Setting" over them; a missing or broken preset file is created
// from the factory values.
void InitPdf417Params(Pdf417Params& p);
void InitPdf417ParamsOf(ParamsHeader* block);

// What a digital proof of PDF417 reads, in module widths: -35 % to +40 %. zxing-cpp reads it over
// -40 % to +45 % at 0.1 mm (1200 dpi) and at the factory 0.3528 mm (600 dpi), fails from -45 % and
// +50 % at both. Beyond it the panel notes the value.
inline constexpr CorrectionProofRange kPdf417ProofRange{0.35, 0.4};
// Whether the block's module width and dark-module correction can be drawn (MatrixModuleDrawable:
// the narrowest bar and space are one module) and its row height is above 0 (or automatic); the
// data of a block that cannot are refused.
bool Pdf417ModulesDrawable(const Pdf417Params& p);

// Brings values read from outside (tags, presets) within the panel's ranges: rows -90 to -1 or 3 to
// 90, columns -1 or 1 to 30, level -1 or 0 to 8, compaction -2 to 2, quiet zones 2 to 10000, module
// width and correction as HoldReadMatrixModule holds them (up to 16383 pt and within -1000..1000; a
// width below the floor takes the factory 1 pt, a correction that leaves a bar or space no width 0, told), module
// height -1 (three times the width; also for 0) or above 0 to 16383 pt, offsets -16383 to
// 16383 pt, tracking to -1000..10000, horizontal scale to 2..10000 %,
// the font size to 0.1..1296 pt, opacity to 0..1, placement 0 to 11. Non-finite reals take the
// factory value; flags become 0 or 1; both texts end within their fields.
void ClampPdf417Params(Pdf417Params& p);

// The data (cut at a character boundary to 8,192 bytes) and the excluded characters (31 bytes),
// zero-terminated, the rest of the field cleared.
void StorePdf417Data(Pdf417Params& p, std::string_view data);
void StorePdf417Excluded(Pdf417Params& p, std::string_view excluded);
std::string_view Pdf417DataText(const Pdf417Params& p);
std::string_view Pdf417ExcludedText(const Pdf417Params& p);

// The data as one line of text: every control byte (below 32, and 127) as its mnemonic, so that a
// line break or a TAB cannot end the value or the record that holds it (the mnemonics read back as
// the same bytes). Cut after the last whole character or mnemonic that fits in maxBytes.
std::string Pdf417DataLine(std::string_view data, std::size_t maxBytes = kPdf417DataBytes - 1);
