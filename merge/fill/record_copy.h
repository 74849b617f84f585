// One copy of a template filled with one record: the record read from the data file, a heading
// change turned into a page break, and every template object copied to its cell (or once to its
// page) and filled by its assignment: texts, images, barcodes, page numbers and headings.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <string>

#include "merge/assign/assign_values.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fill/text_fill.h"
#include "platform/art_types.h"

// The most fields of a record that are read (the most bytes a field keeps: kFieldTextMaxBytes).
inline constexpr std::int32_t kRecordMaxFields = 32767;

// A barcode group assigned with a field whose locator part is missing.
inline constexpr AIErr kLocatorMissingErr = FourCC("!GsL");

inline constexpr const char* kGroupedHeadingMessage =
    "見出しフィールド指定をしたオブジェクトはグループ化しないでください。";
inline constexpr const char* kGroupedPageNumberMessage = "ノンブルを割り当てたオブジェクトはグループ化しないでください。";

// The fields of a record that objects use, and their texts once a record is read (in the data
// file's encoding). Only used fields are kept, by field number: a template assigned to field 32767
// costs what one assigned to field 3 does.
struct RecordFields {
  std::set<std::int16_t> used;
  std::map<std::int16_t, std::string> texts;
  // The text of a field of the record read; null when the record had no such field.
  const std::string* Text(std::int16_t field) const {
    const auto it = texts.find(field);
    return it == texts.end() ? nullptr : &it->second;
  }
};
// The fields that the entries' objects use (field numbers of 1 or more).
RecordFields RecordFieldsOf(std::span<const ArtInfo> entries);

// The values of the heading fields on the current page's first record, by field number; only
// fields that an object uses as a heading are kept.
using HeadingValues = std::map<std::int16_t, std::string>;

// Where a record's copy goes: the cell's offset (dx, dy; dy downwards) and its index on the page.
struct CopyCell {
  double dx = 0;
  double dy = 0;
  std::int32_t index = 0;  // 0 for the page's first cell
};

// Places the copy of the template for the record at the stream's position:
// 1. the record is read (tab, or the comma when the work record's separator is 2): the used fields
//    are kept, each up to 132,095 bytes (a cut character of the data file's encoding dropped) and
//    unquoted; *endOfData tells whether the end of the file ended the record;
// 2. with headings and at least one object: on the page's first cell the values of heading fields
//    are kept; on a later cell a value that changed replaces the kept one, the stream goes back to
//    the record's start, *pageBreak is set and nothing is placed (0);
// 3. every object (selected and not hidden, or with allObjects every one not hidden) at the top of
//    its layer is filled with ApplyRecordToArt, duplicated to the cell; a locked layer is unlocked
//    for the call and locked again on every path. An object with a role inside a group shows
//    ShowGroupedRoleMessage and ends the call with 'STOP'.
// fields->texts is emptied on every path. 0, -108, -1 (a read or seek error), 'STOP' or the host's
// error; kDataEndOfFileErr ('!eOF', nothing placed) when the file ends where the record would start.
AIErr PlaceRecordCopy(std::FILE* stream, std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries,
                      RecordFields* fields, HeadingValues* headings, PageContext* page, const CopyCell& cell,
                      bool allObjects, bool* endOfData, bool* pageBreak);

// Fills object (whose parent is given) as entries[*entry] says and goes on with its contents for a
// group, compound path or plug-in group; *entry ends past the entries it used. duplicate: the
// object is copied to the cell and the copy filled; otherwise the object itself, with no offset.
AIErr ApplyRecordToArt(AIArtHandle object, AIArtHandle parent, std::span<const ArtInfo> entries,
                       const RecordFields& fields, PageContext* page, const CopyCell& cell, bool duplicate,
                       bool allObjects, std::size_t* entry);

// Reads the record at the stream's position into fields->texts (the used fields, each up to 132,095
// bytes, a cut character of the data file's encoding dropped, unquoted) and checks the headings:
// on a page's first cell (cellIndex 0) the values of heading fields are kept; on a later cell a
// value that changed replaces the kept one, the stream goes back to the record's start and
// *pageBreak is set. *endOfData tells whether the end of the file ended the record. The caller
// empties fields->texts. 0, -108, -1, or kDataEndOfFileErr ('!eOF', *endOfData set) when the file
// ends where the record would start: a line end as the file's last bytes starts no record.
AIErr ReadRecordForCount(std::FILE* stream, std::span<const ArtInfo> entries, RecordFields* fields,
                         HeadingValues* headings, std::int32_t cellIndex, bool* endOfData, bool* pageBreak);

// ReadRecordForCount on a tokenizer that the caller carries from record to record: the record at
// its position, which it leaves after the record (at the record's start after a page break); the
// stream is not synced.
AIErr ReadRecordAt(RecordTokenizer& tokens, std::span<const ArtInfo> entries, RecordFields* fields,
                   HeadingValues* headings, std::int32_t cellIndex, bool* endOfData, bool* pageBreak);

// A text frame filled with a record's text (null: the record had no such field) by its entry:
// - a missing or empty text (target not -1): with "*" and a text, an image placeholder becomes
//   plain text (emptied); otherwise the frame is removed;
// - target 0: the text with the entry's text-width options (SetTextFrameText);
// - targets 4 and 5: the image the text names placed at the frame; the placeholder is removed, or
//   emptied when the image failed and "*" is set;
// - target -1: nothing (the frame was moved with its copy).
// *placed (when given) names the image placed for targets 4 and 5, null when none was.
AIErr FillTextFrame(AIArtHandle frame, const ArtInfo& entry, const std::string* text, AIArtHandle* placed = nullptr);

// Shows why an object with a role may not be in a group (roles 1 and 4: headings; 2 and 3: page
// numbers; any other role shows nothing). 1.
int ShowGroupedRoleMessage(std::int16_t role);
