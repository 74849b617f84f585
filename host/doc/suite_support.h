// What the document suites share: reaching the documents and objects behind handles, opening
// undo steps before changes, fault injection, and colours between handles and names.
#pragma once
#include <string>

#include "host/doc/documents.h"
#include "host/host_app.h"
#include "host/suites.h"

namespace host::doc {

class DocSuiteBase {
 protected:
  explicit DocSuiteBase(HostApp& app) : app_(app) {}
  DocumentList& List() const { return Documents(app_); }
  Document* Current() const { return List().Current(); }
  Art* Resolve(AIArtHandle h, Document** doc = nullptr) const { return List().Resolve(h, doc); }
  AIArtHandle Handle(const Document& doc, const Art* art) const { return art ? List().Handle(doc, *art) : nullptr; }
  // Every change of a document goes through one of these first (undo step, modified flag), the
  // narrowest that covers what the change may reach (see DocumentList).
  void Change(Document& doc) const { List().BeginChange(doc); }
  void ChangeSettings(Document& doc) const { List().BeginSettingsChange(doc); }
  void ChangeArt(Document& doc, const Art& art) const { List().BeginArtChange(doc, art); }
  void ChangeChildren(Document& doc, const Art& container) const { List().BeginChildrenChange(doc, container); }
  void ChangeMove(Document& doc, const Art& art, const Art& container) const { List().BeginMove(doc, art, container); }
  // Disposing of art: art and the text threads its frames belong to.
  void ChangeForDisposal(Document& doc, const Art& art) const { List().BeginDisposal(doc, art); }
  // Counts the call of op and returns the code it must fail with (see FaultInjector).
  AIErr Fault(const char* op) const { return app_.faults.Check(op); }
  AIErr Fault(const char* family, const char* key) const { return app_.faults.Check(family, key); }
  void Record(std::string entry) const { app_.journal.Record(std::move(entry)); }
  // TransformArt of the art and transform-art suites.
  AIErr TransformHandle(AIArtHandle h, const AIRealMatrix& m, AIReal lineScale, std::int32_t flags) const;
  HostApp& app_;
};

// Colours of the suites (handles) and of the model (names); handles belong to one document.
AIErr ToModel(const DocumentList& list, const Document& doc, const AIColor& in, Color* out);
AIColor FromModel(const DocumentList& list, const Document& doc, const Color& in);
AIErr ToModel(const DocumentList& list, const Document& doc, const AIPathStyle& in, PathStyle* out);
AIPathStyle FromModel(const DocumentList& list, const Document& doc, const PathStyle& in);

// Handles of named colours: (document serial << 32) | (index + 1) in the document's table.
enum class NamedKind { kSpot, kPattern, kGradient };
void* NamedHandle(const DocumentList& list, const Document& doc, NamedKind kind, std::size_t index);
// The name behind a handle of doc, or nullptr.
const std::string* NamedResolve(const DocumentList& list, const Document& doc, NamedKind kind, const void* handle);

// Adds the document suites to the host's suites.
void ProvideDocumentSuites(HostApp& app, Suites& suites);
// Parts of it, by file.
void ProvideArtSuites(HostApp& app, Suites& suites);
void ProvidePaintSuites(HostApp& app, Suites& suites);
void ProvideImageSuites(HostApp& app, Suites& suites);
void ProvideStyleSuites(HostApp& app, Suites& suites);
void ProvideFileSuites(HostApp& app, Suites& suites);

template <class Interface, class Impl>
void ProvideSuite(HostApp& app, Suites& suites) {
  auto impl = std::make_shared<Impl>(app);
  suites.Provide(Interface::kName, Interface::kVersion,
                 std::shared_ptr<const void>(impl, static_cast<const Interface*>(impl.get())));
}

}  // namespace host::doc
