// The preset file format: the identification header, the limits, and the typed key/value lines
// from which every panel's record is built.
//
// A preset file is the header line (61-byte identification header, TAB, file name, CR LF) followed
// by records. A record is a name line "$" TAB name CR LF and any number of value lines
// key TAB value CR LF; records are found by the two bytes "$" TAB wherever they occur. Record 0 is
// "Default Setting", record 1 "Last Setting", records 2, 3, ... the user's presets.
//
// Records this version writes keep every byte of every text, and end with the line "$" CR LF, so
// that a record cut anywhere is told from a whole one. A record whose texts hold no CR, LF, NUL and
// no TAB right after "$" is written in the form earlier versions write and read (one TAB before the
// name, every text as it stands, "\" and "$" included), with the line "~" TAB "1" after its name
// line, which tells it ends with its end line (earlier versions never ask for the key "~"). Only a
// record whose texts hold such a byte is written escaped: its name line has a second TAB before the
// name ("$" TAB TAB name CR LF; no name holds a TAB), and the bytes of a text value that would
// delimit a line, a value or a record (CR, LF, TAB, NUL, "$") and the escape "\" itself are
// written as "\" and a letter. Records of earlier files (one TAB before the name, no mark) hold
// their texts as they stand and read as before; they are whole when they end at a line's end. CR
// LF, LF and CR all end a line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_types.h"

// ---- identification headers: 61 bytes, "<BCX v4 " ... ">"; they differ only in the four digits
// before the ">". The current one marks UTF-8 names and texts, the older one Shift_JIS.
inline constexpr std::string_view kPresetHeaderUtf8 = "<BCX v4 QAVI7 barcode and data-merge preset file layout 0007>";
inline constexpr std::string_view kPresetHeaderLegacy = "<BCX v4 QAVI7 barcode and data-merge preset file layout 0004>";
inline constexpr std::size_t kPresetHeaderBytes = 61;
static_assert(kPresetHeaderUtf8.size() == kPresetHeaderBytes && kPresetHeaderLegacy.size() == kPresetHeaderBytes);
static_assert(kPresetHeaderUtf8.substr(0, 56) == kPresetHeaderLegacy.substr(0, 56) &&
              kPresetHeaderUtf8.substr(60) == kPresetHeaderLegacy.substr(60));

inline constexpr std::string_view kPresetRecordStart = "$\t";
inline constexpr std::string_view kPresetEscapedRecordStart = "$\t\t";  // a record with escaped texts
inline constexpr std::string_view kPresetRecordEnd = "$\r\n";  // the last line of a record this version writes
inline constexpr char kPresetEscape = '\\';
inline constexpr std::string_view kDefaultSettingName = "Default Setting";  // record 0, preset index -2
inline constexpr std::string_view kLastSettingName = "Last Setting";        // record 1, preset index -1
inline constexpr std::int16_t kDefaultSettingIndex = -2;
inline constexpr std::int16_t kLastSettingIndex = -1;

// ---- limits
inline constexpr std::size_t kPresetRecordMaxBytes = 32768;       // one record's text ("blockData" 32,769)
inline constexpr std::size_t kPresetValueMaxBytes = 255;          // a value line's value, text types excepted
inline constexpr std::size_t kPresetListedRecordMax = 1024;       // records a listing reads
inline constexpr std::size_t kMaxUserPresets = kPresetListedRecordMax - 2;  // 1,022: listing, adding, import
inline constexpr std::size_t kPresetNameEntryMaxBytes = 1530;     // a listed name ("presetNameBuff" entry 1,531)
inline constexpr std::size_t kPresetLegacyNameMaxBytes = 510;     // a listed name converted from Shift_JIS
inline constexpr std::size_t kPresetCopyMaxBytes = 327680;        // a file copied by CopyPresetFiles ("buffer")
inline constexpr std::size_t kPresetPathMaxBytes = 300;           // a UTF-8 path, end zero included
// A whole preset file read into memory: the listed records at their largest and the header line.
inline constexpr std::size_t kPresetFileMaxBytes = (kPresetListedRecordMax + 1) * (kPresetRecordMaxBytes + 1);
inline constexpr std::size_t kLongTextMaxBytes = 131072;          // the caller's buffer of types 4 and 5

