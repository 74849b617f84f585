#include "merge/fill/record_copy.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "barcode/art/art_walk.h"
#include "merge/data/data_file.h"
#include "merge/data/data_text.h"
#include "merge/data/record_tokenizer.h"
#include "merge/fill/barcode_fill.h"
#include "merge/fill/copy_reach.h"
#include "merge/fill/fill_omissions.h"
#include "merge/fill/image_fill.h"
#include "merge/fill/text_mnemonics.h"
#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/text_encoding.h"
#include "platform/suites/art.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/plugin_group.h"
#include "platform/suites/user.h"

namespace {

constexpr std::int32_t kAttrSelected = 1;
constexpr std::int32_t kAttrLocked = 2;
constexpr std::int32_t kAttrHidden = 4;

const AIArtSuite* Arts() { return HostSuite<AIArtSuite>(); }

std::int32_t DataEncoding() { return gQaviGlobals ? gQaviGlobals->dataFileEncoding : kEncodingUtf8; }

// The data files' rule for a field's bytes (cut: the field filled its room).
DataTextRule FieldTextRule(const std::string& raw) {
  DataTextRule rule = DataTextRuleOf(CurrentDataFileFormat());
  rule.cut = raw.size() >= kFieldTextMaxBytes;
  return rule;
}

// A field's text as the frames and images take it: UTF-8 by the data files' rule (the one the
// panels show), within 132,095 bytes, a control character named in the cell as U+FFFD as one the
// file holds (ControlNamesAsReplacement). A serial run's sequence data are the template's own texts,
// written so that their control characters come back as they were (EncodeLiteralText).
std::string FieldTextForArt(const std::string& raw) {
  std::string text(Utf8Prefix(DataTextToUtf8(raw, FieldTextRule(raw)), kFieldTextMaxBytes));
  if (gQaviGlobals && gQaviGlobals->sequenceDataActive) return text;
  return ControlNamesAsReplacement(text);
}

// A field's text as a symbol takes it (DataTextForSymbol), within 132,095 bytes; nothing when the
// symbol must refuse it.
std::optional<std::string> FieldTextForSymbol(const std::string& raw) {
  std::optional<std::string> text = DataTextForSymbol(raw, FieldTextRule(raw));
  if (text) text->resize(Utf8Prefix(*text, kFieldTextMaxBytes).size());
  return text;
}

// Moves *entry past the entries of the objects below art (a container left alone keeps the list
// of entries in step with the objects).
AIErr SkipContents(AIArtHandle art, std::size_t* entry) {
  std::int32_t below = 0;
  if (AIErr err = CountArtDescendants(art, &below); err != kNoErr) return err;
  *entry += static_cast<std::size_t>(below);
  return kNoErr;
}

// The horizontal centre of the imageable area of the first view's page tiling.
AIErr ImageableCentre(double* centre) {
  const auto* views = HostSuite<AIDocumentViewSuite>();
  AIDocumentViewHandle view = nullptr;
  if (AIErr err = views->GetNthDocumentView(0, &view); err != kNoErr) return err;
  AIRealRect area{};
  if (AIErr err = views->GetPageTilingImageableArea(view, &area); err != kNoErr) return err;
  *centre = (area.left + area.right) / 2;
  return kNoErr;
}

// Whether parent is the group of a layer (its object is at the top of its layer).
bool IsLayerTop(AIArtHandle parent) {
  AIBoolean layerGroup = 0;
  return parent && Arts()->IsArtLayerGroup(parent, &layerGroup) == kNoErr && layerGroup;
}

struct Placement {
  bool fill = true;  // false: the object is left alone on this cell
  bool duplicate = false;
  double dx = 0, dy = 0;  // the move of a duplicate (MoveArt's convention)
  std::optional<std::string> pageNumberText;
};

AIErr PlacementOf(AIArtHandle object, const AssignmentInfo& a, PageContext* page, const CopyCell& cell,
                  bool duplicate, Placement* out) {
  const double pageDx = page->offsetX, pageDy = -page->offsetY;
  switch (a.role) {
    case kRoleHeading:
    case kRoleStaticHeading:
      if (cell.index != 0) return out->fill = false, kNoErr;
      *out = {true, true, pageDx, pageDy, std::nullopt};
      return kNoErr;
    case kRolePageNumber:
    case kRolePageNumberLR: {
      if (cell.index != 0 || page->pageNumber < 0) return out->fill = false, kNoErr;
      *out = {true, page->pageIndex > 0, pageDx, pageDy, std::string()};
      if (AIErr err = ReadTextAndRenumber(object, &*out->pageNumberText, page); err != kNoErr) return err;
      // The story's own text, not record data: the fill's mnemonic decoding gives it back as it is.
      *out->pageNumberText = EncodeLiteralText(*out->pageNumberText);
      if (a.role == kRolePageNumberLR && page->pageNumber % 2 == 0) {
        double centre = 0;
        AIRealPoint anchor{};
        if (AIErr err = ImageableCentre(&centre); err != kNoErr) return err;
        if (AIErr err = GetTextFrameAnchorPoint(object, &anchor); err != kNoErr) return err;
        out->dx = 2 * (centre - anchor.h) + page->offsetX;
      }
      return kNoErr;
    }
    default: break;
  }
  if (a.attributes & kAttrSelected) {
    *out = {true, duplicate, cell.dx + pageDx, cell.dy + pageDy, std::nullopt};
    return kNoErr;
  }
  // A page object: once per added page, at the page's offset.
  if (page->pageIndex == 0 || cell.index != 0) return out->fill = false, kNoErr;
  *out = {true, duplicate, pageDx, pageDy, std::nullopt};
  return kNoErr;
}

class RecordFiller {
 public:
  RecordFiller(std::span<const ArtInfo> entries, const RecordFields& fields, PageContext* page, const CopyCell& cell,
               bool allObjects)
      : entries_(entries), fields_(fields), page_(page), cell_(cell), allObjects_(allObjects) {}

