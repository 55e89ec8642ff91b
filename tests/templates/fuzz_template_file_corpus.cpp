// Writes the seed corpus of the template file fuzz target into the folder
// named, through the program's own writer (SaveThem): a notebook's default
// background alone; a template with title and text masters over a default
// background holding a rectangle, with a scheme colour changed; and that
// notebook with a second template holding a text item and a bullet master.
#include <cstdio>
#include <cstring>
#include <string>

#include "docfiles/template_file.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/color_records.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "document/drawing_table.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "tests/templates/template_file_fuzz_notebook.h"
#include "text/elements/text_class.h"
#include "text/text_element.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

constexpr int32_t kPt = 256;

void AddItem(WindowRef window, Handle* table, int16_t kind, ProcRef cls, int top, int left, int bottom, int right,
             const char* text) {
  const int16_t n = MakeNewElement(window, table, kind, cls);
  ElementRec* e = ElementAt(*table, n);
  SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
  e->defining = e->bounds;
  e->flags &= ~kElemSelected;
  if (text) {
    e->flags |= kElemText;
    InitATXClassObject(window, *table, n, text);
  }
}

Handle DefaultBackground() {
  DrawingRec d;
  Handle nb = GetCurrentNoteBook();
  return IDtoDrawHandle(nb, NoteBookPtr(nb)->defaultBackgroundId, &d) ? Handle(d.table) : Handle(nullptr);
}

// A new template shown in the window, with a text master of each kind
// given; the page shown before is shown again.
void AddTemplate(WindowRef window, const std::initializer_list<int16_t>& masters, const char* text) {
  const int16_t page = ShownDrawingID(window);
  ChooseNewSheet(5);
  Handle table = WindowElementTable(window);
  int top = 30;
  for (int16_t kind : masters) {
    AddItem(window, &table, kind, procs::RefOf(MasterClass), top, 40, top + 60, 560, "Master");
    top += 90;
  }
  if (text) AddItem(window, &table, kKindText, procs::RefOf(TXClass), top, 40, top + 40, 300, text);
  DisplaySheet(window, page, -1);
}

bool Save(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  if (SaveThem(path)) return true;
  std::fprintf(stderr, "%s not written\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  LLVMFuzzerInitialize(&argc, &argv);
  if (!templatefuzz::StartNotebook()) return 1;
  const std::string folder = argv[1];
  WindowRef window = GetCurrentDocumentWindow();
  bool ok = Save(folder, "default-background.qlo");

  AddTemplate(window, {kMasterTitle, kMasterText}, nullptr);
  Handle back = DefaultBackground();
  AddItem(window, &back, kKindRect, procs::RefOf(RectClass), 0, 0, 20, 600, nullptr);
  reinterpret_cast<AColorList*>(*Handle(NoteBookPtr(GetCurrentNoteBook())->colorList))->colors[106].red = 0x1234;
  ok = Save(folder, "template-masters.qlo") && ok;

  AddTemplate(window, {kMasterTitle, kMasterBullet}, "Quarterly figures");
  ok = Save(folder, "two-templates.qlo") && ok;
  return ok ? 0 : 1;
}
