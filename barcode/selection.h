// The selection as the barcode framework and the data merge see it: the selected symbol of a
// panel's kind, the bounds of the selected art, and the list of the document's art.
#pragma once
#include <cstdint>

#include "barcode/barcode_types.h"
#include "platform/art_types.h"
#include "platform/suites/matching_art.h"

// The result of looking for the one selected symbol of a kind.
struct SelectedSymbol {
  bool anySelected = false;            // the host listed at least one selected group
  AIArtHandle candidate = nullptr;     // the one selected symbol, when it is of the kind
  BarcodeKind kind = BarcodeKind::kNone;  // the candidate's kind
};

// Looks through the selected groups (host order) for symbols: groups whose "VKT_pvdla_Barcode" tag
// is exactly "Parent" and whose kind is identified. Exactly one such group of the given kind gives
// the candidate; a second symbol, or a first of another kind, gives none. 0 or the host's error of
// the selection query; the host's list is released on every path.
AIErr FindSelectedSymbol(BarcodeKind kind, SelectedSymbol* found);

// The union of the bounds of every selected object that is not a group or a compound path (left,
// top, right, bottom in points, y up); (0, 0, 0, 0) when only containers are selected. 0,
// '!nNo' when nothing is selected, or the host's error.
AIErr GetSelectionBounds(AIRealRect* bounds);

// Every art object of the current document, in the host's order, as a host list that the caller
// releases (AI MdMemory Suite). Unless skipGroupContents, every selected group or compound path of
// the list that is not a layer's own group first gets its contents selected. 0, '!nNo' when the
// document has no art, or the host's error; on failure *list is null and *count 0.
AIErr GetSelectedArtList(AIArtHandleList* list, std::int32_t* count, bool skipGroupContents);
