// The resource compiler's layout declarations: what a source compiles into
// and the errors it reports, each at its file and line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/layouts/nib_format.h"
#include "platform/resources/resource_format.h"
#include "tools/rezc/compile.h"
#include "tools/rezc/source.h"

namespace {

// Compiles sources named a.qpr, b.qpr ...; answers the errors ("" when none)
// and the nibs of the compiled file by resource id.
std::string Compile(const std::vector<std::string>& texts, std::vector<res::StoredResource>* index,
                    std::string* file) {
  std::vector<rez::SourceFile> files;
  std::string errors;
  for (size_t i = 0; i < texts.size(); i++) {
    rez::SourceFile f;
    if (!rez::ParseSource(std::string(1, char('a' + i)) + ".qpr", texts[i], &f, &errors)) return errors;
    files.push_back(f);
  }
  if (!rez::CompileResources(files, file, &errors)) return errors;
  std::string reason;
  EXPECT_TRUE(res::ParseResourceFile(file->data(), file->size(), index, &reason)) << reason;
  return "";
}

std::string Errors(const std::string& text) {
  std::vector<res::StoredResource> index;
  std::string file;
  return Compile({text}, &index, &file);
}

nib::NibContents NibOf(const std::string& text) {
  std::vector<res::StoredResource> index;
  std::string file;
  EXPECT_EQ(Compile({text}, &index, &file), "");
  nib::NibContents c;
  std::string reason;
  EXPECT_EQ(index.size(), 1u);
  if (index.size() == 1) {
    EXPECT_TRUE(nib::ParseNib(file.data() + index[0].offset, index[0].length, &c, &reason)) << reason;
  }
  return c;
}

TEST(RezcLayouts, ADialogCompilesWithItsEmbeddedControlsAndDefaults) {
  nib::NibContents c = NibOf(R"(
    window "dialogs" "128" {
      class: movableModal attributes: [closeBox resizable]
      bounds: [40 50 240 350] title: "Axis" signature: 128
      controls: [
        { kind: groupBox bounds: [10 10 100 290] title: "Scale" controls: [
            { kind: radioGroup id: 3 bounds: [30 20 90 200] value: 2 controls: [
                { kind: radioButton id: 4 bounds: [30 20 48 200] title: "Linear" }
                { kind: radioButton id: 5 bounds: [50 20 68 200] title: "Log" } ] } ] }
        { kind: tabs id: ['tabs' 0] bounds: [110 10 190 290] tabs: ["A" "B" "C"] }
        { kind: popupButton id: 6 bounds: [0 0 20 100] menu: 199 titleWidth: 40 }
        { kind: checkBox id: 107 bounds: [0 0 20 100] value: 2 }
        { kind: bevelButton id: ['help' 5000] bounds: [0 0 20 20] content: ['ICN#' 128]
          flags: [delayedMenu] }
        { kind: staticText bounds: [0 0 20 100] title: "Caf\u{E9}" flags: [center smallFont] }
      ]
    })");
  ASSERT_EQ(c.windows.size(), 1u);
  const nib::WindowLayout& w = c.windows[0];
  EXPECT_EQ(w.windowClass, 4u);
  EXPECT_EQ(w.attributes, (1u << 0) | (1u << 4));
  EXPECT_EQ(w.bounds.left, 50);
  ASSERT_EQ(w.controls.size(), 6u);

  // A number as signature is the dialog number's decimal text, zero padded.
  const nib::ControlLayout* group = nib::FindControlLayout(w, {0x31323800, 3});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->kind, nib::kRadioGroup);
  EXPECT_EQ(group->value, 2);
  EXPECT_EQ(group->maximum, 2);  // one per button
  EXPECT_EQ(nib::FindControlLayout(w, {0x31323800, 5})->title, "Log");

