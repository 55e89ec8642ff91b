// Dialog item lists compiled by rezc: the stored 'DLGI' bytes, and the check
// that binds each item to a control of the right kind in the layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/resource_format.h"
#include "tools/rezc/compile.h"
#include "tools/rezc/source.h"

namespace {

const char* const kLayout = R"(
window "dialogs" "300" { class: movableModal bounds: [0 0 100 200] signature: 300 controls: [
  { kind: pushButton id: 1 bounds: [60 120 80 180] title: "OK" }
  { kind: editText id: 2 bounds: [10 10 30 100] }
  { kind: littleArrows id: 1002 bounds: [10 102 30 116] }
] }
)";

std::string Compile(const std::string& dialog, std::string* file) {
  rez::SourceFile f;
  std::string errors;
  if (!rez::ParseSource("a.qpr", std::string(kLayout) + dialog, &f, &errors)) return errors;
  if (!rez::CompileResources({f}, file, &errors)) return errors;
  return "";
}

// The bytes of the first resource of the type in a compiled file.
std::string Stored(const std::string& file, uint32_t type) {
  std::vector<res::StoredResource> index;
  std::string reason;
  EXPECT_TRUE(res::ParseResourceFile(file.data(), file.size(), &index, &reason)) << reason;
  for (const auto& r : index)
    if (r.type == type) return file.substr(r.offset, r.length);
  ADD_FAILURE() << "no resource of the type";
  return "";
}

TEST(RezcDialog, StoresTheCountLessOneAndEachItemPacked) {
  std::string file;
  ASSERT_EQ(Compile(R"(dialog 300 { size: [100 200] items: [
      { type: defaultButton bounds: [60 120 80 180] flags: [endsDialog] short: -2 value: 7 text: "OK" } ] })",
                    &file),
            "");
  const std::string want("\x00\x00\x00\xC8\x00\x64\x00\x00"        // count 0 (one item), width, height
                         "\x00\x3C\x00\x78\x00\x50\x00\xB4"        // rectangle
                         "\x00\x04\xFF\xFE\x00\x00\x00\x00"        // type, flags, short, data
                         "\x00\x00\x00\x07\x02OK", 31);
  EXPECT_EQ(Stored(file, 0x444C4749u), want);  // 'DLGI'
}

TEST(RezcDialog, RefusesItemsWithoutTheirControl) {
  std::string file;
  const struct { const char* items; const char* error; } cases[] = {
      {R"({ type: checkBox bounds: [60 120 80 180] })", "item 1 (checkBox) is bound to a pushButton, not a checkBox"},
      {R"({ type: button bounds: [0 0 1 1] } { type: editText bounds: [0 0 1 1] } { type: popup bounds: [0 0 1 1] })",
       "item 3 (popup) has no control '300\\0' 3 in any layout"},
      {R"({ type: button bounds: [0 0 1 1] text: "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678" })",
       "more than 127"},
  };
  for (const auto& c : cases) {
    std::string errors = Compile(std::string("dialog 300 { size: [100 200] items: [") + c.items + "] }", &file);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
  // A counter's field and arrows of the right kinds pass.
  EXPECT_EQ(Compile(R"(dialog 300 { size: [100 200] items: [
      { type: button bounds: [0 0 1 1] } { type: counter bounds: [0 0 1 1] } ] })", &file), "");
}

TEST(RezcDialog, PanelListsNeedTheirItemListsAndPanes) {
  const std::string panes = R"(
window "dialogs" "301" { class: movableModal bounds: [0 0 100 200] signature: 300 controls: [
  { kind: userPane id: 301 bounds: [0 0 50 50] } { kind: userPane id: 303 bounds: [0 0 50 50] } ] }
dialog 300 { size: [100 200] items: [ { type: button bounds: [0 0 1 1] } ] }
dialog 301 { size: [100 200] items: [ { type: toggle bounds: [0 0 1 1] } ] }
dialog 302 { size: [100 200] items: [ { type: toggle bounds: [0 0 1 1] } ] }
)";
  std::string file;
  ASSERT_EQ(Compile(panes + R"(panels 900 { dialog: 300 panels: [ { items: 301 title: "One" owner: [-2 0 0 5] } ] })",
                    &file),
            "");
  std::string want("\x00\x01", 2);
  want += std::string(20, '\0') + std::string("\x03One", 4) + std::string(28, '\0');
  want += std::string("\x01\x2D", 2) + std::string(12, '\0');
  want += std::string("\xFF\xFE\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00", 16);
  EXPECT_EQ(Stored(file, 0x504E454Cu), want);  // 'PNEL'
  const struct { const char* panel; const char* error; } cases[] = {
      {"{ items: 303 }", "panel item list 303 is not declared"},
      {"{ items: 302 }", "panel 302 has no pane '300\\0' 302 in any layout"},
      {"{ title: \"x\" }", "a panel needs items"},
  };
  for (const auto& c : cases) {
    std::string errors = Compile(panes + "panels 900 { dialog: 300 panels: [" + c.panel + "] }", &file);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
}

}  // namespace
