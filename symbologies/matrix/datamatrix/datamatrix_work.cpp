#include "symbologies/matrix/datamatrix/datamatrix_work.h"

#include <cstdint>

#include "plugin/globals.h"

namespace {

DataMatrixWork gDataMatrixWork;

}  // namespace

DataMatrixWork& ModuleDataMatrixWork() {
  std::span<std::uint8_t> input;
  std::span<std::uint32_t> codewords;
  if (gQaviGlobals && gQaviGlobals->rawData_DataMatrix && gQaviGlobals->codewords_DataMatrix) {
    input = {gQaviGlobals->rawData_DataMatrix, kRawDataDataMatrixBytes};
    // The block holds 32-bit entries; host memory blocks are aligned for any scalar.
    codewords = {reinterpret_cast<std::uint32_t*>(gQaviGlobals->codewords_DataMatrix),
                 kCodewordsDataMatrixBytes / sizeof(std::uint32_t)};
  }
  if (input.data() != gDataMatrixWork.input.data()) {
    // Buffers newly allocated (or freed): nothing of an earlier encoding is in them.
    gDataMatrixWork = DataMatrixWork{};
  }
  gDataMatrixWork.input = input;
  gDataMatrixWork.codewords = codewords;
  return gDataMatrixWork;
}
