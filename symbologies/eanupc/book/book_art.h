// The book code's members of the per-symbology operations: initial values, data check and drawing.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_params.h"

// Every field to the factory values: the numbers and texts, the factory colours, the digit and ISBN
// fonts resolved for 3.63 mm (13.0 pt), the price font by the label rule, and the ISBN line's top
// level with the top of the bars.
void SetBookFactoryValues(BookParams& p);
// The factory values, then the preset "Last Setting" over them; a missing or broken preset file is
// created from the factory values.
void InitBookParams(BookParams& p);

// Checks both rows and leaves the ISBN line and the 26 digits (none when either row fails) in the
// work record; checkText (room for two bytes) receives the ISBN check character or "?". 1 when
// both rows check. The data merge calls it as well.
int CheckBookParams(const BookParams& p, char* checkText);
// CheckBookData, its work strings stored and its fault noted (barcode/panel/data_fault.h) when refused.
BookData CheckAndNoteBookData(const BookParams& p);

// Draws the block at the placement: both rows from the block's data, then the art builder with the
// block's options (mergeRun 1 from a data-merge run). 0 without drawing when the data does not
// check or the lower symbol is on without the upper; otherwise 0, an allocation's error or the
// builder's.
AIErr BuildBookArt(const BookParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The placement that regenerates a symbol located by a text frame (a symbol drawn as text only):
// the orientation and position of the first frame of the frame's thread, without the size the
// frame was drawn at (the drawing applies the block's scale itself). 0 or the host's error.
AIErr BookPlacementFromTextFrame(AIArtHandle frame, AIRealMatrix* placement);

// Creates a symbol from the block, or regenerates the one whose locator is given: nothing (0) while
// the work record holds no encoded digits; the placement from the locator (a text frame, or a path
// through GetSymbolTransform, which places the symbol as new when it cannot read the path) or for
// a new symbol; -1 when the data do not check; otherwise BuildBookArt's result.
AIErr CreateBookArt(const BookParams& p, AIArtHandle locator);

// The symbology table's operations.
inline void InitBookParamsOf(ParamsHeader* block) { InitBookParams(BookBlock(*block)); }
inline int CheckBookDataOf(ParamsHeader* block, char* checkText) { return CheckBookParams(BookBlock(*block), checkText); }
inline AIErr BuildBookArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  return BuildBookArt(BookBlock(*block), placement, mergeRun);
}
inline AIErr CreateBookArtOf(ParamsHeader* block, AIArtHandle locator) { return CreateBookArt(BookBlock(*block), locator); }
inline void SetBookFactoryValuesOf(ParamsHeader& block) { SetBookFactoryValues(BookBlock(block)); }
