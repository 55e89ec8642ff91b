// The draw-array section: the document window's block, the drawing table
// and each drawing's blocks (other-info record, element list, window block
// and an empty closing block), in the three directions:
//
//   Windows reading  a Windows 5.0 file into memory, or the common file
//                    into Windows memory; the blank drawings a Windows file
//                    keeps for itself are read and dropped;
//   writing          memory into any file;
//   Mac reading      the old Mac file or the common file into Mac memory,
//                    or the old Mac file into Windows memory; blocks other
//                    writers put before a drawing's window block are
//                    passed over.
//
// Reading builds two handles and stores them through the notebook's link
// values: the window block array (the document window's block, then one
// per kept drawing, each a handle value) and the drawing table.
#include "filelib/records/doc/draw_blocks.h"

#include <memory>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/files/file_blocks.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/window_records.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/stored_size.h"
#include "platform/windows/windows.h"

namespace QPIO {

namespace {

enum : int16_t {
  kBlockAny = -1,
  kBlockPad = 8,
  kBlockOtherInfo = 9,
  kBlockElements = 10,
  kBlockDrawingEnd = 11,
  kBlockWindow = 18,
  kBlockDrawingTable = 22,
};

typedef std::vector<std::shared_ptr<NewDrawingsHandleData>> Drawings;

// The handles one reading makes; those not yet handed over through the
// link values are released when the reading fails.
class ReadResult {
 public:
  ReadResult(const QPStream& dst)
      : blocks(dst.GetTranslationParams(), dst.GetVPRInfo()), table(dst.GetTranslationParams(), dst.GetVPRInfo()) {
    blocks.SetLength(0);
    table.SetLength(0);
  }
  ~ReadResult() {
    for (Handle h : windowBlocks_) QPIODisposeHandle(h);
  }
  void AddWindowBlock(Handle h) {
    windowBlocks_.push_back(h);
    blocks.PutEmbeddedHandle(h);
  }
  // Hands both handles to the notebook. A link value that has no memory
  // slot to take its handle gets none, and the handle is released.
  void StoreThrough(const LinkValue<Handle>& drawArray, const LinkValue<Handle>& drawingTable) {
    Handle t = table.DetachDataHandle();
    if (!drawingTable.WriteNewValue(t)) QPIODisposeHandle(t);
    Handle a = blocks.DetachDataHandle();
    if (drawArray.WriteNewValue(a)) windowBlocks_.clear();
    else QPIODisposeHandle(a);
  }

  QPHandleStream blocks;  // the window block array
  QPHandleStream table;   // the drawing table

 private:
  std::vector<Handle> windowBlocks_;
};

int32_t StoredSizeOfDrawing(const QPStream& s) {
  NewDrawingsClass::data d;
  SetDrawingNameOutput(d.name, s.GetVPRInfo());
  return StreamUtils::GetSizeForAlignment(d, s.GetTranslationParams(), s.GetVPRInfo());
}

int32_t StoredSizeOfWindowBlock(const QPStream& s) {
  return StreamUtils::GetSizeForAlignment(WindowBlockClass::data(), s.GetTranslationParams(), s.GetVPRInfo());
}

// The next block of the source, whatever its type; the source ends at its
// end when `end` is given.
class NextBlock {
 public:
  NextBlock(QPStream& src, TranslationData& td) : src_(src), td_(td) {
    in_ = src.CreateReadStreamForHandle(Handle(nullptr), link_, block_, kBlockAny, td);
    start_ = in_->GetMarker();
  }
  QPStream& In() { return *in_; }
  int32_t Size() const { return block_.GetBlockSize(); }
  // Throws kErrBadStoredSize when the block cannot hold `bytes`.
  void Require(int64_t bytes) const {
    if (Size() >= 0 && bytes > Size()) LException::Throw(kErrBadStoredSize);
  }
  void Close() {
    if (Size() >= 0) {
      if (in_->GetMarker() - start_ > Size()) LException::Throw(kErrBadStoredSize);
      in_->SetMarker(start_ + Size(), kFromStart);
    }
    src_.Finalize(in_, link_, kBlockAny, td_);
  }

