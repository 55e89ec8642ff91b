// Encoding and checked decoding of compiled nibs (see nib_format.h for the
// layout).

#include "platform/layouts/nib_format.h"

#include <cstring>
#include <map>

#include "platform/bytes/big_endian.h"
#include "platform/encoding/encoding.h"

namespace nib {
namespace {

const char kMagic[4] = {'Q', 'P', 'N', 'B'};
// Free to mean none: at most 65535 menus are accepted, so the highest real index is 65534.
constexpr uint16_t kNoSubmenu = 0xFFFF;

// The least number of bytes each record takes, to check counts before
// anything is allocated for them.
constexpr size_t kMinText = 2;
// Comes to 52 bytes: an empty title, no tabs and no children. The sum follows WriteControl field
// by field; were it larger than what an empty control really takes, Reader::Count would refuse
// good nibs.
constexpr size_t kMinControl = 2 + 2 + 8 + 4 + 4 + 4 + 12 + 2 + 2 + 4 + 2 + kMinText + 2 + 2;
constexpr size_t kMinWindow = kMinText + 4 + 4 + 8 + kMinText + 2;
constexpr size_t kMinMenu = kMinText + 2 + 2 + kMinText + 2;
constexpr size_t kMinItem = kMinText + 4 + 2 + 1 + 1 + 2 + 2;
constexpr size_t kMinBar = kMinText + 2;

// --- writing ---
class Writer {
 public:
  std::string out;
  std::string reason;

  void U8(uint8_t v) { w_.U8(v); }
  void U16(uint16_t v) { w_.U16(v); }
  void U32(uint32_t v) { w_.U32(v); }
  void R(const Rect& r) {
    w_.I16(r.top);
    w_.I16(r.left);
    w_.I16(r.bottom);
    w_.I16(r.right);
  }
  // The length is counted in bytes, not characters, and checked before anything is written. "OK"
  // becomes 00 02 4F 4B.
  bool Text(const std::string& s) {
    if (s.size() > 0xFFFF) return Fail("a text is longer than 65535 bytes");
    U16(uint16_t(s.size()));
    w_.Bytes(s.data(), s.size());
    return true;
  }
  bool Count(size_t n, const char* what) {
    if (n > 0xFFFF) return Fail(std::string("more than 65535 ") + what);
    U16(uint16_t(n));
    return true;
  }
  // Keeps the first reason only and answers false, so that a caller can return its result straight
  // from a failed check.
  bool Fail(const std::string& r) {
    if (reason.empty()) reason = r;
    return false;
  }

 private:
  // Built on the address of out, so a Writer has to stay where it was made; a copy would not
  // append to its own string.
  be::Writer w_{&out};
};

// Writes a control and then, depth first, all that is embedded in it. ReadControl takes the fields
// in exactly this order, so a field added here must be added there and in kMinControl too.
bool WriteControl(Writer* w, const ControlLayout& c) {
  w->U16(c.kind);
  w->U16(c.flags);
  w->R(c.bounds);
  w->U32(c.controlID.signature);
  w->U32(uint32_t(c.controlID.id));
  w->U32(c.command);
  w->U32(uint32_t(c.value));
  w->U32(uint32_t(c.minimum));
  w->U32(uint32_t(c.maximum));
  w->U16(uint16_t(c.menuID));
  w->U16(uint16_t(c.titleWidth));
  w->U32(c.contentType);
  w->U16(uint16_t(c.contentID));
  if (!w->Text(c.title) || !w->Count(c.tabs.size(), "tabs")) return false;
  for (const std::string& t : c.tabs)
    if (!w->Text(t)) return false;
  if (!w->Count(c.children.size(), "embedded controls")) return false;
  for (const ControlLayout& child : c.children)
    if (!WriteControl(w, child)) return false;
  return true;
}

// --- reading ---
// The checked reader with the answers the parser chains: each read answers
// false, with the reason that the nib is truncated, once the data runs out.
class Reader {
 public:
  Reader(const char* bytes, size_t size) : in_(bytes, size) {}

