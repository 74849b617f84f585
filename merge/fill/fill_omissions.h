// What the filling of a run could not make: the copies (one record's cell) in which a symbol
// refused its record's data or an image file was not found, and apart from them the copies whose
// symbol was left out because its field was empty. The run leaves such objects out and
// goes on; the tally lets its end message say which records came out incomplete. The tally also
// keeps the records that had a quoted field without its closing quote, read by the line rule.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The reasons the fill gives besides a panel's own fault (barcode/panel/data_fault.h).
inline constexpr const char* kDataRefusedText = "データをシンボルにできません";
inline constexpr const char* kCheckCharacterRefusedText =
    "チェック文字が計算と違います（データファイルのチェック文字は直しません）";
inline constexpr const char* kUndecodableFieldText = "読めない文字か NUL があります";
inline constexpr const char* kNulInTextRefusedText = "<NUL> はテキストに入れられません";
inline constexpr const char* kTextTooLongRefusedText = "テキストが長すぎます（132,094 文字まで）";
inline constexpr const char* kImageMissingText = "画像ファイルが見つかりません";
inline constexpr const char* kImageNotPlacedText = "画像ファイルを配置できません";
// A template symbol with a number tag that is no number whole ("12x"): its settings are not known.
inline constexpr const char* kBrokenTagsText = "ひな型のバーコードの設定（タグ）が壊れています";

// The most record numbers the tally keeps (the first ones met).
inline constexpr std::size_t kOmittedRecordsKept = 10;

// How far a copy reaches past the area it must stay in, on each side, in points (0: not past it).
struct Overhang {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};
// A record whose copy reaches past its cell or its page, and how far (the most of its objects).
struct RecordOverhang {
  std::int64_t record = 0;
  Overhang overhang;
};

// Each list names a record once, however many of its copies (or, in the Page mode, objects) it
// concerns.
struct FillOmissions {
  std::int64_t cells = 0;             // records with at least one object left out
  std::vector<std::int64_t> records;  // their record numbers, the first kOmittedRecordsKept
  // for each of those records, what its first object left out was and why: "フィールド 2: " and the
  // reason in the panel's words ("" when the object has no field, as a serial copy's value)
  std::vector<std::string> reasons;
  std::int64_t unclosedQuotes = 0;    // copies whose record had a quote that never closed
  std::vector<std::int64_t> unclosedQuoteRecords;  // their record numbers, the first kOmittedRecordsKept
  std::int64_t emptySymbols = 0;      // copies with a symbol left out because its field was empty
  std::vector<std::int64_t> emptySymbolRecords;  // their record numbers, the first kOmittedRecordsKept
  std::int64_t overflows = 0;         // copies with a text that runs past its frame
  std::vector<std::int64_t> overflowRecords;  // their record numbers, the first kOmittedRecordsKept
  // copies whose symbol the run completed as its panel would (a check digit the field left out, a
  // leading 0 of an odd Interleaved 2 of 5 number): drawn, and named apart from the refusals
  std::int64_t checkDigitsAdded = 0;
  std::vector<std::int64_t> checkDigitAddedRecords;  // their record numbers, the first kOmittedRecordsKept
  std::int64_t leadingZerosAdded = 0;
  std::vector<std::int64_t> leadingZeroAddedRecords;  // their record numbers, the first kOmittedRecordsKept
  // copies whose symbol holds only the part of its field the symbology takes (the postal customer
  // barcode's 20 positions): drawn, and named so that no cut address goes out unnoticed
  std::int64_t partsLeftOut = 0;
  std::vector<std::int64_t> partLeftOutRecords;  // their record numbers, the first kOmittedRecordsKept
  // copies whose symbol was drawn from its field without what stands there for the eye alone: the
  // spaces at the ends of digit or GS1 data (a fixed-width export's padding), the "-" of a postal
  // code ("100-0013"); named so that the user knows the field was read so
  std::int64_t charactersReadAway = 0;
  std::vector<std::int64_t> characterReadAwayRecords;  // their record numbers, the first kOmittedRecordsKept
  std::int64_t emptyRecords = 0;      // copies of a record that gave the template nothing (an empty line)
  std::vector<std::int64_t> emptyRecordRecords;  // their record numbers, the first kOmittedRecordsKept
  // copies drawn as the template defines them whose symbol (with its printed line and frame) or
  // text reaches past the cell the run placed them in, or past the artboard of their page
  std::int64_t outsideCells = 0;
  std::vector<RecordOverhang> outsideCellRecords;  // the first kOmittedRecordsKept
  std::int64_t outsidePages = 0;
  std::vector<RecordOverhang> outsidePageRecords;  // the first kOmittedRecordsKept
};

// Starts an empty tally: a run begins.
void StartFillOmissions();
// The copy filled next is that of record (1-based): a new cell.
void BeginFillCell(std::int64_t record);
// The record field (1-based; 0: none) the object filled next is assigned: a left-out object names it.
void SetFillField(std::int32_t field);
// An object of the current cell was left out, why (the reason in the panel's words, "" unknown); a
// cell counts once however many it lost, its first object's field and reason kept.
void NoteObjectLeftOut(std::string_view why = {});
// A symbol of the current cell was left out because its field is empty (or the record has no such
// field): nothing was refused, but a copy lacks its symbol. A cell counts once.
void NoteSymbolFieldEmpty();
// A symbol of the current cell was drawn from its field completed: a check digit added, or (leading
// zero) a 0 before an odd count of digits. A cell counts once in each list.
void NoteFieldCompleted(bool leadingZero);
// A symbol of the current cell was drawn from part of its field, the rest left out as its
// symbology's rules cut it. A cell counts once.
void NoteFieldPartLeftOut();
// A symbol of the current cell was drawn from its field without characters that stand there for the
// eye alone (FillOmissions::charactersReadAway). A cell counts once.
void NoteFieldCharactersReadAway();
// The current cell's record was read with a quoted field whose closing quote never came.
void NoteUnclosedQuote();
// A text frame of the current cell got a text that runs past its frame (no text-width fitting ran
// for it). A cell counts once.
void NoteTextOverflow();
// An object of the current cell reaches past its cell (page: past the artboard of its page) by
// overhang. A cell counts once in each list, with the most each side reached among its objects.
void NoteCopyOutside(const Overhang& overhang, bool page);
// The current cell's record holds nothing for the template: every field its objects use is empty
// or missing (an empty line of the data file), so its copy is placed blank.
void NoteEmptyRecord();
// The tally since StartFillOmissions.
const FillOmissions& CurrentFillOmissions();
