// The file names of the documents a document run writes: the base is the template's file name
// (its "[=" field "]" placeholders filled from the document's first record) or the text of a field
// of that record; a serial number goes before or after the base, into the base's digits, into a
// "[NNN]" placeholder, or nowhere. The files go into the template's folder with its extension.
//
// Names are UTF-8; bytes are counted, not characters. No name produced here contains a folder
// separator or equals the template's own path, and within one run a repeated field name never
// names two documents alike when the run keeps a duplicate-name list.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

#include "merge/run/run_plan.h"
#include "platform/host_types.h"

inline constexpr std::string_view kUnnamedOutputBase = "________";  // an empty or unreadable name
inline constexpr std::size_t kOutputNameSourceMaxBytes = 254;  // the file name a name is made from
inline constexpr std::size_t kTemplateBasedNameMaxBytes = 251;  // a filled template name, before its extension
inline constexpr std::size_t kOutputFileNameMaxBytes = 255;    // a produced file name with its extension
inline constexpr std::size_t kDuplicateNameMaxBytes = 255;     // a name in the duplicate-name list
// The widest serial number written: a wider wish is held to this.
inline constexpr std::int32_t kSerialMaxDigits = 64;

// The key under which two file names name one file on the file systems the module writes to:
// the name with its letters' case folded (FoldCaseUtf8: "DUP" and "dup", "ＡＢＣ" and "ａｂｃ",
// "Äpfel" and "äpfel", "ΣΟΦΙΑ" and "σοφια" give one key). Names are keyed as they will be
// written, after the reserved characters were replaced.
std::string FileNameKey(std::string_view name);

// The names a run gave its documents (field names without serial numbers, kept when the user's
// preference asks for it), and how often each field text was asked for. Names are compared by
// FileNameKey.
class DuplicateNameList {
 public:
  explicit DuplicateNameList(std::size_t capacity = 0) { uses_.reserve(capacity); }
  bool Contains(std::string_view name) const { return uses_.count(Key(name)) != 0; }
  // The uses of a name so far (0 when it was never given).
  std::uint32_t Uses(std::string_view name) const;
  // Sets the uses of a name, entering it when new.
  void SetUses(std::string_view name, std::uint32_t uses) { uses_[Key(name)] = uses; }
  std::size_t Count() const { return uses_.size(); }

 private:
  static std::string Key(std::string_view name);
  std::unordered_map<std::string, std::uint32_t> uses_;
};

// A path split into its folder (with the separator that ends it; empty for a bare name), its file
// name without the extension, and the extension with its dot (empty when the name has no dot).
struct OutputPathParts {
  std::string folder, base, extension;
};
OutputPathParts SplitOutputPath(std::string_view path);

// Whether two paths name the same file: compared after the lexical normalisation of their folders,
// by FileNameKey (a file system may not tell the case of letters apart).
bool SameFilePath(std::string_view a, std::string_view b);
// The form of a path that SameFilePath compares: equal keys, the same file.
std::string FilePathKey(std::string_view path);

// The default width of the serial numbers: the decimal digits of the larger of the document count
// (pageCount / pagesPerDocument, rounded up) and startNumber.
std::int32_t DefaultSerialWidth(const KumihanRunPlan& plan);

// Puts n (a negative number counts as 0) into the ASCII digits of *name: n zero-padded to as many
// digits as the name holds fills them from the end, and digits of n left over go in front; a name
// without digits gets n in front. "A1B2" with 7 gives "A0B7", with 123 "1A2B3".
void ReplaceDigitsWithNumber(std::string* name, std::int64_t n);

// Puts n into the first placeholder "[N...N]" (N in either case, the count of N the digit count) or
// "[N-]" (the digit count is width) of *name, zero-padded (a longer number is kept whole); without
// a placeholder n goes in front without a separator.
void ReplaceNumberPlaceholder(std::string* name, std::int64_t n, std::int32_t width);

// Each \ / : * ? " < > | and each control character (0x01-0x1F, 0x7F) of text becomes "-".
void ReplaceReservedNameCharacters(std::string* text);
// Whether c is a control character that no file name may hold (0x01-0x1F, 0x7F).
bool IsControlNameByte(char c);
// Whether a file name stands for a device on Windows: its part before the first dot, trailing
// spaces dropped, is PRN, NUL, CON, AUX, or COM or LPT and a digit (superscripts 1 to 3 too), in
// any case ("con", "nul.txt", "Com1 .log"; not "con_1" or "icon").
bool IsReservedDeviceName(std::string_view name);

// The output path of document serial number n from plan->namingPath into plan->outputPath (see the
// implementation for the rules); may raise plan->serialDigits. The name holds no control
// character, does not begin or end with a dot or space, and a name that stands for a device (after
// that trimming) is enclosed in "_". With a list, a field name without serial number that was
// given before in this run, compared by FileNameKey, gets "_2", "_3", ... (the first free one); a
// name equal to the template's path (by FileNameKey) gets "_1", "_2", ... With plan->namingFailed the name is
// "________" with the serial number in front, whatever the naming options. 0, or kBadParameterErr
// when there is no naming path.
AIErr MakeOutputFileName(KumihanRunPlan* plan, std::int64_t n, DuplicateNameList* list);

// The naming path from field plan->namingField of the record at the stream's position (left
// there): an empty field gives "________" (fieldNameUsable 0); a field name without serial number
// that stands for a device (IsReservedDeviceName) loses the dots and spaces at its ends and is
// enclosed in "_"; the reserved characters become "-" (fieldNameUsable 1). The
// name goes into the template's folder with its extension. With lastFieldFallback a record with
// fewer fields gives its last, and namingField becomes its number. 0 or ReadField's error
// (namingPath then unchanged).
AIErr NameFromField(std::FILE* stream, KumihanRunPlan* plan, bool lastFieldFallback);

// The naming path from the template's file name with its placeholders filled from the record at
// the stream's position: the tokens are made (at most 254 bytes of the name) for the first
// document and kept in the plan for the others; with a placeholder the reserved characters become
// "-"; the name is cut to 251 bytes at a whole character, an empty one is "________". 0 or
// ReadField's error (namingPath then unchanged).
AIErr BuildTemplateBasedName(bool firstDocument, KumihanRunPlan* plan, std::FILE* stream);

// The naming path of a document whose name could not be made: "________" in the template's folder
// with its extension, plan->namingFailed set (MakeOutputFileName then puts the serial number in).
void NameAfterFailure(KumihanRunPlan* plan);

// The naming path (and unless pathOnly the first output path, for the batch dialog) from the work
// record's data file at the plan's firstRecord. A failed field name takes the template's path; a
// failure of the output path is shown (ShowErrorAlert) and not returned. 0, '!oPn', SeekRecord's
// error or BuildTemplateBasedName's error.
AIErr PreviewOutputName(KumihanRunPlan* plan, bool pathOnly);
