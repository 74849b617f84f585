// QR Code's symbol (Model 2 and Model 1): the module matrix of each structured-append part with its
// function patterns, codeword placement, mask and format and version information, and the drawing
// of the whole set (quiet-zone squares, one path per dark module, the logo guide and the text) on
// the matrix-geometry kit.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_coding.h"
#include "symbologies/matrix/qr_family/qr_family_symbol.h"
#include "symbologies/matrix/qr/qr_params.h"

// Modules a side: 4 x version + 17 (both models).
constexpr int QrSymbolSize(int version) { return 4 * version + 17; }
inline constexpr int kQrMaxSize = 177;  // version 40

// The alignment-pattern centre coordinates of a Model 2 version (ISO/IEC 18004 Annex E): none for
// version 1, else 2 to 7 values from 6 to n - 7.
std::vector<int> QrAlignmentCentres(int version);

// ---- function patterns of one part; the matrix is n x n and cleared

// Finder patterns with their separators in the three corners (8 x 8 each, type 3).
void PlaceQrFinderPatterns(ModuleMatrix& m);
// The format area reserved light (type 1): row 8 at columns 0-5, 7, 8 and n-8 ... n-1; column 8
// at rows 0-5, 7 and n-8 ... n-1.
void ReserveQrFormatArea(ModuleMatrix& m);
// Model 1: the bottom-right 2 x 2 corner (only its corner cell dark) and, above version 1, runs of
// four positions along the right and bottom edges from 17 (odd versions) or 13 (even), 5 apart.
void PlaceQrExtensionPatterns(ModuleMatrix& m, int version);
// Model 2: the alignment patterns of the version, except the three under the finders.
void PlaceQrAlignmentPatterns(ModuleMatrix& m, int version);
// Model 2, version 7 and above: the two version-information blocks reserved (type 2).
void ReserveQrVersionArea(ModuleMatrix& m);
// Row 6 and column 6 from 8 to n - 9, dark at even positions (type 5).
void PlaceQrTimingPatterns(ModuleMatrix& m);
// Every function pattern of the model and version, in the order above.
void PlaceQrFunctionPatterns(ModuleMatrix& m, int model, int version);

// ---- data

// Model 2: the codewords' bits, most significant first, in two-module columns from the right edge
// leftwards (column 6 skipped), alternately upward and downward, right cell before left; free cells
// left over stay light.
void PlaceQrModel2Data(ModuleMatrix& m, std::span<const std::uint8_t> codewords);
// Model 1: the low four bits of the first codeword and all bits of the later ones, in strips from
// the right edge, every strip upward; two columns wide at the right edge and left of column 9, else
// four. Stops after the last codeword given.
void PlaceQrModel1Data(ModuleMatrix& m, std::span<const std::uint8_t> codewords);

// Writes it into both version blocks (version 7 and above): bit i at (n - 11 + i mod 3, i / 3) and
// (i / 3, n - 11 + i mod 3).
void PlaceQrVersionInfo(ModuleMatrix& m, int version);

// ---- masks and format information

