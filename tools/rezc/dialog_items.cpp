// Dialog item lists and their check against the layouts (see dialog_items.h).

#include "tools/rezc/dialog_items.h"

#include <map>
#include <set>
#include <utility>

#include "platform/bytes/big_endian.h"
#include "platform/encoding/encoding.h"
#include "platform/layouts/layouts.h"
#include "platform/layouts/nib_format.h"
#include "platform/memory/fourcc.h"

namespace rez {
namespace {

constexpr size_t kMaxItemText = 127;
constexpr int kItemTypeLimit = 23;

const char* const kTypeWords[kItemTypeLimit] = {
    "defaultButton", "endButton", "button",    "checkBox",     "radioButton", "popup",
    "editText",      "staticText", "icon",     "smallIcon",    "picture",     "userItem",
    "graphicPopup",  "border",     "lister",   "counter",      "toggle",      "gather",
    "stringPopup",   "stringText", "colourPopup", "reserved",  "tabs"};

const struct {
  const char* word;
  uint8_t bit;
} kFlagWords[] = {{"hidden", 1},     {"disabled", 2},  {"endsDialog", 4}, {"reset", 8},
                  {"arrows", 16},    {"smallFont", 32}, {"textPane", 64},  {"centred", 128}};

// The control kinds an item type binds to, and whether it must find one.
struct Binding {
  bool required;
  std::vector<nib::ControlKind> kinds;  // empty: any kind
};

Binding BindingOf(int type) {
  using K = nib::ControlKind;
  switch (type) {
    case 0: case 1: case 2: return {true, {K::kPushButton, K::kBevelButton}};
    case 3: return {true, {K::kCheckBox}};
    case 4: return {true, {K::kRadioButton}};
    case 5: case 18: return {true, {K::kPopupButton}};
    case 6: case 15: return {true, {K::kEditText}};
    case 7: case 19: return {true, {K::kStaticText}};
    case 8: case 9: case 10: return {false, {K::kImageWell, K::kBevelButton, K::kUserPane}};
    case 11: return {true, {K::kUserPane, K::kProgressBar}};
    case 12: case 14: case 20: return {true, {K::kUserPane}};
    case 13: return {false, {K::kGroupBox, K::kSeparator}};
    case 22: return {true, {K::kTabs}};
    default: return {false, {}};  // 16, 17, 21: never looked for
  }
}

const char* KindName(nib::ControlKind k) {
  static const char* const names[] = {"?",         "pushButton", "checkBox",   "radioButton", "radioGroup",
                                      "popupButton", "editText",  "staticText", "groupBox",    "tabs",
                                      "userPane",  "littleArrows", "scrollBar", "progressBar", "bevelButton",
                                      "imageWell", "separator", "slider"};
  return k < nib::kControlKindLimit ? names[k] : "?";
}

std::string SignatureText(uint32_t sig) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = char((sig >> shift) & 0xFF);
    s += c ? std::string(1, c) : std::string("\\0");
  }
  return s + "'";
}

typedef std::map<std::pair<uint32_t, int32_t>, nib::ControlKind> ControlKinds;

void Collect(const std::vector<nib::ControlLayout>& controls, ControlKinds* out) {
  for (const nib::ControlLayout& c : controls) {
    out->emplace(std::make_pair(c.controlID.signature, c.controlID.id), c.kind);
    Collect(c.children, out);
  }
}

class DialogCompiler {
 public:
  DialogCompiler(const ControlKinds& kinds, std::string* errors) : kinds_(kinds), errors_(errors) {}

