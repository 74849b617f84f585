#include "symbologies/matrix/qr_family/structured_append.h"

#include <cstring>

#include "plugin/globals.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

AIErr StoreSingleDataPart(std::span<const std::uint8_t> data) {
  const auto* blocks = HostSuite<SPBlocksSuite>();
  QaviGlobals* g = gQaviGlobals;
  const std::size_t size = (data.size() + 2) * 16;
  // The block of the previous symbol is kept when it has the room: a symbol re-made at each
  // keystroke or record then asks the host for no memory. Every other slot is freed as before.
  DataPartSlot kept{};
  if (g && blocks && g->dataParts[0].block && blocks->BlockSize(g->dataParts[0].block) >= size) {
    kept = g->dataParts[0];
    g->dataParts[0] = DataPartSlot{};
  }
  FreeStructuredAppendBuffers();
  if (!g || !blocks) return kOutOfMemoryErr;
  void* block = kept.block;
  if (!block && (blocks->AllocateBlock(size, "QRDataInfo", &block) != kNoErr || !block)) return kOutOfMemoryErr;
  if (!data.empty()) std::memcpy(block, data.data(), data.size());
  g->dataParts[0] = {block, static_cast<std::int32_t>(data.size())};
  g->dataPartCount = 1;
  return kNoErr;
}

std::span<const std::uint8_t> QrDataPartBytes(int index) {
  const QaviGlobals* g = gQaviGlobals;
  if (!g || index < 0 || index >= g->dataPartCount || index >= kDataPartSlotCount) return {};
  const DataPartSlot& slot = g->dataParts[static_cast<std::size_t>(index)];
  if (!slot.block || slot.length <= 0) return {};
  return {static_cast<const std::uint8_t*>(slot.block), static_cast<std::size_t>(slot.length)};
}
