// Controls that the module subclasses: owner-drawn buttons and statics, images, the drag list.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/window.h"

namespace ui {

// ---- owner drawing
struct DrawItemInfo {
  WindowRef window = nullptr;
  Rect rect;              // the item's rectangle in the control's client coordinates
  bool selected = false;  // a button being pressed
  bool disabled = false;
  bool focused = false;
};

enum class Edge : std::uint8_t { kRaised, kSunken };
enum class StretchMode : std::uint8_t { kColorOnColor, kHalftone };

struct BitmapSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Where an owner draws. The host records what is drawn so that tests can read it.
class Canvas {
 public:
  // An edge on all four sides of rect.
  virtual void DrawEdge(Rect rect, Edge edge) = 0;
  // The size of the module's bitmap resource id; nullopt when there is no such resource.
  virtual std::optional<BitmapSize> LoadBitmap(int resourceId) = 0;
  // Copies the part source of the bitmap resource into dest, stretching it.
  virtual void StretchBitmap(int resourceId, Rect source, Rect dest, StretchMode mode) = 0;
  // A one-pixel frame in the colour 0x00BBGGRR.
  virtual void FrameRect(Rect rect, std::uint32_t colorRef) = 0;

 protected:
  ~Canvas() = default;
};

// A control's owner: the toolkit calls DrawItem whenever the control is redrawn.
class OwnerDraw {
 public:
  virtual void DrawItem(const DrawItemInfo& item, Canvas& canvas) = 0;

 protected:
  ~OwnerDraw() = default;
};

// Attaches the owner of an owner-drawn button or static (null detaches). The owner must outlive
// the attachment.
void SetOwnerDraw(WindowRef w, OwnerDraw* owner);
bool GetBitmapResourceSize(int resourceId, BitmapSize* size);

// ---- images of static controls
// A 32-bit image, 4 bytes a pixel in the order blue, green, red, alpha, rows from the top.
struct Bitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
};
// Sets the image a static control shows (it takes a copy).
void SetImage(WindowRef staticControl, const Bitmap& image);
// The image shown; null when none.
const Bitmap* GetImage(WindowRef staticControl);

// ---- the drag list
// Subclasses a list box (style kDragList) so that its items can be dragged to a new place. An
// insertion index i means "before item i" (the count: after the last item).
class DragList {
 public:
  DragList() = default;
  virtual ~DragList();
  DragList(const DragList&) = delete;
  DragList& operator=(const DragList&) = delete;

  // False when list is not a drag list box.
  bool Attach(WindowRef list);
  WindowRef Hwnd() const { return list_; }

  // A drag begins on item index: the default selects it and accepts (true) when it exists.
  virtual bool BeginDrag(int index);
  // The drag was given up: the default removes the insertion mark.
  virtual void CancelDrag(int index);
  // The pointer is over insertion index: the default shows the insertion mark there and returns it.
  virtual int Dragging(int insertion);
  // The item source was dropped at insertion: the default moves it there (nothing when the
  // insertion is the item's own place or just after it) and selects it at its new index.
  virtual void Dropped(int source, int insertion);

  // Shows the insertion mark before item insertion (-1: none).
  void DrawInsert(int insertion);

 private:
  friend struct DragListAccess;  // the host's toolkit
  WindowRef list_ = nullptr;
};

}  // namespace ui