  bool Compile(const std::string& path, const Declaration& d, res::ResourceToWrite* r) {
    path_ = path;
    const std::vector<Value>& a = d.arguments;
    if (a.empty() || a.size() > 2 || a[0].kind != Value::kNumber || (a.size() == 2 && a[1].kind != Value::kString)) {
      return Error(d.line, "write a dialog as: dialog number [\"name\"] { size: [h w] items: [...] }");
    }
    if (a[0].number < -32768 || a[0].number > 32767) return Error(d.line, "a dialog number lies in -32768..32767");
    number_ = int16_t(a[0].number);
    r->type = FourCC("DLGI");
    r->id = number_;
    if (a.size() == 2 && !Text(a[1], 255, &r->name)) return false;
    const Value* size = Entry(d.body, "size");
    const Value* items = Entry(d.body, "items");
    for (const auto& e : d.body.entries)
      if (e.first != "size" && e.first != "items") return Error(e.second[0].line, "no field named '" + e.first + "'");
    if (!size || size->kind != Value::kList || size->items.size() != 2) return Error(d.line, "size: [height width] is required");
    if (!items || items->kind != Value::kList || items->items.empty())
      return Error(d.line, "items: a list of at least one item is required");
    if (items->items.size() > 255) return Error(items->line, "a dialog holds at most 255 items");
    int64_t height, width;
    if (!Number(size->items[0], 0, 32767, &height) || !Number(size->items[1], 0, 32767, &width)) return false;
    be::Writer w(&r->data);
    w.U16(uint16_t(items->items.size() - 1));
    w.U16(uint16_t(width));
    w.U16(uint16_t(height));
    w.U16(0);
    bool ok = true;
    for (size_t i = 0; i < items->items.size(); i++) ok = Item(items->items[i], int(i + 1), &r->data) && ok;
    return ok;
  }

 private:
  bool Error(int line, const std::string& message) {
    *errors_ += path_ + ":" + std::to_string(line) + ": " + message + "\n";
    return false;
  }
  static const Value* Entry(const Value& block, const char* name) {
    for (const auto& e : block.entries)
      if (e.first == name && e.second.size() == 1) return &e.second[0];
    return nullptr;
  }
  bool Number(const Value& v, int64_t low, int64_t high, int64_t* out) {
    if (v.kind != Value::kNumber) return Error(v.line, "expected a number");
    if (v.number < low || v.number > high)
      return Error(v.line, std::to_string(v.number) + " lies outside " + std::to_string(low) + ".." + std::to_string(high));
    *out = v.number;
    return true;
  }
  bool Text(const Value& v, size_t maxBytes, std::string* out) {
    if (v.kind != Value::kString) return Error(v.line, "expected a string");
    size_t bad = 0;
    if (!enc::FromUTF8(v.text, enc::Encoding::kMacRoman, out, &bad))
      return Error(v.line, "the text has no MacRoman form at byte " + std::to_string(bad));
    if (out->size() > maxBytes)
      return Error(v.line, "text is " + std::to_string(out->size()) + " bytes in MacRoman, more than " +
                               std::to_string(maxBytes));
    return true;
  }

