// The open documents of the host, the current one, handles of their objects, and undo steps.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/doc/model.h"

namespace host {
class HostApp;
}

namespace host::doc {

// One undo step: the document as it was before the step's first change, and its texts.
struct UndoStep {
  std::u16string undoText;
  std::u16string redoText;
  Content before;
};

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
  // Opens a saved document; it becomes current. kFileErr (with a reason) when the file cannot be read.
  AIErr Open(const std::string& path, Document** out, std::string* error = nullptr);
  AIErr Save(Document& doc, const std::string& path, std::string* error = nullptr);
  void Close(const Document& doc);

  // Handles: (document serial << 32) | object id, so that a handle survives undo and is never reused.
  AIArtHandle Handle(const Document& doc, const Art& art) const;
  Art* Resolve(AIArtHandle h, Document** doc = nullptr) const;
  AIDocumentHandle Handle(const Document& doc) const;
  Document* Resolve(AIDocumentHandle h) const;
  AILayerHandle LayerHandle(const Document& doc, const Layer& layer) const;
  Layer* ResolveLayer(AILayerHandle h, Document** doc = nullptr) const;

  // Undo. BeginChange is called before every change of a document: the first change after a step
  // boundary snapshots the document and opens a step (and marks the document modified).
  void BeginChange(Document& doc);
  // Texts for the open step (or for the next one, when none is open yet).
  void SetUndoText(std::u16string undo, std::u16string redo);
  // Reverts the open step of the current document; false when no step is open.
  bool UndoOpenStep();
  // Ends the open steps (the host does after every message to the plug-in).
  void CloseSteps();
  // Reverts the last finished step of doc (closing an open one first); false when there is none.
  bool UndoLastStep(Document& doc);
  std::size_t PastSteps(const Document& doc) const;
  std::optional<UndoStep> LastStep(const Document& doc) const;

 private:
  struct Entry {
    std::uint32_t serial = 0;
    std::unique_ptr<Document> doc;
    std::vector<UndoStep> past;
    std::optional<UndoStep> open;
  };
  Entry* EntryOf(const Document& doc) const;
  Entry* EntryOf(std::uint32_t serial) const;
  HostApp& app_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::int32_t current_ = -1;
  std::uint32_t nextSerial_ = 1;
  std::optional<std::pair<std::u16string, std::u16string>> pendingText_;
};

// The host's document list (made on first use).
DocumentList& Documents(HostApp& app);

}  // namespace host::doc
