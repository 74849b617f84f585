// The operations of every symbology, one row per panel type, reached by the framework through this
// table (no virtual calls into symbologies). Each family registers its rows at start-up
// (symbologies/symbology_rows.h, called from the module's composition); a row that is still pending
// has only its type, and the framework then draws, tags and reads nothing for that type.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_types.h"
#include "barcode/merge_data/serial_start_data.h"
#include "plugin/params_header.h"
#include "plugin/presets/preset_store_table.h"
#include "platform/art_types.h"

// Room of the check-text buffer handed to check and encode steps (zero-terminated).
inline constexpr std::size_t kCheckTextBytes = 16;

// How the framework creates a symbol of the type.
enum class SymbologyStep : std::uint8_t {
  kPending,  // no row yet: nothing is drawn
  kCheck,    // `check`, then `build`
  kEncode,   // `encode`, then `build`; a refusal also empties the encoded-data string
  kOneStep,  // `generate` does the whole creation itself
};

struct SymbologyOps {
  BarcodeType type = BarcodeType::kJan13;
  // Bytes of the parameter block (a trivially copyable record that starts with `ParamsHeader`).
  std::size_t blockSize = 0;
  SymbologyStep step = SymbologyStep::kPending;

  // Init<Sym>Params: factory defaults and preset file names, then "Last Setting" (or a new preset
  // file). Called once when the panel is created.
  void (*init)(ParamsHeader* block) = nullptr;
  // Check<Sym>Data: validates and encodes the block's data into the work record; nonzero when the
  // data can be drawn (0: as a rule the valid-data length is set to 0). checkText has
  // kCheckTextBytes of room and holds `checkTextPreset` on entry.
  int (*check)(ParamsHeader* block, char* checkText) = nullptr;
  // The encode step of the encoder-based types: makes a length-prefixed copy of the block's data and
  // runs Encode<Sym> with the block's check options (an encoder whose check option is off empties
  // checkText first); nonzero on success.
  int (*encode)(ParamsHeader* block, char* checkText) = nullptr;
  // What checkText holds before the check or encode step.
  const char* checkTextPreset = "?";
  // The result when the check or encode step refuses the data: -1, or '!EnC' for the QR family.
  AIErr refusal = -1;
  // Build<Sym>Art: geometry from the encoded data, then the symbol through the art builder at the
  // placement; mergeRun 1 when the data merge calls. 0 or an error.
  AIErr (*build)(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) = nullptr;
  // Generate<Sym>: the whole creation (placement from locator, or new; check; build). 0, -1, '!EnC'
  // or the builder's error.
  AIErr (*generate)(ParamsHeader* block, AIArtHandle locator) = nullptr;
  // Write<Sym>ArtTags: marker tag, parameter tags, colour tags on a new group; a null block writes
  // nothing and returns 0.
  AIErr (*writeTags)(AIArtHandle group, const ParamsHeader* block) = nullptr;
  // Read<Sym>ArtTags: the tags back into a block; 0, '!rSc' (the data tag was missing, the rest
  // read) or a host error.
  AIErr (*readTags)(AIArtHandle group, ParamsHeader* block) = nullptr;
  // The data merge's data form: puts a record field's text into the block as the symbology takes
  // it (the length-prefixed data cut to 255 bytes, the split at "&", the book's and the magazine's
  // parts, ...) and names target as the group the drawing replaces. Null: the data merge refuses
  // to regenerate the type.
  void (*putMergeData)(ParamsHeader* block, std::string_view field, AIArtHandle target) = nullptr;
  // The most bytes of a record field the data form holds whole (the length-prefixed form: 255); a
  // longer field is refused, never cut into a symbol of its first bytes. 0: no limit of the row's.
  std::size_t mergeFieldBytes = 0;
  // The data merge's own rule for a record field, before the data form (not for the serial mode's
  // values): the field as the symbology takes it from a data file, read with the options of templ
  // (the template symbol's block as its tags filled it), or nothing when it refuses it (the copy then
  // gets no symbol and its record is named at the run's end). Where a panel corrects a typed check
  // character and warns, a data file's field is taken only as it reads (merge_field_rule.h). Null:
  // the field goes to the data form as it is.
  std::optional<std::string> (*takeMergeField)(const ParamsHeader& templ, std::string_view field) = nullptr;
  // The symbols a block draws once its check or encode step accepted its data: the parts of a
  // linked set (QR Code's structured append, whose automatic part count splits data that outgrow
  // the version). The data merge draws a record only in as many symbols as its template symbol has:
  // a set the template never was is no reading of the template. Null: one symbol.
  std::int32_t (*symbolCount)(const ParamsHeader& checked) = nullptr;
  // For a symbology whose reading of typed data drops line breaks (a panel's field wraps long data):
  // whether it reads control mnemonics with the options of templ. A record field holding a CR or LF
  // then goes in with its control bytes as the mnemonics that read back as them, so that a cell's
  // line break is encoded, never dropped to join the lines; false refuses such a field (the copy
  // gets no symbol and its record is named). Null: the row keeps or refuses line breaks itself.
  bool (*mergeLineBreakMnemonics)(const ParamsHeader& templ) = nullptr;
  // The serial mode's rule for a copy's value, advanced from the start data of start (the template
  // symbol's block as its tags filled it): false when the value no longer fits the symbology's data
  // (the copy then gets no symbol and is named at the run's end). Null: every value fits.
  bool (*serialValueFits)(const ParamsHeader& start, std::string_view value) = nullptr;
  // The characters a symbol of the block shows but does not encode (its excluded characters, where
  // its encoder leaves them out): a serial copy whose value changes a digit among them is not drawn
  // and is named at the run's end (KeepsExcludedDigits), since copies that differ only there would
  // carry one code. Null: the symbology encodes every character it shows.
  std::string_view (*serialExcluded)(const ParamsHeader& block) = nullptr;
  // The serial mode's data of a copy whose value is its sequence value, for a symbology whose data
  // keep their check characters (the check-and-correct option): the typed check characters the
  // sequence advanced without, back in their place and computed for the copy by the symbology's own
  // check (SerialCopyWithCheckOf); nothing when the copy cannot read as its sequence value (it then
  // gets no symbol and is named at the run's end). Null: the value is the copy's data.
  std::optional<std::string> (*serialCopyData)(const ParamsHeader& start, std::string_view value) = nullptr;
  // The serial mode's start data: read from a block that the tags filled, the data as entered with
  // its second part joined by "&", and the check-digit warning (serial_start_data.h). Null: a symbol
  // of the type brings no start data.
  SerialStartData (*serialStartData)(const ParamsHeader& block) = nullptr;
  // The serial mode's reading of typed data (a start's or a copy's) with the options of block, as
  // the symbology's encoder reads it: one flag per byte of typed, true for a byte read as the
  // character it is, false for a byte of a mnemonic, a function character's name or a comment and
  // for a line break the reading drops. Only digits read as themselves are digits of a serial
  // number. Null: every byte is read as itself.
  std::vector<bool> (*serialLiteralBytes)(const ParamsHeader& block, std::string_view typed) = nullptr;
  // Of those digits, the ones a step typed as a number may count, for a symbology that numbers only
  // some of its data's numbers (GS1 text: its serial number, else an element a user numbers; the
  // serial mode asks where several runs of them stand and refuses where none does). Nothing (also
  // a null function): every digit serialLiteralBytes names may be counted.
  std::optional<std::vector<bool>> (*serialCountedBytes)(const ParamsHeader& block, std::string_view typed) = nullptr;
  // The start data join a second part to the main one (an add-on, the price part, composite data):
  // each part is a number of its own, and a step chooses which one advances (AdvanceSerialValue).
  bool serialTwoParts = false;
  // The symbology's data are digits that spaces or hyphens group for the eye (JAN/EAN, UPC, ITF, the
  // 2 of 5 family, MSI Plessey, POSTNET, the book's and the magazine's codes): all the digits of a
  // part are one number, whatever stands between them. Otherwise a serial copy counts one run of
  // digits in each part (SerialRunChoice), the others staying as typed.
  bool serialWholeNumber = false;
  // The preset record writer and reader (the preset store's row of the panel's file names them too).
  PresetRecordWriter writePreset = nullptr;
  PresetRecordReader readPreset = nullptr;
  // Whether a data file's record field is read without the spaces before its first character and
  // after its last, with the options of templ: the data of the digit symbologies (JAN/EAN, UPC, ITF,
  // the 2 of 5 family, MSI Plessey, Code 11, the postal codes, the book's and the magazine's codes)
  // and GS1 data hold no space at their ends, and a fixed-width export pads its fields with them.
  // Such records are named at the run's end. Null: the field is read with its spaces.
  bool (*mergeEdgeSpacesLeftOut)(const ParamsHeader& templ) = nullptr;
  // Puts the data of from into to, whose other values stay: the fields the user types as the data
  // (the data, an add-on, a 2-D part, the codes a symbol is built of, the excluded characters), not
  // the options they are read with. A preset chosen while a symbol is selected keeps the symbol's
  // data this way when the user says so (barcode/panel/panel_values.h). Null: the type's values
  // hold no data apart from its settings.
  void (*takeData)(ParamsHeader& to, const ParamsHeader& from) = nullptr;
};

// A row's takeData that copies the members given of a block of type P, whole.
template <class P, auto... Members>
void TakeBlockMembers(ParamsHeader& to, const ParamsHeader& from) {
  P& t = reinterpret_cast<P&>(to);
  const P& f = reinterpret_cast<const P&>(from);
  (std::memcpy(&(t.*Members), &(f.*Members), sizeof(t.*Members)), ...);
}

// The row of a panel type.
const SymbologyOps& SymbologyOf(BarcodeType type);

// Puts a family's row in place of the pending row of its type (start-up).
void RegisterSymbologyRow(const SymbologyOps& row);

// Puts a row in place of the row of its type and returns the row it replaced. For tests that stand
// a symbology in for a real one.
SymbologyOps ReplaceSymbologyRow(const SymbologyOps& row);

// mergeEdgeSpacesLeftOut of a symbology whose data are digits (or GS1 data) whatever its options.
inline bool EdgeSpacesLeftOut(const ParamsHeader&) { return true; }