  bool Item(const Value& v, int n, std::string* out) {
    if (v.kind != Value::kBlock) return Error(v.line, "an item is a block { type: ... bounds: [...] }");
    static const char* const kFields[] = {"type", "bounds", "flags", "short", "data", "value", "text"};
    for (const auto& e : v.entries) {
      bool known = false;
      for (const char* f : kFields) known = known || e.first == f;
      if (!known) return Error(e.second[0].line, "no item field named '" + e.first + "'");
      if (e.second.size() != 1) return Error(e.second[0].line, "field '" + e.first + "' takes one value");
    }
    int type = -1;
    const Value* t = Entry(v, "type");
    if (!t) return Error(v.line, "item " + std::to_string(n) + " has no type");
    if (t->kind == Value::kWord) {
      for (int i = 0; i < kItemTypeLimit; i++)
        if (t->text == kTypeWords[i]) type = i;
      if (type < 0) return Error(t->line, "unknown item type '" + t->text + "'");
    } else {
      int64_t x;
      if (!Number(*t, 0, kItemTypeLimit - 1, &x)) return false;
      type = int(x);
    }
    int64_t rect[4] = {0, 0, 0, 0};
    const Value* b = Entry(v, "bounds");
    if (!b || b->kind != Value::kList || b->items.size() != 4)
      return Error(v.line, "item " + std::to_string(n) + " needs bounds: [top left bottom right]");
    for (int i = 0; i < 4; i++)
      if (!Number(b->items[size_t(i)], -32768, 32767, &rect[i])) return false;
    uint8_t flags = 0;
    if (const Value* f = Entry(v, "flags")) {
      if (f->kind != Value::kList) return Error(f->line, "flags are a list of words");
      for (const Value& word : f->items) {
        bool found = false;
        for (const auto& fw : kFlagWords)
          if (word.kind == Value::kWord && word.text == fw.word) {
            flags |= fw.bit;
            found = true;
          }
        if (!found) return Error(word.line, "unknown item flag");
      }
    }
    int64_t shortValue = 0, value = 0;
    if (const Value* s = Entry(v, "short"))
      if (!Number(*s, -32768, 32767, &shortValue)) return false;
    if (const Value* s = Entry(v, "value"))
      if (!Number(*s, INT32_MIN, INT32_MAX, &value)) return false;
    std::string data(4, '\0');
    if (const Value* s = Entry(v, "data")) {
      if (s->kind == Value::kBytes) {
        if (s->text.size() != 4) return Error(s->line, "data is four bytes");
        data = s->text;
      } else {
        int64_t x;
        if (!Number(*s, INT32_MIN, UINT32_MAX, &x)) return false;
        data.clear();
        be::Writer(&data).U32(uint32_t(x));
      }
    }
    std::string text;
    if (const Value* s = Entry(v, "text"))
      if (!Text(*s, kMaxItemText, &text)) return false;
    if (!Bound(v.line, n, type)) return false;
    be::Writer w(out);
    for (int64_t c : rect) w.U16(uint16_t(c));
    w.U8(uint8_t(type));
    w.U8(flags);
    w.U16(uint16_t(shortValue));
    out->append(data);
    w.U32(uint32_t(value));
    w.U8(uint8_t(text.size()));
    out->append(text);
    return true;
  }

  // The item's control in the layouts, as its type needs it.
  bool Bound(int line, int n, int type) {
    uint32_t sig = nib::DialogSignature(number_);
    std::string what = "dialog " + std::to_string(number_) + " item " + std::to_string(n) + " (" + kTypeWords[type] + ")";
    Binding binding = BindingOf(type);
    auto found = kinds_.find({sig, n});
    if (found == kinds_.end()) {
      if (binding.required)
        return Error(line, what + " has no control " + SignatureText(sig) + " " + std::to_string(n) + " in any layout");
      return true;
    }
    bool right = binding.kinds.empty();
    for (nib::ControlKind k : binding.kinds) right = right || k == found->second;
    if (!right)
      return Error(line, what + " is bound to a " + KindName(found->second) + ", not a " + KindName(binding.kinds[0]));
    if (type == 15) {
      auto arrows = kinds_.find({sig, n + 1000});
      if (arrows != kinds_.end() && arrows->second != nib::kLittleArrows)
        return Error(line, what + ": control " + std::to_string(n + 1000) + " must be littleArrows, not " +
                               KindName(arrows->second));
    }
    return true;
  }

  // Declared item lists of every file, for the panel lists to look up.
 public:
  std::set<int64_t> itemLists;

