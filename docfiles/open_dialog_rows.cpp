// The Open dialog's extra rows (see open_dialog_rows.h).
#include "docfiles/open_dialog_rows.h"

#include "docfiles/import_export_dialogs.h"
#include "platform/memory/fourcc.h"

// Puts check boxes into an Open request and carries their values into globals that outlive the
// dialog. AddOpenDialogRows picks the rows and the event procedure from the record's file type and
// sets each box from the current global. Clicks then change the globals while the dialog is open,
// and TakeOpenDialogRows sets them from the closing reply. Boxes are known by position alone, so
// the order in which they are added ties a click or a reply value to its bit.
uint8_t whatLayoutPartsToLoad = 7;

namespace {

constexpr OSType kTextType = FourCC("TEXT");
constexpr OSType kLayoutType = FourCC("QTP7");

struct LayoutPart {
  uint8_t bit;
  const char* label;
};
const LayoutPart kLayoutParts[] = {{1, "Load the page layouts"}, {2, "Load the master items"}, {4, "Load the colours"}};

nav::PreviewProc gLayoutPreview = nullptr;

}  // namespace

void NSLinkItemProc(const nav::Event& event, nav::Dialog& dialog, void*) {
  if (event.kind == nav::Event::kCheckBoxClick && event.checkBox == 0)
    bLinkImportFile = dialog.CheckBoxValue(0) ? 1 : 0;
}

void NSPreItemProc(const nav::Event& event, nav::Dialog& dialog, void*) {
  if (event.kind != nav::Event::kCheckBoxClick || event.checkBox < 0 || event.checkBox >= 3) return;
  const uint8_t bit = kLayoutParts[event.checkBox].bit;
  // With 6 stored, clearing box 1 (bit 2) leaves 4 and goes through. Clearing box 2 (bit 4) next
  // would leave 4 & 7 & ~4 = 0, so that box is turned on again and the value stays 4.
  if (dialog.CheckBoxValue(event.checkBox)) {
    whatLayoutPartsToLoad = uint8_t(whatLayoutPartsToLoad | bit);
  } else if ((whatLayoutPartsToLoad & 7 & ~bit) == 0) {
    dialog.SetCheckBoxValue(event.checkBox, true);  // the last part cannot be left out
    whatLayoutPartsToLoad = uint8_t(whatLayoutPartsToLoad | bit);
  } else {
    whatLayoutPartsToLoad = uint8_t(whatLayoutPartsToLoad & ~bit);
  }
}

void NSBreakLinkItemProc(const nav::Event& event, nav::Dialog& dialog, void*) {
  if (event.kind == nav::Event::kCheckBoxClick) dialog.Cancel();
}

void SetLayoutPreviewProc(nav::PreviewProc proc) { gLayoutPreview = proc; }
bool LayoutPreviewProcInstalled() { return gLayoutPreview != nullptr; }

void AddOpenDialogRows(const FileRec* record, nav::OpenRequest* request) {
  if (record->fileType == kTextType) {
    request->checkBoxes.push_back({"Link to the file", bLinkImportFile != 0});
    request->eventProc = NSLinkItemProc;
  } else if (record->fileType == kLayoutType) {
    for (const LayoutPart& part : kLayoutParts)
      request->checkBoxes.push_back({part.label, (whatLayoutPartsToLoad & part.bit) != 0});
    request->eventProc = NSPreItemProc;
    request->preview = gLayoutPreview;
  }
}

void TakeOpenDialogRows(const FileRec* record, const nav::Reply& reply) {
  if (record->fileType == kTextType && reply.checkBoxes.size() == 1) {
    bLinkImportFile = reply.checkBoxes[0] ? 1 : 0;
  } else if (record->fileType == kLayoutType && reply.checkBoxes.size() == 3) {
    uint8_t parts = 0;
    for (size_t k = 0; k < 3; k++)
      if (reply.checkBoxes[k]) parts |= kLayoutParts[k].bit;
    // Replaces the low three bits and keeps the higher ones. Boxes on, off, on give 1 | 4 = 5.
    if (parts) whatLayoutPartsToLoad = uint8_t((whatLayoutPartsToLoad & ~7) | parts);
  }
}
