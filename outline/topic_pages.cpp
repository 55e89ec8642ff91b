// The pages of imported topics (see topic_pages.h).
//
// The title is a text element across the top of the page, in the object
// text font at a title's size and in bold; the bullet text below it holds
// one paragraph per deeper item of the family, its level the item's level
// under the title. Both are ordinary elements of the page: the user edits,
// moves or deletes them as any other.
#include "outline/topic_pages.h"

#include <algorithm>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_texts.h"
#include "platform/memory/procs.h"
#include "prefs/prefs_file.h"
#include "text/bullet_text.h"
#include "text/elements/bullet_class.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "ui/windows/window_state.h"
#include "drawing/window/draw_window.h"

namespace {

constexpr int32_t kPt = 256;
constexpr int32_t kMargin = 72 * kPt;      // an inch on every side
constexpr int32_t kTitleGap = 18 * kPt;    // between the title and the bullets
constexpr int16_t kTitleSize = 32;
constexpr uint8_t kTitleStyle = 1;         // bold
constexpr int16_t kBulletSize = 20;
constexpr uint8_t kNoPattern = 1;

// The page of the ID with its window made, or null.
DrawingRec* PageWithWindow(Handle notebook, int16_t pageID) {
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, pageID, &d) || !d) return nullptr;
  if ((d->kind & kDrawingNeedsWindow)) {
    DrawingRec copy = *d;
    InstallNewDrawWindow(&copy);
    if (!IDtoPDrawHandle(notebook, pageID, &d)) return nullptr;
  }
  return d && HasWindowState(d) && IsValidHdl(d->table) ? d : nullptr;
}

// The object text attributes of the preferences at another size and style
// for the time of one element's making.
class TextAttributesFor {
 public:
  TextAttributesFor(int16_t size, uint8_t style) {
    if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return;
    held_ = true;
    saved_ = (*currentPrefs)->objectText;
    (*currentPrefs)->objectText.size = size;
    (*currentPrefs)->objectText.style = style;
  }
  ~TextAttributesFor() {
    if (held_ && currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize) (*currentPrefs)->objectText = saved_;
  }
  TextAttributesFor(const TextAttributesFor&) = delete;
  TextAttributesFor& operator=(const TextAttributesFor&) = delete;

 private:
  bool held_ = false;
  TextElement saved_{};
};

// Puts the packed text in place of the element's data.
void PutPacked(Handle table, int16_t n, Handle packed) {
  ElementRec* e = ElementAt(table, n);
  if (!e || !packed) return;
  DeleteHandle(e->data);
  e->data = packed;
}

// Fits the element's height to its text: the bounds, the defining rectangle
// and the text's own rectangles. The bottom of the element, or 0.
int32_t FitHeight(uint32_t window, Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  TxHandle tx = ExtractTX(window, e, false);
  if (!tx) return e->bounds.bottom;
  const int32_t height = std::max<int32_t>(CalcTotalHeight(tx), kPt);
  (*tx)->rects.view.bottom = (*tx)->rects.view.top + height;
  (*tx)->rects.dest.bottom = (*tx)->rects.dest.top + height;
  PutPacked(table, n, TXPack(tx));
  TXDispose(tx);
  e = ElementAt(table, n);
  e->bounds.bottom = e->bounds.top + height;
  e->defining = e->bounds;
  return e->bounds.bottom;
}

// A new text element of the kind and class in the box; its number, or -1.
int16_t NewTextElement(uint32_t window, Handle* table, int16_t kind, ProcRef cls, const LargeRect& box,
                       const char* text) {
  int16_t n = MakeNewElement(WindowRef(window), table, kind, cls);
  if (n < 0) return -1;
  ElementRec* e = ElementAt(*table, n);
  e->bounds = e->defining = box;
  e->attr.graphic.fillPattern = kNoPattern;
  e->attr.graphic.linePattern = kNoPattern;
  if (!InitATXClassObject(window, *table, n, text)) {
    DeleteAnElement(table, n);
    return -1;
  }
  return n;
}

}  // namespace

bool FillTopicPage(Handle notebook, int16_t titleIndex) {
  const OutlineItemRec* title = OutlineItemAt(gOut, titleIndex);
  if (!title || !(title->flags & kOutlineTitle) || !title->pageID) return false;
  const int16_t pageID = int16_t(title->pageID);
  int16_t start = 0, stop = 0;
  if (!GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop) || start != titleIndex) return false;
  DrawingRec* page = PageWithWindow(notebook, pageID);
  if (!page || CountTable(page->table, false) > 0) return false;
  const uint32_t window = page->window;
  const WStateData* state = reinterpret_cast<const WStateData*>(*Handle(page->state));
  if (mem::GetSize(Handle(page->state)) < int32_t(sizeof(WStateData))) return false;
  const int32_t width = state->pageWidth, height = state->pageHeight;
  if (width <= 2 * kMargin || height <= 2 * kMargin) return false;

  // The texts are read before the table grows (the outline does not move).
  title = OutlineItemAt(gOut, titleIndex);
  const std::string heading = JustTheText(gOut, int16_t(title->itemID));
  const int16_t base = title->level;
  std::string bullets;
  for (int16_t i = int16_t(start + 1); i <= stop; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!item) break;
    bullets.append(size_t(std::clamp<int>(item->level - base - 1, 0, 4)), '\t');
    bullets += JustTheText(gOut, int16_t(item->itemID));
    bullets += '\r';
  }

  Handle table = page->table;
  int32_t bottom = kMargin;
  {
    TextAttributesFor attributes(kTitleSize, kTitleStyle);
    LargeRect box{kMargin, kMargin, kMargin + kTitleSize * kPt, width - kMargin};
    int16_t n = NewTextElement(window, &table, kKindText, procs::RefOf(TXClass), box, heading.c_str());
    if (n >= 0) bottom = FitHeight(window, table, n) + kTitleGap;
  }
  if (!bullets.empty()) {
    TextAttributesFor attributes(kBulletSize, 0);
    LargeRect box{bottom, kMargin, bottom + kBulletSize * kPt, width - kMargin};
    int16_t n = NewTextElement(window, &table, kKindBulletText, procs::RefOf(TXBulletClass), box, "");
    if (ElementRec* e = ElementAt(table, n)) {
      TxHandle tx = ExtractTX(window, e, false);
      if (tx && SetBulletContents(tx, bullets.data(), int32_t(bullets.size()))) PutPacked(table, n, TXPack(tx));
      if (tx) TXDispose(tx);
      FitHeight(window, table, n);
    }
  }
  return true;
}
