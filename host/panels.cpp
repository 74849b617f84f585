/*
 * Keeps the host's panels and their flyout menus and serves them to modules through the panel and
 * flyout-menu suites. Each object lives in the shared PanelList that Panels creates on first use.
 * A handle is just the object's address, and Find accepts it only while that object is still in
 * the list, so a destroyed handle yields kNotFoundErr. Panel changes are pushed to the panel's
 * window by SyncWindow, and shownOrder tracks which panel was shown last. The free functions let
 * the host act as the user, choosing a flyout item of that panel or resizing a panel, which calls
 * the module's callbacks.
 */
#include "host/panels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/host_app.h"
#include "host/suites.h"
#include "host/ui/toolkit.h"

namespace host::panels {
namespace {

// Rounds to the nearest pixel: 100.5 units at scale 1.5 is 150.75, which gives 151.
std::int32_t Pixels(double units, double scale) { return static_cast<std::int32_t>(std::lround(units * scale)); }

// Keeps the panel window at the panel's position, size and shown state.
void SyncWindow(const PanelList& list, Panel& p) {
  if (!p.window) return;
  ui::SetWindowPos(p.window, p.position.h, p.position.v, Pixels(p.size.width, list.uiScale),
                   Pixels(p.size.height, list.uiScale), ui::kNoZOrder);
  ui::Show(p.window, p.shown);
}

// Using max(minimum, maximum) as the upper bound keeps std::clamp's rule that low must not exceed
// high; with minimum 100 and maximum 50, the width becomes 100.
AISize Clamp(AISize s, const Panel& p) {
  s.width = std::clamp(s.width, p.minimum.width, std::max(p.minimum.width, p.maximum.width));
  s.height = std::clamp(s.height, p.minimum.height, std::max(p.minimum.height, p.maximum.height));
  return s;
}

// Returns the first item with the id; ids are not checked for uniqueness when items are added.
std::vector<FlyoutItem>::iterator FindItem(Flyout& f, std::uint32_t id) {
  return std::find_if(f.items.begin(), f.items.end(), [&](const FlyoutItem& i) { return i.id == id; });
}

class PanelImpl final : public AIPanelSuite {
 public:
  explicit PanelImpl(HostApp& app) : app_(app) {}

