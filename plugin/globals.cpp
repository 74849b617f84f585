/*
 * Creates, fills and frees the module's shared QaviGlobals record and the host memory blocks it
 * owns. AllocateGlobals places a zeroed record in a host block and publishes it through
 * gQaviGlobals. It then reads the host version and the user support folder and allocates the four
 * text buffers. CheckHostAndAllocateWorkBuffers needs that record first; it refuses a host whose
 * major version is not 31 or a missing installation, then allocates the encoder work buffers once.
 * FreeGlobals releases every owned block and then the record, and FreeStructuredAppendBuffers
 * empties the data-part slots, both at first use and at teardown.
 */
#include "plugin/globals.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"
#include "platform/suites/folders.h"
#include "platform/suites/runtime.h"
#include "platform/suites/user.h"
#include "platform/win/os.h"

// The record is built in place in a host block and released with FreeBlock, never destroyed, so a
// member with a destructor would never have it run.
static_assert(std::is_trivially_destructible_v<QaviGlobals>, "the record lives in a host block and is never destroyed");

QaviGlobals* gQaviGlobals = nullptr;

namespace {

constexpr std::int32_t kSupportedHostMajorVersion = 31;

constexpr const char* kWrongHostVersionMessage =
    "「バーコードQAVI7」または「組版QAVI7」は、ご利用の Illustrator バージョン用のものではありません。"
    "ご確認の上、インストールしなおしてください。";
constexpr const char* kMissingFilesMessage =
    "バーコードQAVI7または組版QAVI7に必要なファイルが見つかりません。\n"
    "インストールが正しくおこなわれていないかファイル名が変更されている可能性があります。\n"
    "バーコードQAVI7または組版QAVI7のインストールをし直してください。";

template <class T>
AIErr Allocate(std::size_t bytes, const char* name, T** out) {
  // *out receives block even when the host reports an error, so a failed slot reads null unless
  // the host set it.
  void* block = nullptr;
  AIErr e = HostSuite<SPBlocksSuite>()->AllocateBlock(bytes, name, &block);
  *out = static_cast<T*>(block);
  return e;
}

// Allocates the block unless the pointer already holds one (a retried first use keeps it).
template <class T>
AIErr AllocateIfMissing(std::size_t bytes, const char* name, T** out) {
  return *out ? kNoErr : Allocate(bytes, name, out);
}

template <class T>
void Free(T*& block) {
  if (block) HostSuite<SPBlocksSuite>()->FreeBlock(block);
  // Nulling the pointer lets FreeGlobals run on a partly built record and keeps a later free from
  // reaching the same block.
  block = nullptr;
}

}  // namespace

AIErr AllocateGlobals(QaviGlobals** slot) {
  // Cleared first, so that a failed allocation leaves no stale record published.
  gQaviGlobals = nullptr;
  void* block = nullptr;
  if (AIErr e = HostSuite<SPBlocksSuite>()->AllocateBlock(sizeof(QaviGlobals), "QaviGlobals", &block); e != kNoErr)
    return e;
  // Every field starts at zero; the values below are the ones that do not.
  QaviGlobals& g = *new (block) QaviGlobals{};
  gQaviGlobals = &g;
  *slot = &g;

  g.barcodeMenuParent = nullptr;
  g.kumihanMenuParent = nullptr;

  const auto* runtime = HostSuite<AIRuntimeSuite>();
  runtime->GetAppMajorVersion(&g.hostMajorVersion);
  runtime->GetAppMinorVersion(&g.hostMinorVersion);
  runtime->GetAppRevisionVersion(&g.hostRevisionVersion);

  g.presetStoreUsable = 1;
  // Holding Shift and Alt at allocation later lets CheckHostAndAllocateWorkBuffers skip its
  // missing-files refusal when presetStoreUsable is 0.
  g.shiftAltHeld = os::IsKeyDown(os::Key::kShift) && os::IsKeyDown(os::Key::kAlt) ? 1 : 0;

  g.fallbackEncoding = 256;
  g.firstUseDone = 0;
  g.presetFormat = 1;
  g.rulerUnits = 3;
  g.currentBarcodeType = -1;
  g.currentKumihanMode = -1;

  std::string folder;
  // Returning here leaves the record in *slot and gQaviGlobals, so the caller's cleanup can
  // release it.
  if (AIErr e = HostSuite<AIFoldersSuite>()->FindFolder(AIFolderType::kUserSupport, false, &folder); e != kNoErr)
    return e;
  // A path that does not fit hostFolder raises ai::Error instead of returning a code, and
  // hostFolder is emptied first.
  if (!CopyUtf8Bounded(g.hostFolder, folder)) {
    g.hostFolder[0] = '\0';
    throw ai::Error(kPathTooLongErr, "host support folder path");
  }
  if (g.hostFolder[0] || g.hostFolderCopy[0]) std::memcpy(g.hostFolderCopy, g.hostFolder, sizeof g.hostFolder);

  // The buffers are allocated in turn. A failure returns with the earlier ones still held, and
  // FreeGlobals frees them because it skips only null pointers.
  if (AIErr e = Allocate(kTextBufferBytes, "TextBuffer", &g.textBuffer); e != kNoErr) return e;
  if (AIErr e = Allocate(kTextBuffer2Bytes, "TextBuffer2", &g.textBuffer2); e != kNoErr) return e;
  if (AIErr e = Allocate(kTextBuffer3Bytes, "TextBuffer3", &g.textBuffer3); e != kNoErr) return e;
  if (AIErr e = Allocate(kTextBuffer4Bytes, "TextBuffer3", &g.textBuffer4); e != kNoErr) return e;

  g.mergeFlag = 1;
  g.savedZoom = 1.0;
  g.directWriteCopies = 1;
  return kNoErr;
}

