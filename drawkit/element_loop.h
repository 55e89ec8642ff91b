// Element iteration: the one protocol by which drawing, hit testing, copying
// and the chart code walk an element table.
//
// StartLoop locks the table and finds the first element, NextInLoop advances
// along the drawing order (forward from the first element or backward from the
// last), skipping every element whose flags share a bit with the skip mask,
// and EndLoop restores the handle's lock state. While a table is walked it is
// locked, so it cannot grow: no element is added during a walk.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// The part of the loop record that callers pass as the parameter of element
// messages (click 4, highlight 49, hit test 121).
struct ElementMessageBlock {
  WindowRef window;
  Handle table;
  ProcRef classProc;        // stored by callers before they send a message
  ElementRec* element;      // the current element
  int16_t elementNumber;
  LargePoint point;         // stored by callers (the mouse for hit tests)
  LargeRect rotationFrame;  // rotate (75): the rectangle turned about
  union {
    uint16_t hiliteTest;    // 1 while an element is asked to draw its highlight
    int16_t messageWord;    // rotate (75): the rotation code; delete (48): a flag
  };
  uint8_t clickBlock[36];   // click (4): the drawing window's click record, copied in and out
  uint8_t erase;            // highlight (49): 1 erases the handles
};

struct LoopRec {
  WindowRef window;
  Handle table;
  ElementTableHeader* tablePointer;  // valid while the loop holds the lock
  ElementRec* records;
  ElementRec* stepRecord;
  ElementMessageBlock block;         // window copy ... caller byte
  int16_t previousNumber;
  int16_t stepNumber;
  uint16_t forward;
  int8_t savedState;                 // the handle state before the loop locked it
  uint32_t skipMask;
};

int16_t StartLoop(WindowRef window, Handle table, LoopRec* loop, bool forward, uint32_t skipMask);
int16_t NextInLoop(LoopRec* loop);
int16_t EndLoop(LoopRec* loop);
int16_t FirstElement(LoopRec* loop);
int16_t NextElement(LoopRec* loop);
int16_t SetNext(LoopRec* loop);

// Sends an element's class procedure a message: the object is the window,
// the parameter the element record (draw, 45) or a message block (click 4,
// highlight 49, hit test 121, tracking messages). 0 without a class.
int16_t SendElementMessage(const ElementRec* element, int16_t message, WindowRef window,
                           intptr_t parameter);
// The same through a class procedure's registry entry.
int16_t SendClassMessage(ProcRef classProc, int16_t message, WindowRef window, intptr_t parameter);

typedef int16_t (*ElementLoopProc)(WindowRef window, LoopRec* loop);
// Calls proc for every element in forward order; a table of 0 means the
// window's own table. 1 when every call answered non-zero (also when there was
// nothing to walk), else 0.
int16_t ProcessLoop(WindowRef window, ElementLoopProc proc, Handle table);
// Stops at the first call answering non-zero and answers that; 0 when all
// answered 0; 1 for an empty or absent table.
int16_t Process1Loop(WindowRef window, ElementLoopProc proc, Handle table);

// Cleared allocations.
Handle MyNewHandleClear(int32_t size);
Handle MyNewHandleSysClear(int32_t size);
Ptr MyNewPtrClear(int32_t size);
Ptr MyNewPtrSysClear(int32_t size);
void FastClearMem(int32_t count, void* pointer);
