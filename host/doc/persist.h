// Saving and opening documents: an SVG file that any browser shows, carrying the whole model as
// canonical JSON in its metadata, so that a re-save of an unchanged document is byte-identical.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/doc/json_bounded.h"
#include "host/doc/model.h"
#include "host/whole_file.h"

namespace host::doc {

// The file formats documents are written in. Both write the same file: the native format is the
// SVG with the model; the template format is the one a file saved or opened as ".ait" is in.
struct FileFormat {
  const char* name;
  const char* extension;  // without the dot
};
inline constexpr FileFormat kFileFormats[] = {{"qavi-svg", "svg"}, {"qavi-template", "ait"}};
inline constexpr const char* kDocumentFormat = kFileFormats[0].name;
// The format of a file by its path: the template format for the extension ".ait" (any case), else
// the native one.
const FileFormat& FormatForPath(const std::string& path);
// A format by its name; null when there is none.
const FileFormat* FindFormat(const std::string& name);
// Files larger than this are refused when opened.
inline constexpr std::size_t kMaxDocumentFileBytes = 256u << 20;
// Groups (and opacity masks) nest at most this deep in a document that opens.
inline constexpr int kMaxDepth = 200;
// The model's JSON nests at most this deep in a file that opens: two levels a group (the object and
// its list of children) below the root, the layers and the first group, and the few of a text's
// story at the bottom. Deeper is refused as soon as it is met, under any key.
inline constexpr std::size_t kMaxDocumentJsonDepth = 2 * kMaxDepth + 16;

class JsonWriter;

// The model as JSON text, written straight into out: object keys sorted, numbers in their shortest
// exact form, no indentation.
void WriteModelJson(const Document& doc, JsonWriter& out);
// The model as JSON (what WriteModelJson writes, read back), and that dumped in its canonical,
// indented form (what tests compare).
nlohmann::json ToJson(const Document& doc);
std::string CanonicalJson(const Document& doc);
// Builds a document from JSON; false with a reason when the JSON is not a valid model.
bool FromJson(const nlohmann::json& j, std::unique_ptr<Document>* doc, std::string* error);
// Reads a file's model from the JSON text of in, bounded as DocumentShape and
// kMaxDocumentJsonDepth say, and builds it, each entry of its long lists (the objects of the art
// tree and of opacity masks, their tags, the runs, paragraphs and frames of stories, the layers,
// spot colours, swatches, pattern and gradient names) as soon as it is read whole (its JSON let go
// at once): a reading holds little more than the document it builds. A text thread longer than
// text::ThreadFits lets is refused. False with the reason in *error; *invalid then tells a model
// that is not valid (true) from a text that is refused (false).
bool ReadModelJson(std::istream& in, std::unique_ptr<Document>* doc, std::string* error, bool* invalid);
// What FromJson reads, for reading a file's model bounded (json_bounded): the keys it knows, its
// lists no longer than it takes them.
const json_bounded::Shape& DocumentShape();

// Writes doc to path whole or not at all (WriteFileWhole, a link at path handled as links says).
// kNoErr, or the failure's code (why a file could not be written: kFileLockedErr, kVolumeLockedErr,
// kDiskFullErr, kFileErr) with the reason in *error; path is then as it was. A document with a
// text thread longer than a file holds (text::ThreadsFit) is not written: kFileErr.
AIErr WriteDocumentFile(const Document& doc, const std::string& path, std::string* error,
                        TargetLink links = TargetLink::kWrittenThrough);
// Opens the file at path: the model in its metadata, read as a stream (the file is never held
// whole) into only what the model keeps (DocumentShape, kMaxDocumentJsonDepth), then built. False
// with a reason for a file that is no document of this host, damaged, or too large or deep.
bool ReadDocumentFile(const std::string& path, std::unique_ptr<Document>* doc, std::string* error);

}  // namespace host::doc
