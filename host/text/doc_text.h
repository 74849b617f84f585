// Text frames in documents: a text-frame art keeps a story whose first frame is its own. A thread
// is kept by its first frame: its story holds the text and, after its own frame, copies of the
// frames of the following arts, which name the first frame's id.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/text/story.h"

typedef struct _cairo cairo_t;

namespace host::text {

// The story that lays out a text-frame art, with the art's index among its frames (the frames
// refreshed from the arts of the thread). Null when art is not a text frame or its thread's first
// frame is gone.
Story* LayoutStory(const doc::Document& doc, const doc::Art& art, std::size_t* index);

// The frames of a text-frame art's story as the arts stand now, each with its art's matrix: for the
// first frame of a thread (or a frame alone), its own frame and the frames of the arts it threads
// into, as LayoutStory makes them; for a following frame, its own story's frames with its matrix on
// the first. What a document's model holds (and its file carries) for the story's frames, so that
// a model whose arts moved since their story was last laid out equals the same model reopened.
std::vector<Frame> StoryFrames(const doc::Document& doc, const doc::Art& art);

// Whether the frames StoryFrames makes for a text-frame art, with the first frame of next after
// them when given (a frame being linked), stay within kMaxThreadFrames frames and kMaxPathPoints
// path points: what a document's file holds of a story. False with the reason.
bool ThreadFits(const doc::Document& doc, const doc::Art& art, const doc::Art* next, std::string* why);
// Whether every text frame of doc (in the trees of opacity masks too) passes ThreadFits, so that
// the file doc is saved into opens again; false with the reason of the first that does not.
bool ThreadsFit(const doc::Document& doc, std::string* why);

// Draws a text-frame art in document coordinates.
void DrawTextArt(cairo_t* cr, const doc::Document& doc, const doc::Art& art);

// The frame's own geometry through its matrix and then `after`: the area or path of area and path
// text, the laid-out lines of point text. nullopt for point text without lines.
std::optional<AIRealRect> TextArtBounds(const doc::Art& art, const AIRealMatrix& after = {});

// Keeps the threads whole when `gone` (and everything below it) leaves doc: a frame that leaves
// is taken out of its thread, and when a thread's first frame leaves, its story moves to the first
// frame that stays, which then keeps the thread. Call before the art is removed.
void LeaveThreads(doc::Document& doc, const doc::Art& gone);

// Gives doc's text focus to the story of frame (a text-frame art) with one selection range
// [from, to) in UTF-16 units of the story, replacing the selection. False with the reason when
// frame is no text frame or the range lies outside its story. UI state: no undo step.
bool SetTextFocus(doc::Document& doc, const doc::Art& frame, std::int32_t from, std::int32_t to, std::string* error);

// A new text-frame art's content: one frame of a kind at the art's origin.
void InitTextArt(doc::Art& art, FrameKind kind, Orientation orientation);

}  // namespace host::text