  std::string reason;

  size_t Left() const { return in_.Left(); }
  bool AtEnd() const { return in_.AtEnd(); }

  bool U8(uint8_t* v) { return Got(v, in_.U8()); }
  bool U16(uint16_t* v) { return Got(v, in_.U16()); }
  bool I16(int16_t* v) { return Got(v, in_.I16()); }
  bool U32(uint32_t* v) { return Got(v, in_.U32()); }
  bool I32(int32_t* v) { return Got(v, in_.I32()); }
  // The && chain fixes the order top, left, bottom, right, the same order in which Writer::R
  // writes them.
  bool R(Rect* r) { return I16(&r->top) && I16(&r->left) && I16(&r->bottom) && I16(&r->right); }
  bool Text(std::string* s) {
    uint16_t n;
    if (!U16(&n)) return false;
    const uint8_t* bytes = in_.Bytes(n);
    if (!bytes) return Truncated();
    s->assign(reinterpret_cast<const char*>(bytes), n);
    if (!enc::IsUTF8(*s)) return Fail("a text is not UTF-8");
    return true;
  }
  // A count of records of at least minSize bytes each that must fit in what
  // is left.
  bool Count(size_t minSize, uint16_t* n) {
    if (!U16(n)) return false;
    // The product is at most 65535 * 52, so it cannot wrap in size_t. Checking before the caller
    // resizes keeps a short, damaged nib from asking for a large allocation: a count of 1000
    // controls needs 52000 bytes left.
    if (size_t(*n) * minSize > Left()) return Fail("a count runs past the end of the nib");
    return true;
  }
  bool Fail(const std::string& r) {
    if (reason.empty()) reason = r;
    return false;
  }

 private:
  template <class T>
  bool Got(T* v, T read) {
    *v = read;
    // The value is stored even when the read ran out of data, so callers must go by the answer and
    // not by the value.
    return !in_.Overrun() || Truncated();
  }
  bool Truncated() { return Fail("the nib is truncated"); }

