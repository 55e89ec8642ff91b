// Font menus and font instances (see font_menus.h).
#include "text/font_menus.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/handles.h"
#include "foundation/maths.h"

namespace {

// What one menu entry stands for: a face, or one named instance of it.
struct FontNamesRecord {
  txt::FontRef font;
  // Either an index into the font's list of named instances or kDefaultFontInstance (32767). The
  // loops that number instances stop below 32767, so a real index can't be mistaken for the
  // default.
  uint16_t instance;
  std::string family;
  std::string style;
};

// Negative when a sorts before b, 0 when Intcmp holds them equal. Equality here also decides what
// counts as one family and as a duplicate record.
int16_t CompareNames(const std::string& a, const std::string& b) {
  return Intcmp(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()));
}

// Family decides first and style only breaks ties, so the records of one family stand next to each
// other in a sorted list. atsuAppendFontMenu relies on that to find a family as one run.
int16_t CompareFontNames(const FontNamesRecord& a, const FontNamesRecord& b) {
  int16_t byFamily = CompareNames(a.family, b.family);
  return byFamily != 0 ? byFamily : CompareNames(a.style, b.style);
}

// A record for a face and instance; false when the face has no names or its
// family is a hidden one.
bool BuildFontNamesRecord(txt::FontRef font, uint16_t instance, const std::string& instanceName,
                          FontNamesRecord* record) {
  int16_t family;
  if (!txt::FontFamilyAndStyle(font, &family, nullptr)) return false;
  std::string familyName, styleName;
  if (!txt::GetFamilyName(family, &familyName) || familyName.empty()) return false;
  if (familyName[0] == '.' || familyName[0] == '%') return false;
  // The default instance is named by the face's own style name and instanceName is ignored; a
  // named instance carries its own name as the style.
  if (instance == kDefaultFontInstance) {
    if (!txt::GetFontStyleName(font, &styleName)) return false;
  } else {
    styleName = instanceName;
  }
  *record = FontNamesRecord{font, instance, familyName, styleName};
  return true;
}

// Into the sorted list by binary search; an equal record is dropped.
void InsertSorted(std::vector<FontNamesRecord>* list, const FontNamesRecord& record) {
  // The search needs a list already in CompareFontNames order, which holds because records enter
  // only through here. It finds the first record not less than the new one, the one place where an
  // equal record could stand. Of two faces with the same family and style names, the first one
  // listed therefore stays.
  auto at = std::lower_bound(list->begin(), list->end(), record, [](const FontNamesRecord& a, const FontNamesRecord& b) {
    return CompareFontNames(a, b) < 0;
  });
  if (at != list->end() && CompareFontNames(*at, record) == 0) return;
  list->insert(at, record);
}

// The index of the named instance whose values all equal these; -1 when none.
int16_t InstanceMatchingVariations(const std::vector<txt::FontInstance>& instances, const std::vector<int32_t>& values) {
  // The bound keeps the index within int16_t and below 32767, the default marker. Vector equality
  // also compares lengths, so an instance with fewer or more values than the given list doesn't
  // match.
  for (size_t i = 0; i < instances.size() && i < 32767; i++)
    if (instances[i].values == values) return int16_t(i);
  return -1;
}

// The default of each axis in axis order, the same order in which instance values are held. At
// most 32 axes are taken.
std::vector<int32_t> Defaults(const std::vector<txt::FontAxis>& axes) {
  std::vector<int32_t> values;
  for (size_t a = 0; a < axes.size() && a < 32; a++) values.push_back(axes[a].defaultValue);
  return values;
}

// A name cut to 255 bytes, never inside a character (UTF-8).
std::string CutName(const std::string& name) {
  if (name.size() <= 255) return name;
  // A longer name has a byte at index 255, the first one cut off. While that byte is a
  // continuation byte (10xxxxxx), the cut moves back to the start of its character. With a
  // two-byte character at bytes 254 and 255, the cut falls at 254 and the character is dropped
  // whole.
  size_t end = 255;
  while (end > 0 && (uint8_t(name[end]) & 0xC0) == 0x80) end--;
  return name.substr(0, end);
}

bool AddLookup(std::vector<FontMenuLookup>* entries, uint16_t menuID, uint16_t item, const FontNamesRecord& r) {
  entries->push_back(FontMenuLookup{menuID, item, r.font, r.instance});
  return true;
}

// One name table entry's encoding, or the wanted one, where -1 in a field means any value will do.
struct Encoding {
  int32_t platform, script, language;
};

