// The field list of the data-merge panels: one record of the work record's data file shown as one
// line per field, "N: value", read on the record tokenizer (the format rules live there).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "merge/data/record_tokenizer.h"
#include "platform/host_types.h"

// A line keeps at most this many bytes of the file (its "N: " prefix included) ...
inline constexpr std::size_t kFieldLineSourceBytes = 127;
// ... a longer value is cut to this many bytes less the prefix, and "..." follows.
inline constexpr std::size_t kFieldLineCutBytes = 124;
// A line as shown (UTF-8, Shift_JIS converted) holds at most this many bytes.
inline constexpr std::size_t kFieldLineShownBytes = 508;
// Lines of one record.
inline constexpr std::size_t kFieldLinesMax = 32767;

// Reads record `currentRecord` of `dataFilePath` into *lines, one per field, numbered from 1.
// The separator is decided first (DetectSeparator from `separatorChoice` into `separatorInUse`).
//
// *clamp on entry asks for the last record when currentRecord is past the end (-1: always the
// last); on return it tells that the record shown is the last one. When the record is found
// *clamp is cleared. Past the end without *clamp: currentRecord becomes the first record past the
// data (the record count + 1, a line end as the file's last bytes starting no record), *clamp is
// set and kDataEndOfFileErr ('!eOF') returned with no lines. With *clamp the last line
// is read (after a file's final line end that is the empty record "1: ") and currentRecord
// becomes its number.
//
// A value of more than 127 bytes less its prefix is cut to 124 less the prefix at a character
// boundary and followed by "..."; quotes are removed; each value is made UTF-8 by the data files'
// rule (DataTextToUtf8), the line kept within 508 bytes. At most 32,767 lines.
// Returns 0; '!oPn' when the file cannot be opened (dataEnded 0, currentRecord 1); -1 on a read
// error.
AIErr ReadRecordFieldLines(std::vector<std::string>* lines, bool* clamp);
// The same on a mode's own record number and separator choice: *record takes the place of
// currentRecord (1 again when the file cannot be opened; dataEnded is the caller's).
AIErr ReadRecordFieldLines(std::vector<std::string>* lines, bool* clamp, std::int32_t* record,
                           std::int16_t separatorChoice);

struct DataFileFormat;
// Reads the field at the reader's position (to the separator; FieldSeparator::kNone: to the line
// end), unquoted or not, and appends it to *lines as line `number` of a list: "N: " and the value
// as the lists show it (cut as above, made UTF-8 by the data files' rule, within 508 bytes). *end
// tells how the field ended. 0, or -1 on a read error.
AIErr ReadFieldLine(RecordTokenizer& reader, FieldSeparator separator, bool unquote, std::int32_t number,
                    const DataFileFormat& format, std::vector<std::string>* lines, FieldEnd* end);
