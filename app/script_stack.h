// The scripting data stack: a growable store of pending script calls (the
// call, its reply and a reference constant), taken in arrival order (Pull)
// or newest first (Pop), and put in front (Insert). The store is a chain of
// chunks of 32 records; every record of a chunk comes before every record of
// the chunks behind it, and a chunk owns the chain behind it.
#pragma once

#include <cstdint>

struct AEDatum {
  const void* event = nullptr;  // the call
  void* reply = nullptr;        // its answer
  int32_t refcon = 0;
  AEDatum() = default;
  AEDatum(const void* e, void* r, int32_t c) : event(e), reply(r), refcon(c) {}
};

constexpr int32_t kStackChunk = 32;
constexpr int32_t kStackEmptyErr = 1001;

class QPIACStack {
 public:
  QPIACStack() { Initialize(); }
  explicit QPIACStack(const AEDatum& first) {
    Initialize();
    Push(first);
  }
  ~QPIACStack() { delete next_; }
  QPIACStack(const QPIACStack&) = delete;
  QPIACStack& operator=(const QPIACStack&) = delete;

  void Initialize();
  int32_t Push(const AEDatum& record);  // -41 when no chunk can be made
  int32_t Pull(AEDatum* record);        // the oldest; 1001 when empty
  int32_t Pop(AEDatum* record);         // the newest; 1001 when empty
  int32_t Insert(const AEDatum& record);  // in front of all others
  int32_t Clean();                      // frees the empty chunks behind the first
  int32_t Depth() const;
  int32_t CurCnt() const { return count_; }
  int32_t NumStacks() const;
  bool Empty() const;

 private:
  int32_t RemoveLastStackElement(AEDatum* record);
  // The chain behind this chunk cleaned: this chunk's new successor.
  static QPIACStack* CleanChain(QPIACStack* chunk);

  QPIACStack* next_ = nullptr;
  int32_t capacity_ = kStackChunk;
  int32_t count_ = 0;
  AEDatum slots_[kStackChunk];
};

// The entries the rest of the program uses, on the first chunk's pointer.
int32_t InitQPIACStack(QPIACStack** store);   // -50 null argument, -41 no memory
int32_t DisposeQPStack(QPIACStack** store);   // -50 null argument
int32_t Push(QPIACStack* store, const AEDatum* record);  // these four: -50 for a null
int32_t Pull(QPIACStack* store, AEDatum* record);
int32_t Pop(QPIACStack* store, AEDatum* record);
int32_t Insert(QPIACStack* store, const AEDatum* record);
int32_t Clean(QPIACStack* store);             // -50 null store
bool Empty(const QPIACStack* store);          // true for a null store

// The store the scripting suite makes at installation.
extern QPIACStack* gFIFOStack;
