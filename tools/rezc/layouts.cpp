// Layout declarations: reading window, control, menu and menu bar blocks into
// nib records, checking them, and encoding one 'nib ' resource per nib (see
// layouts.h and resources/FORMAT.md).

#include "tools/rezc/layouts.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "platform/encoding/encoding.h"
#include "platform/layouts/nib_format.h"

namespace rez {
namespace {

// Turns window, menu and menubar declarations into 'nib ' resources with one LayoutCompiler in two
// phases. CompileLayouts first hands it the declarations of all files; Declare picks the nib by
// name, so a nib may be spread over several files, and a reader for each sort of layout builds its
// record through Fields, which catches repeated and unknown entries. Finish then checks the
// references between menus, which needs the complete set, and encodes the nibs. Errors gather as
// text on the way, so one run can report many, and if there are errors after the checks, nothing
// is encoded.
struct Named {
  const char* name;
  uint32_t value;
};

// Window classes and attributes, as the window server numbers them.
const Named kWindowClasses[] = {
    {"alert", 1},    {"movableAlert", 2}, {"modal", 3},    {"movableModal", 4}, {"floating", 5},
    {"document", 6}, {"utility", 8},      {"toolbar", 12}, {"plain", 13},
};
// Two names stand for several bits, which Words ors in like single ones: fullZoom is 3 << 1 = 6,
// both zoom bits (2 and 4), and standardDocument is 0x1F, the five bits from closeBox to
// resizable.
const Named kWindowAttributes[] = {
    {"closeBox", 1u << 0},         {"horizontalZoom", 1u << 1},  {"verticalZoom", 1u << 2},
    {"fullZoom", 3u << 1},         {"collapseBox", 1u << 3},     {"resizable", 1u << 4},
    {"noTitleBar", 1u << 9},       {"standardHandler", 1u << 25}, {"inWindowMenu", 1u << 27},
    {"liveResize", 1u << 28},      {"standardDocument", 0x1Fu},
};

// A kind added here also needs a look at ControlFlags, at the kind lists in KindEntries and at the
// defaults and the ranged list in ControlValues, since each of them names kinds one by one.
const Named kControlKinds[] = {
    {"pushButton", nib::kPushButton},     {"checkBox", nib::kCheckBox},
    {"radioButton", nib::kRadioButton},   {"radioGroup", nib::kRadioGroup},
    {"popupButton", nib::kPopupButton},   {"editText", nib::kEditText},
    {"staticText", nib::kStaticText},     {"groupBox", nib::kGroupBox},
    {"tabs", nib::kTabs},                 {"userPane", nib::kUserPane},
    {"littleArrows", nib::kLittleArrows}, {"scrollBar", nib::kScrollBar},
    {"progressBar", nib::kProgressBar},   {"bevelButton", nib::kBevelButton},
    {"imageWell", nib::kImageWell},       {"separator", nib::kSeparator},
    {"slider", nib::kSlider},
};

// Each control flag with the kinds it belongs to (none listed: every kind).
struct FlagRule {
  const char* name;
  uint16_t flag;
  std::vector<nib::ControlKind> kinds;
};
const std::vector<FlagRule>& ControlFlags() {
  // Built on the first call and kept to the end of the program, so ControlFlagList can hold a
  // pointer to a rule after its search loop has ended.
  static const std::vector<FlagRule> rules = {
      {"hidden", nib::kControlHidden, {}},
      {"disabled", nib::kControlDisabled, {}},
      {"default", nib::kControlDefault, {nib::kPushButton}},
      {"cancel", nib::kControlCancel, {nib::kPushButton}},
      {"indeterminate", nib::kControlIndeterminate, {nib::kProgressBar}},
      {"liveTracking", nib::kControlLiveTracking, {nib::kScrollBar}},
      {"delayedMenu", nib::kControlDelayedMenu, {nib::kBevelButton}},
      {"smallFont", nib::kControlSmallFont, {}},
      {"center", nib::kControlCentered, {nib::kStaticText, nib::kEditText}},
      {"right", nib::kControlRightAligned, {nib::kStaticText, nib::kEditText}},
  };
  return rules;
}

// MenuItem narrows the or-ed result to eight bits, so a modifier added here must have a value
// below 256.
const Named kModifiers[] = {
    {"shift", nib::kMenuShiftModifier},
    {"option", nib::kMenuOptionModifier},
    {"control", nib::kMenuControlModifier},
    {"noCommand", nib::kMenuNoCommandModifier},
};

bool Is(nib::ControlKind k, std::initializer_list<nib::ControlKind> kinds) {
  for (nib::ControlKind x : kinds)
    if (k == x) return true;
  return false;
}

// Writes an ID for messages as its four signature bytes and its number. Zero bytes are spelled
// out, because the signature of a short dialog number is padded with them: dialog 128 with control
// 5 reads '128\0' 5.
std::string ControlText(const nib::ControlID& id) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = char((id.signature >> shift) & 0xFF);
    s += c ? std::string(1, c) : "\\0";
  }
  return s + "' " + std::to_string(id.id);
}