// 1 where mask 0-7 inverts the cell at row i, column j (the eight masks of ISO/IEC 18004).
int QrMaskBit(int mask, int row, int column);
// XORs every non-function cell with the mask.
void ApplyQrMask(ModuleMatrix& m, int mask);
// The dark-share step k of the penalty: 0 for 45-55 % dark, one more for every further 5 % away
// from 50 %, at most 9.
int QrDarkShareSteps(long dark, long total);
// The mask of the lowest penalty of the eight; an equal penalty goes to the higher mask.
int LowestQrMaskPenalty(std::span<const int, 8> penalties);
// The penalty of a masked matrix, function patterns included: N1 + 3 N2 + 40 N3 + 10 k; scored on
// packed lines (qr_mask.cpp). Finder cells (type 3) are function cells from a template, as
// PlaceQrFinderAt makes them. -1 for a matrix with a side above 504 cells.
int ScoreQrMask(const ModuleMatrix& m);
// A cell of the format information: bit `bit` of the 15 format bits, or -1 for the dark module.
struct QrFormatCell {
  int row = 0;
  int column = 0;
  int bit = 0;
};
inline constexpr std::size_t kQrFormatCells = 31;
// The format cells of an n x n symbol: bits 14 ... 9 on row 8 at columns 0-5, bit 8 at (8, 7),
// bits 7 ... 0 on row 8 at columns n-8 ... n-1; bits 0-5 on column 8 at rows 0-5, bit 6 at (7, 8),
// bit 7 at (8, 8), bits 8-14 on column 8 at rows n-7 ... n-1; the dark module at (n-8, 8).
std::array<QrFormatCell, kQrFormatCells> QrFormatCellsOf(int n);
// The 15 format bits: level bits (L 01, M 00, Q 11, H 10) x 8 + mask, BCH(15, 5) with generator
// 0x537, XOR 0x5412 (Model 2, model 1) or 0x2825 (Model 1, model 0). level 0-3 = L, M, Q, H.
std::uint16_t QrFormatInfoBits(int model, int level, int mask);
// Writes the format bits around the finders and sets the dark module (n - 8, 8).
void PlaceQrFormatInfo(int model, int version, int level, int mask, ModuleMatrix& m);
// The automatic mask: each mask scored on a masked copy with its format information; the lowest
// penalty wins, an equal one goes to the higher mask. The matrix is left unmasked with the format
// information of mask 7 (the last scored). 0, kBadParameterErr for a matrix that is no QR Code
// symbol, or kOutOfMemoryErr.
AIErr ChooseQrMask(int model, int version, int level, ModuleMatrix& m, int* mask);

// One part's matrix from its final codewords (EncodeQrPart): function patterns, data, version
// information, the mask (maskSetting 0-7, or automatic when negative or above 7) applied and the
// format information written. The mask used goes to *maskUsed when given. 0, kBadParameterErr for a
// model, version or level outside the tables, or kOutOfMemoryErr.
AIErr BuildQrMatrix(int model, int version, int level, std::span<const std::uint8_t> codewords, int maskSetting,
                    ModuleMatrix& m, int* maskUsed = nullptr);

// ---- the set's drawing

// Grid columns of a structured-append set: the setting when it is 1-16, else 1 for one part, 2
// for 2-4, 3 for 5-9, 4 for 10-16.
int QrPartLayout(int parts, int columnsSetting);

// The logo guide's side in modules: min(n - 18, floor(sqrt(0.15 x 8 x total codewords))).
int QrLogoGuideModules(int version, int totalCodewords);

// Path entries BuildQrGeometry may write for parts of a version: per part its quiet-zone square
// and at most n x n module paths, and the logo-guide slot (a drawing allocated by the caller; the
// geometry sizes a drawing without paths to the dark modules it writes).
std::int32_t QrDrawingPathRoom(int version, int parts);

// Builds every part of the work record's data parts (the last ChooseQrVersion) and fills the
// drawing: per part its quiet-zone square then one path per dark module (row by row) in the block's
// module shape, the parts on their grid; the logo guide (level H, flag on) in the slot after the
// counted paths; one text record when the block shows text and the drawing has room for it; the
// anchor rule and the placement applied; lastStyledPath 1. Every part's matrix is built first: a
// drawing without paths gets exactly the entries written (the dark modules, a square per part and
// the guide's slot), one the caller allocated (QrDrawingPathRoom) must hold them; the text record is
// the caller's. 0 and nothing built when the drawing's step flag is set or no version was chosen;
// kBadParameterErr when the drawing lacks room; kOutOfMemoryErr; or the error of encoding a part (the
// parts before it are drawn, without text, guide or placement, which stays as it was).
AIErr BuildQrGeometry(const QrParams& p, BarcodeDrawing& d, AIRealMatrix& placement);
// The same with the geometry context and text metrics given.
AIErr BuildQrGeometry(const QrParams& p, BarcodeDrawing& d, AIRealMatrix& placement, const SymbolGeometryContext& ctx,
                      const QrTextMetrics& metrics);
