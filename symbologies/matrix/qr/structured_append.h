// The data parts of structured-append symbols, kept in the slots of `QaviGlobals`.
#pragma once

// Frees the host block of each of the 16 data-part slots that holds one, clears every slot
// (pointer null, length 0) and sets the part count to 0, so that no count outlives its parts.
void FreeStructuredAppendBuffers();
