// Clicks in an organization chart: a first click on a box or a line selects
// every piece of that kind on its level, a second click on the same kind and
// level selects that node's pieces alone, as a per-node exception; the
// selection is kept with the window and restored after a rebuild.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "platform/memory/memory.h"

struct OrgClickState {
  int16_t stage;     // 0 none, 1 a level's pieces, 2 one node's pieces
  int16_t series;    // the selected level + 1
  int16_t part;      // part ID of the piece kind selected
  int16_t category;  // the selected node's category (stage 2)
  int16_t element;   // the box or group hit rectangle of the last click
  Handle parts;      // the part table the selection is in
};

// The window's state for a click in parts (made cleared at its first use):
// a selection in another chart, or in this chart before a rebuild that did
// not restore it, is forgotten first.
OrgClickState& OrgClickStateFor(WindowRef window, Handle parts);
void ForgetOrgClickState(WindowRef window);

// A click in the chart whose part table is parts, held by holder: 1 when it
// selected pieces (or dragged the chart at the first click), else 0.
int16_t ClickOrg(WindowRef window, Handle holder, Handle parts, int32_t v, int32_t h, WindowClickParams* click);
// The click's steps once a piece of the part table was hit; a press on the
// selected level is tracked as a move or resize from press (null: never);
// dragChart is asked whether the press dragged the whole chart instead.
int16_t ClickOrgPiece(WindowRef window, Handle parts, int16_t hit, const LargePoint* press,
                      bool (*dragChart)(void* data), void* data);
void ReselectOrg(WindowRef window, Handle parts);
// The box (or, for a line, the group's hit rectangle) of a hit element; -1 none.
int16_t FindOrgBox(Handle parts, int16_t element);
// Selects the pieces of level series (node category, or every node when
// category is negative) of the kind of pieceKind, and no others.
int16_t SelectOrgPieces(WindowRef window, Handle parts, int16_t series, int16_t category, int16_t pieceKind);
// Whether a part ID is a box piece (boxes, their texts, bullet boxes and bars).
bool IsOrgBoxPiece(int16_t part);
