// The plan of a run that makes more than one page: the records it uses and the pages they fill,
// counted before anything is placed, with the checks of the template document and of the host's
// artboard limit. The plan is kept per data-merge controller between runs; the run drivers, the
// output names and the run dialogs read and write it.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "merge/run/artboard_names.h"
#include "merge/run/page_settings.h"
#include "platform/host_types.h"

inline constexpr AIErr kTemplateNeverSavedErr = FourCC("uKDf");
inline constexpr AIErr kTemplateFileErr = FourCC("aItD");  // the template is a template file (".ait")
inline constexpr AIErr kNoRecordsLeftErr = FourCC("!bZr");
inline constexpr AIErr kTooManyArtboardsErr = FourCC("oVMa");

// The serial mode's page settings are told by their preset file.
inline constexpr const char* kSerialPageSettingsFile = "QAVI5_PST_SerialMtrx.txt";
bool IsSerialPageSettings(const PageSettings& settings);

struct KumihanRunPlan {
  std::int32_t firstRecord = 0;
  std::int32_t lastRecord = 0;
  std::int16_t columns = 0, rows = 0;          // copies of the page settings G, H
  std::int32_t arrayOfArrays = 0;              // X
  std::int32_t cutAndStack = 0;                // a
  std::int16_t arrayColumns = 0, arrayRows = 0;  // T, U
  std::int32_t lastPageRecords = 0;  // records on the last page (serial mode only)
  std::int32_t pageCount = 0;
  std::int32_t pagesPerDocument = 0;
  std::int32_t forcedPageBreaks = 0;
  std::int32_t addBeyondLimit = 0;
  std::int32_t documentArtboards = 0;
  std::string templatePath;  // UTF-8
  std::string namingPath;
  std::string outputPath;
  std::int16_t namingSource = 0;  // 0 the template file name, 1 field data
  std::int32_t namingField = 1;
  std::int16_t serialPosition = 0;
  std::int16_t fieldSerialMode = 0;
  std::int32_t fieldNameUsable = 1;
  // The template file name with its field placeholders as tokens, made for a run's first document.
  ArtboardNameState namingTokens;
  // The current document's name could not be made from its record: it is named "________" with
  // its serial number.
  std::int32_t namingFailed = 0;
  std::int32_t startNumber = 1;
  std::int16_t serialDigits = 1;
  std::int32_t directWriteFallback = 0;
  std::int32_t printMode = 0;
  std::int32_t duplexMode = 0;
  // The records of the data file when the plan was counted; -1 when the count stopped before the
  // file's end (a stop record, one page).
  std::int64_t dataRecords = -1;
};

// A record number as the work record keeps it: held within 1 and the 32-bit limit (a current
// record below 1 is record 1; a run's count past the limit stays at it).
std::int32_t ClampRecordNumber(std::int64_t record);

// The number of the last record of the work record's data file. A record starts at the file's
// first byte and after every line end (CR, LF and CR LF each end one) that bytes follow: a line end
// as the file's last bytes starts no further record, and an empty file has none. With
// ignoreTrailingLineBreaks (the user's preference) and the file ending in line ends, the stop record
// becomes the last line with content (or the stop record in force, when smaller) and the stop is
// switched on. A stop record in force ends the count. The file is read once, in blocks. 0, '!oPn'
// or -1.
AIErr CountRecords(std::int32_t* lastRecord, bool ignoreTrailingLineBreaks);

// The records of the work record's data file, read to its end whatever the stop record (a line end
// as the file's last bytes starts none). 0, '!oPn', -108 or -1.
AIErr CountDataFileRecords(std::int64_t* records);

// Whether the data file changed under a run of that plan, counted again once the run ended: it
// holds another number of records than the plan counted, or (a plan that stopped before the file's
// end) fewer than the plan's last record.
bool DataFileChangedSince(const KumihanRunPlan& plan, std::int64_t records);

// Whether the work record's data file holds a record at the current record: 0, '!bZr' when the
// current record lies past the data (nothing left to place), '!oPn' or -1. Reads the file up to
// that record only.
AIErr CheckRecordLeft();

// How far a plan is counted: the whole run, or the one page that a one-page run fills (the data
// file is then read no further than that page, and the empty lines after it when the trailing-line-
// end preference must know whether they end the file).
enum class PlanScope : std::uint8_t { kWholeRun, kOnePage };

// Prepares a run: with checkFormat the template must have been saved ('uKDf') and not as a template
// file ('aItD'); the records from the current one to the last are counted, and the pages they fill
// (the serial mode by division, the other modes as CountPagesWithBreaks, both in the same reading
// of the data file); with checkLimit more pages than the host allows artboards (100 below major
// version 22, else 1000) give 'oVMa' with the plan filled all the same. Settings outside the
// panel's ranges give kPageSettingsRangeErr; a run with nothing to place (no page, or the last
// record before the current one) gives '!bZr' in every mode. With scope kOnePage the plan's records
// are those of the first page. The plan notes the file's records when the count read to its end
// (dataRecords). 0 or the error.
AIErr PrecountPages(const PageSettings& settings, KumihanRunPlan* plan, bool checkFormat, bool checkLimit,
                    PlanScope scope = PlanScope::kWholeRun);

// The pages a run of the selected template fills from the current record, simulated without placing
// anything, reading the data file once: heading fields that change open new pages (*forcedBreak),
// the stop record and the end of the data end the count; a page holds at least one record (0 pages
// when the current record lies beyond the data). 0, '!nNo', '!oPn', -108, -1, kPageSettingsRangeErr
// or the host's error; on an error *pages is -1 and *forcedBreak 0.
AIErr CountPagesWithBreaks(const PageSettings& settings, std::int32_t* pages, std::int32_t* forcedBreak);