// ---- results
inline constexpr AIErr kPresetFileErr = -1;                    // read, write, header or format failure
inline constexpr AIErr kPresetOpenErr = FourCC("!oPn");        // the file cannot be opened
inline constexpr AIErr kPresetEndOfFileErr = FourCC("!eOF");   // the wanted record is not in the file
inline constexpr AIErr kPresetStoreUnusableErr = FourCC("InvI");  // the store loads and creates nothing
inline constexpr AIErr kPresetLimitErr = FourCC("PLim");       // the file already holds kMaxUserPresets presets
inline constexpr AIErr kPresetFormatMismatchErr = FourCC("PFmt");  // UTF-8 record into a Shift_JIS file
inline constexpr AIErr kPresetRecordBrokenErr = FourCC("PCut");  // a record cut short or malformed
inline constexpr AIErr kPresetOtherWriterErr = FourCC("PBsy");   // a write of another program stands in the way
inline constexpr AIErr kPresetRecordTooLongErr = FourCC("PLng");  // a value the record cannot hold whole
inline constexpr AIErr kPresetInTheWayErr = FourCC("PWay");      // a file not known as ours stands in the way
inline constexpr AIErr kPresetReadErr = FourCC("fRed");          // the file could not be read to its end
inline constexpr AIErr kPresetChangedErr = FourCC("PChg");       // the preset listed is no longer where it was

// Format of a preset file: 1 (UTF-8) for the current header, else the legacy encoding (256).
inline constexpr std::int32_t kPresetFormatUtf8 = 1;

// ---- value types
enum class PresetValueType : std::int16_t {
  kLong = 0,         // std::int32_t
  kInt = 1,          // std::int32_t
  kShort = 2,        // std::int16_t
  kText = 3,         // C text; reading needs the destination's capacity
  kLongText = 4,     // not written; read converted from UTF-8 to the legacy encoding (131,072 bytes)
  kLongTextHost = 5, // as 4, converted to host encoding code 16
  kPascal = 6,       // length-prefixed text, 256 bytes
  kPascalLegacy = 7, // not written; read converted to the legacy encoding, then length-prefixed
  kFlag = 9,         // std::int32_t: "1" / "0"; reads 0 only for exactly "0"
  kFloat = 10,       // float
  kDouble = 11,      // double
  kFixed = 12,       // std::int32_t 16.16 fixed point, written as a real
  kColor = 13,       // PresetColor
};

// A host colour as a preset keeps it: kinds 0 gray (1.0 = black), 1 CMYK, 2 pattern, 3 spot colour
// with tint, 4 gradient, 5 RGB. Pattern, spot and gradient references are never stored.
struct PresetColor {
  std::int32_t kind = 0;
  double values[4] = {};  // gray: [0]; CMYK: [0..3]; RGB: [0..2]
  double tint = 0;        // kind 3
  const void* reference = nullptr;  // kinds 2, 3, 4: always null after reading
};

// The length of the longest prefix of Shift_JIS text of at most maxBytes bytes that does not split
// a double-byte character.
std::size_t ShiftJisPrefixLength(std::string_view text, std::size_t maxBytes);

// Starts text afresh with the name line "$" TAB TAB name CR LF (a record with escaped texts). TAB,
// CR and LF in the name become spaces (they would break the record), and the name is cut at a
// character boundary to 255 bytes.
void StartPresetRecord(std::string& text, std::string_view name);
// Ends a record started by StartPresetRecord with its end line (done once, by the dispatch that
// builds every record), and writes it in the earlier form when none of its texts needs an escape.
void FinishPresetRecord(std::string& text);

