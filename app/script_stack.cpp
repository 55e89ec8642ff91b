// The scripting data stack (see script_stack.h).
#include "app/script_stack.h"

#include <algorithm>
#include <new>

// Keeps the records in order by position: chunk by chunk along the chain, and slot by slot inside
// a chunk. New records join at the last chunk or in front of the first, and the removals step over
// chunks that have run empty. Emptied chunks stay linked until Clean frees them. The free
// functions at the end check for null and pass the call on.
QPIACStack* gFIFOStack = nullptr;

void QPIACStack::Initialize() {
  next_ = nullptr;
  capacity_ = kStackChunk;
  count_ = 0;
}

int32_t QPIACStack::Push(const AEDatum& record) {
  QPIACStack* last = this;
  while (last->next_) last = last->next_;
  // Room in an earlier chunk is passed over, since a record put there would come out before older
  // ones behind it.
  if (last->count_ < last->capacity_) {
    last->slots_[last->count_++] = record;
    return 0;
  }
  QPIACStack* chunk = new (std::nothrow) QPIACStack(record);
  if (!chunk) return -41;
  last->next_ = chunk;
  return 0;
}

int32_t QPIACStack::Pull(AEDatum* record) {
  for (QPIACStack* c = this; c; c = c->next_) {
    if (c->count_ == 0) continue;
    *record = c->slots_[0];
    // Closes the gap so that slot 0 stays the oldest: with 3 records, slots 1 and 2 move to 0 and
    // 1.
    std::copy(c->slots_ + 1, c->slots_ + c->count_, c->slots_);
    c->count_--;
    return 0;
  }
  return kStackEmptyErr;
}

int32_t QPIACStack::RemoveLastStackElement(AEDatum* record) {
  if (count_ == 0) return kStackEmptyErr;
  *record = slots_[--count_];
  return 0;
}

int32_t QPIACStack::Pop(AEDatum* record) {
  // The last chunk holding a record, looking from the end of the chain.
  QPIACStack* last = nullptr;
  for (QPIACStack* c = this; c; c = c->next_)
    if (c->count_) last = c;
  return last ? last->RemoveLastStackElement(record) : kStackEmptyErr;
}

int32_t QPIACStack::Insert(const AEDatum& record) {
  if (count_ < capacity_) {
    std::copy_backward(slots_, slots_ + count_, slots_ + count_ + 1);
    slots_[0] = record;
    count_++;
    return 0;
  }
  // The first chunk is full, so its 32 records move to a new second chunk and it starts again with
  // 1. The head keeps its address, which callers hold.
  QPIACStack* moved = new (std::nothrow) QPIACStack();
  if (!moved) return -41;
  std::copy(slots_, slots_ + count_, moved->slots_);
  moved->count_ = count_;
  moved->next_ = next_;
  next_ = moved;
  slots_[0] = record;
  count_ = 1;
  return 0;
}

QPIACStack* QPIACStack::CleanChain(QPIACStack* chunk) {
  if (!chunk) return nullptr;
  chunk->next_ = CleanChain(chunk->next_);
  if (chunk->count_) return chunk;
  QPIACStack* rest = chunk->next_;
  chunk->next_ = nullptr;  // so that freeing it frees it alone
  delete chunk;
  return rest;
}

int32_t QPIACStack::Clean() {
  // The first chunk stays even when empty, because the callers' pointer is to it.
  next_ = CleanChain(next_);
  return 0;
}

int32_t QPIACStack::Depth() const {
  int32_t n = 0;
  for (const QPIACStack* c = this; c; c = c->next_) n += c->count_;
  return n;
}

int32_t QPIACStack::NumStacks() const {
  int32_t n = 0;
  for (const QPIACStack* c = this; c; c = c->next_) n++;
  return n;
}

bool QPIACStack::Empty() const {
  for (const QPIACStack* c = this; c; c = c->next_)
    if (c->count_) return false;
  return true;
}

int32_t InitQPIACStack(QPIACStack** store) {
  if (!store) return -50;
  *store = new (std::nothrow) QPIACStack();
  return *store ? 0 : -41;
}

int32_t DisposeQPStack(QPIACStack** store) {
  if (!store) return -50;
  // The destructor deletes the chain behind; a null store is harmless here.
  delete *store;
  *store = nullptr;
  return 0;
}

int32_t Push(QPIACStack* store, const AEDatum* record) { return store && record ? store->Push(*record) : -50; }
int32_t Pull(QPIACStack* store, AEDatum* record) { return store && record ? store->Pull(record) : -50; }
int32_t Pop(QPIACStack* store, AEDatum* record) { return store && record ? store->Pop(record) : -50; }
int32_t Insert(QPIACStack* store, const AEDatum* record) { return store && record ? store->Insert(*record) : -50; }
int32_t Clean(QPIACStack* store) { return store ? store->Clean() : -50; }
bool Empty(const QPIACStack* store) { return !store || store->Empty(); }
