// Element iteration over a locked table, and the cleared allocations the
// drawing code shares.
#include "drawkit/element_loop.h"

#include <cstring>

#include "foundation/dispatch.h"
#include "foundation/handles.h"

namespace {

bool Skipped(const LoopRec* loop) { return (loop->stepRecord->flags & loop->skipMask) != 0; }

// Makes record n the step record; false when n is not a record of the table.
bool StepTo(LoopRec* loop, int16_t n) {
  // A negative link marks the end of the chain. On failure the step fields stay at the last record
  // reached.
  if (n < 0 || n >= loop->tablePointer->allocated) return false;
  loop->stepNumber = n;
  loop->stepRecord = loop->records + n;
  return true;
}

// Publishes the step as the current element. Skipped records do not get this far, so
// previousNumber is the element handed out before, not the neighbour in the table.
void TakeStep(LoopRec* loop) {
  loop->previousNumber = loop->block.elementNumber;
  loop->block.elementNumber = loop->stepNumber;
  loop->block.element = loop->stepRecord;
}

}  // namespace

int16_t SetNext(LoopRec* loop) {
  const ElementRec* r = loop->stepRecord;
  return StepTo(loop, loop->forward ? r->next : r->previous) ? 1 : 0;
}

// Moves only the step fields; the block still names the old element until TakeStep runs.
int16_t NextElement(LoopRec* loop) {
  while (SetNext(loop))
    if (!Skipped(loop)) return 1;
  return 0;
}

int16_t FirstElement(LoopRec* loop) {
  const ElementTableHeader* t = loop->tablePointer;
  if (!StepTo(loop, loop->forward ? t->first : t->last)) return 0;
  if (!Skipped(loop)) return 1;
  return NextElement(loop);
}

int16_t StartLoop(WindowRef window, Handle table, LoopRec* loop, bool forward, uint32_t skipMask) {
  const ElementTableHeader* t = TableHeader(table);
  // After an answer of 0 the table's lock state is as it was found, so EndLoop must be called only
  // after a 1.
  if (!t || t->used <= 0 || t->first < 0) return 0;
  *loop = {};
  loop->window = loop->block.window = window;
  loop->table = loop->block.table = table;
  loop->savedState = mem::GetState(table);
  mem::Lock(table);
  // The header is fetched again after locking, since the table may move until then. The pointers
  // kept in the loop hold only while the lock does.
  loop->tablePointer = TableHeader(table);
  loop->records = reinterpret_cast<ElementRec*>(*table + kTableHeaderSize);
  loop->forward = forward ? 1 : 0;
  loop->skipMask = skipMask;
  loop->previousNumber = -1;
  loop->block.elementNumber = -1;
  if (FirstElement(loop)) {
    loop->block.elementNumber = loop->stepNumber;
    loop->block.element = loop->stepRecord;
    loop->previousNumber = -1;
    return 1;
  }
  // Every element was skipped, so the lock is undone here.
  mem::SetState(table, loop->savedState);
  return 0;
}

int16_t NextInLoop(LoopRec* loop) {
  // At the end the block still names the last element and the table stays locked until EndLoop.
  if (!NextElement(loop)) return 0;
  TakeStep(loop);
  return 1;
}

int16_t EndLoop(LoopRec* loop) {
  mem::SetState(loop->table, loop->savedState);
  return 1;
}

int16_t SendElementMessage(const ElementRec* element, int16_t message, WindowRef window,
                           intptr_t parameter) {
  return SendClassMessage(element ? element->classProc : 0, message, window, parameter);
}

int16_t SendClassMessage(ProcRef classProc, int16_t message, WindowRef window, intptr_t parameter) {
  ClassProc proc = procs::Get<int32_t(int32_t, intptr_t, intptr_t)>(classProc);
  return QPSendMessage(proc, message, intptr_t(window), parameter);
}

namespace {

Handle TableToWalk(WindowRef window, Handle table) {
  return table ? table : WindowElementTable(window);
}

}  // namespace

int16_t ProcessLoop(WindowRef window, ElementLoopProc proc, Handle table) {
  LoopRec loop;
  int16_t all = 1;
  if (!StartLoop(window, TableToWalk(window, table), &loop, true, 0)) return 1;
  do {
    // A zero answer is remembered but does not stop the walk, so later elements still get their
    // call.
    if (!proc(window, &loop)) all = 0;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return all;
}

int16_t Process1Loop(WindowRef window, ElementLoopProc proc, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, TableToWalk(window, table), &loop, true, 0)) return 1;
  int16_t answer = 0;
  do {
    answer = proc(window, &loop);
  } while (answer == 0 && NextInLoop(&loop));
  EndLoop(&loop);
  return answer;
}

Handle MyNewHandleClear(int32_t size) { return mem::NewClearHandle(size); }
Handle MyNewHandleSysClear(int32_t size) { return mem::NewClearHandle(size); }
Ptr MyNewPtrClear(int32_t size) { return mem::NewClearBlock(size); }
Ptr MyNewPtrSysClear(int32_t size) { return mem::NewClearBlock(size); }
void FastClearMem(int32_t count, void* pointer) {
  // A negative count would turn into a huge size_t, so it is ignored, as is a null pointer.
  if (pointer && count > 0) std::memset(pointer, 0, size_t(count));
}
