// The private clip and the scrap operations.
#include "ui/windows/clipboard.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <string>

#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "foundation/uitools.h"
#include "platform/windows/windows.h"
#include "ui/windows/clip_window.h"

// Keeps the private clip and moves data between it and the scrap. SetOurClip replaces the clip,
// disposing of the old data and redrawing the clipboard window. Freshness rests on comparing
// scrap::Current() with globalScrapRef: ScrapToClip acts only when they differ, ClipToScrap only
// when they agree. Code that writes to the scrap must therefore note the new generation
// afterwards, as QPPutScrap and KillScraps do, or the program would take its own write for another
// program's.
ClipRecord ourClipBoard{kClipNone, nullptr, 0};
scrap::ScrapRef globalScrapRef = 0;

namespace {

CellToTextProc gCellToText = nullptr;
ExternalRequestProc gExternalRequest = nullptr;

// The scrap's cells in the program's own form as a new grid, or null when
// there are none or they do not make a sound free-standing grid.
Handle ScrapCells() {
  std::string bytes;
  // Four bytes are needed for the leading offset, and the upper limit is what a handle's 32-bit
  // size can express.
  if (scrap::Get(kCellsFlavor, &bytes) != kNoErr || bytes.size() < 4 || bytes.size() > size_t(INT32_MAX)) return nullptr;
  int32_t offset = 0;
  std::memcpy(&offset, bytes.data(), sizeof offset);
  if (offset != 4) return nullptr;
  // The owner deletes the copy if the grid fails its check; Release hands it to the caller, who
  // must then dispose of it.
  mem::OwnedHandle cells(mem::NewHandle(int32_t(bytes.size())), &DeleteHandle);
  if (!cells) return nullptr;
  std::memcpy(*cells.Get(), bytes.data(), bytes.size());
  if (CellSanity(cells.Get()) != 0) return nullptr;
  return cells.Release();
}

}  // namespace

void SetCellToTextProc(CellToTextProc proc) { gCellToText = proc; }
bool CellToTextProcInstalled() { return gCellToText != nullptr; }
void SetExternalRequestProc(ExternalRequestProc proc) { gExternalRequest = proc; }
bool ExternalRequestProcInstalled() { return gExternalRequest != nullptr; }

// Takes ownership of data. The old data is disposed of before the new record is stored, so data
// must not be the handle already in the clip.
void SetOurClip(int16_t kind, Handle data, ProcRef disposeProc) {
  if (ourClipBoard.kind != kClipNone && ourClipBoard.data) {
    if (ClipDisposeProc dispose = procs::Get<void(ClipRecord*)>(ourClipBoard.disposeProc))
      dispose(&ourClipBoard);
    else
      DeleteHandle(ourClipBoard.data);
  }
  ourClipBoard = ClipRecord{kind, data, disposeProc};
  RefreshClipWindow();
}

void KillScraps() {
  SetOurClip(kClipNone, nullptr, 0);
  QPClearScrap();
  globalScrapRef = scrap::Current();
}

bool CheckScrap(int16_t kind) {
  // A private clip hides the scrap: while it holds cells, asking for kClipText answers false even
  // if the scrap has text.
  if (ourClipBoard.kind != kClipNone) return ourClipBoard.kind == kind;
  switch (kind) {
    case kClipText: return QPHasScrapFlavor(scrap::kTextFlavor);
    case kClipPDF: return QPHasScrapFlavor(scrap::kPDFFlavor);
    case kClipPicture: return QPHasScrapFlavor(scrap::kPictureFlavor);
    default: return false;
  }
}

bool QPHasScrapFlavor(scrap::FlavorType flavor) {
  if (flavor == scrap::kTextFlavor && scrap::Has(scrap::kUnicodeTextFlavor)) return true;
  return scrap::Has(flavor);
}

OSErr QPClearScrap() { return scrap::Clear(); }

OSErr QPPutScrap(int32_t size, scrap::FlavorType flavor, const void* data) {
  OSErr err = scrap::Put(scrap::Current(), flavor, data, size);
  // Noted even when the put failed, since the current generation may have changed all the same.
  globalScrapRef = scrap::Current();
  return err;
}

int32_t QPGetScrap(Handle handle, scrap::FlavorType flavor) {
  if (!IsValidHdl(handle)) return 0;
  bool unicode = flavor == scrap::kTextFlavor && scrap::Has(scrap::kUnicodeTextFlavor);
  std::string bytes;
  if (scrap::Get(unicode ? scrap::kUnicodeTextFlavor : flavor, &bytes) != kNoErr) return 0;
  // Half the range leaves room for conversion: a two-byte UTF-16 unit can become three bytes of
  // UTF-8, so the result may be half as large again.
  if (bytes.size() > size_t(INT32_MAX / 2)) return 0;
  if (unicode) {
    // An odd last byte is dropped: 7 bytes give 3 units.
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(&text[0], bytes.data(), text.size() * 2);
    std::string utf8 = UnicodeToUTF8(text);
    if (!utf8.empty() || text.empty()) bytes = utf8;  // a failed conversion keeps the UTF-16 bytes
  }
  if (mem::SetSize(handle, int32_t(bytes.size())) != kNoErr) return 0;
  if (!bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
  return int32_t(bytes.size());
}

void ScrapToClip(bool atResume) {
  // Returning under a modal dialog leaves globalScrapRef unchanged, so the difference is still
  // there to be found next time.
  if (scrap::Current() == globalScrapRef) return;
  // Under a modal dialog nothing is taken over: the next resume does it.
  if (atResume && win::GetModalWindow()) return;
  if (ourClipBoard.kind != kClipNone) SetOurClip(kClipNone, nullptr, 0);
  const scrap::ScrapRef theirs = scrap::Current();
  // A request carried out leaves its chart on the scrap (our own write);
  // one that was not is noted with the rest, and not offered again.
  const bool request = atResume && gExternalRequest && gExternalRequest();
  if (!request) {
    if (Handle cells = ScrapCells()) SetOurClip(kClipCells, cells, 0);
  }
  // If the request wrote to the scrap, the generation has moved past theirs and the write has to
  // note its own. Otherwise theirs is noted here: with 7 noted and 9 current, 9 is stored and the
  // next call returns at once.
  if (scrap::Current() == theirs) globalScrapRef = theirs;
  RefreshClipWindow();
}

void ClipToScrap(bool clear) {
  if (ourClipBoard.kind != kClipCells || !gCellToText) return;
  if (scrap::Current() != globalScrapRef || QPHasScrapFlavor(scrap::kTextFlavor)) return;
  SetWatch();
  std::u16string text;
  if (gCellToText(ourClipBoard.data, &text)) {
    // Clearing waits until the conversion has succeeded, so a failed one leaves the scrap as it
    // was.
    if (clear) QPClearScrap();
    // The size is in bytes, two for each UTF-16 unit.
    QPPutScrap(int32_t(text.size() * 2), scrap::kUnicodeTextFlavor, text.data());
    if (IsValidHdl(ourClipBoard.data)) QPPutScrap(mem::GetSize(ourClipBoard.data), kCellsFlavor, *ourClipBoard.data);
  }
  Stop_Watch(0);
}
