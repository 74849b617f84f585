// The readers of the modes that take one item of the data file at a time: the line view's page of
// numbered lines, and the text of one line or one field for applying it. All read on the record
// tokenizer, so that line ends, quotes and byte-order marks follow the data-file rules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "merge/data/record_tokenizer.h"
#include "platform/host_types.h"

struct AssignmentInfo;

// The text of one item holds at most this many bytes: as a record's field.
inline constexpr std::size_t kItemTextMaxBytes = kFieldTextMaxBytes;
// Lines per page of the line view.
inline constexpr std::int32_t kListLinesMin = 1;
inline constexpr std::int32_t kListLinesMax = 32767;
inline constexpr std::int32_t kListLinesDefault = 32;
// Told for a typed count of lines per page beyond the range.
inline constexpr const char* kListLinesRangeMessage = "「最大表示行数」は 1～32767 の整数で入力してください。";

// Page `oneByOneNumber` of `dataFilePath`, `oneByOneListLines` lines a page, into *lines as
// "N: line" (N within the page; tabs and commas kept; a line that reaches 128 bytes with its prefix
// is cut to 124 at a character boundary and followed by "..."; made UTF-8 by the data files' rule,
// DataTextToUtf8, within 508 bytes).
//
// *clamp on entry asks for the last page when the number is past the end; on return it tells that
// the page shown is the last one (it is cleared when the page was found). Past the end without
// *clamp: the number becomes the line count / lines-per-page + 1, *clamp is set and '!eOF'
// returned with no lines. '!oPn' when the file cannot be opened (the number set back to 1); -1 on a
// read error.
AIErr ReadLinePage(std::vector<std::string>* lines, bool* clamp);

// The text of line (recordNumber - 1) x `oneByOneListLines` + fieldNumber of the file at path (a
// page of 1 or less starts at line 1, an item of 1 or less is the page's first line): its bytes up
// to the line end, tabs and commas included, at most 132,095 (a full text loses a cut character),
// made UTF-8 by the data files' rule (DataTextToUtf8; without yenSign a Shift_JIS "\" stays "\"
// and its 0x7E the host's overline), within 132,095 bytes. 0; '!eOF' with an empty text when the
// file has no such line; '!oPn' when it cannot be opened and -1 on a read error, both with an empty
// text, which callers must not take for an empty item.
// With symbolText, the same bytes as a symbol takes them (DataTextForSymbol: control characters as
// they are; nothing when a byte cannot be decoded), empty where text is.
AIErr ReadItemLine(std::string_view path, const AssignmentInfo& item, std::string* text, bool yenSign = true,
                   std::optional<std::string>* symbolText = nullptr);

// The text of field fieldNumber of record recordNumber (numbers below 1 read the first), unquoted,
// at most 132,095 bytes, made UTF-8 as ReadItemLine's. separator: ',' or '\t'. A record with fewer
// fields gives 0 and an empty text; a missing record '!eOF' and an empty text; '!oPn' and -1 as
// ReadItemLine.
AIErr ReadItemField(std::string_view path, const AssignmentInfo& item, std::string* text, char separator,
                    bool yenSign = true, std::optional<std::string>* symbolText = nullptr);

// The separator byte of the work record's separatorInUse: ',' for 2, else '\t'.
char ItemSeparatorByte();