  // panels number ["name"] { dialog: d  panels: [{ items: n title: "..." owner: [a b c d] } ...] }
  bool CompilePanels(const std::string& path, const Declaration& d, res::ResourceToWrite* r) {
    path_ = path;
    const std::vector<Value>& a = d.arguments;
    if (a.empty() || a.size() > 2 || a[0].kind != Value::kNumber || (a.size() == 2 && a[1].kind != Value::kString))
      return Error(d.line, "write a panel list as: panels number [\"name\"] { dialog: d panels: [...] }");
    if (a[0].number < -32768 || a[0].number > 32767) return Error(d.line, "a panel list number lies in -32768..32767");
    r->type = FourCC("PNEL");
    r->id = int16_t(a[0].number);
    if (a.size() == 2 && !Text(a[1], 255, &r->name)) return false;
    for (const auto& e : d.body.entries)
      if (e.first != "dialog" && e.first != "panels") return Error(e.second[0].line, "no field named '" + e.first + "'");
    const Value* dialog = Entry(d.body, "dialog");
    const Value* panels = Entry(d.body, "panels");
    int64_t main = 0;
    if (!dialog) return Error(d.line, "dialog: the panel dialog's item list number is required");
    if (!Number(*dialog, -32768, 32767, &main)) return false;
    if (!panels || panels->kind != Value::kList || panels->items.empty() || panels->items.size() > 254)
      return Error(d.line, "panels: a list of 1 to 254 panels is required");
    be::Writer w(&r->data);
    w.U16(uint16_t(panels->items.size()));
    r->data.append(20, '\0');  // the procedures and values, filled in by the owner
    uint32_t sig = nib::DialogSignature(int16_t(main));
    for (const Value& p : panels->items) {
      if (p.kind != Value::kBlock) return Error(p.line, "a panel is a block { items: n title: \"...\" }");
      for (const auto& e : p.entries)
        if (e.first != "items" && e.first != "title" && e.first != "owner")
          return Error(e.second[0].line, "no panel field named '" + e.first + "'");
      const Value* items = Entry(p, "items");
      int64_t number = 0;
      if (!items) return Error(p.line, "a panel needs items: its item list number");
      if (!Number(*items, -32768, 32767, &number)) return false;
      if (!itemLists.count(number))
        return Error(items->line, "panel item list " + std::to_string(number) + " is not declared");
      if (!kinds_.count({sig, int32_t(number)}))
        return Error(items->line, "panel " + std::to_string(number) + " has no pane " + SignatureText(sig) + " " +
                                      std::to_string(number) + " in any layout");
      std::string title;
      if (const Value* t = Entry(p, "title"))
        if (!Text(*t, 31, &title)) return false;
      r->data.push_back(char(title.size()));
      r->data.append(title);
      r->data.append(31 - title.size(), '\0');
      w.U16(uint16_t(number));
      w.U32(0);  // value
      w.U32(0);  // data handle
      w.U32(0);  // item list
      int64_t owner[4] = {0, 0, 0, 0};
      if (const Value* o = Entry(p, "owner")) {
        if (o->kind != Value::kList || o->items.size() != 4) return Error(o->line, "owner: [a b c d]");
        for (int i = 0; i < 4; i++)
          if (!Number(o->items[size_t(i)], -32768, 32767, &owner[i])) return false;
      }
      for (int64_t v : owner) {
        w.U16(uint16_t(v));
        w.U16(0);
      }
    }
    return true;
  }

 private:
  const ControlKinds& kinds_;
  std::string* errors_;
  std::string path_;
  int16_t number_ = 0;
};

}  // namespace

bool IsDialogItemsKeyword(const std::string& keyword) { return keyword == "dialog" || keyword == "panels"; }

void CompileDialogItems(const std::vector<SourceFile>& files, const std::vector<res::ResourceToWrite>& nibs,
                        std::vector<res::ResourceToWrite>* out, std::string* errors) {
  ControlKinds kinds;
  for (const res::ResourceToWrite& r : nibs) {
    nib::NibContents contents;
    std::string reason;
    if (r.type != nib::kNibResourceType || !nib::ParseNib(r.data.data(), r.data.size(), &contents, &reason)) continue;
    for (const nib::WindowLayout& w : contents.windows) Collect(w.controls, &kinds);
  }
  DialogCompiler compiler(kinds, errors);
  for (const SourceFile& f : files)
    for (const Declaration& d : f.declarations) {
      if (d.keyword != "dialog") continue;
      res::ResourceToWrite r;
      if (compiler.Compile(f.path, d, &r)) out->push_back(std::move(r));
      if (!d.arguments.empty() && d.arguments[0].kind == Value::kNumber) compiler.itemLists.insert(d.arguments[0].number);
    }
  for (const SourceFile& f : files)
    for (const Declaration& d : f.declarations) {
      if (d.keyword != "panels") continue;
      res::ResourceToWrite r;
      if (compiler.CompilePanels(f.path, d, &r)) out->push_back(std::move(r));
    }
}

}  // namespace rez
