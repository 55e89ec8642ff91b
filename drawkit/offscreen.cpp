// Offscreen worlds, pictures drawn through them and pixel maps. See offscreen.h.
#include "drawkit/offscreen.h"

#include <cstring>

#include "foundation/entry_call.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"

uint32_t QuickDrawFeatures = 0x02000000;   // colour QuickDraw (0x200) in the first word

namespace {

OffscreenServices gServices = {};
OffWorldRec* gOffWorld = nullptr;
// Holds one earlier record only, which SetOffWorldGlobal(nullptr) brings back.
OffWorldRec* gPreviousOffWorld = nullptr;

// 0x02000000 gives 0x200, which passes both tests below; a smaller value forces 1-bit worlds and
// an undithered copy into pictures.
uint16_t QuickDrawVersion() { return uint16_t(QuickDrawFeatures >> 16); }

int16_t DeepestScreenDepth() {
  win::ScreenInfo info;
  // Falls back to 32 when the screen gives no information or no positive depth.
  return win::GetScreenInfo(win::GetMainScreen(), &info) && info.depth > 0 ? info.depth : 32;
}

constexpr int16_t kDitherCopy = 64;
constexpr int16_t kCopy = gfx::srcCopy;

}  // namespace

void SetOffscreenServices(const OffscreenServices* services) {
  gServices = services ? *services : OffscreenServices{};
}
const OffscreenServices& OffscreenServicesNow() { return gServices; }

// Returns 0 with the record zeroed when no world can be made; its null world is what FreeOffWorld
// and CopyFromOffWorld test for. On success the caller draws between LockOffWorld and
// UnlockOffWorld, and ends with FreeOffWorld.
int16_t CreateOffWorld(OffWorldRec* record, const Rect* rect, int16_t depth, Handle, int16_t) {
  std::memset(record, 0, sizeof *record);
  if (QuickDrawVersion() < 0x200) depth = 1;
  if (depth == 0) depth = DeepestScreenDepth();
  Rect moved = *rect;
  // Moves the top-left corner to zero and keeps the size: top 10, left 20, bottom 110, right 220
  // becomes 0, 0, 100, 200.
  gfx::OffsetRect(&moved, -moved.left, -moved.top);
  gfx::Port world = nullptr;
  // Any depth but 1 gets 32 bits, so a request for 8 does too; the record takes its depth from the
  // port made, not from the request.
  if (gfx::NewGWorld(&world, depth == 1 ? 1 : 32, moved) != 0) return 0;
  record->world = world;
  record->depth = uint16_t(gfx::GetPortRec(world)->depth);
  record->zoomDenominator = record->zoomNumerator = 1;
  CallEntry(gServices, &OffscreenServices::installTextProcs, world);
  gfx::Port saved = gfx::GetPort();
  // EraseRect acts on the current port, so the world is made current just for the erase.
  gfx::SetPort(world);
  gfx::EraseRect(moved);
  gfx::SetPort(saved);
  record->bounds = moved;
  return 1;
}

// The saved port lives in the record, so pass the same keepPort to the matching unlock, and do not
// lock twice: a second lock would save the world itself as the port to return to.
void LockOffWorld(OffWorldRec* record, bool keepPort, int16_t) {
  if (keepPort) return;
  record->savedPort = gfx::GetPort();
  record->savedDevice = GetCurrentDevice();   // worlds do not change the device
  gfx::SetPort(record->world);
}

void UnlockOffWorld(OffWorldRec* record, bool keepPort, int16_t) {
  if (keepPort) return;
  gfx::SetPort(record->savedPort);
}

void FreeOffWorld(OffWorldRec* record, int16_t) {
  if (record->world) gfx::DisposePort(record->world);
  // Cleared so that a second call does nothing.
  record->world = nullptr;
}

void CopyFromOffWorld(OffWorldRec* record, Point offset, int16_t mode, int16_t) {
  gfx::Port dst = gfx::GetPort();
  if (!record->world || !dst) return;
  Rect to = record->bounds;
  // The target keeps the size of the source, so pixels are shifted but never scaled.
  gfx::OffsetRect(&to, offset.h, offset.v);
  gfx::CopyBits(record->world, dst, record->bounds, to, mode);
}

// Call with the world unlocked, since the copy goes to whichever port is current. The result is
// null when no picture can be opened.
gfx::PicHandle OffWorldToPICT(OffWorldRec* record, int16_t flag) {
  RgnHandle clip = nullptr;
  SaveClip(&clip);
  gfx::PicHandle picture = gfx::OpenPicture(record->bounds);
  if (picture) {
    // Narrows the port's clip while recording, which is why the caller's clip is saved first and
    // put back on both paths.
    gfx::ClipRect(record->bounds);
    CopyFromOffWorld(record, Point{0, 0}, int16_t(QuickDrawVersion() >= 0x200 ? kDitherCopy : kCopy), flag);
    gfx::ClosePicture();
  }
  RestoreClip(clip);
  return picture;
}

