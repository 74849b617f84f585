// The module's shared work record `QaviGlobals` and its first-use work buffers.
//
// One record per loaded module, kept in the host memory block "QaviGlobals". Only the host's
// user-interface thread touches it; nothing here is locked or atomic. The record is created with
// every byte zeroed before the values of `AllocateGlobals` are set, so a field that nobody set
// reads as 0 / null / empty.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/host_types.h"

inline constexpr int kBarcodeTypeCount = 28;       // panel types 0 to 27
inline constexpr int kKumihanModeCount = 4;        // data-merge modes 0 to 3
inline constexpr int kDataPartSlotCount = 16;      // structured-append parts
inline constexpr std::size_t kHostPathBytes = 1024;
inline constexpr std::size_t kPresetFolderBytes = 300;
inline constexpr std::size_t kDataFilePathBytes = 300;  // 299 bytes of UTF-8 and the end zero
inline constexpr std::size_t kAssignTagKeyBytes = 32;   // "VKT_pvdla_Assign_Delta" and the end zero

// Sizes of the blocks the record owns (bytes).
inline constexpr std::size_t kTextBufferBytes = 0x40001;    // "TextBuffer"   262,145
inline constexpr std::size_t kTextBuffer2Bytes = 0x40001;   // "TextBuffer2"  262,145
inline constexpr std::size_t kTextBuffer3Bytes = 0x20400;   // "TextBuffer3"  132,096
inline constexpr std::size_t kTextBuffer4Bytes = 0x40002;   // the fourth, also named "TextBuffer3"
inline constexpr std::size_t kStoreArrayBytes = 65544;      // "StoreArray": 8,193 doubles
inline constexpr std::size_t kLongOcrTextBytes = 65537;     // "g->longOCRText"
inline constexpr std::size_t kBitStrRssExpBytes = 2048;     // "g->bitStr_RSSExp"
inline constexpr std::size_t kRawDataQrBytes = 65537;       // "g->rawData_QR"
inline constexpr std::size_t kRawDataDataMatrixBytes = 16385;
inline constexpr std::size_t kCodewordsDataMatrixBytes = 65540;
inline constexpr std::size_t kRawDataPdf417Bytes = 8193;
inline constexpr std::size_t kCodewordsPdf417Bytes = 32772;

// One structured-append data part: a host memory block and the byte count it holds.
struct DataPartSlot {
  void* block = nullptr;
  std::int32_t length = 0;
};

// A length-prefixed text: byte 0 is the length (0 to 255), the bytes follow without an end zero.
using PascalText = std::array<std::uint8_t, 256>;

inline constexpr std::size_t kCompositeBitBytes = 2048;  // the composite bit string with its end zero
inline constexpr std::size_t kGs1FaultBytes = 320;       // a data fault text with its end zero

// The composite component prepared by the last composite data check, read by the drawing that
// follows it in the same symbol generation. Every check rewrites it; rows 0 means nothing to draw.
struct CompositeState {
  std::int32_t kind;           // 1 CC-A, 0 CC-B; set by the DataBar data check before the composite check
  std::int16_t columns;        // 2, 3 or 4
  std::int16_t rows;           // the row count chosen; 0 after a failed or cleared check
  std::int32_t bitCapacity;    // CC-A: the data bits of the chosen size
  std::int16_t dataCodewords;  // CC-B: the data codewords of the chosen size, the 920 included
  char bits[kCompositeBitBytes];  // "0" and "1", zero-terminated
};

// What the last GS1 DataBar Expanded data check leaves for the drawing that follows it: the number
// of symbol characters (the check character included; 0 after a refusal beyond the limit) and
// whether the encoded data starts with a GTIN.
struct ExpandedState {
  std::int16_t symbolCharacters;
  std::int16_t ai01;
};

struct QaviGlobals {
  // -- preset store
  std::int32_t presetStoreUsable;  // 0 once the default-settings folder or a default preset failed
  std::int32_t shiftAltHeld;       // 1 when Shift and Alt were both down at allocation

  // -- menu item handles (menus.cpp)
  AIMenuItemHandle barcodeMenuParent;
  AIMenuItemHandle kumihanMenuParent;
  AIMenuItemHandle editSelectedItem;
  AIMenuItemHandle menuOrderItem;
  std::array<AIMenuItemHandle, kBarcodeTypeCount> symbologyItems;  // indexed by menu position
  AIMenuItemHandle barcodePrefsItem;
  AIMenuItemHandle kumihanPrefsItem;
  AIMenuItemHandle barcodeHelpItem;
  AIMenuItemHandle kumihanHelpItem;
  AIMenuItemHandle barcodeLicenceItem;
  AIMenuItemHandle kumihanLicenceItem;

