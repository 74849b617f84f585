#include "host/text/doc_text.h"

#include <algorithm>
#include <utility>

#include "host/doc/geometry.h"
#include "host/text/layout.h"
#include "host/text/render.h"

namespace host::text {

namespace {

// The first frame of an art's own story (a frame of nothing when it has none).
const Frame& FirstFrame(const doc::Art& art) {
  static const Frame kNone;
  return art.Detail().text.story.Frames().empty() ? kNone : art.Detail().text.story.Frames()[0];
}

// The frame an art shows: its own story's first frame, with the art's matrix.
Frame OwnFrame(const doc::Art& art) {
  Frame f = FirstFrame(art);
  f.matrix = art.Detail().matrix;
  return f;
}

// Hands each frame of art's story as StoryFrames makes them to visit, with the art whose matrix
// it takes (none for the following frames of a following frame's own story): for the first frame
// of a thread (or a frame alone), its own frame and those of the arts it threads into; for a
// following frame, its own story's frames.
template <class Visit>
void VisitStoryFrames(const doc::Document& doc, const doc::Art& art, Visit&& visit) {
  if (art.Detail().text.threadHead) {
    bool first = true;
    for (const Frame& f : art.Detail().text.story.Frames()) visit(f, std::exchange(first, false) ? &art : nullptr);
    return;
  }
  visit(FirstFrame(art), &art);
  for (std::uint32_t id : art.Detail().text.thread)
    if (const doc::Art* a = doc.Find(id); a && a->type == kTextFrameArt) visit(FirstFrame(*a), a);
}

}  // namespace

void InitTextArt(doc::Art& art, FrameKind kind, Orientation orientation) {
  art.EditDetail().text = {};
  art.EditDetail().text.frameType = static_cast<AITextFrameType>(kind);
  Frame f;
  f.kind = kind;
  f.orientation = orientation;
  f.matrix = art.EditDetail().matrix;
  art.EditDetail().text.story.Frames().push_back(f);
}

std::vector<Frame> StoryFrames(const doc::Document& doc, const doc::Art& art) {
  std::vector<Frame> frames;
  VisitStoryFrames(doc, art, [&frames](const Frame& f, const doc::Art* of) {
    frames.push_back(f);
    if (of) frames.back().matrix = of->Detail().matrix;
  });
  return frames;
}

bool ThreadFits(const doc::Document& doc, const doc::Art& art, const doc::Art* next, std::string* why) {
  std::size_t frames = 0, points = 0;
  auto count = [&](const Frame& f, const doc::Art*) {
    ++frames;
    points += f.path.size();
  };
  VisitStoryFrames(doc, art, count);
  if (next) count(FirstFrame(*next), next);
  if (frames <= kMaxThreadFrames && points <= kMaxPathPoints) return true;
  if (why)
    *why = "the text thread of object " + std::to_string(art.id) + " holds more than " +
           (frames > kMaxThreadFrames ? std::to_string(kMaxThreadFrames) + " frames"
                                      : std::to_string(kMaxPathPoints) + " path points");
  return false;
}

bool ThreadsFit(const doc::Document& doc, std::string* why) {
  std::vector<const doc::Art*> todo;
  for (const auto& layer : doc.content().layers) todo.push_back(layer->group.get());
  while (!todo.empty()) {
    const doc::Art* a = todo.back();
    todo.pop_back();
    for (const auto& c : a->children) todo.push_back(c.get());
    if (!a->HasDetail()) continue;
    if (a->Detail().mask) todo.push_back(a->Detail().mask.get());
    if (a->type == kTextFrameArt && !ThreadFits(doc, *a, nullptr, why)) return false;
  }
  return true;
}

Story* LayoutStory(const doc::Document& doc, const doc::Art& art, std::size_t* index) {
  if (art.type != kTextFrameArt) return nullptr;
  const doc::Art* head = &art;
  *index = 0;
  if (art.Detail().text.threadHead) {
    head = doc.Find(art.Detail().text.threadHead);
    if (!head || head->type != kTextFrameArt) return nullptr;
    const auto& ids = head->Detail().text.thread;
    auto it = std::find(ids.begin(), ids.end(), art.id);
    if (it == ids.end()) return nullptr;
    *index = static_cast<std::size_t>(it - ids.begin()) + 1;
  }
  // The story is the head's; bring its frames up to date with the arts (only what changed, so
  // that an unchanged thread keeps its layout).
  auto* story = const_cast<Story*>(&head->Detail().text.story);
  std::vector<Frame> frames = StoryFrames(doc, *head);
  if (std::as_const(*story).Frames() != frames) story->Frames() = std::move(frames);
  if (*index >= std::as_const(*story).Frames().size()) return nullptr;
  return story;
}

void DrawTextArt(cairo_t* cr, const doc::Document& doc, const doc::Art& art) {
  std::size_t index = 0;
  Story* story = LayoutStory(doc, art, &index);
  if (!story) return;
  // A drawing keeps no layout it made for a story of one frame: a page of many texts written or
  // exported does not hold all their layouts at once, and the document holds no more afterwards
  // than before. (A thread's layout serves its other frames and stays.)
  const bool kept = story->KeepsLayout();
  DrawFrame(cr, *story, index);
  if (!kept && story->Frames().size() == 1) story->ForgetLayout();
}

void LeaveThreads(doc::Document& doc, const doc::Art& gone) {
  // An object leaves when it is gone or inside it: its chain of parents meets gone. (No list of
  // the leaving objects: gone may be a symbol of a quarter of a million paths and no text.)
  auto leaves = [&](std::uint32_t id) {
    for (const doc::Art* a = doc.Find(id); a; a = a->parent)
      if (a == &gone) return true;
    return false;
  };
  // The frames that stay are changed, never the leaving ones, so each frame is handled as the
  // walk meets it.
  std::vector<const doc::Art*> todo{&gone};
  while (!todo.empty()) {
    const doc::Art* a = todo.back();
    todo.pop_back();
    for (auto& c : a->children) todo.push_back(c.get());
    if (a->type != kTextFrameArt) continue;
    if (a->Detail().text.threadHead && !leaves(a->Detail().text.threadHead)) {
      // A following frame leaves: its thread goes on without it.
      if (doc::Art* head = doc.Find(a->Detail().text.threadHead)) std::erase(head->EditDetail().text.thread, a->id);
      continue;
    }
    if (a->Detail().text.threadHead || a->Detail().text.thread.empty()) continue;
    // The first frame leaves: the first frame that stays takes the story and the thread.
    std::vector<std::uint32_t> stay;
    for (std::uint32_t id : a->Detail().text.thread)
      if (!leaves(id) && doc.Find(id)) stay.push_back(id);
    if (stay.empty()) continue;
    doc::Art* next = doc.Find(stay.front());
    Frame own = OwnFrame(*next);
    next->EditDetail().text.story = a->Detail().text.story;
    next->EditDetail().text.story.Frames() = {own};
    next->EditDetail().text.threadHead = 0;
    next->EditDetail().text.thread.assign(stay.begin() + 1, stay.end());
    for (std::uint32_t id : next->EditDetail().text.thread) doc.Find(id)->EditDetail().text.threadHead = next->id;
  }
}

std::optional<AIRealRect> TextArtBounds(const doc::Art& art, const AIRealMatrix& after) {
  Frame f = OwnFrame(art);
  f.matrix = doc::Concat(art.Detail().matrix, after);
  if (f.kind == FrameKind::kArea) return DocumentBounds(f, FrameLayout{});
  if (f.kind == FrameKind::kPath) {
    if (f.path.empty()) return std::nullopt;
    AIRealRect r{f.path[0].h, f.path[0].v, f.path[0].h, f.path[0].v};
    for (auto& p : f.path) r = doc::Union(r, {p.h, p.v, p.h, p.v});
    f.area = r;
    return DocumentBounds(f, FrameLayout{});
  }
  const StoryLayout& layout = art.Detail().text.story.Layout();
  if (layout.frames.empty() || layout.frames[0].empty) return std::nullopt;
  return DocumentBounds(f, layout.frames[0]);
}

bool SetTextFocus(doc::Document& doc, const doc::Art& frame, std::int32_t from, std::int32_t to, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (frame.type != kTextFrameArt) return fail("object " + std::to_string(frame.id) + " is no text frame");
  const doc::Art* head = frame.Detail().text.threadHead ? doc.Find(frame.Detail().text.threadHead) : &frame;
  if (!head) return fail("the story of object " + std::to_string(frame.id) + " is gone");
  const auto size = static_cast<std::int64_t>(head->Detail().text.story.Size());
  if (from < 0 || from > to || to > size)
    return fail("the selection " + std::to_string(from) + ".." + std::to_string(to) + " lies outside the story of " +
                std::to_string(size) + " UTF-16 units");
  doc.textFocus = doc::Document::TextFocus{head->id, {{from, to}}};
  return true;
}

}  // namespace host::text
