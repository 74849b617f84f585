// Walks over the art below a symbol group. Groups come from documents, so their depth is outside
// input: every walk here keeps its own list of pending objects instead of recursing, and a deeply
// nested group cannot exhaust the stack. Groups and compound paths are the containers that the
// walks enter.
#pragma once
#include <cstdint>
#include <span>

#include "platform/art_types.h"

// The art below group tagged "VKT_pvdla_Barcode" = "Loc": depth first in paint order, the objects
// below a container before the container itself. 0 or the host's error; *locator is left unchanged
// when there is none.
AIErr FindLocatorArt(AIArtHandle group, AIArtHandle* locator);

// Adds the number of objects below group (containers counted and entered) to *count.
AIErr CountArtDescendants(AIArtHandle group, std::int32_t* count);

// Adds the number of objects below group (containers entered) whose art type is one of types to
// *count. 0 or the host's error; *count is unchanged on an error.
AIErr CountArtDescendantsOfType(AIArtHandle group, std::span<const std::int16_t> types, std::int32_t* count);

// The *n-th object (from 1) below *art, in the order an object, the objects below it, then its
// next sibling. Found: *art is that object and *n is 0. The walk ended first: *art is null and *n
// holds what was left.
AIErr FindNthDescendant(AIArtHandle* art, std::int32_t* n);

// Selects, unlocks and shows every object below group (the objects below a sub-group first).
AIErr SelectGroupContents(AIArtHandle group);