  // -- menu order: the menu position (0 = top) of each panel type's item
  std::array<std::int16_t, kBarcodeTypeCount> menuOrder;
  std::int32_t menuOrderFixed;  // 1: items stay put; 0: a chosen item moves to the top

  std::int16_t currentBarcodeType;  // -1 before any barcode panel was chosen
  std::int16_t artKind;             // `BarcodeKind` of the symbol being built

  std::array<AIMenuItemHandle, kKumihanModeCount> modeItems;
  std::int16_t currentKumihanMode;  // -1 when none
  AIMenuItemHandle textAdjustItem;

  // -- parameter blocks
  void* currentParams;     // block of the barcode panel being shown, or null
  void* pageSettings;      // page settings of the current data-merge controller
  void* textAdjustParams;  // "Params_TextAdjust"
  std::array<void*, kBarcodeTypeCount> typeParams;  // per panel type, in the controller factory's slot order
  void* barcodeHelpTopic;
  void* kumihanHelpTopic;

  // -- selection
  void* lastReadGroup;          // barcode group whose tags were read last
  // A panel's regeneration while its data text is typed replaced the selected symbol by
  // dataEditedGroup: the selection change that follows is ignored when it selects that symbol, and
  // the flag is cleared by the next selection change whatever it selects.
  std::int32_t dataEdited;
  void* dataEditedGroup;
  std::int32_t dataTyped;       // the change under way comes from a panel's data text

  // -- encoder work strings
  PascalText readableText;  // the data as typed, with its check character
  PascalText addOnText;     // the add-on as typed
  PascalText encodedData;   // encoded characters; length 0: the current data cannot be drawn
  PascalText compositeDisplayText;
  PascalText compositeEncodedData;
  CompositeState composite;
  ExpandedState expanded;
  // The first fault the last data check found, GS1 or other, in the panel's words (UTF-8,
  // zero-terminated); empty when it found none (barcode/panel/data_fault.h keeps it).
  char gs1Fault[kGs1FaultBytes];

  // -- text buffers allocated with the record, and shared scratch blocks
  char* textBuffer;   // "TextBuffer"
  char* textBuffer2;  // "TextBuffer2"
  char* textBuffer3;  // "TextBuffer3"
  char* textBuffer4;  // the fourth buffer, also named "TextBuffer3"
  double* storeArray;      // "StoreArray", allocated at first use
  char* bitStr_RSSExp;     // "g->bitStr_RSSExp"

  // -- two-dimensional symbologies
  char* longOCRText;             // "g->longOCRText": the long display text of 2-D symbols
  std::uint8_t* rawData_QR;      // "g->rawData_QR"
  std::int32_t rawDataLength;    // bytes of rawData_QR in use
  std::int16_t qrMode;
  std::array<DataPartSlot, kDataPartSlotCount> dataParts;
  std::int16_t dataPartCount;
  std::uint8_t* rawData_DataMatrix;
  std::uint8_t* codewords_DataMatrix;
  std::uint8_t* rawData_PDF417;
  std::int32_t rawDataLength_PDF417;  // bytes of rawData_PDF417 in use
  bool rawDataUtf8_PDF417;            // rawData_PDF417 holds UTF-8: the symbol announces ECI 000026
  std::uint8_t* codewords_PDF417;     // 8,193 unsigned 32-bit entries

  char missingSwatchName[256];  // UTF-8, empty when none

  // -- a running data merge and the symbol being replaced
  void* runParams;
  void* replacedGroup;
  void* regenLocator;
  void* selectedGroup;
  std::int32_t runCounters[8];

  // -- host folders (UTF-8 paths)
  char hostFolder[kHostPathBytes];      // the host folder of kind 16
  char hostFolderCopy[kHostPathBytes];  // copied from hostFolder
  char presetFolder[kPresetFolderBytes];  // ends in a separator; empty until first use

  std::int16_t rulerUnits;  // 3 when the document's units cannot be read

  // -- text encodings
  std::int32_t dataFileEncoding;      // 1 UTF-8, 256 Shift_JIS
  std::int32_t fallbackEncoding;      // always 256 (Shift_JIS)
  std::int32_t dataFileBom;
  std::int32_t presetFormat;          // format of the preset file read last

