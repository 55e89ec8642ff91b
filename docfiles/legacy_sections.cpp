// The block reader and writer of the legacy sectioned file (see
// legacy_sections.h).
#include "docfiles/legacy_sections.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "docfiles/naturalization.h"
#include "docfiles/section_swap.h"
#include "drawkit/element_table.h"
#include "docfiles/struct_swap.h"
#include "foundation/dispatch.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "platform/files/files.h"

LegacyBlockHead blockHead;
LegacyBlockHead* blockHeadPtr = &blockHead;
Handle buffer;
int32_t buffIndex = 0;

namespace {

bool OneOf(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds)
    if (k == kind) return true;
  return false;
}

// Sections the reader converts itself; the callers of the others convert
// theirs (the notebook record, cell data, chart lists, element data and
// spare data, slides, drawing records and two kinds without a layout).
bool ReaderConverts(int16_t kind) { return !OneOf(kind, {1, 2, 5, 10, 12, 21, 22, 23, 24}); }
bool WriterConverts(int16_t kind) { return !OneOf(kind, {2, 5, 10, 12, 21, 22}); }

// Byte-swaps a section in place within its own swap pass; the section
// swappers report what they cannot convert (context 51).
bool SwapSection(int16_t kind, Handle h, int16_t version) {
  if (!SwapIt(kSwapStartPass, 0, 0, 0, version) || !SwapIt(kSwapBeginIndex, 0, 0, 0, version)) return false;
  const bool ok = SwapIt(kSwapPointsAndRects, 0, 0, 0, version) && SwapIt(kind, SwapHandleArg(h), 0, 0, version);
  return SwapIt(kSwapEndIndex, 0, 0, 0, version) && ok;
}

constexpr int16_t kDeepestTable = 16;  // groups nest no deeper than this

int16_t SaveTableAt(Handle table, FileRec* file, int16_t depth);

// The data and second table of one element, in the stored order.
int16_t SaveElement(const ElementRec& e, FileRec* file, int16_t depth) {
  int16_t ok = 1;
  if (e.data) {
    // A movie keeps its movie in memory; there is no flattened form of it
    // to store, so a table holding one cannot be written.
    if (e.kind == kKindMovie) return 0;
    ok = (e.flags & kElemDataIsTable) ? SaveTableAt(e.data, file, int16_t(depth + 1)) : WriteHandle(file, 10, e.data);
  }
  if (ok && (e.flags & kElemSecondIsTable) && e.second) ok = SaveTableAt(e.second, file, int16_t(depth + 1));
  return ok;
}

int16_t SaveTableAt(Handle table, FileRec* file, int16_t depth) {
  if (depth > kDeepestTable || !table || mem::GetSize(table) < int32_t(sizeof(ElementTableHeader))) return 0;
  int16_t ok = WriteHandle(file, 10, table);
  const ElementTableHeader head = *reinterpret_cast<const ElementTableHeader*>(*table);
  if (ok && head.polyList) ok = WriteHandle(file, 12, head.polyList);
  if (ok && head.labelTextList) ok = FlushListAppends() ? 0 : WriteHandle(file, 15, head.labelTextList);
  const int32_t records = (mem::GetSize(table) - int32_t(sizeof(ElementTableHeader))) / kElementSize;
  // The drawing order, at most once round the records.
  int16_t at = head.first;
  for (int32_t steps = 0; ok && at >= 0 && at < records && steps < records; steps++) {
    // A copy: writing may move the table's block.
    ElementRec e;
    std::memcpy(&e, *table + sizeof(ElementTableHeader) + size_t(at) * kElementSize, sizeof e);
    ok = SaveElement(e, file, depth);
    at = e.next;
  }
  return ok;
}

int16_t Transfer(FileRec* file, int32_t message, int16_t isHandle, Handle h, Ptr p, int32_t count) {
  file->isHandle = isHandle;
  file->data = h;
  file->dataPtr = p;
  file->count = count;
  return int16_t(FileClass(message, 0, intptr_t(file)) ? 1 : 0);
}

// Bytes left between the mark and the end of the open file; -1 when unknown.
int32_t BytesLeft(int16_t refNum) {
  int32_t at = 0, eof = 0;
  if (files::GetPos(refNum, &at) != kNoErr || files::GetEOF(refNum, &eof) != kNoErr) return -1;
  return eof - at;
}

