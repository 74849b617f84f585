// Reading the field assignments of a template's objects from the document: the assignment tag of
// the current mode, the image-placeholder text of text frames, and the scan that turns a list of
// template objects into ArtInfo rows. Also the small tag and count operations every mode uses.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "merge/assign/assign_values.h"
#include "platform/art_types.h"

// The work record's assignTagKey as a C text ("" without a record).
const char* CurrentAssignTagKey();

// The value of object's assignment tag under key (ReadStringTag's results) as UTF-8 the host takes:
// a value that is not (older versions kept folder names in Shift_JIS; a stray byte) is read as
// Shift_JIS, its "\" kept as the folder separator, or as UTF-8 with U+FFFD, whichever loses fewer
// characters (DecodingLossesOf; a tie: UTF-8).
AIErr ReadAssignTagValue(AIArtHandle object, const char* key, std::string* value);

// Reads the current key's assignment tag of object. Without the tag (or with one of another type)
// nothing changes. With it, the value is parsed with the role rule on (ParseAssignValue) and
// target becomes targetCode, or -1 when no field number was found. 0 or the host's error.
AIErr ReadAssignTag(AIArtHandle object, AssignmentInfo* info, std::int16_t targetCode);

// Reads the story text of a text frame (only the first 1,024 bytes' worth is converted) and parses
// it as an image placeholder (ParseImageValue) with the frame's text type. 0 or the host's error.
AIErr ReadImagePlaceholder(AIArtHandle frame, AssignmentInfo* info, bool targetOnly);

// Fills entries[j] for objects[j] (the shorter of the two spans sets the count), after setting
// every entry to its initial values:
//   - attributes: the object's selected, locked and hidden bits, locked and hidden also when its
//     layer is not editable or not visible; artKind: its art type;
//   - a part of a barcode (tag "VKT_pvdla_Barcode"): the mark -3103; a group tagged "Parent" gets
//     its barcodeKind and its assignment (target 2) and, when assigned, opens a symbol whose
//     locatorOffset is set by the next part tagged "Loc" (its index minus the group's); every other
//     part gets target -1;
//   - otherwise a layer group gets the mark -1043, placed and raster images their assignment
//     (target 3), a text frame its textFrameType, its assignment (target 0) and its placeholder
//     (target 4 or 5), a guide path the mark -3100;
//   - with staticHeading, role 1 becomes role 4;
//   - a story is filled through the first frame of its thread: the assignment of a later frame
//     goes to the first frame when that one has none (the first then counts as selected when the
//     later one is), and the later frame keeps none.
// 0 or the first host error, which ends the scan (the entries filled so far stay).
AIErr ReadTemplateAssignments(std::span<const AIArtHandle> objects, std::span<ArtInfo> entries, bool staticHeading);

// The frame a text frame's story is filled through: the first frame of its thread, or the frame
// itself when it is that first frame or stands alone. 0 or the host's error.
AIErr StoryFirstFrame(AIArtHandle frame, AIArtHandle* first);

// Removes every tag of object whose key begins "VKT_pvdla_Assign_", from the last tag to the first.
// 0 or the host's error.
AIErr RemoveAssignTags(AIArtHandle object);

// Adds to *count one for each group, placed image, raster image and text frame below group.
AIErr CountFillableObjects(AIArtHandle group, std::int32_t* count);
// Adds to *count one for each group and text frame below group.
AIErr CountTextFramesAndGroups(AIArtHandle group, std::int32_t* count);
