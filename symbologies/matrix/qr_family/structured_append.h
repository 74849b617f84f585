// The data parts of structured-append symbols, kept in the slots of `QaviGlobals`, which frees
// them with its other blocks (FreeStructuredAppendBuffers, plugin/globals.h).
#pragma once
#include <cstdint>
#include <span>

#include "plugin/globals.h"
#include "platform/host_types.h"

// The data of a one-symbol QR-family engine (Micro QR, rMQR) as data part 0: every other slot freed,
// slot 0 keeping its block when that block has (length + 2) x 16 bytes or more (else freed and a
// host block "QRDataInfo" of that size made), a copy of data in it, with its length, and the part
// count 1. kNoErr; kOutOfMemoryErr when the block cannot be had (every slot
// then stays empty and the count 0) or the host's blocks are missing.
AIErr StoreSingleDataPart(std::span<const std::uint8_t> data);

// The bytes of data part `index` of the work record: empty when the index is not below
// `QaviGlobals::dataPartCount` or the slot holds no block.
std::span<const std::uint8_t> QrDataPartBytes(int index);
