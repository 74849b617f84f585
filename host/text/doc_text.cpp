#include "host/text/doc_text.h"

#include <algorithm>
#include <utility>

#include "host/doc/geometry.h"
#include "host/text/layout.h"
#include "host/text/render.h"

namespace host::text {

namespace {

// The frame an art shows: its own story's first frame, with the art's matrix.
Frame OwnFrame(const doc::Art& art) {
  Frame f = art.text.story.Frames().empty() ? Frame{} : art.text.story.Frames()[0];
  f.matrix = art.matrix;
  return f;
}

}  // namespace

void InitTextArt(doc::Art& art, FrameKind kind, Orientation orientation) {
  art.text = {};
  art.text.frameType = static_cast<AITextFrameType>(kind);
  Frame f;
  f.kind = kind;
  f.orientation = orientation;
  f.matrix = art.matrix;
  art.text.story.Frames().push_back(f);
}

Story* LayoutStory(const doc::Document& doc, const doc::Art& art, std::size_t* index) {
  if (art.type != kTextFrameArt) return nullptr;
  const doc::Art* head = &art;
  *index = 0;
  if (art.text.threadHead) {
    head = doc.Find(art.text.threadHead);
    if (!head || head->type != kTextFrameArt) return nullptr;
    const auto& ids = head->text.thread;
    auto it = std::find(ids.begin(), ids.end(), art.id);
    if (it == ids.end()) return nullptr;
    *index = static_cast<std::size_t>(it - ids.begin()) + 1;
  }
  // The story is the head's; bring its frames up to date with the arts (only what changed, so
  // that an unchanged thread keeps its layout).
  auto* story = const_cast<Story*>(&head->text.story);
  std::vector<Frame> frames{OwnFrame(*head)};
  for (std::uint32_t id : head->text.thread)
    if (const doc::Art* a = doc.Find(id); a && a->type == kTextFrameArt) frames.push_back(OwnFrame(*a));
  if (std::as_const(*story).Frames() != frames) story->Frames() = std::move(frames);
  if (*index >= story->Frames().size()) return nullptr;
  return story;
}

void DrawTextArt(cairo_t* cr, const doc::Document& doc, const doc::Art& art) {
  std::size_t index = 0;
  if (Story* story = LayoutStory(doc, art, &index)) DrawFrame(cr, *story, index);
}

std::optional<AIRealRect> TextArtBounds(const doc::Art& art, const AIRealMatrix& after) {
  Frame f = OwnFrame(art);
  f.matrix = doc::Concat(art.matrix, after);
  if (f.kind == FrameKind::kArea) return DocumentBounds(f, FrameLayout{});
  if (f.kind == FrameKind::kPath) {
    if (f.path.empty()) return std::nullopt;
    AIRealRect r{f.path[0].h, f.path[0].v, f.path[0].h, f.path[0].v};
    for (auto& p : f.path) r = doc::Union(r, {p.h, p.v, p.h, p.v});
    f.area = r;
    return DocumentBounds(f, FrameLayout{});
  }
  const StoryLayout& layout = art.text.story.Layout();
  if (layout.frames.empty() || layout.frames[0].empty) return std::nullopt;
  return DocumentBounds(f, layout.frames[0]);
}

}  // namespace host::text
