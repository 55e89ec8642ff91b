// The rich-text view: a control over rich text with a caret and a selection,
// typing (keys and input-method text), one level of undo and redo, a ruler
// that shows the paragraph's alignment, indents and tabs, a vertical scroll
// bar, and a unit scale for zooming. It is drawn with cairo and knows no
// window: the window that holds it passes it clicks, keys and its place.
//
// Coordinates given to it are view points (before the scale); its frame is
// the text area's size on the screen, its bounds that size over the scale.
#pragma once

#include "platform/text/rich_text.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace txt {

struct RichTextView {
  RichText text;
  int32_t selStart = 0, selEnd = 0;
  RichAttrs typing;                  // attributes of the next typed text
  double frameWidth = 100, frameHeight = 40;   // on the screen
  double scale = 1;                  // unit square, relative to the first
  double scrollY = 0;                // bounds points scrolled
  double rulerThickness = 28;        // the ruler's required thickness
  double scrollBarWidth = 15;
  double inset = 4;                  // bounds points between the frame and the text
  bool rulerVisible = false;
  bool continuousSpelling = false;
  bool editable = true;
  bool coalescing = false;           // typing joins the last undo step
  std::vector<std::pair<int32_t, int32_t>> misspelled;   // ranges underlined in red
  struct Step {
    RichText text;
    int32_t selStart, selEnd;
  };
  std::optional<Step> undo, redo;
  std::string undoTitle;
};

// The bounds: the frame over the scale.
double RichViewBoundsWidth(const RichTextView& v);
double RichViewBoundsHeight(const RichTextView& v);
// Multiplies the unit scale by factor (relative to the present scale).
void RichViewScaleUnitSquare(RichTextView* v, double factor);

// Whether an attribute change or replacement may go ahead; it records the
// undo step (named title) unless coalescing typing.
bool RichViewShouldChange(RichTextView* v, const std::string& title);
// Ends the change: the typing attributes follow the selection.
void RichViewDidChange(RichTextView* v);
void RichViewBreakUndoCoalescing(RichTextView* v);
bool RichViewCanUndo(const RichTextView& v);
bool RichViewCanRedo(const RichTextView& v);
void RichViewUndo(RichTextView* v);
void RichViewRedo(RichTextView* v);

// Sets the whole text, forgetting undo; the caret goes to the start.
void RichViewSetText(RichTextView* v, const RichText& rt);
void RichViewSelect(RichTextView* v, int32_t start, int32_t end);
void RichViewSelectAll(RichTextView* v);
// Replaces the selection by text in the typing attributes (typing, paste of
// plain text), as an undoable change.
void RichViewInsert(RichTextView* v, const std::u16string& text);
void RichViewInsertRich(RichTextView* v, const RichText& rt);
// Keys: a character typed (backspace 8, delete 127, arrows 28 to 31, return).
void RichViewKey(RichTextView* v, char16_t key, bool shift);
// The character offset nearest to a view point inside the text area.
int32_t RichViewOffsetAt(const RichTextView& v, double x, double y);
// The word around an offset: a space, return or tab is a word of its own;
// otherwise the run of other characters holding it (end exclusive).
void RichViewWordAt(const RichTextView& v, int32_t offset, int32_t* start, int32_t* end);

// Scrolls by lines (positive: down the text), kept to the text's height.
void RichViewScroll(RichTextView* v, double lines);
// Scrolls so that the caret (the selection's end) shows.
void RichViewScrollToCaret(RichTextView* v);

// Draws the view in a rectangle of the context: the ruler band above the
// text area when the ruler shows, the text area, the scroll bar at the right.
void RichViewDraw(const RichTextView& v, cairo_t* cr, double left, double top, bool focused);

}  // namespace txt