  AIErr Create(SPPluginRef, const char16_t* id, const char16_t* title, std::int32_t stateCount, AISize minimumSize,
               AIBoolean resizable, AIPanelFlyoutMenuRef flyout, AIPanelUserData userData,
               AIPanelRef* panel) const override {
    if (!id || !title || !panel) return kBadParameterErr;
    // faults.Check may return an error for this operation, and Create returns it before anything
    // is made.
    if (AIErr e = app_.faults.Check("Panel.Create")) return e;
    // A flyout handle must be live when one is given; null means the panel has no flyout menu.
    if (flyout && !Find(app_, flyout)) return kNotFoundErr;
    PanelList& list = Panels(app_);
    auto p = std::make_unique<Panel>();
    p->id = id;
    p->title = title;
    p->stateCount = stateCount;
    p->minimum = minimumSize;
    // A new panel starts at its minimum size; its maximum keeps the Panel default.
    p->size = minimumSize;
    p->resizable = resizable != 0;
    p->flyout = flyout;
    p->userData = userData;
    p->position = list.newPanelPosition;
    // The window is created with an empty rectangle and is then placed and sized by SyncWindow.
    p->window = toolkit::CreatePanelWindow(p->title, {0, 0, 0, 0});
    SyncWindow(list, *p);
    *panel = reinterpret_cast<AIPanelRef>(p.get());
    list.panels.push_back(std::move(p));
    app_.journal.Record("panel created: " + ToUtf8(id));
    return kNoErr;
  }
  AIErr Destroy(AIPanelRef ref) const override {
    Panel* p = Find(app_, ref);
    if (!p) return kNotFoundErr;
    PanelList& list = Panels(app_);
    // The panel is dropped from shownOrder first so no pointer to it outlives the erase below, and
    // its id is journalled while it still exists.
    std::erase(list.shownOrder, p);
    if (p->window) toolkit::DestroyWindow(p->window);
    app_.journal.Record("panel destroyed: " + ToUtf8(p->id));
    std::erase_if(list.panels, [&](const auto& q) { return q.get() == p; });
    return kNoErr;
  }
  AIErr Show(AIPanelRef ref, AIBoolean show) const override {
    Panel* p = Find(app_, ref);
    if (!p) return kNotFoundErr;
    PanelList& list = Panels(app_);
    p->shown = show != 0;
    // Erasing and then appending moves a reshown panel to the end of shownOrder, making it the
    // shown panel; hiding a panel only removes it.
    std::erase(list.shownOrder, p);
    if (p->shown) list.shownOrder.push_back(p);
    SyncWindow(list, *p);
    return kNoErr;
  }
  AIErr IsShown(AIPanelRef ref, AIBoolean* shown) const override {
    return Get(ref, [&](Panel& p) { *shown = p.shown; });
  }
  AIErr GetUserData(AIPanelRef ref, AIPanelUserData* data) const override {
    return Get(ref, [&](Panel& p) { *data = p.userData; });
  }
  AIErr SetTitle(AIPanelRef ref, const char16_t* title) const override {
    if (!title) return kBadParameterErr;
    // The fault check runs before the handle is looked up, so an injected fault takes precedence
    // over kNotFoundErr.
    if (AIErr e = app_.faults.Check("Panel.SetTitle")) return e;
    return Get(ref, [&](Panel& p) {
      p.title = title;
      ui::SetText(p.window, p.title);
    });
  }
  AIErr GetTitle(AIPanelRef ref, std::u16string* title) const override {
    return Get(ref, [&](Panel& p) { *title = p.title; });
  }
  AIErr GetFlyoutMenu(AIPanelRef ref, AIPanelFlyoutMenuRef* flyout) const override {
    return Get(ref, [&](Panel& p) { *flyout = p.flyout; });
  }
  AIErr SetFlyoutMenuProc(AIPanelRef ref, AIPanelFlyoutMenuProc proc) const override {
    return Get(ref, [&](Panel& p) { p.flyoutProc = proc; });
  }
  AIErr SetSizeChangedProc(AIPanelRef ref, AIPanelSizeChangedProc proc) const override {
    return Get(ref, [&](Panel& p) { p.sizeChangedProc = proc; });
  }
  AIErr GetSize(AIPanelRef ref, AISize* size) const override {
    return Get(ref, [&](Panel& p) { *size = p.size; });
  }
  AIErr SetSize(AIPanelRef ref, AISize size) const override {
    return Get(ref, [&](Panel& p) {
      // Sizes set by the module are clamped like user resizes, but the size-changed callback is
      // not called.
      p.size = Clamp(size, p);
      SyncWindow(Panels(app_), p);
    });
  }
  AIErr SetMinimumSize(AIPanelRef ref, AISize size) const override {
    // Only stores the bound; the current size is not re-clamped until the next SetSize or
    // ResizeByUser.
    return Get(ref, [&](Panel& p) { p.minimum = size; });
  }
  AIErr SetMaximumSize(AIPanelRef ref, AISize size) const override {
    return Get(ref, [&](Panel& p) { p.maximum = size; });
  }
  AIErr GetMinimumSize(AIPanelRef ref, AISize* size) const override {
    return Get(ref, [&](Panel& p) { *size = p.minimum; });
  }
  AIErr GetMaximumSize(AIPanelRef ref, AISize* size) const override {
    return Get(ref, [&](Panel& p) { *size = p.maximum; });
  }
  AIErr GetPosition(AIPanelRef ref, AIPanelPosition* position) const override {
    return Get(ref, [&](Panel& p) { *position = p.position; });
  }
  AIErr Move(AIPanelRef ref, AIPanelPosition position) const override {
    return Get(ref, [&](Panel& p) {
      p.position = position;
      SyncWindow(Panels(app_), p);
    });
  }
  AIErr GetPlatformWindow(AIPanelRef ref, ui::WindowRef* window) const override {
    return Get(ref, [&](Panel& p) { *window = p.window; });
  }
  AIErr SetSVGIconResourceIds(AIPanelRef ref, std::int32_t lightId, std::int32_t darkId) const override {
    return Get(ref, [&](Panel& p) {
      p.iconLight = lightId;
      p.iconDark = darkId;
    });
  }
  AIErr GetSVGIconResourceIds(AIPanelRef ref, std::int32_t* lightId, std::int32_t* darkId) const override {
    return Get(ref, [&](Panel& p) {
      *lightId = p.iconLight;
      *darkId = p.iconDark;
    });
  }

