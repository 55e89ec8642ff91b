// The Open dialog's extra rows (see open_dialog_rows.h).
#include "document/files/open_dialog_rows.h"

#include "document/files/import_export_dialogs.h"
#include "platform/memory/fourcc.h"

// Adds check boxes to the Open dialog according to the file type and reads them back into settings
// that outlast the dialog. Both functions go through kLayoutParts in the same order, so box k of
// the reply belongs to part k.
uint8_t whatLayoutPartsToLoad = 7;

namespace {

constexpr OSType kTextType = FourCC("TEXT");
constexpr OSType kLayoutType = FourCC("QTP7");

struct LayoutPart {
  uint8_t bit;
  const char* label;
};
const LayoutPart kLayoutParts[] = {{1, "Load the page layouts"}, {2, "Load the master items"}, {4, "Load the colours"}};

}  // namespace

void AddOpenDialogRows(const FileRec* record, nav::OpenRequest* request) {
  if (record->fileType == kTextType) {
    request->checkBoxes.push_back({"Link to the file", bLinkImportFile != 0});
  } else if (record->fileType == kLayoutType) {
    for (const LayoutPart& part : kLayoutParts)
      request->checkBoxes.push_back({part.label, (whatLayoutPartsToLoad & part.bit) != 0});
  }
}

void TakeOpenDialogRows(const FileRec* record, const nav::Reply& reply) {
  // The number of boxes is checked before any is read, so a reply without these rows changes
  // nothing.
  if (record->fileType == kTextType && reply.checkBoxes.size() == 1) {
    bLinkImportFile = reply.checkBoxes[0] ? 1 : 0;
  } else if (record->fileType == kLayoutType && reply.checkBoxes.size() == 3) {
    uint8_t parts = 0;
    for (size_t k = 0; k < 3; k++)
      if (reply.checkBoxes[k]) parts |= kLayoutParts[k].bit;
    // First and third box on gives 1 | 4 = 5; bits above the lowest three are kept.
    if (parts) whatLayoutPartsToLoad = uint8_t((whatLayoutPartsToLoad & ~7) | parts);
  }
}