// One nib as it is gathered from the declarations, with where each layout
// was declared for the messages of the checks made at the end.
struct Where {
  std::string path;
  int line;
};
struct NibBeingBuilt {
  nib::NibContents contents;
  // Each runs parallel to its vector in contents: windowAt[i] is the place of contents.windows[i],
  // and so on. Push to both or to neither, or the messages name the wrong declaration.
  std::vector<Where> windowAt, menuAt, barAt;
  std::vector<std::vector<Where>> itemAt;   // per menu, per item
};

class LayoutCompiler {
 public:
  // Doubles as the failure state: Finish encodes nothing unless this is still empty after its
  // checks. A reader that drops a declaration must therefore have added a message first.
  std::string errors;

  void Declare(const std::string& path, const Declaration& d) {
    // Error takes the file name from path_, so it is set before the first check that can fail.
    path_ = path;
    const std::vector<Value>& a = d.arguments;
    if (a.size() != 2 || a[0].kind != Value::kString || a[1].kind != Value::kString) {
      Error(d.line, "write a layout as: " + d.keyword + " \"nib\" \"name\" { ... }");
      return;
    }
    std::string nibName, name;
    if (!Text(a[0], &nibName) || !Text(a[1], &name)) return;
    if (nibName.empty() || nibName.size() > 255) {
      Error(a[0].line, "a nib's name has 1 to 255 bytes");
      return;
    }
    if (name.empty()) {
      Error(a[1].line, "a layout's name cannot be empty");
      return;
    }
    // Creates the nib on first mention, even if the declaration then fails. An empty nib left
    // behind that way is not written, because the failure has added a message and Finish stops on
    // it.
    NibBeingBuilt& nb = nibs_[nibName];
    if (d.body.kind != Value::kBlock) return Error(d.line, "expected a block");
    if (d.keyword == "window") DeclareWindow(&nb, name, d);
    else if (d.keyword == "menu") DeclareMenu(&nb, name, d);
    else DeclareMenuBar(&nb, name, d);
  }

  // The checks across declarations, then the resources.
  void Finish(std::vector<res::ResourceToWrite>* out) {
    for (auto& entry : nibs_) Resolve(&entry.second);
    // Resolve reports through the same string, so this one test covers errors from reading and
    // from the checks across declarations.
    if (!errors.empty()) return;
    // IDs run upward from 128 in 16 bits. With the largest count allowed, 32639, the last nib gets
    // 32766 and the final id++ reaches 32767, which still fits.
    if (nibs_.size() > size_t(32767 - 128)) {
      errors += "too many nibs\n";
      return;
    }
    int16_t id = 128;
    // The map yields the nibs sorted by name, so the IDs do not depend on the order of files or
    // declarations. Adding a nib whose name sorts earlier shifts the IDs of those after it.
    for (const auto& entry : nibs_) {
      res::ResourceToWrite r;
      r.type = nib::kNibResourceType;
      r.id = id++;
      r.name = entry.first;
      std::string reason;
      if (!nib::BuildNib(entry.second.contents, &r.data, &reason)) {
        errors += "nib \"" + entry.first + "\": " + reason + "\n";
        // The other nibs are still built, so *out can hold some resources although errors were
        // reported. The caller has to go by the errors, not by what *out contains.
        continue;
      }
      out->push_back(std::move(r));
    }
  }

 private:
  // --- messages ---
  void Error(int line, const std::string& message) {
    errors += path_ + ":" + std::to_string(line) + ": " + message + "\n";
  }
  // For the checks made in Finish: by then path_ holds the file declared last, so the place has to
  // come from the stored Where.
  void ErrorAt(const Where& w, const std::string& message) {
    errors += w.path + ":" + std::to_string(w.line) + ": " + message + "\n";
  }

  // The entries of a block, each taken at most once; Done reports the others.
  class Fields {
   public:
    Fields(LayoutCompiler* c, const Value& block, const char* what) : c_(c), block_(block), what_(what) {
      for (size_t i = 0; i < block.entries.size(); i++) {
        for (size_t j = 0; j < i; j++) {
          if (block.entries[j].first == block.entries[i].first) {
            c->Error(block.entries[i].second[0].line, "'" + block.entries[i].first + "' is given twice");
            ok = false;
          }
        }
        if (block.entries[i].second.size() != 1) {
          c->Error(block.entries[i].second[1].line, "'" + block.entries[i].first + "' takes one value");
          ok = false;
        }
      }
    }
    // Returns the entry's value, or null when it is absent, and marks the name as known either
    // way. The pointer leads into the declaration's own block and is valid as long as that is.
    const Value* Get(const char* name) {
      taken_.insert(name);
      for (const auto& e : block_.entries)
        if (e.first == name) return &e.second[0];
      return nullptr;
    }
    // Call it after the last Get: an entry not asked for by then is reported as unknown. The
    // result also includes what the constructor found.
    bool Done() {
      for (const auto& e : block_.entries) {
        if (!taken_.count(e.first)) {
          c_->Error(e.second[0].line, std::string(what_) + " has no entry '" + e.first + "'");
          ok = false;
        }
      }
      return ok;
    }
    // May already be false after construction, which is why the readers start their own ok from
    // it.
    bool ok = true;