  AIErr Apply(AIArtHandle object, AIArtHandle parent, bool duplicate, std::size_t* entry);

 private:
  AIErr Children(AIArtHandle container, std::size_t* entry);
  AIErr Barcode(AIArtHandle group, AIArtHandle parent, const AssignmentInfo& a, const std::string* text,
                const Placement& p, std::size_t* entry);
  AIErr Image(AIArtHandle image, std::int16_t kind, const AssignmentInfo& a, const std::string* text,
              const Placement& p);
  AIErr Text(AIArtHandle frame, const ArtInfo& info, const std::string* text, const Placement& p);
  AIErr Copy(AIArtHandle object, AIArtHandle* copy);
  CopyLanding LandingOf(const AssignmentInfo& a) const;

  std::span<const ArtInfo> entries_;
  const RecordFields& fields_;
  PageContext* page_;
  const CopyCell& cell_;
  bool allObjects_;
};

AIErr RecordFiller::Copy(AIArtHandle object, AIArtHandle* copy) {
  return Arts()->DuplicateArt(object, kPlaceBelow, object, copy);
}

// Where the object's copy must stay: a cell's object in its cell, and every copy (a heading and a
// page number too) on the artboard of its page.
CopyLanding RecordFiller::LandingOf(const AssignmentInfo& a) const {
  CopyLanding landing;
  if (page_->templateArtboard) landing.page = MovedRect(*page_->templateArtboard, page_->offsetX, page_->offsetY);
  const bool pageObject = a.role == kRoleHeading || a.role == kRoleStaticHeading || a.role == kRolePageNumber ||
                          a.role == kRolePageNumberLR || !(a.attributes & kAttrSelected);
  if (!pageObject && page_->templateCell)
    landing.cell = MovedRect(*page_->templateCell, cell_.dx + page_->offsetX, page_->offsetY - cell_.dy);
  return landing;
}

AIErr RecordFiller::Children(AIArtHandle container, std::size_t* entry) {
  AIArtHandle child = nullptr;
  if (AIErr err = Arts()->GetArtFirstChild(container, &child); err != kNoErr) return err;
  while (child) {
    // The next sibling first: filling may remove or replace the child.
    AIArtHandle next = nullptr;
    if (AIErr err = Arts()->GetArtSibling(child, &next); err != kNoErr) return err;
    if (++*entry >= entries_.size()) return kNoErr;  // the list ends: nothing more is assigned
    if (AIErr err = Apply(child, container, false, entry); err != kNoErr) return err;
    child = next;
  }
  return kNoErr;
}

AIErr RecordFiller::Apply(AIArtHandle object, AIArtHandle parent, bool duplicate, std::size_t* entry) {
  if (*entry >= entries_.size()) return kNoErr;
  const ArtInfo& info = entries_[*entry];
  const AssignmentInfo& a = info.assignment;
  if (info.artKind == kArtMarkLayerGroup) return kNoErr;
  if (!allObjects_ && (a.attributes == kAttrHidden || a.attributes == kAttrLocked)) return SkipContents(object, entry);

  Placement p;
  if (AIErr err = PlacementOf(object, a, page_, cell_, duplicate, &p); err != kNoErr) return err;
  if (!p.fill) return SkipContents(object, entry);
  // The field's text, converted only for an object that is filled on this cell: a symbol's as
  // symbols take it, anything else's as frames show it.
  const std::string* raw = !p.pageNumberText && a.fieldNumber >= 1 ? fields_.Text(a.fieldNumber) : nullptr;
  SetFillField(raw ? a.fieldNumber : 0);
  if (!p.duplicate) p.dx = p.dy = 0;
  if (info.artKind == kArtMarkBarcode && a.target == kTargetBarcode) {
    const std::optional<std::string> symbolText = raw ? FieldTextForSymbol(*raw) : std::nullopt;
    if (raw && !symbolText) NoteObjectLeftOut(kUndecodableFieldText);
    if (!p.pageNumberText && a.fieldNumber >= 1 && (!raw || raw->empty())) NoteSymbolFieldEmpty();
    return Barcode(object, parent, a, symbolText ? &*symbolText : nullptr, p, entry);
  }
  std::optional<std::string> converted = std::move(p.pageNumberText);
  if (raw) converted = FieldTextForArt(*raw);
  const std::string* text = converted ? &*converted : nullptr;

  switch (info.artKind) {
    case kArtMarkBarcode: break;
    case kGroupArt:
    case kCompoundPathArt:
    case kPluginArt: {
      AIArtHandle target = object;
      if (p.duplicate) {
        if (AIErr err = Copy(object, &target); err != kNoErr) return err;
        if (AIErr err = MoveArt(target, p.dx, p.dy); err != kNoErr) return err;
      }
      if (info.artKind == kPluginArt) {
        AIArtHandle edit = nullptr;
        if (AIErr err = HostSuite<AIPluginGroupSuite>()->GetPluginArtEditArt(target, &edit); err != kNoErr) return err;
        return Children(edit, entry);
      }
      return Children(target, entry);
    }
    case kPlacedArt:
    case kRasterArt: return Image(object, info.artKind, a, text, p);
    case kTextFrameArt: return Text(object, info, text, p);
    case kUnknownArt: {
      AIArtHandle child = nullptr;
      if (AIErr err = Arts()->GetArtFirstChild(object, &child); err != kNoErr) return err;
      if (!child) return kNoErr;  // not a container: left alone
      if (!p.duplicate) return SkipContents(object, entry);
      AIArtHandle copy = nullptr;
      if (AIErr err = Copy(object, &copy); err != kNoErr) return err;
      if (AIErr err = MoveArtTree(copy, p.dx, p.dy); err != kNoErr) return err;
      return SkipContents(object, entry);
    }
    default: break;
  }
  // Paths, guides, symbols not assigned and any other kind: copied and moved.
  if (p.duplicate) {
    AIArtHandle copy = nullptr;
    if (AIErr err = Copy(object, &copy); err != kNoErr) return err;
    if (AIErr err = MoveArt(copy, p.dx, p.dy); err != kNoErr) return err;
  }
  return SkipContents(object, entry);
}

AIErr RecordFiller::Barcode(AIArtHandle group, AIArtHandle parent, const AssignmentInfo& a, const std::string* text,
                            const Placement& p, std::size_t* entry) {
  const bool nested = !IsLayerTop(parent);
  AIArtHandle built = nullptr;
  if (text && !text->empty()) {
    if (a.locatorOffset == kNoLocatorOffset || a.locatorOffset < 1) return kLocatorMissingErr;
    AIArtHandle locator = group;
    std::int32_t n = a.locatorOffset;
    if (AIErr err = FindNthDescendant(&locator, &n); err != kNoErr) return err;
    if (!locator) return kLocatorMissingErr;
    const AIErr err =
        RegenerateBarcodeFromField(group, locator, *text, p.dx, p.dy, a.barcodeKind, true, &built);
    if (err != kNoErr && err != -1) return err;
    if (AIErr reach = NoteCopyReach(built, LandingOf(a)); reach != kNoErr) return reach;
  }
  if (nested && (a.role == kRoleNone || a.role == kRoleHeading || a.role == kRoleStaticHeading)) {
    if (built)
      if (AIErr err = Arts()->ReorderArt(built, kPlaceAbove, group); err != kNoErr) return err;
    if (a.role == kRoleNone) {
      // The copy's old symbol goes; its entries are passed over first.
      if (AIErr err = SkipContents(group, entry); err != kNoErr) return err;
      return Arts()->DisposeArt(group);
    }
  }
  return SkipContents(group, entry);
}

AIErr RecordFiller::Image(AIArtHandle image, std::int16_t kind, const AssignmentInfo& a, const std::string* text,
                          const Placement& p) {
  AIArtHandle target = image;
  if (p.duplicate)
    if (AIErr err = Copy(image, &target); err != kNoErr) return err;
  if (a.target == kTargetNone) return p.duplicate ? MoveArt(target, p.dx, p.dy) : kNoErr;
  if (!text || text->empty()) return Arts()->DisposeArt(target);
  if (a.target != kTargetImage) return p.duplicate ? MoveArt(target, p.dx, p.dy) : kNoErr;
  const std::string dataFile = gQaviGlobals ? gQaviGlobals->dataFilePath : "";
  const AIErr err = kind == kPlacedArt ? RelinkPlacedImage(target, text, dataFile, p.dx, p.dy)
                                       : RelinkRasterImage(target, text, dataFile, p.dx, p.dy);
  if (err == kNoErr) return NoteCopyReach(target, LandingOf(a));
  // An image that cannot be relinked leaves nothing in this cell; the filling goes on.
  const AIErr disposed = Arts()->DisposeArt(target);
  return err == -1 ? disposed : err;
}

AIErr RecordFiller::Text(AIArtHandle frame, const ArtInfo& info, const std::string* text, const Placement& p) {
  const AssignmentInfo& a = info.assignment;
  AIArtHandle target = frame;
  if (p.duplicate) {
    const bool empty = !text || text->empty();
    if (a.target != kTargetNone && empty && !a.emptyAllowed) return kNoErr;
    if (AIErr err = DuplicateThreadedTextFrames(frame, &target, p.dx, p.dy); err != kNoErr) return err;
    if (!target) return kNoErr;  // a later frame of a thread: copied with its first
  }
  AIArtHandle image = nullptr;
  if (AIErr err = FillTextFrame(target, info, text, &image); err != kNoErr) return err;
  // What the record filled can grow: the frame's text, or the image it named in its place (a frame
  // emptied away is gone).
  if (image) return NoteCopyReach(image, LandingOf(a));
  if (a.target != kTargetText || !text || text->empty()) return kNoErr;
  return NoteCopyReach(target, LandingOf(a));
}

}  // namespace