  // -- the data file and the file choosers (UTF-8 paths)
  char dataFilePath[kDataFilePathBytes];  // the data file in use; empty when none
  std::int16_t separatorChoice;           // the user's choice: 0 automatic, 1 tab, 2 comma
  std::int16_t separatorInUse;            // 1 tab, 2 comma; any other value reads as tab
  char fileChooserPath[kHostPathBytes];   // the folder the text-file choosers start in
  char imageFolderPath[kHostPathBytes];   // the folder the image-folder chooser starts in

  // -- host
  AIResourceManagerHandle resourceManager;
  std::int32_t firstUseDone;  // 1 once `CheckHostAndAllocateWorkBuffers` passed its checks
  std::int32_t hostMajorVersion;
  std::int32_t hostMinorVersion;
  std::int32_t hostRevisionVersion;

  // -- data merge run state and document-write notifications
  std::int32_t runInProgress;
  std::int32_t docWritePreprocess;
  std::int32_t docWritePostprocess;
  std::int32_t docWriteOnDiskComplete;
  std::int32_t mergeFlag;  // 1 at allocation
  std::int32_t imageWarningShown;  // 1 once a run told that a template image cannot be relinked
  char assignTagKey[kAssignTagKeyBytes];  // the assignment tag key of the current mode; empty when none
  double savedZoom;        // 1.0 at allocation
  std::int32_t directWriteCopies;  // 1 at allocation: document runs write their files directly

  std::int32_t oneByOneListLines;  // lines per page of the data-merge one-by-one list (1 to 32767)

  // -- filling copies
  std::int32_t runAutoTextWidth;     // the automatic text-width fitting of the panel is on for this run
  std::int32_t ignoreAutoTextWidth;  // this run skips the assignments' own text-width options
  std::int32_t emptyFieldOutput;     // an empty field still fills its object (the run's "*")
  std::int32_t layoutAutoTextWidth;  // the Layout panel's text-width box: assignments and runs fit their texts
  std::int32_t suppressSelectionUpdate;  // the next selection change leaves the assignment box alone (once)

  // -- the records of a run
  std::int32_t currentRecord;      // the next record a run starts at (1-based)
  std::int32_t stopRecordEnabled;  // a run ends after stopRecord
  std::int32_t stopRecord;
  std::int32_t dataEnded;          // the last run reached the end of the data

  // -- the serial mode and its sequence data
  std::int32_t serialAutoTextWidth;      // the serial panel's text-width box
  // The two serial-run markers, set by SwitchToSequenceData: a run reads the generated sequence file
  // with the serial key, and the user's data-file state is saved (ClearSerialRunMarkers gives it back).
  std::int32_t sequenceDataActive;
  std::int32_t sequenceStateSaved;

  // -- the one-by-one mode (list items applied where the user points)
  std::int32_t oneByOneNumber;            // record (record view) or page (line view) shown, 1-based
  std::int16_t oneByOneSeparatorChoice;   // 0 automatic, 1 tab, 2 comma, 3 lines
  std::int32_t oneByOneChosenItem;        // 1-based list item to apply; -1 after a file was opened
  std::int32_t oneByOneAutoTextWidth;     // the mode's text-width box

  // -- the page mode (each object filled from its own record and field)
  std::int32_t pageRecord;                // record shown and used for new assignments, 1-based
  std::int16_t pageSeparatorChoice;       // 0 automatic, 1 tab, 2 comma
  std::int32_t pageAutoTextWidth;         // the mode's text-width box
};

// The record of the loaded module; null before start-up and after shutdown.
extern QaviGlobals* gQaviGlobals;

// Allocates "QaviGlobals" with its four text buffers, sets its start values and stores the record
// in *slot and in `gQaviGlobals`. Returns 0 or the host's error; on an error the record (if it was
// made) stays in *slot, so the caller's cleanup can free what was allocated.
AIErr AllocateGlobals(QaviGlobals** slot);

// The first-use check: host major version 31 and a usable preset store, then the data parts
// emptied and the seven work buffers allocated. Returns 0, 'InvI' or the host's error. A retry after a failed
// allocation allocates only what is missing.
AIErr CheckHostAndAllocateWorkBuffers(SPPluginRef self, void* context);

// Frees every block the record owns (text buffers, "StoreArray", work buffers, data parts), then
// the record itself, and clears `gQaviGlobals`. Safe on a partly built record and on null.
void FreeGlobals();

// Frees the host block of each of the 16 data-part slots that holds one, clears every slot
// (pointer null, length 0) and sets the part count to 0, so that no count outlives its parts.
void FreeStructuredAppendBuffers();