 private:
  QPStream& src_;
  TranslationData& td_;
  LinkInfo link_;
  BlockInfo block_;
  QPStream* in_;
  int32_t start_;
};

void ReadWindowBlock(QPStream& src, ReadResult& result, TranslationData& td) {
  NextBlock block(src, td);
  block.Require(StoredSizeOfWindowBlock(src));
  QPHandleStream out(result.blocks.GetTranslationParams(), result.blocks.GetVPRInfo());
  out.SetLength(0);
  WindowBlockClass().Translate(block.In(), out, td);
  block.Close();
  result.AddWindowBlock(out.DetachDataHandle());
}

void WriteWindowBlock(const WindowBlockClass::data& b, QPStream& dst, TranslationData& td) {
  LinkInfo link;
  Handle none(nullptr);
  QPStream* out = dst.CreateWriteStreamForHandle(none, link, kBlockAny, td);
  *out << b;
  dst.Finalize(out, link, kBlockWindow, td);
}

// Reads `count` drawing records from the next block into the table.
Drawings ReadDrawingTable(int32_t count, QPStream& src, ReadResult& result, TranslationData& td) {
  NextBlock block(src, td);
  block.Require(int64_t(count) * StoredSizeOfDrawing(src));
  Drawings drawings;
  drawings.resize(size_t(count));
  for (auto& d : drawings) NewDrawingsClass().Translate(d, block.In(), result.table, td);
  block.Close();
  return drawings;
}

void PassOverBlock(QPStream& src, TranslationData& td) {
  NextBlock block(src, td);
  if (block.Size() < 0) LException::Throw(kErrBadStoredSize);
  block.Close();
}

void PadBlocks(QPStream& src, QPStream& dst, TranslationData& td) {
  DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, kBlockPad, 8);
  DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, kBlockWindow, 8);
}

// Moves the source to the next block of type 18, passing over others.
void FindWindowBlock(QPStream& src, TranslationData& td) {
  for (;;) {
    const int32_t pos = src.GetMarker();
    FileBlockClass header(src, td);
    if (header.getBlockType() == kBlockWindow) {
      src.SetMarker(pos, kFromStart);
      return;
    }
    const int32_t size = header.getBlockSize();
    if (size < 0 || int64_t(size) > int64_t(src.GetLength()) - src.GetMarker())
      LException::Throw(kErrBadStoredSize);
    src.SetMarker(size, kFromMark);
  }
}

void ReadWindows(const LinkValue<Handle>& drawArray, const LinkValue<Handle>& drawingTable, int16_t drawingCount,
                 QPStream& src, QPStream& dst, TranslationData& td) {
  const int32_t n = dst.GetVPRInfo().IsMacMem() ? int32_t(drawingCount) + 2 : drawingCount;
  if (n < 0) LException::Throw(kErrBadStoredSize);
  FileBlockClass::ResetFirstBlockProcessed();
  ReadResult result(dst);
  ReadWindowBlock(src, result, td);
  Drawings drawings = ReadDrawingTable(n, src, result, td);
  for (auto& d : drawings) {
    if (d->notKept) {
      // Its other-info record and element list are read into a scratch
      // stream and dropped: an element list may be followed by its
      // elements' own blocks, so counting blocks would stop short.
      QPHandleStream scratch(dst.GetTranslationParams(), dst.GetVPRInfo());
      scratch.SetLength(0);
      d->otherInfo.TranslateHandle(src, scratch, td, kBlockOtherInfo);
      d->elements.TranslateHandle(src, scratch, td, kBlockElements);
      PassOverBlock(src, td);  // its window block
      PassOverBlock(src, td);  // its closing block
      continue;
    }
    d->otherInfo.TranslateHandle(src, result.table, td, kBlockOtherInfo);
    d->elements.TranslateHandle(src, result.table, td, kBlockElements);
    ReadWindowBlock(src, result, td);
    DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, kBlockDrawingEnd, 0);
  }
  result.StoreThrough(drawArray, drawingTable);
}

