// Creating, regenerating and reading back symbols by panel type: the framework's dispatch into the
// symbology rows of symbology_table.h.
#pragma once
#include <cstdint>

#include "barcode/barcode_types.h"
#include "plugin/params_header.h"
#include "platform/art_types.h"

// The pixel-grid notice shown when a new symbol is made while the document aligns new objects to
// the pixel grid.
inline constexpr const char* kPixelGridNotice =
    "生成するバーコードは、ドキュメントのオプション属性「新規オブジェクトをピクセルグリッドに整合」の対象外となります。"
    "生成後のバーコードにも「ピクセルグリッドに整合」オプションを一切追加指定しないでください。\n［バーコードQAVI7］";

// Creates a symbol of the panel type from the current parameter block, or regenerates group in
// place (locator: its locator, or null; a locator whose transform cannot be read places the symbol
// as a new one). The document's undo step is chosen first; nothing is drawn
// (result 0, no undo text) while there is no current block or the encoded-data string is empty.
// While the document aligns new objects to the pixel grid the option is off for the call (a new
// symbol shows kPixelGridNotice first) and on again on every exit. 0 (the undo text then names the
// panel), -1 or '!EnC' when the data are refused, or the placement's or builder's error.
AIErr GenerateBarcodeByType(BarcodeType type, AIArtHandle group, AIArtHandle locator);

// Looks for the one selected symbol of the type's kind and, when regenerate is set, regenerates it.
// A symbol whose number tags the last LoadSelectedBarcode refused (kTagBrokenErr) is left as it is:
// the panel holds none of its values. *selected: 1 when one was found and regenerated, else 0;
// unchanged when the selection query or the regeneration fails. Clears the work record's data-edit flag when there is no candidate; sets
// it, with the symbol made, when a regeneration while the data text is typed replaced the selected
// symbol. 0 or the error.
AIErr UpdateSelectedBarcode(BarcodeType type, bool regenerate, std::int32_t* selected);

// Whether group is the one selected symbol of the type's kind.
bool IsSelectedSymbol(BarcodeType type, const void* group);

// Looks for the one selected symbol of the type's kind, remembers it (or null) as the work record's
// selected group and, when load is set, reads its tags into the type's block. *selected: 1 when
// found (and read), 0 when none; unchanged when nothing is selected, the query fails or the read
// fails. 0 or the selection query's error.
AIErr LoadSelectedBarcode(BarcodeType type, bool load, std::int32_t* selected);

// Reads the tags of the one selected symbol of the type's kind over block (a block of the type: what
// the symbol's tags do not hold keeps block's values). False, block as it was, when no such symbol is
// selected, the last selection change refused its tags (kTagBrokenErr) or they cannot be read.
bool ReadSelectedSymbolTags(BarcodeType type, ParamsHeader* block);

// Reads group's parameter tags into the work record's block of the type, when kind is the type's
// kind (otherwise 0 and nothing read). The reader works on a copy of the block that replaces the
// block only when it succeeded (or only the data tag was missing, '!rSc'), so a failed read
// leaves the block as it was. 0 or the reader's result; kTagBrokenErr, the block as it was, when a
// number tag of the symbol is no number whole.
AIErr ReadBarcodeTagsByType(BarcodeType type, AIArtHandle group, BarcodeKind kind);
