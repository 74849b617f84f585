#include "symbologies/matrix/qr/qr_version.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "plugin/errors.h"
#include "platform/suites/blocks.h"
#include "plugin/globals.h"
#include "plugin/suites.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr_family/structured_append.h"

namespace {

inline constexpr std::size_t kQrPartBlockSlack = 8;  // a part's block is its length + 8 bytes

std::span<const std::uint8_t> QrRawData() {
  const QaviGlobals* g = gQaviGlobals;
  if (!g || !g->rawData_QR || g->rawDataLength < 0 || static_cast<std::size_t>(g->rawDataLength) >= kRawDataQrBytes)
    return {};
  return {g->rawData_QR, static_cast<std::size_t>(g->rawDataLength)};
}

}  // namespace

int SplitQrStructuredAppend(std::int16_t& partCount, QrSplitRules rules) {
  if (!gQaviGlobals) return 0;
  QaviGlobals& g = *gQaviGlobals;
  FreeStructuredAppendBuffers();
  std::vector<QrPartPlan> plan;
  try {
    plan = PlanQrStructuredAppend(QrRawData(), partCount, rules);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const SPBlocksSuite* blocks = HostSuite<SPBlocksSuite>();
  if (plan.empty() || !blocks) return 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    void* block = nullptr;
    if (blocks->AllocateBlock(static_cast<std::size_t>(plan[i].length) + kQrPartBlockSlack, "QRDataInfo_rawData",
                              &block) != kNoErr ||
        !block)
      return 0;
    std::memcpy(block, g.rawData_QR + plan[i].offset, static_cast<std::size_t>(plan[i].length));
    g.dataParts[i] = {block, plan[i].length};
  }
  partCount = static_cast<std::int16_t>(plan.size());
  g.dataPartCount = partCount;
  return 1;
}

QrSplitRules QrSplitRulesOf(const QrParams& p) {
  QrSplitRules rules;
  rules.shiftJis = p.effectiveMode == 1 || p.effectiveMode == 5;
  rules.utf8 = p.effectiveMode == 0 || (p.effectiveMode == 4 && p.modeChoice != 5);
  rules.gs1Percent = p.gs1 == 1;
  return rules;
}

int ChooseQrVersion(QrParams& p, std::int32_t* capacity, std::int32_t* length) {
  if (!gQaviGlobals || !gQaviGlobals->rawData_QR) return 0;
  if ((p.model != 0 && p.model != 1) || p.level < 0 || p.level >= kQrLevelCount || p.effectiveMode < 0 ||
      p.effectiveMode > 5 || p.partsCount < 1 || p.partsCount > kQrMaxParts)
    return 0;
  const EncodingMode mode = EffectiveQrMode(p.effectiveMode, p.dataFormatKind);
  gQaviGlobals->qrMode = static_cast<std::int16_t>(mode);
  if (!ValidateQrRawData(QrRawData(), mode)) return 0;
  if (!SplitQrStructuredAppend(p.partsCount, QrSplitRulesOf(p))) return 0;

  const int lastVersion = p.model == 0 ? kQrModel1MaxVersion : kQrMaxVersion;
  const std::int16_t choice = p.model == 0 ? p.model1Version : p.model2Version;
  const int fixedVersion = choice >= 0 && choice < lastVersion ? choice + 1 : 0;
  std::array<std::span<const std::uint8_t>, kDataPartSlotCount> parts{};
  const int count = gQaviGlobals->dataPartCount;
  for (int i = 0; i < count; ++i) parts[static_cast<std::size_t>(i)] = QrDataPartBytes(i);
  const QrFit fit = ChooseQrPartsVersion(std::span(parts).first(static_cast<std::size_t>(count)), p.model, mode,
                                         p.level, fixedVersion, p.gs1 == 1);
  if (fit.error != kNoErr || fit.version == 0) return 0;

  p.chosenVersion = static_cast<std::int16_t>(fit.version);
  gQaviGlobals->qrMode = static_cast<std::int16_t>(mode);
  if (capacity) *capacity = fit.capacity;
  if (length) *length = fit.length;
  return fit.fits;
}

AIErr EncodeQrDataPart(const QrParams& p, int index, std::vector<std::uint8_t>& codewords) {
  const std::span<const std::uint8_t> part = QrDataPartBytes(index);
  if (part.empty() || !gQaviGlobals) return kCannotEncodeErr;
  const int count = gQaviGlobals->dataPartCount;
  QrPartHeader header;
  header.structuredAppend = count >= 2;
  header.positionAndTotal = static_cast<std::uint8_t>((index << 4) | (count - 1));
  header.parity = QrStructuredAppendParity(QrRawData());
  header.fnc1 = p.gs1 == 1;
  return EncodeQrPart({p.model, p.chosenVersion, p.level}, static_cast<EncodingMode>(gQaviGlobals->qrMode), part,
                      header, p.gs1 == 1, codewords);
}
