// The Data Matrix ECC 200 symbol: Reed-Solomon error correction with interleaved blocks, the
// placement of the codewords in the mapping matrix, the data regions with their finder and clock
// borders, and the drawing of the modules, the quiet zone and the human-readable text on the
// matrix-geometry kit.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"

// ---- error correction

// Fills the error-correction codewords of attribute row `row` behind its data codewords (which
// must all be there, pads included): GF(256) under 0x12D, generator roots alpha^1 ... alpha^n, the
// data of block i at positions i, i + b, i + 2b, ... and its n codewords at capacity + i + k b;
// in 144x144 (blocks 8 and 9 one data codeword short) at capacity + ((i + 2) mod 10) + 10 k.
// The field's tables and each block length's generator are made once; the remainder runs in the
// logarithm domain. 0, or kBadParameterErr for a row outside 0-29 or a buffer too short.
AIErr ComputeDataMatrixEcc(std::int32_t row, std::span<std::uint32_t> codewords);

// ---- placement in the mapping matrix

// The mapping matrix of one build: after placement a cell holds 10 k + b for bit b (1 the most
// significant) of codeword k (1-based), or 1 / 0 for the fixed corner modules.
struct DataMatrixMapping {
  int rows = 0;
  int columns = 0;
  std::vector<std::int32_t> cells;

  DataMatrixMapping() = default;
  DataMatrixMapping(int r, int c) : rows(r), columns(c), cells(static_cast<std::size_t>(r) * c) {}
  std::int32_t& At(int row, int column) { return cells[static_cast<std::size_t>(row) * columns + column]; }
};

// The eight-module shapes of codeword pos: the standard one with its bottom-right cell at
// (row, column), and the four corner shapes.
void PlaceDataMatrixUtah(DataMatrixMapping& m, int row, int column, std::int32_t pos);
void PlaceDataMatrixCorner1(DataMatrixMapping& m, std::int32_t pos);
void PlaceDataMatrixCorner2(DataMatrixMapping& m, std::int32_t pos);
void PlaceDataMatrixCorner3(DataMatrixMapping& m, std::int32_t pos);
void PlaceDataMatrixCorner4(DataMatrixMapping& m, std::int32_t pos);
// The ECC 200 placement of every codeword into a zeroed matrix, with the fixed bottom-right corner
// pattern when the sweep left that cell empty.
void PlaceDataMatrixModules(DataMatrixMapping& m);

// ---- the whole symbol

inline constexpr std::uint8_t kDataMatrixDark = 0x01;
inline constexpr std::uint8_t kDataMatrixFunction = 0x02;  // finder, clock or fixed corner module

// One cell per module of the symbol, row by row from the top.
struct DataMatrixModuleMap {
  int rows = 0;
  int columns = 0;
  std::vector<std::uint8_t> cells;

  DataMatrixModuleMap() = default;
  DataMatrixModuleMap(int r, int c) : rows(r), columns(c), cells(static_cast<std::size_t>(r) * c) {}
  bool Dark(int row, int column) const { return cells[static_cast<std::size_t>(row) * columns + column] & kDataMatrixDark; }
  bool Function(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * columns + column] & kDataMatrixFunction;
  }
};

// The symbol of attribute row `row` from all its codewords: each data region framed by its solid
// left and bottom edges and its clock top row and right column, the codewords placed as
// PlaceDataMatrixModules places them (where each module comes from is worked out once per size and
// kept).
DataMatrixModuleMap BuildDataMatrixModuleMap(std::int32_t row, std::span<const std::uint32_t> codewords);

// The symbol of row `row` from its data codewords (padded to the row's capacity): error
// correction, placement and the module map in one step; rows of "1" and "0" for comparisons.
// Empty for a row outside 0-29 or too few codewords.
std::vector<std::string> DataMatrixModuleRows(std::int32_t row, std::span<const std::uint32_t> dataCodewords);

// The module emitters: one path per dark module of the map from `first` on, row by row from the
// top, the symbol's top-left module at origin (y up); the number of paths written. The line
// emitter draws shape 1 (and shape 2's function modules), the dot emitter every module as a dot;
// shape 0 and shape 2 go through the same kit with their own shape.
std::int32_t EmitDataMatrixLineModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                                       AIRealPoint origin);
std::int32_t EmitDataMatrixDotModules(const DataMatrixModuleMap& map, const DataMatrixParams& p, BarPath* first,
                                      AIRealPoint origin);

// Paths a drawing needs at most for row `row`: one per module and the quiet-zone rectangle; 0
// outside 0-29.
std::int32_t DataMatrixPathRoom(std::int32_t row);

// Fills d with the symbol of the work record's codewords for p.chosenSizeIndex: pads, error
// correction, placement, entry 0 the quiet-zone rectangle (group level 1 with text), one path per
// dark module, the text at its placement, all through the anchor and placement (which may move). A
// drawing without paths gets exactly the entries written; one allocated by the caller
// (DataMatrixPathRoom) must hold them; the text entry is the caller's. 0, kOutOfMemoryErr or
// kBadParameterErr (no chosen row, no codeword buffer, too little room).
AIErr BuildDataMatrixGeometry(DataMatrixParams& p, BarcodeDrawing& d, const SymbolGeometryContext& ctx,
                              AIRealMatrix& placement);