bool Matches(const Encoding& e, const Encoding& wanted) {
  return (wanted.platform == -1 || e.platform == wanted.platform) && (wanted.script == -1 || e.script == wanted.script) &&
         (wanted.language == -1 || e.language == wanted.language);
}

// Whether the candidate encoding is better than the best so far: one that
// matches what is wanted wins; else, over the fields compared, the Macintosh
// platform and then Unicode, then the script and the language that order
// first (lower numbers first).
bool BetterEncoding(const Encoding& candidate, const Encoding& best, const Encoding& wanted) {
  bool c = Matches(candidate, wanted), b = Matches(best, wanted);
  // When just one of the two matches, that alone decides, whatever the platforms are.
  if (c != b) return c;
  bool all = !c;   // neither matches: every field is compared; both: only the open ones
  // Platform 1 beats 0, and 0 beats the rest. A candidate of platform 0 against a best of 3 passes
  // the first round undecided and wins in the second. Two different platforms that are neither 1
  // nor 0 leave the earlier entry in place.
  if ((all || wanted.platform == -1) && candidate.platform != best.platform) {
    for (int32_t preferred : {1, 0}) {
      if (candidate.platform == preferred) return true;
      if (best.platform == preferred) return false;
    }
    return false;
  }
  // The platforms are equal by now. Script numbers are ranked only within platform 1; for other
  // platforms the language decides next.
  if ((all || wanted.script == -1) && candidate.platform == 1 && candidate.script != best.script)
    return candidate.script < best.script;
  if ((all || wanted.language == -1) && candidate.language != best.language) return candidate.language < best.language;
  // A full tie keeps the entry found first.
  return false;
}

}  // namespace

FontStatus atsuFindBestFontName(txt::FontRef font, uint16_t nameCode, int32_t* platform, int32_t* script,
                                int32_t* language, int32_t bufferSize, char* buffer, int32_t* nameLength,
                                int32_t* nameIndex) {
  // The three pointers are both input and output: the wanted values are read here, before the
  // chosen entry's are stored. A null pointer counts as an open field.
  Encoding wanted{platform ? *platform : -1, script ? *script : -1, language ? *language : -1};
  if (wanted.script != -1 && wanted.platform == -1) return txt::kTextParamErr;
  std::vector<txt::FontNameEntry> names;
  if (!txt::GetFontNameTable(font, &names)) return txt::kFontFamilyNotFoundErr;
  int32_t best = -1;
  for (size_t i = 0; i < names.size(); i++) {
    if (names[i].nameCode != nameCode) continue;
    Encoding e{names[i].platform, names[i].encoding, names[i].language};
    // With all three fields fixed and matching, no later entry can be better, so the scan stops.
    bool exact = wanted.platform != -1 && wanted.script != -1 && wanted.language != -1 && Matches(e, wanted);
    if (exact) {
      best = int32_t(i);
      break;
    }
    // The first entry of the name code is taken whatever its encoding. A font that has the name at
    // all thus gives an answer, even when no entry matches what was asked for.
    if (best < 0) {
      best = int32_t(i);
      continue;
    }
    const txt::FontNameEntry& b = names[size_t(best)];
    if (BetterEncoding(e, Encoding{b.platform, b.encoding, b.language}, wanted)) best = int32_t(i);
  }
  if (best < 0) return kFontNameNotFoundErr;
  const txt::FontNameEntry& chosen = names[size_t(best)];
  if (platform) *platform = chosen.platform;
  if (script) *script = chosen.encoding;
  if (language) *language = chosen.language;
  // The index counts all the entries of the table, not just those of this name code.
  if (nameIndex) *nameIndex = best;
  // This is the full length even when the buffer is shorter: a 14-byte name with a 10-byte buffer
  // copies 10 bytes and reports 14. No terminating zero is written.
  if (nameLength) *nameLength = int32_t(chosen.bytes.size());
  if (buffer && bufferSize > 0)
    std::memcpy(buffer, chosen.bytes.data(), std::min<size_t>(size_t(bufferSize), chosen.bytes.size()));
  return txt::kTextNoErr;
}

FontStatus atsuFONDtoFontID(int16_t family, int16_t style, txt::FontRef* fontID, uint8_t* intrinsic) {
  return txt::FontForFamilyStyle(family, uint8_t(style), fontID, intrinsic);
}

uint16_t AppendMenuName(MenuRef menu, const std::string& name, int16_t script) {
  (void)script;   // names are UTF-8 whatever their script
  // The item is created with placeholder text and then given its real name. An answer of 0 means
  // no item was added, so no text is set.
  uint16_t item = menus::AppendMenuItem(menu, "some text");
  if (item) menus::SetMenuItemText(menu, item, CutName(name));
  return item;
}