   private:
    LayoutCompiler* c_;
    // Borrowed, not copied: the block must outlive this object.
    const Value& block_;
    const char* what_;
    std::set<std::string> taken_;
  };

  // --- values ---
  bool Text(const Value& v, std::string* out) {
    if (v.kind != Value::kString) {
      Error(v.line, "expected a string");
      return false;
    }
    // Converting from UTF-8 to UTF-8 serves only as a validity test; the converted copy is dropped
    // and the original bytes are stored. An empty text skips the test and is accepted.
    std::string checked;
    if (!v.text.empty() &&
        !enc::Convert(v.text.data(), v.text.size(), enc::Encoding::kUTF8, enc::Encoding::kUTF8, &checked)) {
      Error(v.line, "the text is not UTF-8");
      return false;
    }
    // Counts bytes, not characters: a letter that takes two bytes in UTF-8 counts twice.
    if (v.text.size() > 0xFFFF) {
      Error(v.line, "a text has at most 65535 bytes");
      return false;
    }
    *out = v.text;
    return true;
  }

  // Both ends of the range are allowed, and *out is written only on success.
  bool Number(const Value& v, int64_t low, int64_t high, int64_t* out) {
    if (v.kind != Value::kNumber) {
      Error(v.line, "expected a number");
      return false;
    }
    if (v.number < low || v.number > high) {
      Error(v.line, std::to_string(v.number) + " lies outside " + std::to_string(low) + ".." +
                        std::to_string(high));
      return false;
    }
    *out = v.number;
    return true;
  }
  // A null value means the entry was left out: that succeeds and leaves *out at its default. The
  // cast to T does not check anything, so low..high must fit T.
  template <typename T>
  bool NumberAs(const Value* v, int64_t low, int64_t high, T* out) {
    if (!v) return true;
    int64_t n = 0;
    if (!Number(*v, low, high, &n)) return false;
    *out = T(n);
    return true;
  }
  bool Int16(const Value* v, int16_t* out) { return NumberAs(v, INT16_MIN, INT16_MAX, out); }
  bool Int32(const Value* v, int32_t* out) { return NumberAs(v, INT32_MIN, INT32_MAX, out); }
  bool Flag01(const Value* v, bool* out) {
    // Starts from the present value, so that a missing entry keeps the caller's default instead of
    // becoming false.
    int n = *out;
    if (!NumberAs(v, 0, 1, &n)) return false;
    *out = n != 0;
    return true;
  }

  // A command: a four-character code, or 0 for none.
  bool Command(const Value* v, uint32_t* out) {
    if (!v) return true;
    if (v->kind == Value::kCode) {
      *out = uint32_t(v->number);
      return true;
    }
    if (v->kind == Value::kNumber && v->number == 0) {
      *out = 0;
      return true;
    }
    Error(v->line, "a command is a four-character code like 'open', or 0");
    return false;
  }

  // Looks the word up and stores its value. On failure *out is untouched and the message lists the
  // whole table, so new table entries show up there by themselves.
  bool Word(const Value& v, const Named* table, size_t n, const char* what, uint32_t* out) {
    if (v.kind == Value::kWord) {
      for (size_t i = 0; i < n; i++) {
        if (v.text == table[i].name) {
          *out = table[i].value;
          return true;
        }
      }
    }
    std::string known;
    for (size_t i = 0; i < n; i++) known += std::string(i ? ", " : "") + table[i].name;
    Error(v.line, std::string("expected ") + what + ": " + known);
    return false;
  }

  // A list of words of the table, or-ed together.
  bool Words(const Value* v, const Named* table, size_t n, const char* what, uint32_t* out) {
    // The bits are or-ed into what *out already holds, so the caller starts it at zero. After a
    // bad word the earlier bits remain, which does no harm as the callers then drop the record.
    if (!v) return true;
    if (v->kind != Value::kList) {
      Error(v->line, std::string("expected a list of ") + what);
      return false;
    }
    for (const Value& item : v->items) {
      uint32_t bit = 0;
      if (!Word(item, table, n, what, &bit)) return false;
      *out |= bit;
    }
    return true;
  }

  // [top left bottom right], 16-bit each, not inside out.
  bool Bounds(const Value* v, int line, Rect* out) {
    if (!v) {
      Error(line, "'bounds' is missing");
      return false;
    }
    if (v->kind != Value::kList || v->items.size() != 4) {
      Error(v->line, "bounds are [top left bottom right]");
      return false;
    }
    int64_t n[4];
    for (int i = 0; i < 4; i++)
      if (!Number(v->items[i], INT16_MIN, INT16_MAX, &n[i])) return false;
    // Equal edges pass: [10 20 10 50] is a rectangle of height 0. [10 20 5 50] fails, because its
    // bottom 5 lies above its top 10.
    if (n[2] < n[0] || n[3] < n[1]) {
      Error(v->line, "bounds are [top left bottom right]: bottom lies above top or right left of left");
      return false;
    }
    *out = Rect{int16_t(n[0]), int16_t(n[1]), int16_t(n[2]), int16_t(n[3])};
    return true;
  }

