// The bullet text element class. See bullet_class.h.
#include "text/elements/bullet_class.h"

#include <cstring>

#include "drawkit/element_messages.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "text/bullet_ruler.h"
#include "text/elements/text_class.h"
#include "text/elements/text_element_parts.h"
#include "text/packed_text.h"
#include "text/text_layout.h"
#include "text/text_selection.h"

namespace {

constexpr uint16_t kShiftBit = 0x0200;
constexpr char kTab = 9;
constexpr int16_t kDeepest = kBulletLevels - 1;

// Answers 1 for a tab, even when no text is open, so that it does not reach TXClass as a typed
// character; -1 tells TXBulletClass to pass the key on. The shift bit of the modifiers, two bytes
// into the key record, picks outwards.
int16_t KeyProc(WindowRef window, intptr_t parameter) {
  const uint8_t* key = reinterpret_cast<const uint8_t*>(parameter);
  if (!key || key[0] != kTab) return -1;
  uint16_t modifiers;
  std::memcpy(&modifiers, key + 2, 2);
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return 1;
  int16_t n = reinterpret_cast<const OtherDrawData*>(*info)->selectedChart;
  if (TxHandle open = OpenTextOf(ElementAt(WindowElementTable(window), n))) ShiftBullets(open, modifiers & kShiftBit);
  return 1;
}

int16_t CreateProc(WindowRef window, TrackerRec* t) {
  // The editor opens once the element is bullet text, not before.
  uint8_t startEditing = t->creating;
  t->creating = 0;
  int16_t answer = int16_t(TXClass(kMsgElementCreate, intptr_t(window), intptr_t(t)));
  // Restored before the answer is tested, so a refused creation also hands the tracker back as it
  // came.
  t->creating = startEditing;
  if (answer <= 0) return answer;
  // TXClass answers the new element's number plus one: 1 means element 0, and 0 or less means none
  // was made.
  int16_t n = int16_t(answer - 1);
  Handle table = WindowElementTable(window);
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  e->kind = kKindBulletText;
  e->classProc = procs::RefOf(TXBulletClass);
  if (TxHandle tx = TXUnpack(window, e->data)) {
    Handle packed = MakeNewBulletRuler(tx) ? TXPack(tx) : Handle();
    TXDispose(tx);
    // The element is looked up again and e is not reused, since unpacking and packing ran in
    // between. Without a packed result the element keeps the text data TXClass gave it.
    if (packed) ReplacePackedText(ElementAt(table, n), packed);
  }
  if (startEditing) {
    ElementMessageBlock block{};
    block.window = window;
    block.table = table;
    block.elementNumber = n;
    block.element = ElementAt(table, n);
    TXBulletClass(kMsgSelect, intptr_t(window), intptr_t(&block));
  }
  return answer;
}

}  // namespace

// tx must be valid, as it is dereferenced unchecked. Everything behind the ruler header is
// replaced by the defaults and one entry at level 0.
bool MakeNewBulletRuler(TxHandle tx) {
  Handle ruler = Handle((*tx)->ruler);
  if (!ruler || mem::SetSize(ruler, kNewBulletRulerSize) != 0) return false;
  MakeBulletDefaults(*ruler + kRuleHeaderSize);
  RuleRecord* head = reinterpret_cast<RuleRecord*>(*ruler);
  head->tabCount = 0;
  head->leftIndent = reinterpret_cast<const ABulletData*>(*ruler + kRuleHeaderSize)->levels[0].firstIndent;
  (*tx)->flags |= kTxBullet;
  return true;
}

void ShiftBullets(TxHandle tx, bool outwards) {
  if (!tx || !((*tx)->flags & kTxBullet)) return;
  const TxRecord& rec = **tx;
  ABullet* entries = BulletEntries(rec);
  ABulletData* data = BulletData(rec);
  const LnRecord* lines = TXLines(rec);
  if (!entries || !data || !lines || data->count == 0) return;
  int16_t lineCount = rec.lineCount;
  int16_t line = TXWhichLine(rec, rec.selStart);
  if (line < 0 || line >= lineCount) return;
  auto entryOf = [&](int16_t l) -> ABullet& {
    int32_t p = lines[l].paragraph;
    // Several lines can share one entry, and a paragraph beyond the count uses the last entry. The
    // reference lets the code below change a level in place; nothing resizes the ruler before
    // those changes are done.
    return entries[p < data->count ? p : data->count - 1];
  };
  ABullet& current = entryOf(line);
  bool changed = false;
  if (outwards && current.level >= 1) {
    for (int16_t l = int16_t(line + 1); l < lineCount && entryOf(l).level > current.level; l++)
      if (&entryOf(l) != &entryOf(int16_t(l - 1)) || l == line + 1) entryOf(l).level--;
    current.level--;
    changed = true;
  } else if (!outwards && current.level < kDeepest) {
    if (line == 0) {
      current.level++;
      changed = true;
    } else if (entryOf(int16_t(line - 1)).level < current.level) {
      // A paragraph already deeper than the line above may not go deeper still: with level 1 above
      // and 2 here, going to 3 would skip a level.
      ev::SysBeep(1);
    } else {
      for (int16_t l = int16_t(line + 1); l < lineCount && entryOf(l).level > current.level; l++)
        if ((&entryOf(l) != &entryOf(int16_t(l - 1)) || l == line + 1) && entryOf(l).level < kDeepest)
          entryOf(l).level++;
      current.level++;
      changed = true;
    }
  }
  if (!changed) return;
  // The level picks both the symbol and the indents, so the entries take their new symbols and
  // then the lines are laid out anew.
  FixupBulletStyles(tx);
  TXRewrap(tx, nullptr);
}

int32_t TXBulletClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgKey: {
      int16_t answer = KeyProc(window, parameter);
      return answer >= 0 ? answer : TXClass(message, object, parameter);
    }
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter));
    // TXClass handles the click, but its answer is replaced by 0.
    case kMsgMasterTextClick: TXClass(message, object, parameter); return 0;
    case kMsgTableBorderDraw: return 1;
    case kMsgTableBorderClick: return 0;
    case kMsgTableBorderInval: return 1;
    default: return TXClass(message, object, parameter);
  }
}