 private:
  template <class F>
  AIErr Get(AIPanelRef ref, F&& f) const {
    Panel* p = Find(app_, ref);
    if (!p) return kNotFoundErr;
    f(*p);
    return kNoErr;
  }
  HostApp& app_;
};

class FlyoutImpl final : public AIPanelFlyoutMenuSuite {
 public:
  explicit FlyoutImpl(HostApp& app) : app_(app) {}

  AIErr Create(AIPanelFlyoutMenuRef* flyout) const override {
    if (!flyout) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("PanelFlyout.Create")) return e;
    auto f = std::make_unique<Flyout>();
    *flyout = reinterpret_cast<AIPanelFlyoutMenuRef>(f.get());
    Panels(app_).flyouts.push_back(std::move(f));
    return kNoErr;
  }
  AIErr Destroy(AIPanelFlyoutMenuRef ref) const override {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    PanelList& list = Panels(app_);
    // Panels that used this menu lose their reference, so GetFlyoutMenu no longer returns the
    // destroyed handle.
    for (auto& p : list.panels)
      if (p->flyout == ref) p->flyout = nullptr;
    std::erase_if(list.flyouts, [&](const auto& q) { return q.get() == f; });
    return kNoErr;
  }
  AIErr AppendItem(AIPanelFlyoutMenuRef ref, std::uint32_t id, const char16_t* text) const override {
    if (!text) return kBadParameterErr;
    return Add(ref, std::nullopt, {id, text, false});
  }
  AIErr AppendSeparator(AIPanelFlyoutMenuRef ref, std::uint32_t id) const override {
    // Separators carry empty text and can never be chosen.
    return Add(ref, std::nullopt, {id, u"", true});
  }
  AIErr InsertItem(AIPanelFlyoutMenuRef ref, std::uint32_t beforeId, std::uint32_t id,
                   const char16_t* text) const override {
    if (!text) return kBadParameterErr;
    // The new item goes before the first item with beforeId; a missing beforeId fails and inserts
    // nothing.
    return Add(ref, beforeId, {id, text, false});
  }
  AIErr RemoveItem(AIPanelFlyoutMenuRef ref, std::uint32_t id) const override {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    auto it = FindItem(*f, id);
    if (it == f->items.end()) return kNotFoundErr;
    f->items.erase(it);
    return kNoErr;
  }
  AIErr GetItemCount(AIPanelFlyoutMenuRef ref, std::int32_t* count) const override {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    *count = static_cast<std::int32_t>(f->items.size());
    return kNoErr;
  }
  AIErr GetItemText(AIPanelFlyoutMenuRef ref, std::uint32_t id, std::u16string* text) const override {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    auto it = FindItem(*f, id);
    if (it == f->items.end()) return kNotFoundErr;
    *text = it->text;
    return kNoErr;
  }
  AIErr EnableItem(AIPanelFlyoutMenuRef ref, std::uint32_t id, AIBoolean enable) const override {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    auto it = FindItem(*f, id);
    if (it == f->items.end()) return kNotFoundErr;
    it->enabled = enable != 0;
    return kNoErr;
  }

 private:
  AIErr Add(AIPanelFlyoutMenuRef ref, std::optional<std::uint32_t> before, FlyoutItem item) const {
    Flyout* f = Find(app_, ref);
    if (!f) return kNotFoundErr;
    // The fault check follows the lookup, so a stale handle reports kNotFoundErr first.
    if (AIErr e = app_.faults.Check("PanelFlyout.AddItem")) return e;
    // With no before id, the item is appended at the end.
    auto at = f->items.end();
    if (before) {
      at = FindItem(*f, *before);
      if (at == f->items.end()) return kNotFoundErr;
    }
    f->items.insert(at, std::move(item));
    return kNoErr;
  }
  HostApp& app_;
};

}  // namespace