  // A signature: a four-character code, or a dialog number whose decimal
  // text (first four characters, padded with zero bytes) is the code.
  bool Signature(const Value& v, uint32_t* out) {
    if (v.kind == Value::kCode) {
      *out = uint32_t(v.number);
      return true;
    }
    int64_t n = 0;
    if (v.kind != Value::kNumber) {
      Error(v.line, "a signature is a code like 'SMPL' or a dialog number");
      return false;
    }
    if (!Number(v, INT16_MIN, INT16_MAX, &n)) return false;
    *out = nib::DialogSignature(int16_t(n));
    return true;
  }

  // --- windows and controls ---
  void DeclareWindow(NibBeingBuilt* nb, const std::string& name, const Declaration& d) {
    for (size_t i = 0; i < nb->contents.windows.size(); i++) {
      if (nb->contents.windows[i].name == name) {
        const Where& first = nb->windowAt[i];
        return Error(d.line, "window \"" + name + "\" is declared twice (first at " + first.path + ":" +
                                 std::to_string(first.line) + ")");
      }
    }
    nib::WindowLayout w;
    w.name = name;
    Fields f(this, d.body, "a window");
    const Value* cls = f.Get("class");
    // Throughout the readers the new check stands left of && and the old ok right of it, so the
    // check runs even after an earlier failure and its errors are reported too. Swapping the sides
    // would silence everything after the first error.
    bool ok = f.ok;
    if (!cls) {
      Error(d.line, "'class' is missing");
      ok = false;
    } else {
      ok = Word(*cls, kWindowClasses, std::size(kWindowClasses), "a window class", &w.windowClass) && ok;
    }
    ok = Words(f.Get("attributes"), kWindowAttributes, std::size(kWindowAttributes), "window attributes",
               &w.attributes) && ok;
    ok = Bounds(f.Get("bounds"), d.line, &w.bounds) && ok;
    if (const Value* t = f.Get("title")) ok = Text(*t, &w.title) && ok;
    bool hasSignature = false;
    uint32_t signature = 0;
    if (const Value* s = f.Get("signature")) {
      hasSignature = Signature(*s, &signature);
      ok = hasSignature && ok;
    }
    // Fetched before Done, so that it counts as known, but read only after it. The controls need
    // the window's signature, and they are skipped when the window's own entries are wrong.
    const Value* controls = f.Get("controls");
    ok = f.Done() && ok;
    if (ok && controls)
      ok = ControlList(*controls, hasSignature, signature, 1, nib::kControlKindLimit, &w.controls);
    if (!ok) return;
    // One default and one cancel button; control IDs other than 0 only once.
    std::set<std::pair<uint32_t, int32_t>> ids;
    int defaults = 0, cancels = 0;
    // Walks embedded controls as well, so the limits on IDs and buttons hold for the whole window
    // and not just for one list. It is a std::function because a lambda cannot call itself by
    // name.
    std::function<void(std::vector<nib::ControlLayout>&)> visit = [&](std::vector<nib::ControlLayout>& list) {
      for (nib::ControlLayout& c : list) {
        if (c.controlID.id != 0 && !ids.emplace(c.controlID.signature, c.controlID.id).second)
          Error(d.line, "window \"" + name + "\" has two controls with the ID " + ControlText(c.controlID));
        defaults += (c.flags & nib::kControlDefault) != 0;
        cancels += (c.flags & nib::kControlCancel) != 0;
        visit(c.children);
      }
    };
    visit(w.controls);
    if (defaults > 1) Error(d.line, "window \"" + name + "\" has more than one default button");
    if (cancels > 1) Error(d.line, "window \"" + name + "\" has more than one cancel button");
    // Reached even when the three checks above have complained. The window is kept so that a
    // second declaration of the same name is still noticed; the messages keep Finish from writing
    // it.
    nb->contents.windows.push_back(std::move(w));
    nb->windowAt.push_back(Where{path_, d.line});
  }

  // A list of control blocks; parentKind limits what may be embedded
  // (kControlKindLimit: anything).
  bool ControlList(const Value& v, bool hasSignature, uint32_t signature, int depth, int parentKind,
                   std::vector<nib::ControlLayout>* out) {
    if (v.kind != Value::kList) {
      Error(v.line, "expected a list of controls [ { ... } ]");
      return false;
    }
    // The window's own list has depth 1 and each container adds 1. The limit is tested on the
    // list, so one that is too deep is refused even when it is empty.
    if (depth > nib::kMaxEmbedding) {
      Error(v.line, "controls are embedded more than " + std::to_string(nib::kMaxEmbedding) + " deep");
      return false;
    }
    bool ok = true;
    for (const Value& item : v.items) {
      nib::ControlLayout c;
      // A control that fails is left out and the loop goes on, so errors in its siblings are found
      // in the same run.
      if (!Control(item, hasSignature, signature, depth, &c)) {
        ok = false;
        continue;
      }
      if (parentKind == nib::kRadioGroup && c.kind != nib::kRadioButton) {
        Error(item.line, "a radio group holds radio buttons only");
        ok = false;
        continue;
      }
      out->push_back(std::move(c));
    }
    return ok;
  }

