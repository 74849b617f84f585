// The open documents of the host, the current one, handles of their objects, and undo steps.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/doc/model.h"
#include "host/whole_file.h"

namespace host {
class HostApp;
}

namespace host::doc {

// One undo step: what the document was before the step's first change, and its texts. A step
// records only what it changes: the document's settings (colour model, artboards, swatches, layer
// attributes: small), a copy of each top-level object the step touched as it was, and, for a layer
// whose objects the step took away or restacked, the order of its objects by id. Objects made
// during the step are told by their ids. A change whose reach is not known records the whole
// document.
struct UndoStep {
  std::u16string undoText;
  std::u16string redoText;
  Content before;       // whole: the document; otherwise its settings and layers without their objects
  bool whole = false;
  // By layer group id: the ids of the layer's objects, top first, for the layers recorded.
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> topLevel;
  std::unordered_map<std::uint32_t, std::unique_ptr<Art>> saved;     // touched top-level objects as they were
  std::uint32_t firstNewId = 0;  // objects from this id on were made during the step
  std::size_t bytes = 0;         // about what the step holds in memory
};

// The bound of each document's undo history: the oldest steps go first.
struct UndoLimits {
  std::size_t steps = 100;
  std::size_t bytes = std::size_t{256} << 20;
};

// About the memory an object and everything inside it take.
std::size_t ApproximateBytes(const Art& art);

class DocumentList {
 public:
  explicit DocumentList(HostApp& app) : app_(app) {}

  std::size_t Count() const { return entries_.size(); }
  Document* Nth(std::size_t n) const { return n < entries_.size() ? entries_[n]->doc.get() : nullptr; }
  Document* Current() const;
  void Activate(const Document& doc);
  // A new document of the given size (points) that becomes current.
  Document& New(double widthPt, double heightPt, AIDocumentColorModel model);
  // Adds an opened document and makes it current.
  Document& Adopt(std::unique_ptr<Document> doc);
  // Opens a saved document; it becomes current. kFileErr (with a reason) when the file cannot be
  // read. With asCopy the document is an untitled copy, not linked to the file (no file, no
  // format). (A file open already opens a second time here; the document list suite refuses it.)
  AIErr Open(const std::string& path, Document** out, std::string* error = nullptr, bool asCopy = false);
  // Saves doc to path, which becomes its file (the format by the path's extension); clears its
  // modified flag. A link at path is written through (TargetLink::kWrittenThrough).
  AIErr Save(Document& doc, const std::string& path, std::string* error = nullptr);
  // Writes doc to path as a copy: its own file, format and modified flag stay as they were. A link
  // at path is handled as links says: written through for a copy the user names (Save a Copy),
  // refused for one under a name a plug-in makes.
  // Both write the file whole or not at all; a failure gives its code (WriteDocumentFile) and leaves
  // the file at path as it was.
  AIErr WriteCopy(const Document& doc, const std::string& path, TargetLink links, std::string* error = nullptr);
  // The open document whose file is path; null when none.
  Document* FindByFile(const std::string& path) const;
  void Close(const Document& doc);

  // Handles: (document serial << 32) | object id, so that a handle survives undo and is never reused.
  AIArtHandle Handle(const Document& doc, const Art& art) const;
  Art* Resolve(AIArtHandle h, Document** doc = nullptr) const;
  AIDocumentHandle Handle(const Document& doc) const;
  Document* Resolve(AIDocumentHandle h) const;
  AILayerHandle LayerHandle(const Document& doc, const Layer& layer) const;
  Layer* ResolveLayer(AILayerHandle h, Document** doc = nullptr) const;

  // Undo. One of these is called before every change of a document: the first change after a step
  // boundary opens a step (and every change marks the document modified). They differ in what the
  // change may reach, which is what the step records:
  // - BeginChange: anything; the whole document as it was.
  void BeginChange(Document& doc);
  // - BeginSettingsChange: only settings, artboards, swatches, colours and layer attributes.
  void BeginSettingsChange(Document& doc);
  // - BeginArtChange: art and everything inside it (its top-level object is recorded).
  void BeginArtChange(Document& doc, const Art& art);
  // - BeginChildrenChange: new objects put into container, not changes of the others.
  void BeginChildrenChange(Document& doc, const Art& container);
  // - BeginDisposal: art goes, and the text threads its frames belong to change.
  void BeginDisposal(Document& doc, const Art& art);
  // Disposes of art (see Document::Dispose) after BeginDisposal. A top-level object that the open
  // step has not recorded is as it was before the step (a change inside it would have recorded
  // it): the step keeps the object itself instead of a copy.
  void Dispose(Document& doc, Art& art);
  // - BeginMove: art leaves its place for one in container.
  void BeginMove(Document& doc, const Art& art, const Art& container);
  // The history bound (host preferences "undo"/"steps" and "undo"/"megabytes" when set).
  UndoLimits Limits() const;
  // Steps dropped so far to keep the histories within their bound.
  std::size_t DroppedSteps() const { return dropped_; }
  // Texts for the open step (or for the next one, when none is open yet).
  void SetUndoText(std::u16string undo, std::u16string redo);
  // Reverts the open step of the current document; false when no step is open.
  bool UndoOpenStep();
  // Ends the open steps (the host does after every message to the plug-in).
  void CloseSteps();
  // Ends the open step of doc only.
  void CloseStep(Document& doc);
  // The undo steps held for all open documents, finished and open ones.
  std::size_t HeldSteps() const;
  // Reverts the last finished step of doc (closing an open one first); false when there is none.
  bool UndoLastStep(Document& doc);
  std::size_t PastSteps(const Document& doc) const;
  const UndoStep* LastStep(const Document& doc) const;

 private:
  struct Entry {
    std::uint32_t serial = 0;
    std::unique_ptr<Document> doc;
    std::deque<UndoStep> past;
    std::optional<UndoStep> open;
  };
  Entry* EntryOf(const Document& doc) const;
  Entry* EntryOf(std::uint32_t serial) const;
  // Opens the step of doc when none is open; null when doc is not in the list.
  Entry* OpenStep(Document& doc);
  // Turns the open step into one that holds the whole document as it was.
  void RecordWhole(Entry& e, const Document& doc);
  // Records the order of the objects on the layer whose group is layerGroup.
  void RecordLayerOrder(Entry& e, const Art& layerGroup);
  // Drops the oldest steps of e beyond the bound.
  void Trim(Entry& e);
  void CloseStepOf(Entry& e);
  HostApp& app_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::int32_t current_ = -1;
  std::uint32_t nextSerial_ = 1;
  std::optional<std::pair<std::u16string, std::u16string>> pendingText_;
  std::size_t dropped_ = 0;
};

// The most artboards a document may hold on this host: 100 before major version 22, else 1000.
std::int32_t HostArtboardLimit(const HostApp& app);

// The host's document list (made on first use).
DocumentList& Documents(HostApp& app);

}  // namespace host::doc
