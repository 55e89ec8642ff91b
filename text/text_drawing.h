// Drawing of styled text: the laid-out lines of a TX put into its window.
//
// Only the lines that meet the area being updated (and LUpdateRect) are
// drawn, each at its aligned start, piece by piece (a piece is a part of a
// format run up to a tab), in its run's font, size, style, colour, baseline
// shift and text shadow. A window that draws with Quartz and has a Quartz
// record open gets its text through text layouts on the record's context, in
// the text style the record keeps; any other draws with the port's text.
// Full-justified lines spread their extra width over their spaces; bullet
// text gets its level's bullet symbol on the first line of every paragraph.
//
// TXDraw is what owners call; layout calls TXDrawLine for each line it lays
// out while it draws as it goes.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// Draws the TX within area (its destination rectangle when null).
void TXDraw(TxHandle tx, const LargeRect* area);

// The area meeting LUpdateRect; TXCalcVisLines on it when they meet, else 0.
int16_t TXCalcUpdate(TXWork* work, const LargeRect* area);
// The first and last lines meeting the area; 0 when none (or the text is
// empty and not bullet text). Makes the first visible line current.
int16_t TXCalcVisLines(TXWork* work, const LargeRect* area);
// Draws the current line (work->line, work->lineRect); advances the format
// index over the runs it draws.
void TXDrawLine(TXWork* work, int16_t* formatIndex, int32_t lineHeight);
// The horizontal start of the current line; sets the extra width per space
// of a full-justified line.
int32_t TXCalcTextStart(TXWork* work, bool keepExtra);
// The length of the next piece from offset in the line (0 at its end), and
// the piece's horizontal and vertical offsets in the line.
int32_t TXNextRun(TXWork* work, int32_t offset, int16_t* formatIndex, LargePoint* pieceOffset);
// The length up to and including the first tab within length characters.
int32_t TXFindTab(TXWork* work, int32_t offset, int32_t length);
// Adds the justification extra into the line's running widths.
void TXPadSpaces(TXWork* work);
// Sets the drawing colour of a colour-list index (and the Quartz style's).
void TXSetColor(TXWork* work, int16_t colourIndex);
// Erases a large rectangle of a window.
void EraseLRect(WindowRef window, const LargeRect* rect);
// Draws bytes of text at the pen with the port's text.
void DrawTX(const char* text, int32_t offset, int32_t length);
// Draws a piece through a text layout on the window's Quartz context, its
// baseline origin at the local pen point.
void atsuDrawTX(TXWork* work, int32_t offset, int32_t length, Point pen);
// Draws the bullet of the current line's paragraph, a square of size.
void DrawBulletSymbol(TXWork* work, int32_t size);
// Scrolls a local rectangle of a window vertically by dv pixels and
// invalidates what is uncovered; answers the uncovered region's bounds.
Rect DoScrollWindow(WindowRef window, const Rect* rect, int16_t dv);

// What the template layer provides: the element table of a level's
// pictograph stored in a bullet ruler. Null until that layer installs it;
// pictograph bullets are then not drawn.
struct BulletPictureServices {
  Handle (*extractAPicto)(Handle ruler, int16_t index);
};
void SetBulletPictureServices(const BulletPictureServices* services);   // null removes them
const BulletPictureServices& BulletPictures();
// The pictograph's element table, or null (none stored, or no templates).
Handle ExtractAPicto(Handle ruler, int16_t index);