  // A control's ID: a number under the window's signature, or [signature
  // number].
  bool ControlId(const Value* id, bool hasSignature, uint32_t signature, nib::ControlLayout* c) {
    if (!id) return true;
    bool ok = true;
    // The pair form carries its own signature and so works in a window that has none. A bare
    // number takes the window's signature and is refused without one.
    if (id->kind == Value::kList && id->items.size() == 2) {
      ok = Signature(id->items[0], &c->controlID.signature) && ok;
      ok = Int32(&id->items[1], &c->controlID.id) && ok;
    } else if (id->kind == Value::kNumber) {
      if (!hasSignature) {
        Error(id->line, "a control ID without a signature needs the window's 'signature'");
        ok = false;
      }
      c->controlID.signature = signature;
      ok = Int32(id, &c->controlID.id) && ok;
    } else {
      Error(id->line, "a control ID is a number, or [signature number]");
      ok = false;
    }
    return ok;
  }

  // Flags, each only on the kinds it belongs to.
  bool ControlFlagList(const Value* flags, const Value& kind, nib::ControlLayout* c) {
    // Needs c->kind to be set already, since the rules are matched against it.
    if (!flags) return true;
    bool ok = true;
    if (flags->kind != Value::kList) {
      Error(flags->line, "expected a list of control flags");
      ok = false;
    } else {
      for (const Value& w : flags->items) {
        const FlagRule* rule = nullptr;
        for (const FlagRule& r : ControlFlags())
          if (w.kind == Value::kWord && w.text == r.name) rule = &r;
        if (!rule) {
          std::string known;
          for (const FlagRule& r : ControlFlags()) known += std::string(known.empty() ? "" : ", ") + r.name;
          Error(w.line, "expected control flags: " + known);
          ok = false;
        } else if (!rule->kinds.empty() &&
                   std::find(rule->kinds.begin(), rule->kinds.end(), c->kind) == rule->kinds.end()) {
          Error(w.line, std::string("flag '") + rule->name + "' does not belong to a " + kind.text);
          ok = false;
        } else {
          c->flags |= rule->flag;
        }
      }
    }
    // Tested on the collected bits after the loop, so the order of the two words in the list does
    // not matter.
    if ((c->flags & nib::kControlCentered) && (c->flags & nib::kControlRightAligned)) {
      Error(flags->line, "a text is either centred or flush right");
      ok = false;
    }
    return ok;
  }

  // Entries of particular kinds: a menu and its title width, a content
  // picture, tab titles and the controls a container holds.
  bool KindEntries(Fields& f, const Value& v, const Value& kind, bool hasSignature, uint32_t signature, int depth,
                   nib::ControlLayout* c) {
    bool ok = true;
    // Fetches an entry that only some kinds may have. It calls Get even for a wrong kind, so Done
    // does not report the entry a second time, and then returns null so that the caller treats it
    // as absent.
    auto only = [&](const char* entry, std::initializer_list<nib::ControlKind> kinds) -> const Value* {
      const Value* e = f.Get(entry);
      if (e && !Is(c->kind, kinds)) {
        Error(e->line, std::string("'") + entry + "' does not belong to a " + kind.text);
        ok = false;
        return nullptr;
      }
      return e;
    };
    // The lambda lowers ok itself when the kind is wrong. That failure survives because ok is read
    // on the right of &&, after the call; with ok on the left, the old true would overwrite it.
    ok = Int16(only("menu", {nib::kPopupButton, nib::kBevelButton}), &c->menuID) && ok;
    ok = Int16(only("titleWidth", {nib::kPopupButton}), &c->titleWidth) && ok;
    if (const Value* content = only("content", {nib::kBevelButton, nib::kImageWell})) {
      const std::set<int64_t> kinds = {0x49434E23, 0x5349434E, 0x50494354};  // 'ICN#' 'SICN' 'PICT'
      // The order of the tests matters: the list and its size are checked before items[0] is
      // touched. Only the type is restricted here; the ID may be any 16-bit number.
      if (content->kind != Value::kList || content->items.size() != 2 ||
          content->items[0].kind != Value::kCode || !kinds.count(content->items[0].number)) {
        Error(content->line, "content is ['ICN#' id], ['SICN' id] or ['PICT' id]");
        ok = false;
      } else {
        c->contentType = uint32_t(content->items[0].number);
        ok = Int16(&content->items[1], &c->contentID) && ok;
      }
    }
    if (const Value* tabs = only("tabs", {nib::kTabs})) {
      if (tabs->kind != Value::kList) {
        Error(tabs->line, "expected a list of tab titles");
        ok = false;
      } else {
        for (const Value& t : tabs->items) {
          std::string title;
          ok = Text(t, &title) && ok;
          // Pushed even when the text was bad, so the list does not look empty and the check below
          // adds no misleading second message.
          c->tabs.push_back(title);
        }
      }
    }
    if (c->kind == nib::kTabs && c->tabs.empty()) {
      Error(v.line, "tabs need at least one tab title");
      ok = false;
    }
    // Children inherit the window's signature, so a bare ID means the same at any depth. Passing
    // c->kind down is what lets ControlList hold a radio group to radio buttons.
    const Value* children =
        only("controls", {nib::kGroupBox, nib::kTabs, nib::kUserPane, nib::kRadioGroup});
    if (children)
      ok = ControlList(*children, hasSignature, signature, depth + 1, c->kind, &c->children) && ok;
    return ok;
  }

