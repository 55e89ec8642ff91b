// The compiled nib form: what is built reads back the same, and damaged data
// is refused whatever the damage.

#include <gtest/gtest.h>

#include <string>

#include "platform/layouts/nib_format.h"

namespace {

// A nib that sets every field to something other than its default.
nib::NibContents Fixture() {
  nib::ControlLayout radio;
  radio.kind = nib::kRadioButton;
  radio.bounds = {40, 10, 58, 120};
  radio.controlID = {0x31323800, 7};  // '128' and a zero byte
  // The é takes two bytes in UTF-8, so this title is 4 characters but 5 bytes; a reader that
  // counted characters would lose its place here.
  radio.title = "Caf\u00e9";
  radio.value = 1;
  radio.maximum = 1;

  nib::ControlLayout group;
  group.kind = nib::kRadioGroup;
  group.flags = nib::kControlDisabled | nib::kControlSmallFont;
  group.bounds = {-5, -6, 100, 200};
  group.controlID = {0x31323800, 6};
  group.command = 0x72616469;
  group.value = 1;
  // The smallest 32-bit value, written as a subtraction because 2147483648 by itself does not fit
  // an int. With the maximum below, it shows that both ends of the range survive.
  group.minimum = -2147483647 - 1;
  group.maximum = 2147483647;
  group.menuID = -3;
  group.titleWidth = 44;
  group.contentType = 0x50494354;
  group.contentID = 130;
  // An empty tab title still counts as a tab: two entries have to come back, not one.
  group.tabs = {"One", ""};
  group.children = {radio, radio};

  nib::WindowLayout w;
  w.name = "1594";
  w.windowClass = 4;
  w.attributes = 0x10000001;
  w.bounds = {40, 40, 300, 400};
  w.title = "Axis \u2192 Scale";
  w.controls = {group};

  nib::MenuItemLayout item;
  item.text = "Save As\u2026";
  item.command = 0x73766173;
  item.commandKey = 'S';
  item.modifiers = nib::kMenuShiftModifier | nib::kMenuOptionModifier;
  item.mark = nib::kCheckMark;
  item.flags = nib::kMenuItemDisabled;
  item.submenu = "Sub";

  nib::NibContents c;
  // The second window holds nothing but defaults, so the pair covers a full record followed
  // directly by a bare one.
  c.windows = {w, nib::WindowLayout()};
  c.menus = {nib::MenuLayout{"Main", 800, nib::kMenuDisabled, "File", {item, item}},
             nib::MenuLayout{"Sub", -1, 0, "", {}}};
  // The bar lists its menus in the opposite order to the menu list, so a reader that fell back on
  // the list's order would be noticed. The second bar has no menus at all.
  c.bars = {nib::MenuBarContents{"Bar", {"Sub", "Main"}}, nib::MenuBarContents{"Empty", {}}};
  return c;
}

std::string Build(const nib::NibContents& c) {
  std::string out, reason;
  EXPECT_TRUE(nib::BuildNib(c, &out, &reason)) << reason;
  return out;
}

// Passes the length along with the pointer, because nib data holds zero bytes and cannot be
// treated as a C string. The parsed contents are dropped; callers want the verdict and, if they
// ask, the reason.
bool Parses(const std::string& data, std::string* reason = nullptr) {
  nib::NibContents c;
  std::string why;
  bool ok = nib::ParseNib(data.data(), data.size(), &c, &why);
  if (reason) *reason = why;
  return ok;
}

void ExpectSameControl(const nib::ControlLayout& a, const nib::ControlLayout& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.bounds.top, b.bounds.top);
  EXPECT_EQ(a.bounds.left, b.bounds.left);
  EXPECT_EQ(a.bounds.bottom, b.bounds.bottom);
  EXPECT_EQ(a.bounds.right, b.bounds.right);
  EXPECT_EQ(a.controlID.signature, b.controlID.signature);
  EXPECT_EQ(a.controlID.id, b.controlID.id);
  EXPECT_EQ(a.command, b.command);
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.minimum, b.minimum);
  EXPECT_EQ(a.maximum, b.maximum);
  EXPECT_EQ(a.menuID, b.menuID);
  EXPECT_EQ(a.titleWidth, b.titleWidth);
  EXPECT_EQ(a.contentType, b.contentType);
  EXPECT_EQ(a.contentID, b.contentID);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.tabs, b.tabs);
  // A fatal check, because the loop below indexes both lists by the length of the first. It leaves
  // just this call, so an outer control goes on comparing its other children.
  ASSERT_EQ(a.children.size(), b.children.size());
  for (size_t i = 0; i < a.children.size(); i++) ExpectSameControl(a.children[i], b.children[i]);
}