int16_t FailRead(OSErr err) {
  LastFileError = err;
  ShowError(kFileSizeContext, err);
  return 0;
}

}  // namespace

void SwapLegacyBlockHead(LegacyBlockHead* h) {
  void* at = h;
  SwapIt(kSwapBlockHead, intptr_t(&at), 0, 0, 0);
}

OSErr BeginLegacyWrite() {
  if (!buffer) {
    buffer = mem::NewHandle(kLegacyBufferSize);
    if (!buffer) return mem::LastError() ? mem::LastError() : OSErr(kMemFullErr);
  }
  buffIndex = 0;
  blockHead.magic = kLegacyMagic;
  blockHead.blockNumber = 0;
  return kNoErr;
}

void EndLegacyWrite() {
  if (buffer) mem::DisposeHandle(buffer);
  buffer = Handle();
  buffIndex = 0;
}

int16_t ReadHandle(FileRec* file, int16_t kind, Handle h, int16_t swap, int16_t version) {
  int16_t ok = Transfer(file, kMsgRead, 0, Handle(), reinterpret_cast<Ptr>(&blockHead), 14);
  if (!ok) return FailRead(LastFileError);
  if (swap) SwapLegacyBlockHead(&blockHead);
  const int16_t expected = int16_t(std::abs(int32_t(kind)));
  if (blockHead.magic != kLegacyMagic || blockHead.type != expected) {
    ShowError(kLegacyFormatContext, 0);
    return 0;
  }
  if (!h) return 1;
  const int32_t size = blockHead.size;
  const int32_t left = BytesLeft(file->refNum);
  if (size < 0 || left < 0 || size > left) return FailRead(files::kEofErr);
  ok = Transfer(file, kMsgRead, 1, h, nullptr, size);
  if (!ok) return FailRead(LastFileError);
  if (kind < 0 || size == 0 || !ReaderConverts(kind)) return ok;
  if (swap && !SwapSection(kind, h, version)) return 0;
  return NaturalizeFileSection(kind, h, 0, kToNative);
}

int16_t FlushBuffer(FileRec* file) {
  if (buffIndex == 0) return 1;
  if (!buffer) return 0;
  if (!Transfer(file, kMsgWrite, 1, buffer, nullptr, buffIndex)) return 0;
  buffIndex = 0;
  return 1;
}

int16_t WriteHandle(FileRec* file, int16_t kind, Handle h) {
  if (!buffer) return 0;
  const int32_t size = h ? mem::GetSize(h) : 0;
  blockHead.type = int16_t(std::abs(int32_t(kind)));
  blockHead.size = size;
  blockHead.blockNumber++;
  if (kLegacyBufferSize - buffIndex <= 14 && !FlushBuffer(file)) return 0;
  std::memcpy(*buffer + buffIndex, &blockHead, 14);
  buffIndex += 14;
  if (size == 0) return 1;

  Handle data = h;
  if (kind >= 0 && WriterConverts(kind)) {
    data = NaturalizeFileHandle(kind, h, 0, kToFileForm);
    if (!data) return 0;
  }
  int16_t ok = 1;
  const int8_t state = mem::GetState(data);
  mem::Lock(data);
  const char* bytes = *data;
  if (size < kLegacyBufferSize - buffIndex) {
    std::memcpy(*buffer + buffIndex, bytes, size_t(size));
    buffIndex += size;
  } else if (!FlushBuffer(file)) {
    ok = 0;
  } else if (size < kLegacyBufferSize) {
    std::memcpy(*buffer, bytes, size_t(size));
    buffIndex = size;
  } else {
    for (int32_t at = 0; at < size && ok; at += kLegacyBufferSize) {
      const int32_t piece = size - at < kLegacyBufferSize ? size - at : kLegacyBufferSize;
      std::memcpy(*buffer, bytes + at, size_t(piece));
      buffIndex = piece;
      ok = FlushBuffer(file);
    }
  }
  mem::SetState(data, state);
  if (data != h)
    mem::DisposeHandle(data);
  else if (kind >= 0 && WriterConverts(kind))
    NaturalizeFileSection(kind, h, 0, kToNative);
  return ok;
}

int16_t SaveTable(Handle table, FileRec* file) { return SaveTableAt(table, file, 0); }