  // Values: defaults by kind, then the range, checked once the whole block
  // has been read (ok: whether it was read without an error).
  bool ControlValues(Fields& f, const Value& v, bool ok, nib::ControlLayout* c) {
    // Must run after KindEntries, because two defaults are counts: three radio buttons give their
    // group a maximum of 3, and four tab titles give the range 1..4 with value 1.
    switch (c->kind) {
      case nib::kCheckBox: c->maximum = 2; break;  // 2 is the mixed state
      case nib::kRadioButton: c->maximum = 1; break;
      case nib::kRadioGroup: c->maximum = int32_t(c->children.size()); break;
      case nib::kTabs: c->value = c->minimum = 1; c->maximum = int32_t(c->tabs.size()); break;
      case nib::kPopupButton: c->value = c->minimum = c->maximum = 1; break;
      default: break;
    }
    // Entries given in the block replace the defaults just set, each on its own: tabs with only a
    // value keep the maximum taken from their titles.
    const Value* value = f.Get("value");
    const Value* minimum = f.Get("minimum");
    const Value* maximum = f.Get("maximum");
    ok = Int32(value, &c->value) && Int32(minimum, &c->minimum) && Int32(maximum, &c->maximum) && ok;
    // The last Get of a control lies just above, so this is the first point where unknown entries
    // can be told apart. The range is checked only if the whole block was sound, as a failed entry
    // would leave a default in the comparison.
    ok = f.Done() && ok;
    if (!ok) return false;
    if (c->minimum > c->maximum) {
      Error(v.line, "the minimum " + std::to_string(c->minimum) + " lies above the maximum " +
                        std::to_string(c->maximum));
      return false;
    }
    // A popup button is not in this list: its default range is 1..1, yet a value of 3 passes
    // without a maximum being given.
    bool ranged = Is(c->kind, {nib::kCheckBox, nib::kRadioButton, nib::kRadioGroup, nib::kTabs,
                               nib::kLittleArrows, nib::kScrollBar, nib::kProgressBar});
    if (ranged && (c->value < c->minimum || c->value > c->maximum)) {
      // The value may be a default that the block never mentions, and then the message points at
      // the control. Tabs with minimum: 2 and no value fail this way, as their value is still 1.
      Error(value ? value->line : v.line, "the value " + std::to_string(c->value) + " lies outside " +
                                              std::to_string(c->minimum) + ".." + std::to_string(c->maximum));
      return false;
    }
    return true;
  }

  bool Control(const Value& v, bool hasSignature, uint32_t signature, int depth, nib::ControlLayout* c) {
    if (v.kind != Value::kBlock) {
      Error(v.line, "expected a control block { kind: ... }");
      return false;
    }
    Fields f(this, v, "a control");
    bool ok = f.ok;
    const Value* kind = f.Get("kind");
    uint32_t k = 0;
    if (!kind) {
      Error(v.line, "'kind' is missing");
      // Without a valid kind the flags, entries and defaults cannot be judged, so reading stops
      // here rather than adding errors that follow from this one.
      return false;
    }
    if (!Word(*kind, kControlKinds, std::size(kControlKinds), "a control kind", &k)) return false;
    c->kind = nib::ControlKind(k);
    // From here the order counts: flags and entries need the kind, the values need the children
    // and tabs, and Done, called in ControlValues, has to come after every Get.
    ok = Bounds(f.Get("bounds"), v.line, &c->bounds) && ok;
    ok = ControlId(f.Get("id"), hasSignature, signature, c) && ok;
    if (const Value* t = f.Get("title")) ok = Text(*t, &c->title) && ok;
    ok = Command(f.Get("command"), &c->command) && ok;
    ok = ControlFlagList(f.Get("flags"), *kind, c) && ok;
    ok = KindEntries(f, v, *kind, hasSignature, signature, depth, c) && ok;
    return ControlValues(f, v, ok, c);
  }