MenuRef NewMenuName(uint16_t menuID, const std::string& name) {
  return menus::NewMenu(MenuID(menuID), CutName(name));
}

// An unreadable font and one without a matching instance both answer 32767, so the caller can't
// tell them apart.
int16_t InstanceMatchingDefaultVariations(txt::FontRef font) {
  std::vector<txt::FontAxis> axes;
  std::vector<txt::FontInstance> instances;
  if (!txt::GetFontVariations(font, &axes, &instances) || axes.empty() || instances.empty())
    return int16_t(kDefaultFontInstance);
  int16_t match = InstanceMatchingVariations(instances, Defaults(axes));
  return match < 0 ? int16_t(kDefaultFontInstance) : match;
}

FontStatus atsuAppendFontMenu(MenuRef menu, uint16_t firstSubmenuID, uint16_t* submenuCount, Handle* cookie) {
  // Both outputs are cleared before the first check, so an early return leaves a count of 0 and a
  // null cookie.
  if (submenuCount) *submenuCount = 0;
  if (cookie) *cookie = nullptr;
  if (!menus::IsValidMenu(menu)) return txt::kTextParamErr;
  std::vector<FontNamesRecord> list;
  for (int16_t family : txt::ListFamilies()) {
    for (txt::FontRef font : txt::ListFamilyFonts(family)) {
      std::vector<txt::FontAxis> axes;
      std::vector<txt::FontInstance> instances;
      if (!txt::GetFontVariations(font, &axes, &instances)) continue;   // a face that cannot be read
      FontNamesRecord record;
      for (size_t i = 0; i < instances.size() && i < 32767; i++)
        if (BuildFontNamesRecord(font, uint16_t(i), instances[i].name, &record)) InsertSorted(&list, record);
      // The default gets its own record only when no named instance has the default values;
      // otherwise the same look would be offered twice. A font without axes gets this record too.
      bool defaultNamed = !axes.empty() && InstanceMatchingVariations(instances, Defaults(axes)) >= 0;
      if (!defaultNamed && BuildFontNamesRecord(font, kDefaultFontInstance, std::string(), &record))
        InsertSorted(&list, record);
    }
  }
  // One item per family; a family of several records gets a submenu.
  std::vector<FontMenuLookup> entries;
  uint16_t menuID = uint16_t(menus::GetMenuID(menu));
  uint16_t nextID = firstSubmenuID, made = 0;
  // Each pass handles one family as the range run to end. With A Bold, A Regular and B Regular,
  // the first pass covers records 0 and 1 and makes a submenu, and the second covers record 2 and
  // makes a plain item.
  for (size_t run = 0; run < list.size();) {
    size_t end = run + 1;
    while (end < list.size() && CompareNames(list[end].family, list[run].family) == 0) end++;
    uint16_t item = AppendMenuName(menu, list[run].family, 0);
    // An item that stands for a single record selects the font itself. The parent item of a
    // submenu gets no lookup entry, so looking it up answers 0.
    if (end - run == 1) {
      AddLookup(&entries, menuID, item, list[run]);
    } else if (MenuRef submenu = NewMenuName(nextID, list[run].family)) {
      for (size_t i = run; i < end; i++) {
        uint16_t styleItem = AppendMenuName(submenu, list[i].style, 0);
        AddLookup(&entries, nextID, styleItem, list[i]);
      }
      menus::InsertMenu(submenu, menus::kInsertHierarchicalMenu);
      menus::SetMenuItemHierarchicalMenu(menu, item, submenu);
      // An ID is used up only by a submenu that was made, so the IDs run without gaps from
      // firstSubmenuID for submenuCount menus.
      nextID++;
      made++;
    }
    run = end;
  }
  // The count is stored before the cookie is allocated, because the menus already exist if that
  // allocation fails.
  if (submenuCount) *submenuCount = made;
  if (entries.empty()) return txt::kTextNoErr;
  Handle h = mem::NewHandle(int32_t(entries.size() * sizeof(FontMenuLookup)));
  if (!h) return mem::LastError();
  std::memcpy(*h, entries.data(), entries.size() * sizeof(FontMenuLookup));
  if (cookie) *cookie = h;
  else DeleteHandle(h);
  return txt::kTextNoErr;
}

