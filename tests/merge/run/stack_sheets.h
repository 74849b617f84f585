// Reading pages printed in cut-and-stack order as a print shop does: every sheet is cut into its
// cells (one grid per page) or into its grids, the pieces are stacked by their place on the sheet
// (the first sheet's on top) and the stacks are read one after the other.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace stack_sheets {

// One printed page: what each cell holds, in the imposition's reading order (grid by grid, the
// cells of a grid in order); nullopt for a cell left empty.
template <class T>
using Sheet = std::vector<std::optional<T>>;

template <class T>
std::vector<T> CutAndStack(const std::vector<Sheet<T>>& sheets, std::int64_t cellsPerGrid, std::int64_t gridsPerPage) {
  std::vector<T> read;
  const std::int64_t pieceCells = gridsPerPage > 1 ? cellsPerGrid : 1;
  const std::int64_t places = gridsPerPage > 1 ? gridsPerPage : cellsPerGrid;
  for (std::int64_t place = 0; place < places; ++place)
    for (const Sheet<T>& sheet : sheets)
      for (std::int64_t k = 0; k < pieceCells; ++k) {
        const auto at = static_cast<std::size_t>(place * pieceCells + k);
        if (at < sheet.size() && sheet[at]) read.push_back(*sheet[at]);
      }
  return read;
}

}  // namespace stack_sheets