  // --- menus ---
  void DeclareMenu(NibBeingBuilt* nb, const std::string& name, const Declaration& d) {
    for (size_t i = 0; i < nb->contents.menus.size(); i++) {
      if (nb->contents.menus[i].name == name) {
        const Where& first = nb->menuAt[i];
        return Error(d.line, "menu \"" + name + "\" is declared twice (first at " + first.path + ":" +
                                 std::to_string(first.line) + ")");
      }
    }
    nib::MenuLayout m;
    m.name = name;
    Fields f(this, d.body, "a menu");
    bool ok = f.ok;
    ok = Int16(f.Get("id"), &m.menuID) && ok;
    if (const Value* t = f.Get("title")) ok = Text(*t, &m.title) && ok;
    bool enabled = true;
    ok = Flag01(f.Get("enabled"), &enabled) && ok;
    if (!enabled) m.flags |= nib::kMenuDisabled;
    // Grows only together with m.items, so itemAt[k] is the place of item k when Resolve reports a
    // bad submenu. An item that fails is added to neither.
    std::vector<Where> itemAt;
    if (const Value* items = f.Get("items")) {
      if (items->kind != Value::kList) {
        Error(items->line, "expected a list of menu items");
        ok = false;
      } else {
        for (const Value& item : items->items) {
          nib::MenuItemLayout it;
          if (MenuItem(item, &it)) {
            m.items.push_back(std::move(it));
            itemAt.push_back(Where{path_, item.line});
          } else {
            ok = false;
          }
        }
      }
    }
    ok = f.Done() && ok;
    if (!ok) return;
    nb->contents.menus.push_back(std::move(m));
    nb->menuAt.push_back(Where{path_, d.line});
    nb->itemAt.push_back(std::move(itemAt));
  }

  bool MenuItem(const Value& v, nib::MenuItemLayout* it) {
    // A separator is a bare word without entries, so it returns before Fields, which needs a
    // block.
    if (v.kind == Value::kWord && v.text == "separator") {
      it->flags = nib::kMenuItemSeparator;
      return true;
    }
    if (v.kind != Value::kBlock) {
      Error(v.line, "a menu item is a block { text: ... } or the word separator");
      return false;
    }
    Fields f(this, v, "a menu item");
    bool ok = f.ok;
    const Value* text = f.Get("text");
    if (!text) {
      Error(v.line, "'text' is missing");
      ok = false;
    } else {
      ok = Text(*text, &it->text) && ok;
    }
    ok = Command(f.Get("command"), &it->command) && ok;
    if (const Value* key = f.Get("key")) {
      // One character; a letter is stored upper case.
      std::string utf16;
      // Two bytes of UTF-16 are exactly one code unit. That rejects an empty string, a longer one,
      // and a character beyond U+FFFF, which takes four bytes.
      if (key->kind != Value::kString ||
          !enc::FromUTF8(key->text, enc::Encoding::kUTF16BE, &utf16) || utf16.size() != 2) {
        Error(key->line, "a command key is one character, like \"N\"");
        ok = false;
      } else {
        // Joins the big-endian bytes: "n" gives 00 6E, so 0x6E, and is raised to 0x4E, "N". Only a
        // to z are raised; other letters stay as written.
        uint16_t ch = uint16_t(uint8_t(utf16[0]) << 8 | uint8_t(utf16[1]));
        if (ch >= 'a' && ch <= 'z') ch = uint16_t(ch - 'a' + 'A');
        if (ch < 0x20) {
          Error(key->line, "a command key is a printable character");
          ok = false;
        }
        it->commandKey = ch;
      }
    }
    uint32_t modifiers = 0;
    const Value* mods = f.Get("modifiers");
    ok = Words(mods, kModifiers, std::size(kModifiers), "modifiers", &modifiers) && ok;
    it->modifiers = uint8_t(modifiers);
    // Nonzero modifiers can only have come from the list, so mods is not null here.
    if (modifiers && !it->commandKey) {
      Error(mods->line, "modifiers need a command key");
      ok = false;
    }
    if (const Value* mark = f.Get("mark")) {
      if (mark->kind == Value::kWord && mark->text == "check") it->mark = nib::kCheckMark;
      else if (mark->kind == Value::kWord) {
        Error(mark->line, "a mark is the word check or a character number 0..255");
        ok = false;
      } else {
        ok = NumberAs(mark, 0, 255, &it->mark) && ok;
      }
    }
    bool enabled = true;
    ok = Flag01(f.Get("enabled"), &enabled) && ok;
    if (!enabled) it->flags |= nib::kMenuItemDisabled;
    // Only the name is kept, because the menu may be declared later or in another file. Resolve
    // looks it up, and an empty name counts as no submenu.
    if (const Value* sub = f.Get("submenu")) ok = Text(*sub, &it->submenu) && ok;
    // Done stands on the left so that unknown entries are reported even if something else was
    // wrong.
    return f.Done() && ok;
  }