TEST(NibFormat, EveryFieldReadsBackAsBuilt) {
  nib::NibContents in = Fixture();
  std::string data = Build(in);
  nib::NibContents out;
  std::string reason;
  ASSERT_TRUE(nib::ParseNib(data.data(), data.size(), &out, &reason)) << reason;

  ASSERT_EQ(out.windows.size(), 2u);
  const nib::WindowLayout& w = out.windows[0];
  EXPECT_EQ(w.name, "1594");
  EXPECT_EQ(w.windowClass, 4u);
  EXPECT_EQ(w.attributes, 0x10000001u);
  EXPECT_EQ(w.bounds.right, 400);
  EXPECT_EQ(w.title, in.windows[0].title);
  ASSERT_EQ(w.controls.size(), 1u);
  ExpectSameControl(w.controls[0], in.windows[0].controls[0]);

  ASSERT_EQ(out.menus.size(), 2u);
  EXPECT_EQ(out.menus[0].menuID, 800);
  EXPECT_EQ(out.menus[0].flags, nib::kMenuDisabled);
  EXPECT_EQ(out.menus[1].menuID, -1);
  // The second of two equal items is the one checked: it reads back right only if the first was
  // consumed to its exact length.
  const nib::MenuItemLayout& item = out.menus[0].items[1];
  EXPECT_EQ(item.text, "Save As\u2026");
  EXPECT_EQ(item.command, 0x73766173u);
  EXPECT_EQ(item.commandKey, 'S');
  EXPECT_EQ(item.modifiers, nib::kMenuShiftModifier | nib::kMenuOptionModifier);
  EXPECT_EQ(item.mark, nib::kCheckMark);
  EXPECT_EQ(item.flags, nib::kMenuItemDisabled);
  EXPECT_EQ(item.submenu, "Sub");

  ASSERT_EQ(out.bars.size(), 2u);
  EXPECT_EQ(out.bars[0].menus, (std::vector<std::string>{"Sub", "Main"}));
  EXPECT_TRUE(out.bars[1].menus.empty());
}

TEST(NibFormat, BuildingRefusesNamesOfMenusThatAreNotThere) {
  std::string out, reason;
  nib::NibContents c = Fixture();
  c.menus[0].items[0].submenu = "Gone";
  EXPECT_FALSE(nib::BuildNib(c, &out, &reason));
  EXPECT_NE(reason.find("Gone"), std::string::npos);
  // Starts again from a good nib, so that the missing submenu above cannot be what causes the next
  // refusal.
  c = Fixture();
  // "Main" does exist, but this bar already lists it; what is refused here is the repeat.
  c.bars[0].menus.push_back("Main");
  EXPECT_FALSE(nib::BuildNib(c, &out, &reason));
}

TEST(NibFormat, EveryTruncationAndAnyTrailingByteIsRefused) {
  std::string data = Build(Fixture());
  // Cuts at each length from 0 to one byte short of the whole, so the cut falls inside fields as
  // well as between them.
  for (size_t n = 0; n < data.size(); n++) EXPECT_FALSE(Parses(data.substr(0, n))) << n;
  EXPECT_FALSE(Parses(data + '\0'));
}

