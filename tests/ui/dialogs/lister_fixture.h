// A window holding one lister item (dialog number 9100, item 1) bound to
// its user pane the way item installation binds it, and clicks made as the
// dialog toolkit hands them to the item.
#pragma once

#include "foundation/handles.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/lister.h"

struct Listers : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;
  ListerHandle lister;

  void Make(int16_t rowHeight, Rect pane, uint8_t flags = 0) {
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 100, 400, 400}, &w), 0);
    ControlRef root = 0, c = 0;
    ctl::CreateRootControl(w, 0, &root);
    ctl::ControlLayout layout;
    layout.kind = ctl::kUserPane;
    layout.bounds = pane;
    layout.id = {ProcIDToSignature(9100), 1};
    ASSERT_EQ(ctl::CreateControl(w, layout, &c), 0);
    list = DialogItemListH(NewZeroHandle(int32_t(sizeof(DialogItemList) + sizeof(DialogItem))));
    (*list)->window = w;
    (*list)->itemCount = 1;
    (*list)->dialogNumber = 9100;
    ItemOf(list, 1)->type = kItemLister;
    ItemOf(list, 1)->shortValue = rowHeight;
    InstallItem(w, list, 1);
    lister = ListerOfItem(list, 1);
    ASSERT_TRUE(lister);
    (*lister)->flags = flags;
    win::ShowWindow(w);
    win::SelectWindow(w);
    gfx::SetPort(win::GetWindowPort(w));
  }
  void TearDown() override {
    DisposeItems(list);
    Dialogs::TearDown();
  }
  // A click on a row's middle with modifiers and a click count.
  int16_t ClickRow(int16_t row, uint32_t modifiers = 0, int32_t count = 1) {
    Rect r;
    GetListerRect(lister, row, &r);
    return ClickAt(Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}, modifiers, count);
  }
  int16_t ClickAt(Point local, uint32_t modifiers = 0, int32_t count = 1) {
    WindowClickParams click{};
    click.where = local;
    click.modifiers = uint16_t(modifiers);
    click.clickCount = count;
    click.window = w;
    return ClickListItem(list, 1, &click);
  }
  std::vector<int16_t> Selected() {
    std::vector<int16_t> rows;
    for (int16_t r = GetFirstSelected(lister); r; r = GetNextSelected(lister, r)) rows.push_back(r);
    return rows;
  }
  int16_t First() { return (*lister)->firstRow; }
  int16_t Last() { return (*lister)->lastRow; }
  int16_t Current() { return (*lister)->currentRow; }
};