PanelList& Panels(HostApp& app) {
  // The list is made once per host. At that point a toolkit state, when present, is given a
  // callback that finds the shown panel's dialog. The callback keeps a raw HostApp pointer, so it
  // is valid only while this host lives.
  if (!app.panels) {
    app.panels = std::make_shared<PanelList>();
    if (auto* toolkit = toolkit::State()) {
      HostApp* owner = &app;
      toolkit->shownPanelDialog = [owner] { return ShownPanelDialog(*owner); };
    }
  }
  return *app.panels;
}

Panel* Find(HostApp& app, AIPanelRef ref) {
  for (auto& p : Panels(app).panels)
    if (reinterpret_cast<AIPanelRef>(p.get()) == ref) return p.get();
  return nullptr;
}

Flyout* Find(HostApp& app, AIPanelFlyoutMenuRef ref) {
  for (auto& f : Panels(app).flyouts)
    if (reinterpret_cast<AIPanelFlyoutMenuRef>(f.get()) == ref) return f.get();
  return nullptr;
}

Panel* ShownPanel(HostApp& app) {
  const PanelList& list = Panels(app);
  // The last entry of shownOrder is the panel shown most recently.
  return list.shownOrder.empty() ? nullptr : list.shownOrder.back();
}

ui::WindowRef ShownPanelDialog(HostApp& app) {
  Panel* p = ShownPanel(app);
  if (!p) return nullptr;
  // Only direct children of the panel window are checked.
  for (ui::WindowRef child : ui::GetChildren(p->window))
    if (ui::GetKind(child) == ui::ControlKind::kDialog) return child;
  return nullptr;
}

bool ChooseFlyoutItem(HostApp& app, std::uint32_t itemId, std::string* error) {
  Panel* p = ShownPanel(app);
  // Each failure sets the reason and returns false through a comma expression.
  if (!p) return *error = "no panel is shown", false;
  Flyout* f = Find(app, p->flyout);
  if (!f) return *error = "the shown panel has no flyout menu", false;
  auto it = FindItem(*f, itemId);
  if (it == f->items.end()) return *error = "the flyout menu has no item " + std::to_string(itemId), false;
  if (it->separator) return *error = "flyout item " + std::to_string(itemId) + " is a separator", false;
  if (!it->enabled) return *error = "flyout item " + std::to_string(itemId) + " is disabled", false;
  app.journal.Record("flyout: " + ToUtf8(it->text));
  // The item is journalled even when the panel has no flyout callback.
  if (p->flyoutProc) p->flyoutProc(reinterpret_cast<AIPanelRef>(p), itemId);
  return true;
}

bool ResizeByUser(HostApp& app, AIPanelRef ref, AISize size) {
  Panel* p = Find(app, ref);
  if (!p) return false;
  // A panel that is not resizable reports success without changing anything.
  if (!p->resizable) return true;
  const AISize old = p->size;
  p->size = Clamp(size, *p);
  SyncWindow(Panels(app), *p);
  // The callback runs only when clamping left a different size; a request clamped back to the
  // current size calls nothing.
  if (p->size != old && p->sizeChangedProc) p->sizeChangedProc(ref);
  return true;
}

void AppendProblems(HostApp& app, std::vector<std::string>* problems) {
  // A host that never used panels has no list and nothing to report.
  if (!app.panels) return;
  for (auto& p : app.panels->panels) problems->push_back("panel not destroyed: " + ToUtf8(p->id));
  if (!app.panels->flyouts.empty())
    problems->push_back("panel flyout menus not destroyed: " + std::to_string(app.panels->flyouts.size()));
}

void ProvidePanelSuites(HostApp& app, Suites& suites) {
  // Both implementations keep a reference to app, so app must outlive the suites.
  suites.Provide(AIPanelSuite::kName, AIPanelSuite::kVersion, std::make_shared<PanelImpl>(app));
  suites.Provide(AIPanelFlyoutMenuSuite::kName, AIPanelFlyoutMenuSuite::kVersion, std::make_shared<FlyoutImpl>(app));
}

}  // namespace host::panels
