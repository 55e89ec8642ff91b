// The one-entry pictograph cache (see picto_cache.h).
#include "chart/objects/picto_cache.h"

#include "drawkit/element_table.h"

namespace {

int16_t PictoCacheID = 0;   // 0: empty
Handle SavedPicto{};
WindowRef PictoWind = 0;
bool gOpen = false;

void FreeCached() {
  if (PictoCacheID != 0 && SavedPicto) DisposeElemTable(SavedPicto);
  PictoCacheID = 0;
  SavedPicto = Handle();
  PictoWind = 0;
}

}  // namespace

PictoCacheScope::PictoCacheScope()
    : savedID_(PictoCacheID), savedTable_(SavedPicto), savedWindow_(PictoWind), savedOpen_(gOpen) {
  // The enclosing chart's table now belongs to savedTable_, so the globals are emptied without
  // disposing it; the destructor needs that handle intact.
  PictoCacheID = 0;
  SavedPicto = Handle();
  PictoWind = 0;
  gOpen = true;
}

PictoCacheScope::~PictoCacheScope() {
  // This chart's table has to go first: once the saved values are back, FreeCached would dispose
  // the enclosing chart's table.
  FreeCached();
  PictoCacheID = savedID_;
  SavedPicto = savedTable_;
  PictoWind = savedWindow_;
  gOpen = savedOpen_;
}

bool PictoCacheOpen() { return gOpen; }

Handle ReadPictoCache(int16_t number) {
  return gOpen && number != 0 && number == PictoCacheID ? SavedPicto : Handle();
}

void CachePicto(int16_t number, WindowRef window, Handle table) {
  // The old table is disposed before the new one is stored, so the handle passed must not be the
  // one already cached.
  FreeCached();
  PictoCacheID = number;
  SavedPicto = table;
  PictoWind = window;
}
