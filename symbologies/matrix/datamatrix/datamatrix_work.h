// The module's Data Matrix work record: the work buffers "g->rawData_DataMatrix" and
// "g->codewords_DataMatrix" of `QaviGlobals`, with the prepared length, the codeword count and the
// final scheme of the last encoding, which the symbol builder reads right after it. The panel's
// check, the symbol's creation and the data merge's regeneration all pass it to
// PrepareDataMatrixData and EncodeDataMatrix.
#pragma once
#include "symbologies/matrix/datamatrix/datamatrix.h"

// The record bound to the work buffers as they are now; its spans are empty before the first-use
// initialisation allocated them (preparation and encoding then produce nothing).
DataMatrixWork& ModuleDataMatrixWork();
