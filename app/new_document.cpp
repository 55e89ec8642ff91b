// The New command (see new_document.h).
#include "app/new_document.h"

#include "docfiles/default_notebook.h"
#include "docfiles/template_file.h"
#include "prefs/prefs_file.h"
#include "sheet/data_window.h"
#include "foundation/dispatch.h"
#include "foundation/uitools.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace {

// The page of a new notebook in large coordinates, its insets and headers.
constexpr int32_t kNewDrawingHeight = 0x08CB6800;
constexpr int32_t kNewDrawingWidth = 0x00519000;
constexpr int16_t kNewTopInset = 36, kNewTopHeader = 15, kNewLeftHeader = 30;
constexpr intptr_t kNewDocumentObject = 70;
constexpr uint32_t kLoadTemplatesAfterNew = 0x100;  // PrefsRecord::flags2

// With "Load templates after New" on, the new notebook is offered a layout
// file at once; its answer is New's.
int16_t AfterNew(int16_t made) {
  if (made && currentPrefs && ((*currentPrefs)->flags2 & kLoadTemplatesAfterNew)) return DoTemplates(1);
  return made;
}

}  // namespace

uint8_t NoLoadDefault = 0;

int16_t NewItemDo(uint32_t) {
  // The default notebook (the welcome one on a first start) opens as the
  // new document; Shift held asks for an empty one.
  if (!NoLoadDefault && !ShiftKey() && OpenDefault()) return AfterNew(1);
  NewWindowParams p{};
  p.drawingHeight = kNewDrawingHeight;
  p.drawingWidth = kNewDrawingWidth;
  p.topInset = kNewTopInset;
  p.leftInset = 0;
  p.topHeader = kNewTopHeader;
  p.leftHeader = kNewLeftHeader;
  p.kind = kKindDocument;
  return AfterNew(DataWindClass(kMsgNew, kNewDocumentObject, reinterpret_cast<intptr_t>(&p)) ? 1 : 0);
}
