/*
 * Frees the host blocks behind the structured-append data-part slots in the shared globals and
 * leaves every slot empty with a zero count.
 */
#include "symbologies/matrix/qr/structured_append.h"

#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

void FreeStructuredAppendBuffers() {
  if (!gQaviGlobals) return;
  const auto* blocks = HostSuite<SPBlocksSuite>();
  for (DataPartSlot& slot : gQaviGlobals->dataParts) {
    if (slot.block && blocks) blocks->FreeBlock(slot.block);
    slot = DataPartSlot{};
  }
  gQaviGlobals->dataPartCount = 0;  // no count may stand beside emptied slots
}