  const nib::ControlLayout& tabs = w.controls[1];
  EXPECT_EQ(tabs.controlID.signature, 0x74616273u);
  EXPECT_EQ(tabs.tabs, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(tabs.value, 1);
  EXPECT_EQ(tabs.maximum, 3);
  EXPECT_EQ(w.controls[2].menuID, 199);
  EXPECT_EQ(w.controls[2].titleWidth, 40);
  EXPECT_EQ(w.controls[2].value, 1);
  EXPECT_EQ(w.controls[3].value, 2);  // mixed
  EXPECT_EQ(w.controls[4].contentType, 0x49434E23u);
  EXPECT_EQ(w.controls[4].contentID, 128);
  EXPECT_EQ(w.controls[4].flags, nib::kControlDelayedMenu);
  EXPECT_EQ(w.controls[5].title, "Caf\u00e9");
  EXPECT_EQ(w.controls[5].flags, nib::kControlCentered | nib::kControlSmallFont);
}

TEST(RezcLayouts, SignaturesFollowTheDialogNumberRule) {
  const struct {
    int number;
    uint32_t signature;
  } cases[] = {{1594, 0x31353934}, {14000, 0x31343030}, {-12, 0x2D313200}, {7, 0x37000000}};
  for (const auto& k : cases) {
    nib::NibContents c = NibOf("window \"n\" \"w\" { class: plain bounds: [0 0 1 1] signature: " +
                               std::to_string(k.number) +
                               " controls: [ { kind: userPane id: 1 bounds: [0 0 1 1] } ] }");
    ASSERT_EQ(c.windows.size(), 1u);
    EXPECT_EQ(c.windows[0].controls[0].controlID.signature, k.signature) << k.number;
  }
}

TEST(RezcLayouts, NibsFromSeveralFilesAreNamedAndNumberedInNameOrder) {
  std::vector<res::StoredResource> index;
  std::string file;
  ASSERT_EQ(Compile({R"(menu "menubars" "File Menu" { id: 129 title: "File" items: [
                          { text: "Open\u{2026}" command: 'open' key: "o" modifiers: [shift noCommand] }
                          separator
                          { text: "Recent" submenu: "Recent" mark: check enabled: 0 } ] }
                        menu "dialogs" "Lone" { })",
                     R"(menu "menubars" "Recent" { id: 130 }
                        menubar "menubars" "Base MenuBar" { menus: ["Recent" "File Menu"] })"},
                    &index, &file),
            "");
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].type, nib::kNibResourceType);
  EXPECT_EQ(index[0].id, 128);
  EXPECT_EQ(index[0].name, "dialogs");
  EXPECT_EQ(index[1].id, 129);
  EXPECT_EQ(index[1].name, "menubars");

  nib::NibContents c;
  std::string reason;
  ASSERT_TRUE(nib::ParseNib(file.data() + index[1].offset, index[1].length, &c, &reason)) << reason;
  ASSERT_EQ(c.menus.size(), 2u);
  const std::vector<nib::MenuItemLayout>& items = c.menus[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].commandKey, 'O');  // letters are stored upper case
  EXPECT_EQ(items[0].modifiers, nib::kMenuShiftModifier | nib::kMenuNoCommandModifier);
  EXPECT_EQ(items[1].flags, nib::kMenuItemSeparator);
  EXPECT_EQ(items[2].submenu, "Recent");
  EXPECT_EQ(items[2].mark, nib::kCheckMark);
  EXPECT_EQ(items[2].flags, nib::kMenuItemDisabled);
  ASSERT_EQ(c.bars.size(), 1u);
  EXPECT_EQ(c.bars[0].menus, (std::vector<std::string>{"Recent", "File Menu"}));
}