  be::Reader in_;
};

// Top-level controls come in with depth 1, so a sixteenth level is still read and a seventeenth
// refused. The limit also bounds the recursion, whatever the data claims.
bool ReadControl(Reader* r, int depth, ControlLayout* c) {
  if (depth > kMaxEmbedding) return r->Fail("controls are embedded too deeply");
  uint16_t kind;
  if (!r->U16(&kind) || !r->U16(&c->flags)) return false;
  // Checked while it is still a plain number, so that c->kind is only given values of the known
  // range.
  if (kind == 0 || kind >= kControlKindLimit) return r->Fail("unknown control kind");
  // The known flags fill the low ten bits, so 0x0400 is the lowest single bit refused.
  if (c->flags & ~kControlFlagsAll) return r->Fail("unknown control flags");
  c->kind = ControlKind(kind);
  if (!r->R(&c->bounds) || !r->U32(&c->controlID.signature) || !r->I32(&c->controlID.id) ||
      !r->U32(&c->command) || !r->I32(&c->value) || !r->I32(&c->minimum) ||
      !r->I32(&c->maximum) || !r->I16(&c->menuID) || !r->I16(&c->titleWidth) ||
      !r->U32(&c->contentType) || !r->I16(&c->contentID) || !r->Text(&c->title))
    return false;
  uint16_t n;
  if (!r->Count(kMinText, &n)) return false;
  c->tabs.resize(n);
  for (std::string& t : c->tabs)
    if (!r->Text(&t)) return false;
  if (!r->Count(kMinControl, &n)) return false;
  c->children.resize(n);
  for (ControlLayout& child : c->children)
    if (!ReadControl(r, depth + 1, &child)) return false;
  return true;
}

}  // namespace

// Encodes into a local Writer: *out is replaced only on success, and *reason is set only on
// failure. Contents refer to menus by name, the data by index, and indexOf turns the one into the
// other.
bool BuildNib(const NibContents& contents, std::string* out, std::string* reason) {
  Writer w;
  std::map<std::string, uint16_t> menuIndex;
  // Of two menus with the same name, emplace keeps the earlier. The index is narrowed before the
  // number of menus is checked, but nothing is looked up until w.Count has accepted that number.
  for (size_t i = 0; i < contents.menus.size(); i++)
    menuIndex.emplace(contents.menus[i].name, uint16_t(i));
  auto indexOf = [&](const std::string& name, uint16_t* index) {
    auto m = menuIndex.find(name);
    if (m == menuIndex.end()) return w.Fail("no menu named \"" + name + "\"");
    *index = m->second;
    return true;
  };

  w.out.append(kMagic, 4);
  w.U16(kNibFormatVersion);
  bool ok = w.Count(contents.windows.size(), "windows") &&
            w.Count(contents.menus.size(), "menus") && w.Count(contents.bars.size(), "menu bars");
  for (size_t i = 0; ok && i < contents.windows.size(); i++) {
    const WindowLayout& win = contents.windows[i];
    ok = w.Text(win.name);
    // These fixed fields are written even after a failed text. That does no harm, because ok stays
    // false and the bytes are dropped with the Writer.
    w.U32(win.windowClass);
    w.U32(win.attributes);
    w.R(win.bounds);
    ok = ok && w.Text(win.title) && w.Count(win.controls.size(), "controls");
    for (size_t c = 0; ok && c < win.controls.size(); c++) ok = WriteControl(&w, win.controls[c]);
  }
  for (size_t i = 0; ok && i < contents.menus.size(); i++) {
    const MenuLayout& menu = contents.menus[i];
    ok = w.Text(menu.name);
    w.U16(uint16_t(menu.menuID));
    w.U16(menu.flags);
    ok = ok && w.Text(menu.title) && w.Count(menu.items.size(), "menu items");
    for (size_t k = 0; ok && k < menu.items.size(); k++) {
      const MenuItemLayout& item = menu.items[k];
      uint16_t submenu = kNoSubmenu;
      // An item without a submenu skips the lookup and keeps kNoSubmenu. A named one may stand
      // before or after this menu, since the index map was filled beforehand.
      ok = w.Text(item.text) && (item.submenu.empty() || indexOf(item.submenu, &submenu));
      w.U32(item.command);
      w.U16(item.commandKey);
      w.U8(item.modifiers);
      w.U8(item.mark);
      w.U16(item.flags);
      w.U16(submenu);
    }
  }
  for (size_t i = 0; ok && i < contents.bars.size(); i++) {
    const MenuBarContents& bar = contents.bars[i];
    ok = w.Text(bar.name) && w.Count(bar.menus.size(), "menus in a bar");
    // Made anew for each bar: a menu may stand in several bars, but only once in each.
    std::vector<bool> used(contents.menus.size());
    for (size_t k = 0; ok && k < bar.menus.size(); k++) {
      uint16_t index = 0;
      ok = indexOf(bar.menus[k], &index) &&
           (!used[index] || w.Fail("menu \"" + bar.menus[k] + "\" stands twice in a bar"));
      if (ok) used[index] = true;
      w.U16(index);
    }
  }
  if (!ok) {
    *reason = w.reason;
    return false;
  }
  *out = std::move(w.out);
  return true;
}

// Parses into a local NibContents, so a nib refused halfway leaves *out empty instead of partly
// filled. Once ok is false, the later loops and checks are passed over and the first reason
// stands.
bool ParseNib(const char* bytes, size_t size, NibContents* out, std::string* reason) {
  *out = NibContents();
  Reader r(bytes, size);
  uint16_t version = 0, windows = 0, menus = 0, bars = 0;
  NibContents c;
  // The size is tested first so that memcmp does not read past shorter data.
  bool ok = size >= 4 && memcmp(bytes, kMagic, 4) == 0;
  if (!ok) r.Fail("not a compiled nib");
  uint32_t magic;
  // Reading the magic again only steps over the four bytes compared above. Each count is checked
  // as it is read: a 12-byte nib that claims one window fails here, as a window needs 22 bytes and
  // 4 are left.
  ok = ok && r.U32(&magic) && r.U16(&version) &&
       (version == kNibFormatVersion || r.Fail("unknown nib format version")) &&
       r.Count(kMinWindow, &windows) && r.Count(kMinMenu, &menus) && r.Count(kMinBar, &bars);
  if (ok) c.windows.resize(windows);
  for (size_t i = 0; ok && i < c.windows.size(); i++) {
    WindowLayout& win = c.windows[i];
    uint16_t n = 0;
    ok = r.Text(&win.name) && r.U32(&win.windowClass) && r.U32(&win.attributes) &&
         r.R(&win.bounds) && r.Text(&win.title) && r.Count(kMinControl, &n);
    if (ok) win.controls.resize(n);
    for (size_t k = 0; ok && k < win.controls.size(); k++) ok = ReadControl(&r, 1, &win.controls[k]);
  }
  // Submenus are indexes until every menu is read.
  std::vector<std::vector<uint16_t>> submenus;
  if (ok) {
    c.menus.resize(menus);
    submenus.resize(menus);
  }
  for (size_t i = 0; ok && i < c.menus.size(); i++) {
    MenuLayout& menu = c.menus[i];
    uint16_t n = 0;
    ok = r.Text(&menu.name) && r.I16(&menu.menuID) && r.U16(&menu.flags) &&
         ((menu.flags & ~kMenuFlagsAll) == 0 || r.Fail("unknown menu flags")) &&
         r.Text(&menu.title) && r.Count(kMinItem, &n);
    if (ok) {
      menu.items.resize(n);
      submenus[i].resize(n);
    }
    for (size_t k = 0; ok && k < menu.items.size(); k++) {
      MenuItemLayout& item = menu.items[k];
      uint16_t submenu = 0;
      // The submenu index is compared with the header's menu count, not with the menus read so
      // far, so it may point to a later menu.
      ok = r.Text(&item.text) && r.U32(&item.command) && r.U16(&item.commandKey) &&
           r.U8(&item.modifiers) && r.U8(&item.mark) && r.U16(&item.flags) && r.U16(&submenu) &&
           ((item.modifiers & ~kMenuModifiersAll) == 0 || r.Fail("unknown command key modifiers")) &&
           ((item.flags & ~kMenuItemFlagsAll) == 0 || r.Fail("unknown menu item flags")) &&
           (submenu == kNoSubmenu || submenu < menus || r.Fail("a submenu is not a menu of the nib"));
      // In range even when the item failed, as submenus[i] was given the same size as the items.
      submenus[i][k] = submenu;
    }
  }
  // Runs only when every menu has been read and every index checked, so the names copied here are
  // final.
  for (size_t i = 0; ok && i < c.menus.size(); i++)
    for (size_t k = 0; k < c.menus[i].items.size(); k++)
      if (submenus[i][k] != kNoSubmenu) c.menus[i].items[k].submenu = c.menus[submenus[i][k]].name;
  if (ok) c.bars.resize(bars);
  for (size_t i = 0; ok && i < c.bars.size(); i++) {
    MenuBarContents& bar = c.bars[i];
    uint16_t n = 0;
    // Each entry is one uint16 index, hence two bytes.
    ok = r.Text(&bar.name) && r.Count(2, &n);
    std::vector<bool> used(menus);
    for (uint16_t k = 0; ok && k < n; k++) {
      uint16_t index = 0;
      // The range test has to come before used[index], which has just one slot for each menu.
      ok = r.U16(&index) && (index < menus || r.Fail("a bar's menu is not a menu of the nib")) &&
           (!used[index] || r.Fail("a menu stands twice in a bar"));
      if (ok) {
        used[index] = true;
        bar.menus.push_back(c.menus[index].name);
      }
    }
  }
  if (ok && !r.AtEnd()) ok = r.Fail("the nib has trailing bytes");
  if (!ok) {
    *reason = r.reason;
    return false;
  }
  *out = std::move(c);
  return true;
}

}  // namespace nib
