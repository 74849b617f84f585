// The data parts of structured-append symbols, kept in the slots of `QaviGlobals`.
#pragma once

// Frees the host block of each of the 16 data-part slots that holds one, and clears every slot
// (pointer null, length 0). The part count is left as it is.
void FreeStructuredAppendBuffers();
