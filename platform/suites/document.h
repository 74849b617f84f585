// Documents: the list of open documents, the current document's settings and its view.
#pragma once
#include <string>

#include "platform/art_types.h"

struct AIDocumentSuite {
  static constexpr const char* kName = "AI Document Suite";
  static constexpr std::int32_t kVersion = 21;
  // kNoDocumentErr ('DOC?') when no document is open.
  virtual AIErr GetDocument(AIDocumentHandle* document) const = 0;
  virtual AIErr GetDocumentColorModel(std::int16_t* model) const = 0;
  virtual AIErr SetDocumentColorModel(std::int16_t model) const = 0;
  // The document option that aligns new objects to the pixel grid.
  virtual AIErr GetAlignToPixelGrid(AIBoolean* on) const = 0;
  virtual AIErr SetAlignToPixelGrid(AIBoolean on) const = 0;
  virtual AIErr GetDocumentRulerUnits(std::int16_t* units) const = 0;
  virtual AIErr SetDocumentRulerUnits(std::int16_t units) const = 0;
  virtual AIErr GetDocumentModified(AIBoolean* modified) const = 0;
  virtual AIErr SetDocumentModified(AIBoolean modified) const = 0;
  // The file the document was opened from or last saved to (empty when never saved), UTF-8.
  virtual AIErr GetDocumentFilePath(std::string* path) const = 0;
  // The format the document was opened in or last saved in; null (and kNoErr) when it has never
  // been saved. The file format suite gives its name and extension.
  virtual AIErr GetDocumentFileFormat(AIFileFormatHandle* format) const = 0;
  // Asks the host to redraw the document's windows.
  virtual AIErr RedrawDocument() const = 0;
  // Writes the document to path in its own format; becomes the document's file.
  virtual AIErr WriteDocument(const char* path) const = 0;
  // Writes a copy of the document to path in format, with the host's write options (recorded, no
  // other effect here) and, when askForOptions is set, the format's options dialog first
  // (kCanceledErr when the user cancels it). The document's own file, format and modified flag stay
  // as they were. A failed write leaves any file at path as it was.
  virtual AIErr WriteCopy(const char* path, AIFileFormatHandle format, std::int32_t options,
                          AIBoolean askForOptions) const = 0;
  // The canvas: the largest area the document's artboards may cover.
  virtual AIErr GetDocumentMaxArtboardBounds(AIRealRect* canvas) const = 0;
  // The bleed offsets, each growing the artboards outwards: left, top, right and bottom (>= 0).
  virtual AIErr GetDocumentBleeds(AIRealRect* bleeds) const = 0;
  virtual AIErr SetDocumentBleeds(const AIRealRect& bleeds) const = 0;
  // Whether the document is kept in the host's cloud rather than in a file of its own.
  virtual AIErr IsCloudDocument(AIBoolean* cloud) const = 0;

 protected:
  ~AIDocumentSuite() = default;
};

struct AIDocumentListSuite {
  static constexpr const char* kName = "AI Document List Suite";
  static constexpr std::int32_t kVersion = 12;
  virtual AIErr Count(std::int32_t* count) const = 0;
  virtual AIErr GetNthDocument(AIDocumentHandle* document, std::int32_t n) const = 0;
  // A new document (width and height in points, colour model); it becomes current.
  virtual AIErr New(AIReal width, AIReal height, std::int16_t colorModel, AIDocumentHandle* document) const = 0;
  // Opens a saved document; it becomes current. colorModel -1 keeps the file's colour model, else
  // the document is converted to it. dialogStatus kActionDialogOn asks the user first. With
  // forceCopy the document opens as an untitled copy, not linked to the file. Opening a file that
  // is open already (not as a copy) gives kDocumentAlreadyOpenErr.
  virtual AIErr Open(const char* path, std::int16_t colorModel, AIActionDialogStatus dialogStatus, AIBoolean forceCopy,
                     AIDocumentHandle* document) const = 0;
  virtual AIErr Close(AIDocumentHandle document) const = 0;
  virtual AIErr Activate(AIDocumentHandle document) const = 0;
  // Prints the document: one page per artboard, at its size, as one job in the host's spool.
  // duplex is the two-sided printing the caller asks for. dialogStatus kActionDialogOn shows the
  // print dialog first (kCanceledErr when the user cancels it).
  virtual AIErr Print(AIDocumentHandle document, AIActionDialogStatus dialogStatus, AIBoolean duplex) const = 0;

 protected:
  ~AIDocumentListSuite() = default;
};

struct AIDocumentViewSuite {
  static constexpr const char* kName = "AI Document View Suite";
  static constexpr std::int32_t kVersion = 16;
  // The n-th view of the current document (there is one); kNoDocumentErr without a document.
  virtual AIErr GetNthDocumentView(std::int32_t n, AIDocumentViewHandle* view) const = 0;
  // The visible area of the view in document coordinates.
  virtual AIErr GetDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) const = 0;
  // The imageable area of the view's page tiling, in document coordinates.
  virtual AIErr GetPageTilingImageableArea(AIDocumentViewHandle view, AIRealRect* area) const = 0;
  // Whether the view shows guides, and the switch.
  virtual AIErr GetShowGuides(AIDocumentViewHandle view, AIBoolean* shown) const = 0;
  virtual AIErr SetShowGuides(AIDocumentViewHandle view, AIBoolean show) const = 0;

 protected:
  ~AIDocumentViewSuite() = default;
};