txt::FontRef atsuGetFontForFontMenuItem(uint16_t menuID, uint16_t item, Handle cookie, uint16_t* instance) {
  int32_t size = 0;
  const char* p = ValidBlock(cookie, &size);
  if (!p) return 0;
  // The number of entries follows from the block's size alone: 30 bytes hold 3 entries of 10
  // bytes.
  int32_t count = size / int32_t(sizeof(FontMenuLookup));
  for (int32_t i = 0; i < count; i++) {
    FontMenuLookup e;
    // The entry is copied out because entries are 10 bytes apart, which leaves the 32-bit fontID
    // of some of them off a 4-byte boundary.
    std::memcpy(&e, p + i * sizeof(FontMenuLookup), sizeof e);
    if (e.menuID == menuID && e.item == item) {
      if (instance) *instance = e.instance;
      return e.fontID;
    }
  }
  return 0;
}

FontStatus atsuDisposeFontMenuLookupCookie(Handle cookie) {
  // A null cookie is what atsuAppendFontMenu gives when nothing was listed, so it counts as
  // success.
  if (!cookie) return 0;
  DeleteHandle(cookie);
  return mem::LastError();
}

// A negative instance changes only the font and leaves the style's variations alone. That fits the
// -1 atsuGetStyleFontInstance answers for values no instance has: setting it back keeps those
// values.
FontStatus atsuSetStyleFontInstance(txt::StyleRef style, txt::FontRef font, int16_t instance) {
  std::vector<txt::FontAxis> axes;
  std::vector<txt::FontInstance> instances;
  if (!txt::GetFontVariations(font, &axes, &instances)) return txt::kFontFamilyNotFoundErr;
  FontStatus status = txt::kTextNoErr;
  if (instance == int16_t(kDefaultFontInstance)) {
    status = txt::ClearStyleVariations(style);
    // Every axis is set to its default explicitly. Without axes, or with 32 or more, the style's
    // variations are just cleared.
    if (status == 0 && !axes.empty() && axes.size() < 32) {
      std::vector<uint32_t> tags;
      for (const txt::FontAxis& a : axes) tags.push_back(a.tag);
      std::vector<int32_t> values = Defaults(axes);
      status = txt::SetStyleVariations(style, tags.data(), values.data(), int32_t(tags.size()));
    }
  } else if (instance >= 0) {
    // The index is checked before the style is touched, so a bad one leaves the style as it was.
    if (size_t(instance) >= instances.size()) return txt::kTextParamErr;
    const std::vector<int32_t>& values = instances[size_t(instance)].values;
    // Values pair with axes by position, so there must be an axis for each value to take its tag
    // from.
    if (values.size() < 32 && values.size() <= axes.size()) {
      std::vector<uint32_t> tags;
      for (size_t a = 0; a < values.size(); a++) tags.push_back(axes[a].tag);
      status = txt::ClearStyleVariations(style);
      if (status == 0) status = txt::SetStyleVariations(style, tags.data(), values.data(), int32_t(tags.size()));
    }
  }
  // The font is set last, and only when the variations went in without an error.
  if (status == 0) status = txt::SetStyleFont(style, font);
  return status;
}

FontStatus atsuGetStyleFontInstance(txt::StyleRef style, txt::FontRef* font, int16_t* instance) {
  txt::FontRef f = 0;
  FontStatus status = txt::GetStyleFont(style, &f);
  if (status != 0) return status;
  std::vector<txt::FontAxis> axes;
  std::vector<txt::FontInstance> instances;
  int16_t answer = int16_t(kDefaultFontInstance);
  if (txt::GetFontVariations(f, &axes, &instances) && !axes.empty()) {
    // The style may hold only some axes, so its values are laid over the defaults to get a full
    // list that can be compared with an instance's.
    std::vector<int32_t> values = Defaults(axes);
    std::vector<uint32_t> tags;
    std::vector<int32_t> set;
    bool allDefault = true;
    if (txt::GetStyleVariations(style, &tags, &set) == 0) {
      for (size_t a = 0; a < values.size(); a++)
        for (size_t i = 0; i < tags.size(); i++)
          if (tags[i] == axes[a].tag && set[i] != values[a]) {
            values[a] = set[i];
            allDefault = false;
          }
    }
    // A named instance is preferred even when every axis is at its default, so such a style can
    // answer an index rather than 32767. Values that differ from the defaults and match no
    // instance answer -1.
    int16_t match = InstanceMatchingVariations(instances, values);
    answer = match >= 0 ? match : (allDefault ? int16_t(kDefaultFontInstance) : int16_t(-1));
  }
  if (font) *font = f;
  if (instance) *instance = answer;
  return status;
}