  void DeclareMenuBar(NibBeingBuilt* nb, const std::string& name, const Declaration& d) {
    for (size_t i = 0; i < nb->contents.bars.size(); i++) {
      if (nb->contents.bars[i].name == name) {
        const Where& first = nb->barAt[i];
        return Error(d.line, "menu bar \"" + name + "\" is declared twice (first at " + first.path + ":" +
                                 std::to_string(first.line) + ")");
      }
    }
    nib::MenuBarContents bar;
    bar.name = name;
    Fields f(this, d.body, "a menu bar");
    bool ok = f.ok;
    const Value* menus = f.Get("menus");
    // Unlike a menu's items, the list is required; an empty list passes.
    if (!menus || menus->kind != Value::kList) {
      Error(menus ? menus->line : d.line, "a menu bar lists its menus: menus: [\"File Menu\" ...]");
      ok = false;
    } else {
      for (const Value& m : menus->items) {
        std::string menu;
        ok = Text(m, &menu) && ok;
        bar.menus.push_back(menu);
      }
    }
    ok = f.Done() && ok;
    if (!ok) return;
    nb->contents.bars.push_back(std::move(bar));
    nb->barAt.push_back(Where{path_, d.line});
  }

  // --- checks across the declarations of one nib ---
  void Resolve(NibBeingBuilt* nb) {
    nib::NibContents& c = nb->contents;
    std::map<std::string, size_t> menuIndex;
    std::map<int16_t, size_t> byID;
    for (size_t i = 0; i < c.menus.size(); i++) {
      // Names are unique by now, since DeclareMenu refuses a second menu of the same name, so no
      // index is overwritten.
      menuIndex[c.menus[i].name] = i;
      int16_t id = c.menus[i].menuID;
      // Menus with ID 0 are left out of the comparison, so several may have it.
      if (id == 0) continue;
      // emplace keeps the first menu with an ID, and the message goes to the later one and names
      // the first.
      auto seen = byID.emplace(id, i);
      if (!seen.second)
        ErrorAt(nb->menuAt[i], "menu id " + std::to_string(id) + " is taken by menu \"" +
                                   c.menus[seen.first->second].name + "\"");
    }
    // Submenus name menus of the nib, and no menu is its own submenu.
    for (size_t i = 0; i < c.menus.size(); i++) {
      for (size_t k = 0; k < c.menus[i].items.size(); k++) {
        const std::string& sub = c.menus[i].items[k].submenu;
        if (!sub.empty() && !menuIndex.count(sub))
          ErrorAt(nb->itemAt[i][k], "submenu \"" + sub + "\" is not a menu of this nib");
      }
    }
    std::vector<int> state(c.menus.size(), 0);  // 0 new, 1 on the path, 2 done
    // Depth-first walk along the submenus; meeting a menu that is still on the path means a loop.
    // With A holding B and B holding A, both are at 1 when A comes up again. A menu reached by two
    // separate ways is at 2 the second time and passes.
    std::function<bool(size_t)> cycle = [&](size_t i) {
      if (state[i] == 1) return true;
      if (state[i] == 2) return false;
      state[i] = 1;
      for (const nib::MenuItemLayout& it : c.menus[i].items) {
        auto sub = menuIndex.find(it.submenu);
        // A name that is not in the index has been reported above and is simply not followed here.
        if (!it.submenu.empty() && sub != menuIndex.end() && cycle(sub->second)) return true;
      }
      state[i] = 2;
      return false;
    };
    for (size_t i = 0; i < c.menus.size(); i++) {
      if (state[i] == 0 && cycle(i)) {
        ErrorAt(nb->menuAt[i], "menu \"" + c.menus[i].name + "\" is a submenu of itself");
        // The menus on the path keep state 1 after a loop is found, so another walk could take
        // them for a new loop. The checks of this nib end here, menu bars included.
        return;
      }
    }
    for (size_t i = 0; i < c.bars.size(); i++) {
      // Fresh for each bar: two bars may share a menu, but one bar may not list it twice.
      std::set<std::string> seen;
      for (const std::string& m : c.bars[i].menus) {
        if (!menuIndex.count(m)) ErrorAt(nb->barAt[i], "menu \"" + m + "\" is not a menu of this nib");
        else if (!seen.insert(m).second) ErrorAt(nb->barAt[i], "menu \"" + m + "\" stands twice in the bar");
      }
    }
  }

  // File of the declaration being read; Error puts it in front of each message.
  std::string path_;
  // Keyed by nib name and filled across files. References into it stay valid while other nibs are
  // added, as std::map does not move its elements.
  std::map<std::string, NibBeingBuilt> nibs_;
};

}  // namespace

bool IsLayoutKeyword(const std::string& keyword) {
  // Declare takes whatever is neither window nor menu for a menu bar, so a keyword added here
  // needs a branch there as well.
  return keyword == "window" || keyword == "menu" || keyword == "menubar";
}

void CompileLayouts(const std::vector<SourceFile>& files, std::vector<res::ResourceToWrite>* out,
                    std::string* errors) {
  // One compiler serves all files. With one per file, a nib spread over two files would become two
  // resources, and its menus could not refer to each other.
  LayoutCompiler c;
  for (const SourceFile& f : files)
    for (const Declaration& d : f.declarations)
      if (IsLayoutKeyword(d.keyword)) c.Declare(f.path, d);
  // Comes after the loop because a submenu or menu bar may name a menu that is declared further
  // on.
  c.Finish(out);
  *errors += c.errors;
}

}  // namespace rez
