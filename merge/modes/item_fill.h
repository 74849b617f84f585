// What the modes that fill selected objects item by item (OneByOne, Page) share: the selection
// list, and the fill of an image and of a barcode symbol from one text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "merge/assign/assign_values.h"
#include "platform/art_types.h"
#include "platform/suites/matching_art.h"

inline constexpr AIErr kTemplateImageWithoutLinkErr = FourCC("LiNF");

// A host list of art, released on every path.
class ItemArtList {
 public:
  ItemArtList() = default;
  ItemArtList(const ItemArtList&) = delete;
  ItemArtList& operator=(const ItemArtList&) = delete;
  ~ItemArtList();
  // Every selected object, members of selected groups included, groups before their members.
  AIErr ReadSelected();
  // The selected text frames, placed and raster images and groups.
  AIErr ReadSelectedFillable();
  std::span<const AIArtHandle> Objects() const;

 private:
  AIArtHandleList list_ = nullptr;
  std::int32_t count_ = 0;
};

// Deletes art that still exists.
void DisposeIfValid(AIArtHandle art);

// Whether object carries the barcode tag, and with which value.
bool HasItemBarcodeTag(AIArtHandle object, std::string* value = nullptr);

// The barcode part of classifying the objects of a fill, for objects[j] of a given art type that
// carries the barcode tag (tag its value); entries[j] is its entry. The symbol's own group gets
// its kind, then takeGroup sets its target; when that is the barcode target the group is the open
// one, whose locator part (a later object tagged as the locator) gives it its locator offset. Every
// tagged object is marked as a barcode part; only the group keeps a target.
AIErr ClassifyBarcodeEntry(std::span<ArtInfo> entries, std::size_t j, AIArtHandle object, std::int16_t type,
                           const std::string& tag, std::size_t* openGroup, AIErr (*takeGroup)(AIArtHandle, ArtInfo&));
inline constexpr std::size_t kNoOpenBarcodeGroup = SIZE_MAX;

// Relinks a placed or raster image (artKind 7 or 9) to the file text names. When that fails the
// image is deleted; 'LiNF' is returned, any other failure counts as done.
AIErr RelinkItemImage(AIArtHandle image, std::int16_t artKind, const std::string& text);

// Regenerates the barcode group objects[j] (entry: its kind and the offset of its locator part)
// with text, the item as a symbol takes it (ReadItemField's symbolText). *replaced tells that the
// old symbol is to go: a new one took its place, or the item did not fill it (an empty text, noted
// as a symbol whose field is empty; one the symbology refuses, or no text for a byte the file could
// not decode, noted as left out), since the template's own symbol holds other data than the item.
// A nested group's new symbol goes just above the old one. '!GsL' when the locator part is not in
// the list; another failure is returned.
AIErr RegenerateItemBarcode(std::span<const AIArtHandle> objects, std::size_t j, const AssignmentInfo& entry,
                            const std::optional<std::string>& text, bool* replaced);