void ReadMac(const LinkValue<Handle>& drawArray, const LinkValue<Handle>& drawingTable, int16_t drawingCount,
             QPStream& src, QPStream& dst, TranslationData& td) {
  if (drawingCount < 0) LException::Throw(kErrBadStoredSize);
  if (src.GetVPRInfo().IsCommonFile()) FileBlockClass::ResetFirstBlockProcessed();
  ReadResult result(dst);
  ReadWindowBlock(src, result, td);
  if (!src.GetVPRInfo().IsCommonFile()) PadBlocks(src, dst, td);
  Drawings drawings = ReadDrawingTable(drawingCount, src, result, td);
  for (auto& d : drawings) {
    d->otherInfo.TranslateHandle(src, result.table, td, kBlockOtherInfo);
    d->elements.TranslateHandle(src, result.table, td, kBlockElements);
    FindWindowBlock(src, td);
    ReadWindowBlock(src, result, td);
    DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, kBlockDrawingEnd, 0);
  }
  result.StoreThrough(drawArray, drawingTable);
}

// The notebook's drawing table, read in place; the handle stays the
// notebook's whatever happens.
class BorrowedTable {
 public:
  BorrowedTable(Handle h, const QPStream& src) : stream(src.GetTranslationParams(), src.GetVPRInfo()) {
    stream.SetDataHandle(h);
  }
  ~BorrowedTable() { stream.DetachDataHandle(); }
  QPHandleStream stream;
};

// A drawing without a window state keeps its window's bounds and a one to
// one view.
WindowBlockClass::data DrawingWindowBlock(const NewDrawingsHandleData& d) {
  WindowBlockClass::data b;
  Handle state = d.windowState.GetValue();
  if (mem::IsHandle(state) && *state) {
    WinDataToWinBlockAdapter::Adapt(state, d.window, &b);
  } else {
    ::Rect r{};
    if (win::GetWindowBounds(d.window, win::kStructureRgn, &r) == 0) b.bounds = Rect{r.top, r.left, r.bottom, r.right};
  }
  return b;
}

void Write(const LinkValue<Handle>& drawingTable, int16_t drawingCount, QPStream& src, QPStream& dst,
           TranslationData& td) {
  if (drawingCount < 0) LException::Throw(kErrBadStoredSize);
  WindowBlockClass::data docBlock;
  WinRefToWinBlockAdapter::Adapt(td.documentWindow, &docBlock);
  WriteWindowBlock(docBlock, dst, td);
  if (!dst.GetVPRInfo().IsCommonFile()) PadBlocks(src, dst, td);

  Handle tableHandle = drawingTable.GetValue();
  if (drawingCount > 0 && !(mem::IsHandle(tableHandle) && *tableHandle)) LException::Throw(kErrBadLinkedHandle);
  BorrowedTable table(drawingCount > 0 ? tableHandle : Handle(nullptr), src);
  if (int64_t(drawingCount) * StoredSizeOfDrawing(src) > table.stream.GetLength())
    LException::Throw(kErrBadStoredSize);

  LinkInfo link;
  Handle none(nullptr);
  QPStream* out = dst.CreateWriteStreamForHandle(none, link, kBlockAny, td);
  Drawings drawings;
  drawings.resize(size_t(drawingCount));
  for (auto& d : drawings) NewDrawingsClass().Translate(d, table.stream, *out, td);
  dst.Finalize(out, link, kBlockDrawingTable, td);

  for (auto& d : drawings) {
    d->otherInfo.TranslateHandle(table.stream, dst, td, kBlockOtherInfo);
    d->elements.TranslateHandle(table.stream, dst, td, kBlockElements);
    WriteWindowBlock(DrawingWindowBlock(*d), dst, td);
    DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, kBlockDrawingEnd, 0);
  }
}

}  // namespace

void WinBlockDrawSequencer::Translate(LinkValue<Handle> drawArray, LinkValue<Handle> drawingTable,
                                      int16_t drawingCount, QPStream& source, QPStream& destination,
                                      TranslationData& td) {
  const VPRInfo& sv = source.GetVPRInfo();
  const VPRInfo& dv = destination.GetVPRInfo();
  if ((sv.IsWin50File() && dv.IsRepresentationMemory()) || (sv.IsCommonFile() && dv.IsWinMem())) {
    ReadWindows(drawArray, drawingTable, drawingCount, source, destination, td);
  } else if (sv.IsRepresentationMemory() && dv.IsRepresentationFile()) {
    Write(drawingTable, drawingCount, source, destination, td);
  } else if (((sv.IsMFile() || sv.IsCommonFile()) && dv.IsMacMem()) || (sv.IsMFile() && dv.IsWinMem())) {
    ReadMac(drawArray, drawingTable, drawingCount, source, destination, td);
  }
}

}  // namespace QPIO
