// Offscreen worlds: the small record through which drawing content is
// rendered into an offscreen port and then copied to the current port or
// recorded as a picture; the marker of the world being drawn into, which the
// text drawing code reads; pictures drawn through a world; and the pixel maps
// of bitmap elements.
//
// Every world is a 32-bit port of the graphics layer (a depth of 1 gives a
// black-and-white one); the depth asked for is kept only as far as the
// layer has it. A world's bounds have their top-left at (0, 0).
#pragma once

#include <cstdint>

#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/memory/memory.h"

struct OffWorldRec {
  uint16_t depth;            // pixel size of the world
  int16_t zoomDenominator;   // the zoom drawn into the world (1, 1 after creation)
  int16_t zoomNumerator;
  Rect bounds;               // top-left at (0, 0)
  uint32_t savedDevice;      // saved by LockOffWorld
  gfx::Port savedPort;
  gfx::Port world;
};

// What the window layer provides: its text procedures installed in a
// world's port, so that text drawn offscreen goes through them. Null: the
// port keeps the standard text drawing.
struct OffscreenServices {
  void (*installTextProcs)(gfx::Port port);
};
void SetOffscreenServices(const OffscreenServices* services);   // null removes them
const OffscreenServices& OffscreenServicesNow();

// The QuickDraw version in the first word: 0x200 or above is colour QuickDraw.
extern uint32_t QuickDrawFeatures;

// 1 when the world was made, else 0 (the record cleared). Depth 0 takes the
// deepest screen's. The colour table and flag are accepted for the callers'
// sake: worlds here have direct colour.
int16_t CreateOffWorld(OffWorldRec* record, const Rect* rect, int16_t depth, Handle colorTable,
                       int16_t flag);
void LockOffWorld(OffWorldRec* record, bool keepPort, int16_t flag);
void UnlockOffWorld(OffWorldRec* record, bool keepPort, int16_t flag);
void FreeOffWorld(OffWorldRec* record, int16_t flag);
// Copies the whole world to the current port at its bounds moved by offset.
void CopyFromOffWorld(OffWorldRec* record, Point offset, int16_t mode, int16_t flag);
// A picture of the world, framed by its bounds, recorded on the current port.
gfx::PicHandle OffWorldToPICT(OffWorldRec* record, int16_t flag);

// One level of nesting: a record makes it current and keeps the one before;
// null brings the one before back.
void SetOffWorldGlobal(OffWorldRec* record);
OffWorldRec* GetOffWorldGlobal();

// --- pictures through a world ------------------------------------------------
// Draws a picture (resource 'PICT' resourceId when it is not 0, else picture
// with its frame) through an offscreen world onto frame in the current port.
// 1, or 0 when the picture is missing or no world can be made.
int16_t ImagePICT(int16_t resourceId, gfx::PicHandle picture, Rect* frame);
// As ImagePICT, but the world is recorded as a new picture in *result and
// the given picture is released. 1 when a picture was made.
int16_t ImagePICTAsPICT(gfx::PicHandle picture, gfx::PicHandle* result, const Rect* frame);

// --- pixel maps ----------------------------------------------------------------
// A pixel map of a bitmap element, held in a Handle.
struct PixMap {
  Ptr baseAddr;
  int16_t rowBytes;          // 0x8000 set for a map deeper than one bit
  Rect bounds;
  int16_t pixelType;         // 0 indexed, 16 direct
  int16_t pixelSize;
  int16_t cmpCount;
  int16_t cmpSize;
  Handle pmTable;            // a copy of the colour table given, or 0
};
typedef HandleTo<PixMap> PixMapHandle;

// Makes a pixel map for the rectangle; its pixels are the given block or a
// new one of rowBytes * height. 1, or 0 with *pixMap set to 0.
int16_t AllocatePixMap(PixMapHandle* pixMap, Point topLeft, Point bottomRight, Handle colorTable,
                       int16_t depth, int16_t* rowBytes, Ptr pixels);

// The pixels of a bitmap element in a handle, with a pointer kept to them
// while they are locked.
struct PixRecord {
  Handle pixels;
  Ptr base;
  int16_t locked;
};
void SetPixLock(PixRecord* record, int16_t state);