// Setting A and then B leaves B current and A remembered; null then returns to A, and a second
// null leaves none.
void SetOffWorldGlobal(OffWorldRec* record) {
  if (record) {
    gPreviousOffWorld = gOffWorld;
    gOffWorld = record;
  } else {
    gOffWorld = gPreviousOffWorld;
    gPreviousOffWorld = nullptr;
  }
}

OffWorldRec* GetOffWorldGlobal() { return gOffWorld; }

// --- pictures through a world ------------------------------------------------------

namespace {

// Draws picture at (0, 0) of an 8-bit world the size of frame; the world is
// left locked off (the caller's port current) for the caller to use.
bool DrawIntoWorld(OffWorldRec* world, gfx::PicHandle picture, const Rect& frame) {
  if (!CreateOffWorld(world, &frame, 8, Handle(), 0)) return false;
  LockOffWorld(world, false, 0);
  gfx::DrawPicture(picture, world->bounds);
  UnlockOffWorld(world, false, 0);
  return true;
}

}  // namespace

int16_t ImagePICT(int16_t resourceId, gfx::PicHandle picture, Rect* frame) {
  // A non-zero id replaces the picture passed in and makes frame an output; with id 0, frame is an
  // input and the picture stays the caller's.
  bool loaded = resourceId != 0;
  if (loaded) {
    picture = res::Get(res::FourCC("PICT"), resourceId);
    if (!picture) return 0;
    *frame = gfx::GetPictureFrame(picture);   // read from the big-endian header
  }
  if (!picture || !mem::IsHandle(picture)) return 0;
  OffWorldRec world;
  int16_t result = 0;
  if (DrawIntoWorld(&world, picture, *frame)) {
    // The world starts at (0, 0), so the offset puts the image back at the frame's own corner.
    CopyFromOffWorld(&world, Point{frame->top, frame->left}, gfx::srcCopy, 0);
    FreeOffWorld(&world, 0);
    result = 1;
  }
  if (loaded) res::Release(picture);
  return result;
}

int16_t ImagePICTAsPICT(gfx::PicHandle picture, gfx::PicHandle* result, const Rect* frame) {
  *result = gfx::PicHandle();
  if (!picture || !mem::IsHandle(picture)) return 0;
  OffWorldRec world;
  if (DrawIntoWorld(&world, picture, *frame)) {
    *result = OffWorldToPICT(&world, 0);
    FreeOffWorld(&world, 0);
  }
  // Takes over the caller's picture: once past the handle test it is disposed of even when no
  // result was made.
  gfx::KillPicture(picture);
  return *result ? 1 : 0;
}

// --- pixel maps ----------------------------------------------------------------------

int16_t AllocatePixMap(PixMapHandle* pixMap, Point topLeft, Point bottomRight, Handle colorTable,
                       int16_t depth, int16_t* rowBytes, Ptr pixels) {
  *pixMap = PixMapHandle(mem::NewClearHandle(sizeof(PixMap)));
  if (!*pixMap) return 0;
  PixMap map = {};
  map.bounds = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  // Up to 8 bits a pixel is one index component; above that it holds three direct ones, of 5 bits
  // each at depth 16 and 8 bits at 32.
  if (depth <= 8) {
    map.pixelType = 0;
    map.pixelSize = map.cmpSize = depth;
    map.cmpCount = 1;
  } else {
    map.pixelType = 16;
    map.pixelSize = depth;
    map.cmpSize = depth <= 16 ? 5 : 8;
    map.cmpCount = 3;
  }
  // The map owns a duplicate, so the caller keeps its own table.
  if (colorTable && mem::IsHandle(colorTable)) map.pmTable = mem::Duplicate(colorTable);
  int32_t width = bottomRight.h - topLeft.h, height = bottomRight.v - topLeft.v;
  // Rows are rounded up to whole 4-byte units: 10 pixels at depth 8 are 80 bits, giving 12 bytes.
  int32_t bytes = ((width * depth + 31) / 32) * 4;
  *rowBytes = int16_t(bytes);
  // The high bit is QuickDraw's mark for a pixel map as opposed to a bitmap; the rowBytes handed
  // back to the caller is without it.
  map.rowBytes = int16_t(depth > 1 ? bytes | 0x8000 : bytes);
  // Pixels passed in are used as they are. A height of zero or less asks for an empty block.
  map.baseAddr = pixels ? pixels : mem::NewBlock(bytes * (height > 0 ? height : 0));
  if (!map.baseAddr) {
    if (map.pmTable) mem::DisposeHandle(map.pmTable);
    mem::DisposeHandle(*pixMap);
    *pixMap = PixMapHandle();
    return 0;
  }
  ***pixMap = map;
  return 1;
}

void SetPixLock(PixRecord* record, int16_t state) {
  // Repeating the current state does nothing, so locks do not nest: one unlock undoes any number
  // of lock calls.
  if (record->locked == state || !record->pixels) return;
  if (state == 1) {
    mem::Lock(record->pixels);
    // An unlocked handle's block may move, so base is read afresh at each lock and holds only
    // until the unlock.
    record->base = *record->pixels;
  } else {
    mem::Unlock(record->pixels);
  }
  record->locked = state;
}
