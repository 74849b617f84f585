#include "symbologies/matrix/qr_family/structured_append.h"

#include <cstring>

#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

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

std::span<const std::uint8_t> QrDataPartBytes(int index) {
  const QaviGlobals* g = gQaviGlobals;
  if (!g || index < 0 || index >= g->dataPartCount || index >= kDataPartSlotCount) return {};
  const DataPartSlot& slot = g->dataParts[static_cast<std::size_t>(index)];
  if (!slot.block || slot.length <= 0) return {};
  return {static_cast<const std::uint8_t*>(slot.block), static_cast<std::size_t>(slot.length)};
}