RecordFields RecordFieldsOf(std::span<const ArtInfo> entries) {
  RecordFields fields;
  for (const ArtInfo& e : entries)
    if (e.assignment.fieldNumber >= 1) fields.used.insert(e.assignment.fieldNumber);
  return fields;
}

int ShowGroupedRoleMessage(std::int16_t role) {
  if (role < kRoleHeading || role > kRoleStaticHeading) return 1;  // a plain field has no rule
  const char* message = role == kRolePageNumber || role == kRolePageNumberLR ? kGroupedPageNumberMessage
                                                                             : kGroupedHeadingMessage;
  try {
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(message).c_str());
  } catch (const ai::Error&) {
  }
  return 1;
}

AIErr FillTextFrame(AIArtHandle frame, const ArtInfo& entry, const std::string* text, AIArtHandle* placed) {
  if (placed) *placed = nullptr;
  const AssignmentInfo& a = entry.assignment;
  if (a.target == kTargetNone) return kNoErr;
  if (!text || text->empty()) {
    if (a.emptyAllowed && text) return SetTextFrameText(frame, std::string_view(), 0, 0, nullptr);
    return Arts()->DisposeArt(frame);
  }
  if (a.target == kTargetText) return SetTextFrameText(frame, *text, 0, 0, a.fitMode >= 0 ? &a : nullptr);
  if (a.target == kTargetLinkedPlaceholder || a.target == kTargetEmbeddedPlaceholder) {
    const std::string dataFile = gQaviGlobals ? gQaviGlobals->dataFilePath : "";
    const AIErr image = PlaceImageForTextFrame(frame, *text, dataFile, 0, 0, a, placed);
    if (image != kNoErr && a.emptyAllowed) return SetTextFrameText(frame, std::string_view(), 0, 0, nullptr);
    return Arts()->DisposeArt(frame);
  }
  return kNoErr;
}