// Damage at known places of a small nib: one window with one check box, then
// one menu of one item, then one bar; the last bytes are the bar's index.
TEST(NibFormat, DamagedFieldsAreRefused) {
  nib::NibContents small;
  nib::WindowLayout w;
  w.name = "W";
  nib::ControlLayout box;
  box.kind = nib::kCheckBox;
  box.title = "ab";
  w.controls = {box};
  small.windows = {w};
  small.menus = {nib::MenuLayout{"M", 1, 0, "", {nib::MenuItemLayout()}}};
  small.bars = {nib::MenuBarContents{"B", {"M"}}};
  const std::string good = Build(small);
  ASSERT_TRUE(Parses(good));

  // Names and titles are a two-byte length followed by their bytes, so "W" takes 3 and an empty
  // title 2. The sum puts the control at byte 35, its title's length at 81, the menu at 89 and its
  // item at 100. A change to the format has to be carried into these sums, or the cases below
  // damage the wrong field.
  const size_t control = 12 + 3 + 4 + 4 + 8 + 2 + 2;  // header, name, class, attributes, bounds, title, count
  const size_t controlTitle = control + 46;
  const size_t menu = controlTitle + 2 + 2 + 2 + 2;  // title "ab", tab count, child count
  const size_t item = menu + 3 + 2 + 2 + 2 + 2;      // name, id, flags, title, count
  // Each case overwrites bytes in place and names part of the reason expected. Patches containing
  // a zero byte give their length, since a plain literal would end at the zero. Numbers are stored
  // high byte first: 00 09 as a child count claims nine children. Menus are referred to by index
  // from 0, so with one menu the index 1 is already out of range. C3 followed by a parenthesis is
  // a two-byte UTF-8 lead without its continuation byte.
  const struct {
    size_t at;
    std::string bytes;
    const char* reason;  // a part of the reason given
  } cases[] = {
      {0, "QPNX", "not a compiled nib"},
      {4, std::string("\x00\x02", 2), "version"},
      {6, "\xFF\xFF", "count"},
      {8, std::string("\x00\xFF", 2), "count"},
      {control, std::string("\x00\x00", 2), "kind"},
      {control, std::string("\x00\x12", 2), "kind"},
      {control + 2, "\x80", "control flags"},
      {controlTitle + 2, "\xC3(", "UTF-8"},
      {controlTitle, "\x7F\xFF", "truncated"},
      {controlTitle + 6, std::string("\x00\x09", 2), "count"},
      {menu + 5, "\x02", "menu flags"},
      {item + 8, "\x10", "modifiers"},
      {item + 11, "\x04", "item flags"},
      {item + 12, std::string("\x00\x01", 2), "submenu"},
      {good.size() - 2, std::string("\x00\x01", 2), "bar's menu"},
  };
  for (const auto& c : cases) {
    std::string bad = good, reason;
    // Keeps the patch inside the data, so replace leaves the size alone and no refusal can come
    // from a changed length.
    ASSERT_LE(c.at + c.bytes.size(), bad.size()) << c.reason;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_FALSE(Parses(bad, &reason)) << c.reason;
    // Checking the reason as well shows that the damaged field itself was caught, not some later
    // field misread because of it.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.reason << ": " << reason;
  }
}

TEST(NibFormat, EmbeddingDeeperThanTheLimitIsRefused) {
  // Builds from the innermost pane outwards, wrapping the result once per turn: nested(1) is a
  // lone pane, nested(3) a pane in a pane in a pane.
  auto nested = [](int levels) {
    nib::ControlLayout c;
    c.kind = nib::kUserPane;
    for (int i = 1; i < levels; i++) {
      nib::ControlLayout outer;
      outer.kind = nib::kUserPane;
      outer.children = {c};
      c = outer;
    }
    nib::NibContents n;
    n.windows = {nib::WindowLayout()};
    n.windows[0].controls = {c};
    return n;
  };
  EXPECT_TRUE(Parses(Build(nested(nib::kMaxEmbedding))));
  std::string reason;
  // Build still expects success at one level over the limit, so it is the parser that has to
  // refuse this depth.
  EXPECT_FALSE(Parses(Build(nested(nib::kMaxEmbedding + 1)), &reason));
  EXPECT_NE(reason.find("deep"), std::string::npos);
}

}  // namespace