TEST(RezcLayouts, ErrorsNameTheFileAndLine) {
  const std::string window = "window \"n\" \"w\" { class: plain bounds: [0 0 10 10] signature: 'SIGN'\n";
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"window \"n\" { }", "a.qpr:1: write a layout as: window \"nib\" \"name\""},
      {"window \"n\" \"w\" { bounds: [0 0 1 1] }", "a.qpr:1: 'class' is missing"},
      {"window \"n\" \"w\" {\n class: round bounds: [0 0 1 1] }", "a.qpr:2: expected a window class"},
      {"window \"n\" \"w\" { class: plain\n bounds: [10 0 5 1] }", "a.qpr:2: bounds are [top left"},
      {"window \"n\" \"w\" { class: plain bounds: [0 0 1 1]\n colour: 3 }", "a.qpr:2: a window has no entry 'colour'"},
      {window + "controls: [\n { kind: knob bounds: [0 0 1 1] } ] }", "a.qpr:3: expected a control kind"},
      {window + "controls: [\n { kind: checkBox } ] }", "a.qpr:3: 'bounds' is missing"},
      {window + "controls: [ { kind: checkBox bounds: [0 0 1 1]\n flags: [default] } ] }",
       "a.qpr:3: flag 'default' does not belong to a checkBox"},
      {window + "controls: [ { kind: staticText bounds: [0 0 1 1]\n tabs: [\"A\"] } ] }",
       "a.qpr:3: 'tabs' does not belong to a staticText"},
      {window + "controls: [ { kind: checkBox bounds: [0 0 1 1]\n value: 3 } ] }", "a.qpr:3: the value 3 lies outside 0..2"},
      {window + "controls: [ { kind: scrollBar bounds: [0 0 1 1] minimum: 5 maximum: 1 } ] }",
       "a.qpr:2: the minimum 5 lies above the maximum 1"},
      {window + "controls: [ { kind: checkBox id: 1 bounds: [0 0 1 1] }\n { kind: userPane id: 1 bounds: [0 0 1 1] } ] }",
       "a.qpr:1: window \"w\" has two controls with the ID 'SIGN' 1"},
      {window + "controls: [ { kind: pushButton bounds: [0 0 1 1] flags: [default] }\n"
                "{ kind: pushButton bounds: [0 0 1 1] flags: [default] } ] }",
       "a.qpr:1: window \"w\" has more than one default button"},
      {window + "controls: [ { kind: radioGroup bounds: [0 0 1 1] controls: [\n { kind: checkBox bounds: [0 0 1 1] } ] } ] }",
       "a.qpr:3: a radio group holds radio buttons only"},
      {"window \"n\" \"w\" { class: plain bounds: [0 0 1 1] controls: [\n { kind: userPane id: 1 bounds: [0 0 1 1] } ] }",
       "a.qpr:2: a control ID without a signature needs the window's 'signature'"},
      {window + "controls: [ { kind: imageWell bounds: [0 0 1 1]\n content: ['TEXT' 1] } ] }",
       "a.qpr:3: content is ['ICN#' id]"},
      {"menu \"n\" \"m\" { items: [\n { command: 'open' } ] }", "a.qpr:2: 'text' is missing"},
      {"menu \"n\" \"m\" { items: [ { text: \"A\"\n key: \"AB\" } ] }", "a.qpr:2: a command key is one character"},
      {"menu \"n\" \"m\" { items: [ { text: \"A\"\n modifiers: [shift] } ] }", "a.qpr:2: modifiers need a command key"},
      {"menu \"n\" \"m\" { items: [\n { text: \"A\" submenu: \"gone\" } ] }",
       "a.qpr:2: submenu \"gone\" is not a menu of this nib"},
      {"menu \"n\" \"a\" { items: [ { text: \"A\" submenu: \"b\" } ] }\n"
       "menu \"n\" \"b\" { items: [ { text: \"B\" submenu: \"a\" } ] }",
       "a.qpr:1: menu \"a\" is a submenu of itself"},
      {"menu \"n\" \"a\" { id: 5 }\nmenu \"n\" \"b\" { id: 5 }", "a.qpr:2: menu id 5 is taken by menu \"a\""},
      {"menu \"n\" \"a\" { }\nmenubar \"n\" \"bar\" { menus: [\"a\" \"z\"] }", "a.qpr:2: menu \"z\" is not a menu of this nib"},
      {"menu \"n\" \"a\" { }\nmenubar \"n\" \"bar\" { menus: [\"a\" \"a\"] }", "a.qpr:2: menu \"a\" stands twice in the bar"},
  };
  for (const auto& k : cases) {
    std::string errors = Errors(k.source);
    EXPECT_NE(errors.find(k.error), std::string::npos) << k.source << "\n got: " << errors;
  }
}

TEST(RezcLayouts, ALayoutDeclaredTwiceNamesTheFirstPlace) {
  std::vector<res::StoredResource> index;
  std::string file;
  std::string errors = Compile({"menu \"n\" \"m\" { }", "\n\nmenu \"n\" \"m\" { }"}, &index, &file);
  EXPECT_NE(errors.find("b.qpr:3: menu \"m\" is declared twice (first at a.qpr:1)"), std::string::npos) << errors;
  EXPECT_TRUE(file.empty());
}

}  // namespace