// Whether the record keeps its texts escaped (its name line starts "$" TAB TAB).
bool IsEscapedPresetRecord(std::string_view record);
// Whether the record is whole: one this version wrote ends with its end line, and each line between
// is key TAB value (with well-formed escapes in an escaped record) or a key alone (an empty value
// whose TAB an editor trimmed); a record of an earlier file ends at a line's end (CR or LF) and holds
// a line after its name line.
bool IsWholePresetRecord(std::string_view record);
// How many bytes of text (from a "$" TAB up to the next "$" TAB or the end of the file; atEnd for
// the last) belong to its record: a record with escaped texts ends after its end line, and an
// earlier file's last record ends before a "$" that starts its last line (the first byte of a record
// cut one byte into its "$" TAB). The bytes after are a piece of their own, which is no whole record
// and never makes the whole record before it count as cut.
std::size_t PresetRecordLength(std::string_view text, bool atEnd);
// The name of a record: the bytes after "$" TAB (TAB) up to the first CR or LF; empty for a piece
// that does not start with "$" TAB.
std::string_view PresetRecordName(std::string_view record);

// Finds key in a record's value lines (the name line never matches; an empty key matches nothing).
// Returns 1 and the value (up to the line's CR or LF, its escapes undone) in *value, or 0. The
// first matching line wins; a value whose escapes are malformed is not found. A line without a TAB
// is its key with an empty value (an editor that trims blanks at line ends leaves "key" TAB so).
int FindPresetValue(std::string_view record, std::string_view key, std::string* value);

// Appends a text value escaped, so that every byte of it comes back (EscapePresetText).
void AppendPresetText(std::string& text, std::string_view value);
// A text with every byte that would delimit a line, a value or a record written as the escape and
// a letter: "\" as "\\", TAB "\t", CR "\r", LF "\n", NUL "\0", "$" "\d".
std::string EscapePresetText(std::string_view value);
// Undoes EscapePresetText into *out; false when an escape is not one of those.
bool UnescapePresetText(std::string_view escaped, std::string* out);

// Appends key TAB value CR LF with the value formatted by its type; numbers in the C locale.
// value points to the type's C++ type as listed above; texts go through AppendPresetText.
// Types 4, 5 and 7 write nothing.
void WritePresetValue(std::string& text, std::string_view key, PresetValueType type, const void* value);

// Reads key into *out by type. Returns 1 when the key was found, else 0 with *out untouched.
// capacity is the size of the destination for kText (a C text cut at a character boundary);
// the other types have fixed destinations (kPascal and kPascalLegacy 256 bytes, kLongText and
// kLongTextHost kLongTextMaxBytes). A value longer than 255 bytes of a type other than 3, 4 and 5,
// or a number that is not one whole, leaves *out untouched and notes a fault (NotePresetValueFault):
// every version writes its numbers whole, so a number with anything but blanks after it ("5cm",
// "12x", "1.5.2"), or one outside its type's range (99999 for 16 bits), is a broken value, never
// read as the number it starts with nor clamped into the field. Leading blanks and a "+" are taken.
int ReadPresetValue(std::string_view record, std::string_view key, PresetValueType type, void* out,
                    std::size_t capacity = 0);

// Values found in a record that cannot be taken whole: ReadPresetValue notes a number or colour that
// does not parse, a text longer than its destination and a length-prefixed text over 255 bytes; a
// panel's reader notes a value its field cannot hold (NotePresetValueFault). The store reads a
// record once into a scratch block first and refuses it whole when any was noted, so that no value
// is cut, defaulted or left as it was in its place.
void NotePresetValueFault();
// Whether a text of a record fits a field of capacity bytes (its end zero included) whole: shorter
// than capacity and without a NUL. Notes the fault when it does not.
bool PresetTextFits(std::string_view text, std::size_t capacity);
// The faults noted since the program started (compare before and after a reading).
std::size_t PresetValueFaults();

// True when every value line of the record holds at most valueMaxBytes bytes once its escapes are
// undone (the records the module writes use no longer types, apart from the long data text of a
// 2-D symbol's panel) and the record itself fits kPresetRecordMaxBytes.
bool PresetRecordWithinLimits(std::string_view record, std::size_t valueMaxBytes = kPresetValueMaxBytes);
