#include "symbologies/matrix/qr_family/structured_append.h"

#include <cstring>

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

AIErr StoreSingleDataPart(std::span<const std::uint8_t> data) {
  FreeStructuredAppendBuffers();
  const auto* blocks = HostSuite<SPBlocksSuite>();
  if (!gQaviGlobals || !blocks) return kOutOfMemoryErr;
  void* block = nullptr;
  if (blocks->AllocateBlock((data.size() + 2) * 16, "QRDataInfo", &block) != kNoErr || !block) return kOutOfMemoryErr;
  if (!data.empty()) std::memcpy(block, data.data(), data.size());
  gQaviGlobals->dataParts[0] = {block, static_cast<std::int32_t>(data.size())};
  gQaviGlobals->dataPartCount = 1;
  return kNoErr;
}
