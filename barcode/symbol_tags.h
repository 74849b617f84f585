// The tags that make an art group a barcode symbol: recognising a symbol's kind, tagging a new
// symbol group, and copying string tags between objects.
#pragma once
#include <optional>

#include "barcode/barcode_types.h"
#include "platform/art_types.h"

// The kind of art from its marker key: the last tag (searching from the end) whose key begins
// "VKT_pvdla_" and ends "__". kNone when there is no such tag or its key is in no row of the marker
// table. The two CODE128 keys give GS1-128 when "a" reads "1" and either "g" exists with a value
// other than 4, or, without "g", "b" reads "1"; otherwise CODE128 (the keys of the symbol's layout).
// 0 or the host's error.
AIErr IdentifyBarcodeKind(AIArtHandle art, BarcodeKind* kind);

// The kind of a symbol group: art whose "VKT_pvdla_Barcode" tag is exactly "Parent" and whose kind
// is identified. Nothing otherwise, tags that cannot be read included.
std::optional<BarcodeKind> SymbolGroupKind(AIArtHandle art);

// Tags a new symbol group: "VKT_pvdla_Barcode" = "Parent", then the symbology's tag writer with the
// data-merge run's block (fromDataMerge) or the work record's block of the kind's panel type.
// 0 or the first error; a kind without a tag writer stops after the group tag.
AIErr WriteBarcodeTags(AIArtHandle group, BarcodeKind kind, bool fromDataMerge);

// Copies every string tag of source to destination under the same key (from the last tag to the
// first), each value cut before its first ':'. Tags of other types, or whose type cannot be read,
// are skipped. 0 or the error of a failing read or write.
AIErr CopyStringTags(AIArtHandle source, AIArtHandle destination);