AIErr ApplyRecordToArt(AIArtHandle object, AIArtHandle parent, std::span<const ArtInfo> entries,
                       const RecordFields& fields, PageContext* page, const CopyCell& cell, bool duplicate,
                       bool allObjects, std::size_t* entry) {
  try {
    RecordFiller filler(entries, fields, page, cell, allObjects);
    return filler.Apply(object, parent, duplicate, entry);
  } catch (const ai::Error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

namespace {

// Reads the record at the tokenizer's position into fields->texts.
AIErr ReadRecordFields(RecordTokenizer& tokens, RecordFields* fields, bool* endOfData) {
  FieldLimits limits;
  limits.cap = kFieldTextMaxBytes;
  limits.cutTo = kFieldTextMaxBytes;
  limits.trimEncoding = DataEncoding();
  limits.unquote = true;
  std::vector<RecordField> read;
  const auto separator = SeparatorOfCode(gQaviGlobals ? gQaviGlobals->separatorInUse : 1);
  const AIErr err = tokens.ReadRecord(
      separator, limits, [&](std::int32_t n) { return n <= INT16_MAX && fields->used.contains(static_cast<std::int16_t>(n)); },
      kRecordMaxFields, &read, endOfData);
  for (RecordField& f : read) fields->texts[static_cast<std::int16_t>(f.number)] = std::move(f.text);
  return err;
}

// Whether a heading field changed on a later cell (the kept values then take the record's).
bool HeadingsChanged(std::span<const ArtInfo> entries, const RecordFields& fields, HeadingValues* headings,
                     std::int32_t cellIndex) {
  bool changed = false;
  for (const ArtInfo& e : entries) {
    const AssignmentInfo& a = e.assignment;
    if (a.role != kRoleHeading || a.fieldNumber < 1) continue;
    const std::string* value = fields.Text(a.fieldNumber);
    if (!value) continue;
    std::string& kept = (*headings)[a.fieldNumber];
    if (cellIndex != 0 && kept != *value) changed = true;
    kept = *value;
  }
  return changed;
}

// Fills one object at the top of its layer, with its layer unlocked for the time of the call.
AIErr FillTopObject(AIArtHandle object, AIArtHandle parent, std::span<const ArtInfo> entries,
                    const RecordFields& fields, PageContext* page, const CopyCell& cell, bool allObjects,
                    std::size_t entry) {
  const auto* layers = HostSuite<AILayerSuite>();
  AILayerHandle layer = nullptr;
  if (AIErr err = Arts()->GetArtLayer(object, &layer); err != kNoErr) return err;
  AIBoolean editable = 1;
  if (AIErr err = layers->GetLayerEditable(layer, &editable); err != kNoErr) return err;
  if (!editable)
    if (AIErr err = layers->SetLayerEditable(layer, 1); err != kNoErr) return err;
  const AIErr err = ApplyRecordToArt(object, parent, entries, fields, page, cell, true, allObjects, &entry);
  const AIErr relocked = editable ? kNoErr : layers->SetLayerEditable(layer, 0);
  return err != kNoErr ? err : relocked;
}

}  // namespace

AIErr ReadRecordAt(RecordTokenizer& tokens, std::span<const ArtInfo> entries, RecordFields* fields,
                   HeadingValues* headings, std::int32_t cellIndex, bool* endOfData, bool* pageBreak) {
  *endOfData = false;
  *pageBreak = false;
  const int first = tokens.Peek();
  if (first == RecordTokenizer::kFailed) return kDataReadErr;
  if (first == RecordTokenizer::kEnd) {
    // The file ends where a record would start: a last line end starts no record.
    *endOfData = true;
    return kDataEndOfFileErr;
  }
  const std::int64_t start = tokens.Offset();
  if (AIErr err = ReadRecordFields(tokens, fields, endOfData); err != kNoErr) return err;
  if (headings && !entries.empty() && HeadingsChanged(entries, *fields, headings, cellIndex)) {
    // The record opens the next page.
    if (AIErr err = tokens.SeekTo(start); err != kNoErr) return err;
    *endOfData = false;
    *pageBreak = true;
  }
  return kNoErr;
}

AIErr ReadRecordForCount(std::FILE* stream, std::span<const ArtInfo> entries, RecordFields* fields,
                         HeadingValues* headings, std::int32_t cellIndex, bool* endOfData, bool* pageBreak) {
  *endOfData = false;
  *pageBreak = false;
  try {
    RecordTokenizer tokens(stream, RecordTokenizer::kRecordBlockBytes);
    const AIErr err = ReadRecordAt(tokens, entries, fields, headings, cellIndex, endOfData, pageBreak);
    if (err != kNoErr) return err;
    // A quote that never closed: the record was read by the line rule, and the run's end says so.
    if (tokens.UnclosedQuotes() > 0 && !*pageBreak) NoteUnclosedQuote();
    // A record that gives the template nothing (an empty line) makes a blank copy: said at the end.
    if (!*pageBreak && !fields->used.empty() &&
        std::all_of(fields->used.begin(), fields->used.end(), [&](std::int16_t n) {
          const std::string* text = fields->Text(n);
          return !text || text->empty();
        }))
      NoteEmptyRecord();
    return tokens.Sync();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

AIErr PlaceRecordCopy(std::FILE* stream, std::span<const AIArtHandle> objects, std::span<const ArtInfo> entries,
                      RecordFields* fields, HeadingValues* headings, PageContext* page, const CopyCell& cell,
                      bool allObjects, bool* endOfData, bool* pageBreak) {
  struct ClearTexts {
    RecordFields* fields;
    ~ClearTexts() { fields->texts.clear(); }
  } clear{fields};
  const std::size_t count = std::min(objects.size(), entries.size());
  if (AIErr err = ReadRecordForCount(stream, entries.first(count), fields, headings, cell.index, endOfData, pageBreak);
      err != kNoErr || *pageBreak)
    return err;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      const AssignmentInfo& a = entries[i].assignment;
      if (a.attributes & kAttrHidden) continue;
      if (!allObjects && !(a.attributes & kAttrSelected)) continue;
      AIArtHandle object = objects[i];
      if (!Arts()->ValidArt(object)) continue;
      AIArtHandle parent = nullptr;
      if (AIErr err = Arts()->GetArtParent(object, &parent); err != kNoErr) return err;
      if (IsLayerTop(parent)) {
        if (AIErr err = FillTopObject(object, parent, entries.first(count), *fields, page, cell, allObjects, i);
            err != kNoErr)
          return err;
      } else if (a.role >= kRoleHeading && a.role <= kRoleStaticHeading) {
        ShowGroupedRoleMessage(a.role);
        return kStopErr;
      }
    }
    return kNoErr;
  } catch (const ai::Error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}
