// Saving and opening documents: an SVG file that any browser shows, carrying the whole model as
// canonical JSON in its metadata, so that a re-save of an unchanged document is byte-identical.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/doc/model.h"

namespace host::doc {

inline constexpr const char* kDocumentFormat = "qavi-svg";
// Files larger than this are refused when opened.
inline constexpr std::size_t kMaxDocumentFileBytes = 256u << 20;

// The model as JSON: object keys sorted, numbers in their shortest exact form.
nlohmann::json ToJson(const Document& doc);
std::string CanonicalJson(const Document& doc);
// Builds a document from JSON; false with a reason when the JSON is not a valid model.
bool FromJson(const nlohmann::json& j, std::unique_ptr<Document>* doc, std::string* error);

bool WriteDocumentFile(const Document& doc, const std::string& path, std::string* error);
bool ReadDocumentFile(const std::string& path, std::unique_ptr<Document>* doc, std::string* error);

}  // namespace host::doc