AIErr CheckHostAndAllocateWorkBuffers(SPPluginRef, void*) {
  if (!gQaviGlobals) return kCantHappenErr;
  QaviGlobals& g = *gQaviGlobals;
  const auto* user = HostSuite<AIUserSuite>();
  if (g.hostMajorVersion != kSupportedHostMajorVersion) {
    user->MessageAlert(ToHostText(kWrongHostVersionMessage).c_str());
    g.firstUseDone = 0;
    return kNoErr;
  }
  if (!g.presetStoreUsable && !g.shiftAltHeld) {
    user->ErrorAlert(ToHostText(kMissingFilesMessage).c_str());
    g.firstUseDone = 0;
    return kInstallationErr;
  }
  // Once a call has passed both checks, later calls return here without emptying the data parts or
  // touching the buffers.
  if (g.firstUseDone == 1) return kNoErr;
  g.firstUseDone = 1;

  // Any data parts left from before are freed and their count zeroed before the work buffers are
  // made.
  FreeStructuredAppendBuffers();
  g.dataPartCount = 0;

  // AllocateIfMissing keeps a buffer that is already present, so only the absent ones are
  // requested from the host.
  if (AIErr e = AllocateIfMissing(kLongOcrTextBytes, "g->longOCRText", &g.longOCRText); e != kNoErr) return e;
  if (AIErr e = AllocateIfMissing(kBitStrRssExpBytes, "g->bitStr_RSSExp", &g.bitStr_RSSExp); e != kNoErr) return e;
  if (AIErr e = AllocateIfMissing(kRawDataQrBytes, "g->rawData_QR", &g.rawData_QR); e != kNoErr) return e;
  if (AIErr e = AllocateIfMissing(kRawDataDataMatrixBytes, "g->rawData_DataMatrix", &g.rawData_DataMatrix); e != kNoErr)
    return e;
  if (AIErr e = AllocateIfMissing(kCodewordsDataMatrixBytes, "g->codewords_DataMatrix", &g.codewords_DataMatrix);
      e != kNoErr)
    return e;
  if (AIErr e = AllocateIfMissing(kRawDataPdf417Bytes, "g->rawData_PDF417", &g.rawData_PDF417); e != kNoErr) return e;
  if (AIErr e = AllocateIfMissing(kCodewordsPdf417Bytes, "g->codewords_PDF417", &g.codewords_PDF417); e != kNoErr)
    return e;
  return kNoErr;
}

void FreeGlobals() {
  if (!gQaviGlobals) return;
  QaviGlobals& g = *gQaviGlobals;
  // Text buffers, last allocated first.
  Free(g.textBuffer4);
  Free(g.textBuffer3);
  Free(g.textBuffer2);
  Free(g.textBuffer);
  // Work buffers of first use.
  Free(g.codewords_PDF417);
  Free(g.rawData_PDF417);
  Free(g.codewords_DataMatrix);
  Free(g.rawData_DataMatrix);
  Free(g.rawData_QR);
  Free(g.bitStr_RSSExp);
  Free(g.longOCRText);
  Free(g.storeArray);
  FreeStructuredAppendBuffers();
  // gQaviGlobals stays set if the host refuses to free the record, so the pointer keeps naming a
  // block that still exists.
  if (HostSuite<SPBlocksSuite>()->FreeBlock(gQaviGlobals) == kNoErr) gQaviGlobals = nullptr;
}

void FreeStructuredAppendBuffers() {
  if (!gQaviGlobals) return;
  const auto* blocks = HostSuite<SPBlocksSuite>();
  // Runs over all 16 slots rather than just dataPartCount, so parts beyond a stale count are freed
  // too.
  for (DataPartSlot& slot : gQaviGlobals->dataParts) {
    if (slot.block && blocks) blocks->FreeBlock(slot.block);
    slot = DataPartSlot{};
  }
  gQaviGlobals->dataPartCount = 0;  // no count may stand beside emptied slots
}
