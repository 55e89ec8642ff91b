// The library window in the started program (headless): opened from a
// version-7 library file, its layout, item rectangles, selection, the
// scrolling to a chosen item, the pictures drawn from its own library, and
// showing only in front of drawings; rendered to PNG. A drawing item
// dropped on a page.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/startup.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/engine/new_chart_format.h"
#include "chart/objects/chart_clipboard.h"
#include "chart/objects/multi_chart.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/gather.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook_records.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "document/notebook.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/tool_to_class.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_undo.h"
#include "templates/template_apply.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/draw_window.h"
#include "drawing/tools/library_item_dialog.h"
#include "tests/drawing/tools/dialog_answer.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/page_drops.h"
#include "drawkit/element_table.h"
#include "file_commands_fixture.h"
#include "platform/events/input.h"
#include "platform/files/files.h"
#include "platform/memory/procs.h"
#include "sheet/sheet_display.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/graphics/port.h"
#include "platform/program/identity.h"
#include "platform/resources/resources.h"
#include "document/drawing_table.h"
#include "presentation/slide_class.h"
#include "presentation/slide_clicks.h"
#include "presentation/slide_copy.h"
#include "presentation/slide_list.h"
#include "shell_fixture.h"
#include "templates/library_item_menu.h"
#include "templates/item_conversion.h"
#include "templates/item_data.h"
#include "templates/library_items.h"
#include "templates/library_open.h"
#include "platform/nav/nav.h"
#include "templates/library_record.h"
#include "templates/masters.h"
#include "drawing/window/draw_update.h"
#include "templates/library_window.h"
#include "templates/resource_library.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
#include "platform/text/fonts.h"
#include "text/elements/text_class.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "tests/support/classic_library_maker.h"
#include "tests/support/reference_images.h"
#include "tests/support/scoped_env.h"
#include "tests/app/org_family.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_generate.h"
#include "sheet/sheet_popups.h"
#include "chart/objects/chart_clicks.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/pictographs_fill.h"
#include "chart/engine/pictographs.h"
#include "chart/engine/chart_state.h"
#include "drawing/window/selection_summary.h"
#include "ui/windows/window_events.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"
#include "ui/windows/scroll_window.h"
#include "foundation/fileclass.h"

namespace {

class LibraryWindow : public shelltest::Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    ASSERT_EQ(StartUp(), 0);
    path = ::testing::TempDir() + "Shapes-" + std::to_string(getpid()) + ".lb7";
  }
  void TearDown() override {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    std::remove(path.c_str());
    Shell::TearDown();
  }
  // A library file of items, each with one of the program's pictures as
  // its own picture.
  void MakeLibrary(const std::vector<int16_t>& pictures) {
    ASSERT_EQ(MakeNewV7Library(path), 1);
    Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
    ASSERT_TRUE(BuildNewLibraryStuff(library));
    for (int16_t id : pictures) {
      Handle picture = res::Get(FourCC("PICT"), id);
      ASSERT_TRUE(picture) << id;
      picture = mem::Duplicate(picture);
      ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, picture, nullptr, nullptr, nullptr, nullptr,
                                    "Picture " + std::to_string(id), 0),
                1);
    }
    CloseV7LibFile(library);
  }
  WindowRef Open() {
    EXPECT_EQ(OpenALibrary(path), 1);
    const std::vector<WindowRef> windows = LibraryWindows();
    return windows.empty() ? 0 : windows.back();
  }
  cairo_surface_t* Render(WindowRef w) {
    gfx::Port port = win::GetWindowPort(w);
    gfx::SetPort(port);
    SendWindowMessage(w, kMsgDraw, 0);
    cairo_surface_t* s = gfx::GetPortSurface(port);
    cairo_surface_flush(s);
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
  }
  std::string path;
};

TEST_F(LibraryWindow, NewWindowIsOneColumnAndLaysOutWiderGrids) {
  MakeLibrary({1000, 900, 901, 143, 1000});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(win::GetWindowTitle(w), StripPath(path));
  const Rect port = gfx::GetPortBounds(win::GetWindowPort(w));
  EXPECT_EQ(port.right - port.left, kLibWindowWidth);
  Handle library = LibraryOfWindow(w);
  ASSERT_TRUE(library);
  EXPECT_EQ(LibHeader(library)->itemCount, 5);
  EXPECT_EQ(LibHeader(library)->libColumns, 1);
  EXPECT_EQ(OpenALibrary(path), 1) << "already open";
  EXPECT_EQ(LibraryWindows().size(), 1u);

  // An item area of 240 pixels (the bar takes 10) lays out 3 across, 2 down.
  win::SizeWindow(w, 250, 150, false);
  SendWindowMessage(w, kMsgSizeStructure, 0);
  EXPECT_EQ(LibHeader(library)->libColumns, 3);
  EXPECT_EQ(WindowStatePtr(w)->drawingHeight, (2 * 107 + 6) * 256);
  Rect r;
  GetLibItemRect(w, library, 4, &r);
  const Rect at = gfx::GetPortBounds(win::GetWindowPort(w));
  EXPECT_EQ(r.left - at.left, 78 + 6);
  EXPECT_EQ(r.top - at.top, 18 + 107 + 6);
  EXPECT_EQ(FindLibItem(w, Point{int16_t(r.top + 10), int16_t(r.left + 10)}), 4);
  EXPECT_EQ(FindLibItem(w, Point{int16_t(at.top + 18 + 2), int16_t(at.left + 78 + 1)}), -1) << "between the cells";
  EXPECT_EQ(SelectLibItem(w, 4), 4);
  EXPECT_EQ(LibHeader(library)->selectedItem, 4);
}

TEST_F(LibraryWindow, ChosenItemScrollsToTheTopAndTheWindowDraws) {
  MakeLibrary({1000, 900, 901, 143, 1000});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  ShowLibItem(w, 1);
  EXPECT_EQ(WindowStatePtr(w)->originV, 107 * 256) << "the chosen item's row at the top";
  EXPECT_EQ(LibHeader(LibraryOfWindow(w))->selectedItem, 1);
  ShowLibItem(w, 0);
  EXPECT_FALSE(win::IsWindowVisible(w)) << "no drawing is in front";
  win::ShowWindow(w);
  cairo_surface_t* shot = Render(w);
  // The first item's picture is drawn from the library inside its cell.
  Rect item;
  GetLibItemRect(w, LibraryOfWindow(w), 0, &item);
  const refimages::Box ink =
      refimages::InkBounds(shot, 0xFFFFFF, {item.left + 1, item.top + 1, item.left + 71, item.top + 71});
  EXPECT_GT(ink.right - ink.left, 10) << "a picture in the first cell";
  const std::string name = "library_window.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(shot);
}

// Drags item index of one library window to the point of another window.
OSErr DragItem(WindowRef from, int16_t index, WindowRef to, Point local) {
  drag::DragRef d = NewLibraryItemDrag(from, index);
  Rect cell;
  GetLibItemRect(from, LibraryOfWindow(from), index, &cell);
  drag::PostedPath path;
  path.points = {win::LocalToGlobal(from, Point{int16_t(cell.top + 5), int16_t(cell.left + 5)}),
                 win::LocalToGlobal(to, local)};
  drag::PostDragPath(path);
  const OSErr result = drag::TrackDrag(d, from);
  drag::DisposeDrag(d);
  return result;
}

TEST_F(LibraryWindow, ItemsDroppedOnALibraryMoveWithinItOrAreCopiedIn) {
  MakeLibrary({1000, 900, 901});
  const std::string first = path;
  WindowRef own = Open();
  ASSERT_TRUE(own);
  path = ::testing::TempDir() + "Other-" + std::to_string(getpid()) + ".lb7";
  MakeLibrary({143});
  WindowRef other = Open();
  ASSERT_TRUE(other);
  win::ShowWindow(own);
  win::ShowWindow(other);
  win::MoveWindow(own, 40, 60, false);
  win::SizeWindow(own, kLibWindowWidth, 400, false);  // every cell in sight
  SendWindowMessage(own, kMsgSizeStructure, 0);
  win::MoveWindow(other, 300, 60, false);
  auto names = [](WindowRef w) {
    std::string out;
    Handle library = LibraryOfWindow(w);
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out += DescName(*LibDesc(library, i)) + ";";
    return out;
  };
  auto cell = [](WindowRef w, int16_t index) {
    Rect r;
    GetLibItemRect(w, LibraryOfWindow(w), index, &r);
    return Point{int16_t(r.top + 10), int16_t(r.left + 10)};
  };

  // The first item dropped on the third cell of its own window moves before it.
  EXPECT_EQ(DragItem(own, 0, own, cell(own, 2)), 0);
  EXPECT_EQ(names(own), "Picture 900;Picture 1000;Picture 901;");
  EXPECT_EQ(LibHeader(LibraryOfWindow(own))->selectedItem, 1);
  // Copied before the other library's only item.
  EXPECT_EQ(DragItem(own, 1, other, cell(other, 0)), 0);
  EXPECT_EQ(names(other), "Picture 1000;Picture 143;");
  EXPECT_EQ(LibHeader(LibraryOfWindow(other))->selectedItem, 0);
  EXPECT_EQ(names(own), "Picture 900;Picture 1000;Picture 901;");
  // Drawing objects are not taken.
  drag::DragRef d = drag::NewDrag();
  drag::AddDragItemFlavor(d, 1, kFlavorObjects, "x", 1, drag::kFlavorSenderOnly);
  drag::PostedPath posted;
  posted.points = {win::LocalToGlobal(own, cell(own, 0)), win::LocalToGlobal(other, cell(other, 0))};
  drag::PostDragPath(posted);
  EXPECT_NE(drag::TrackDrag(d, own), 0);
  drag::DisposeDrag(d);
  EXPECT_EQ(LibHeader(LibraryOfWindow(other))->itemCount, 2);
  std::remove(first.c_str());
}

// A drag that passes over its library's other items and leaves the window
// leaves the item it started from selected again.
TEST_F(LibraryWindow, LeavingTheLibrarySelectsTheDragsStartItemAgain) {
  MakeLibrary({1000, 900, 901});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  win::ShowWindow(w);
  win::MoveWindow(w, 40, 60, false);
  win::SizeWindow(w, kLibWindowWidth, 400, false);  // every cell in sight
  SendWindowMessage(w, kMsgSizeStructure, 0);
  auto cell = [&](int16_t index) {
    Rect r;
    GetLibItemRect(w, LibraryOfWindow(w), index, &r);
    return win::LocalToGlobal(w, Point{int16_t(r.top + 10), int16_t(r.left + 10)});
  };
  StartLibItem = 0;   // as the press on the first item sets it
  SelectLibItem(w, 0);
  drag::DragRef d = NewLibraryItemDrag(w, 0);
  drag::PostedPath path;
  const Point outside = win::LocalToGlobal(w, Point{-20, int16_t(kLibWindowWidth + 60)});
  path.points = {cell(0), cell(2), cell(2), outside};
  drag::PostDragPath(path);
  drag::TrackDrag(d, w);
  drag::DisposeDrag(d);
  EXPECT_EQ(LibHeader(LibraryOfWindow(w))->selectedItem, 0);
  StartLibItem = -1;
}

TEST_F(LibraryWindow, TheSmallMenuRenamesAndAsksBeforeItDeletesTheSelectedItem) {
  MakeLibrary({1000, 900, 901});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  Handle library = LibraryOfWindow(w);
  for (int16_t item : {kLibMenuRename, kLibMenuDelete}) EXPECT_FALSE(LibMenuItemOn(w, item)) << "nothing selected";
  SelectLibItem(w, 1);
  for (int16_t item : {kLibMenuRename, kLibMenuDelete}) EXPECT_TRUE(LibMenuItemOn(w, item));
  LibHeader(library)->isReadOnly = 1;
  for (int16_t item : {kLibMenuRename, kLibMenuDelete}) EXPECT_FALSE(LibMenuItemOn(w, item)) << "read-only";
  EXPECT_TRUE(LibMenuItemOn(w, kLibMenuFirstItem + 2)) << "jumping changes nothing";
  LibHeader(library)->isReadOnly = 0;
  EXPECT_FALSE(LibMenuItemOn(w, kLibMenuSeparator));
  EXPECT_FALSE(LibMenuItemOn(w, kLibMenuFirstItem + 3)) << "past the last item";

  EXPECT_EQ(RenameLibItem(w, 1, "Circle"), 1);
  // No keeps the item: the library file is rewritten at once, with no undo.
  alerts::SetAlertAnswerer([](const alerts::AlertInfo& a, void*) -> int16_t {
    shelltest::alertsShown.push_back(a.Message());
    return 2;
  }, nullptr);
  DoLibMenuChoice(w, kLibMenuDelete);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("\u201CCircle\u201D"), std::string::npos) << shelltest::alertsShown[0];
  EXPECT_EQ(LibHeader(library)->itemCount, 3);
  EXPECT_EQ(LibHeader(library)->selectedItem, 1);

  // Yes deletes it and selects the item above.
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  DoLibMenuChoice(w, kLibMenuDelete);
  EXPECT_EQ(shelltest::alertsShown.size(), 2u);
  ASSERT_EQ(LibHeader(library)->itemCount, 2);
  EXPECT_EQ(DescName(*LibDesc(library, 0)), "Picture 1000");
  EXPECT_EQ(DescName(*LibDesc(library, 1)), "Picture 901");
  EXPECT_EQ(LibHeader(library)->selectedItem, 0);

  // What the file holds now.
  LibClass(kMsgClose, intptr_t(w), 0);
  Handle back = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(back));
  ASSERT_EQ(LibHeader(back)->itemCount, 2);
  EXPECT_EQ(DescName(*LibDesc(back, 0)), "Picture 1000");
  EXPECT_EQ(DescName(*LibDesc(back, 1)), "Picture 901");
  CloseV7LibFile(back);
}

TEST_F(LibraryWindow, OptionDeletesWithoutAskingAndTheTopOrLastItemLeavesTheRightSelection) {
  MakeLibrary({1000, 900, 901, 902});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  Handle library = LibraryOfWindow(w);
  // The top item: the next one, now the top, is selected.
  SelectLibItem(w, 0);
  ev::SetKeyState(ev::kKeyCodeOption, true);
  DoLibMenuChoice(w, kLibMenuDelete);
  ev::SetKeyState(ev::kKeyCodeOption, false);
  EXPECT_TRUE(shelltest::alertsShown.empty()) << "Option skips the question";
  EXPECT_EQ(LibHeader(library)->itemCount, 3);
  EXPECT_EQ(LibHeader(library)->selectedItem, 0);
  EXPECT_EQ(DescName(*LibDesc(library, 0)), "Picture 900");
  // The bottom one, scrolled away: the item above is selected and its row
  // comes to the top.
  SelectLibItem(w, 2);
  DoLibMenuChoice(w, kLibMenuDelete);
  EXPECT_EQ(LibHeader(library)->selectedItem, 1);
  Rect shown;
  GetLibItemRect(w, library, 1, &shown);
  EXPECT_GE(shown.top, WindowStatePtr(w)->contentRect.top) << "scrolled into view";
  // Down to none: nothing is selected.
  for (int16_t left = 2; left > 0; left--) {
    SelectLibItem(w, 0);
    DoLibMenuChoice(w, kLibMenuDelete);
  }
  EXPECT_EQ(LibHeader(library)->itemCount, 0);
  EXPECT_EQ(LibHeader(library)->selectedItem, -1);
  EXPECT_EQ(FindLibItem(w, Point{40, 40}), -1);
}

TEST_F(LibraryWindow, ADragOverTheWindowSelectsTheItemUnderItAndScrollsAtTheEdges) {
  MakeLibrary({1000, 900, 901, 902});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  Handle library = LibraryOfWindow(w);
  const WStateData* s = WindowStatePtr(w);
  const Rect view = s->contentRect;
  auto mouseAt = [&](Point local, int16_t noUp) {
    ev::SetMouseState(win::LocalToGlobal(w, local), true);
    GetMouseParams request{0, noUp, Point{0, 0}};
    EXPECT_EQ(LibClass(kMsgGetMouse, intptr_t(w), reinterpret_cast<intptr_t>(&request)), 1);
    EXPECT_EQ(request.mouse.v, local.v);
  };
  Rect second;
  GetLibItemRect(w, library, 1, &second);
  mouseAt(Point{int16_t((second.top + second.bottom) / 2), int16_t((second.left + second.right) / 2)}, 0);
  EXPECT_EQ(LibHeader(library)->selectedItem, 1);
  EXPECT_EQ(s->originV, 0);
  mouseAt(Point{int16_t(view.bottom + 4), 30}, 0);
  const int32_t down = s->originV;
  EXPECT_GT(down, 0) << "below the items it scrolls down";
  mouseAt(Point{int16_t(view.top - 4), 30}, 1);
  EXPECT_EQ(s->originV, down) << "the request holds the scrolling up";
  mouseAt(Point{int16_t(view.top - 4), 30}, 0);
  EXPECT_LT(s->originV, down);
  ev::ResetInputState();

  // Chosen in the menu, an item's row comes to the top; zoomed, the window
  // shows its first items again.
  DoLibMenuChoice(w, kLibMenuFirstItem + 3);
  EXPECT_EQ(LibHeader(library)->selectedItem, 3);
  EXPECT_GT(s->originV, 0);
  EXPECT_EQ(LibClass(kMsgZoom, intptr_t(w), win::kInZoomOut), 1);
  EXPECT_EQ(s->originV, 0);
}

TEST_F(LibraryWindow, EveryFilingRequestNamesTheTypesAndNumbersAnUntitledLibrary) {
  MakeLibrary({1000});
  WindowRef w = Open();
  ASSERT_TRUE(w);
  std::vector<std::string> names;
  for (int i = 0; i < 2; i++) {
    FileRec file{};
    ASSERT_EQ(SendWindowMessage(w, kMsgGetFiling, reinterpret_cast<intptr_t>(&file)), 1);
    EXPECT_EQ(+file.creator, FourCC("QPM7"));
    EXPECT_EQ(+file.fileType, FourCC("LBR7"));
    ASSERT_EQ(file.typeCount, 3);
    EXPECT_EQ(+file.typeList[0], FourCC("LBR2"));
    EXPECT_EQ(+file.typeList[2], FourCC("LBR7"));
    names.push_back(std::string(reinterpret_cast<const char*>(file.longName + 1), file.longName[0]));
  }
  ASSERT_EQ(names[0].rfind("Untitled Library #", 0), 0u) << names[0];
  EXPECT_EQ(std::stoi(names[1].substr(18)), std::stoi(names[0].substr(18)) + 1);
}

// The start-up walk with data as the user's data folder and systemData as
// the only system one, every library window closed first; the environment is
// put back afterwards.
void LoadLibrariesOf(const std::string& data, const std::string& systemData) {
  testenv::ScopedEnv env;
  env.Set("XDG_DATA_HOME", data);
  env.Set("XDG_DATA_DIRS", systemData);
  for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
  LoadAnyLibraries();
}

TEST_F(LibraryWindow, StartUpFoldersOpenTheFirstOfSameNamedLibrariesAndNeverShowTheStandardOne) {
  const std::string data = home_ + "/data", libraries = data + "/" + program::GetIdentity().folderName + "/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + libraries + "/More' '" + home_ + "/elsewhere'").c_str()), 0);
  // A link back up the tree is not followed (the walk would never end).
  ASSERT_EQ(symlink(libraries.c_str(), (libraries + "/More/Loop").c_str()), 0);
  for (const std::string& file :
       {libraries + "/Shapes.lb7", libraries + "/More/Shapes.lb7", libraries + "/Standard Library.lb7"}) {
    path = file;
    MakeLibrary({900});
  }
  std::FILE* notes = std::fopen((libraries + "/Notes.txt").c_str(), "w");
  ASSERT_TRUE(notes);
  std::fputs("not a library\n", notes);
  std::fclose(notes);
  LoadLibrariesOf(data, home_ + "/elsewhere");
  path.clear();

  std::vector<std::string> titles;
  for (WindowRef w : LibraryWindows()) titles.push_back(win::GetWindowTitle(w));
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Shapes.lb7", "Standard Library.lb7"}));
  ASSERT_TRUE(StandardLibWindow);
  HideShowLibraries(1);
  EXPECT_FALSE(win::IsWindowVisible(StandardLibWindow));
}

TEST_F(LibraryWindow, AChartItemGivesTheFormatsOfItsFirstChart) {
  // Four libraries open before the item's, so that its window is the fifth.
  const std::string own = path;
  std::vector<std::string> others;
  for (int i = 0; i < 4; i++) {
    path = ::testing::TempDir() + "Extra" + std::to_string(i) + "-" + std::to_string(getpid()) + ".lb7";
    others.push_back(path);
    MakeLibrary({900});
    ASSERT_TRUE(Open());
  }
  path = own;
  ASSERT_EQ(MakeNewV7Library(path), 1);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  Handle charts = NewListHandle(1);
  for (int16_t kind : {7, 4}) {
    Handle formats = NewListHandle(1);
    uint8_t general[58] = {};
    std::memcpy(general, &kind, 2);
    SetListItem(formats, 0, 1, general, sizeof general);
    SetListItem(charts, 0, int16_t(kind == 7 ? 1 : 2), *formats, mem::GetSize(formats));
    mem::DisposeHandle(formats);
  }
  ASSERT_EQ(NewStuffIntoLibrary(library, 0, charts, nullptr, nullptr, nullptr, nullptr, nullptr, "Two", 0), 1);
  CloseV7LibFile(library);
  WindowRef w = Open();
  ASSERT_TRUE(w);
  const TemplateDesc d = *LibDesc(LibraryOfWindow(w), 0);
  Handle formats = LibraryChartFormats(&d);
  ASSERT_TRUE(formats);
  uint8_t general[58];
  ASSERT_EQ(GetListItem(formats, 0, 1, general, sizeof general), 0);
  int16_t kind;
  std::memcpy(&kind, general, 2);
  EXPECT_EQ(kind, 7);
  mem::DisposeHandle(formats);
  TemplateDesc none = d;
  SetDescItemID(none, 99);
  EXPECT_EQ(LibraryChartFormats(&none), nullptr);
  EXPECT_EQ(LibraryWindows().size(), 5u);
  for (const std::string& other : others) std::remove(other.c_str());
}

TEST_F(LibraryWindow, DamagedOrForeignFilesOpenNoWindow) {
  MakeLibrary({900});
  {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(f);
    std::fseek(f, 8, SEEK_SET);
    std::fputc(0x58, f);  // format number 600
    std::fclose(f);
  }
  EXPECT_EQ(OpenALibrary(path), 0);
  EXPECT_TRUE(LibraryWindows().empty());
  for (const char* name : {"a.lbr", "b.lb6", "c.lb7"}) EXPECT_TRUE(IsLibraryFileForStartup(name)) << name;
  for (const char* name : {"d.LBR", "e.txt", "lbr"}) EXPECT_FALSE(IsLibraryFileForStartup(name)) << name;

  // By the type kept with the file, whatever its name.
  const std::string typed = ::testing::TempDir() + "typed-" + std::to_string(getpid()) + ".dat";
  std::FILE* f = std::fopen(typed.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fclose(f);
  for (OSType type : {FourCC("LBR2"), FourCC("LBR6"), FourCC("LBR7"), FourCC("TEXT")}) {
    files::FinderInfo info{};
    info.type = type;
    ASSERT_EQ(files::SetInfo(typed, info), kNoErr);
    files::FinderInfo back{};
    if (files::GetInfo(typed, &back) != kNoErr || back.type != type) {
      std::remove(typed.c_str());
      GTEST_SKIP() << "this filesystem keeps no file types";
    }
    EXPECT_EQ(IsLibraryFileForStartup(typed), type != FourCC("TEXT")) << std::string(reinterpret_cast<char*>(&type), 4);
  }
  std::remove(typed.c_str());
}

// New Library makes the kind of library its dialog's version box chose, and
// Open Library offers and opens every kind this program reads.
TEST_F(LibraryWindow, NewLibraryMakesTheChosenKindAndOpenLibraryOpensEither) {
  const std::string folder = ::testing::TempDir() + "kinds-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  struct Case {
    int box;
    const char* name;
    bool resourceFile;
  } cases[] = {{0, "Shapes.lb7", false}, {1, "Older.lb6", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name;
    nav::Reply save{true, {file}, 0, c.box, {}, {}};
    nav::PushHeadlessReply(save);
    ASSERT_EQ(OpenLibraryDo(FourCC("NWLB")), 1);
    ASSERT_EQ(LibraryWindows().size(), 1u);
    EXPECT_EQ(bool(LibHeader(LibraryOfWindow(LibraryWindows().back()))->isResourceLibrary), c.resourceFile);
    EXPECT_EQ(bool(IsResourceLibraryFile(file)), c.resourceFile);
    LibClass(kMsgClose, intptr_t(LibraryWindows().back()), 0);

    nav::PushHeadlessReply(nav::Reply{true, {file}, 0, -1, {}, {}});
    ASSERT_EQ(OpenLibraryDo(FourCC("OPLB")), 1);
    ASSERT_EQ(LibraryWindows().size(), 1u);
    EXPECT_EQ(win::GetWindowTitle(LibraryWindows().back()), c.name);
    LibClass(kMsgClose, intptr_t(LibraryWindows().back()), 0);
    std::remove(file.c_str());
  }
  rmdir(folder.c_str());
}

// A library of the old platform, bare and in its AppleDouble companion file:
// read through the classic map, in its index's order, its pictures drawn,
// and nothing of it changed.
TEST_F(LibraryWindow, AClassicLibraryOpensReadOnlyInItsIndexOrderWithItsPictures) {
  const std::string fork = classicfork::MakeClassicLibrary();
  ASSERT_FALSE(fork.empty());
  const std::string folder = home_ + "/classic";  // goes with the fixture's home
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  struct Case {
    const char* what;
    std::string file, bytes;
  } cases[] = {{"bare fork", folder + "/Old Shapes.lbr", fork},
               {"AppleDouble companion", folder + "/._Old Shapes.lbr", classicfork::InCompanionFile(fork)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    path = c.file;
    ASSERT_TRUE(classicfork::WriteFile(path, c.bytes));
    WindowRef w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(win::GetWindowTitle(w), "Old Shapes.lbr");
    EXPECT_EQ(OpenALibrary(path), 1) << "a library of that title is open";
    EXPECT_EQ(LibraryWindows().size(), 1u);
    Handle library = LibraryOfWindow(w);
    const LibraryRec* h = LibHeader(library);
    EXPECT_TRUE(h->isResourceLibrary);
    EXPECT_TRUE(h->isReadOnly);
    ASSERT_EQ(h->itemCount, 2);
    EXPECT_EQ(DescName(*LibDesc(library, 0)), "Disc");
    EXPECT_EQ(DescName(*LibDesc(library, 1)), "Box");
    EXPECT_EQ(DescItemID(*LibDesc(library, 0)), classicfork::kDiscID) << "a big-endian descriptor";
    EXPECT_EQ(DescPlatform(*LibDesc(library, 0)), 0);
    EXPECT_EQ(DescItemID(*LibDesc(library, 1)), classicfork::kBoxID);

    // Its drawing comes out native: the one rectangle.
    const TemplateDesc box = *LibDesc(library, 1);
    Handle drawing = MakeANativeObjectHandle(LibraryPart(library, FourCC("OBJT"), DescItemID(box)),
                                             DescFormatVersion(box), DescPlatform(box) != kThisPlatform, false);
    ASSERT_TRUE(drawing);
    Handle table = MakeTableFromHandle(drawing, 0, 0);
    ASSERT_TRUE(table);
    EXPECT_EQ(ElementAt(table, TableHeader(table)->first)->kind, kKindRect);
    DisposeElemTable(table);
    mem::DisposeHandle(drawing);

    // Rename and delete are off, and a store, a move, a rename and a delete
    // are refused with the file as it was.
    SelectLibItem(w, 0);
    for (int16_t item : {kLibMenuRename, kLibMenuDelete}) EXPECT_FALSE(LibMenuItemOn(w, item));
    Handle picture = mem::HandleFromBytes("PICT", 4);
    EXPECT_EQ(StuffIntoLibrary(library, 0, nullptr, picture, nullptr, nullptr, nullptr, nullptr, "New", 0), 0);
    EXPECT_EQ(RearrangeLibraryItems(library, 0, 1), 0);
    EXPECT_EQ(DeleteLibraryItem(library, 0), 0);
    TemplateDesc renamed = *LibDesc(library, 0);
    renamed.bytes[42] = 3;
    std::memcpy(renamed.bytes + 43, "Sun", 3);
    EXPECT_EQ(RenameLibraryItem(library, renamed), 0);
    EXPECT_EQ(LibHeader(library)->itemCount, 2);
    EXPECT_EQ(DescName(*LibDesc(library, 0)), "Disc");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::string back(c.bytes.size() + 1, '\0');
    back.resize(std::fread(&back[0], 1, back.size(), f));
    std::fclose(f);
    EXPECT_EQ(back, c.bytes) << "the file is unchanged";

    // Both pictures drawn in their cells, each in its own colour.
    SelectLibItem(w, -1);
    win::ShowWindow(w);
    cairo_surface_t* shot = Render(w);
    const uint32_t colours[2] = {0xC02020, 0x2040C0};
    for (int16_t i = 0; i < 2; i++) {
      Rect cell;
      GetLibItemRect(w, library, i, &cell);
      const refimages::Box ink = refimages::InkBounds(shot, 0xFFFFFF, {cell.left + 1, cell.top + 1, cell.right - 1,
                                                                       int16_t(cell.top + 71)});
      EXPECT_GT(ink.right - ink.left, 20) << "a picture in cell " << i;
      const int x = (ink.left + ink.right) / 2, y = (ink.top + ink.bottom) / 2;
      EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(shot, x, y), colours[i]), 24) << "cell " << i;
    }
    const std::string name = "library_window_classic.png";
    EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                              std::string(QP_BUILD_DIR) + "/" + name, 64)
                  .farFraction,
              0.01);
    cairo_surface_destroy(shot);
    LibClass(kMsgClose, intptr_t(w), 0);
    std::remove(path.c_str());
  }
  rmdir(folder.c_str());
  path.clear();
}

TEST_F(LibraryWindow, StartUpOpensClassicLibrariesByTheirCompanionsTypeOrTheirNameOnce) {
  const std::string fork = classicfork::MakeClassicLibrary();
  ASSERT_FALSE(fork.empty());
  const std::string data = home_ + "/data", libraries = data + "/" + program::GetIdentity().folderName + "/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + libraries + "/More'").c_str()), 0);
  const std::string companion = classicfork::InCompanionFile(fork);
  std::string untyped = companion;
  classicfork::PutU32(&untyped, classicfork::kContainerHeaderSize, FourCC("TEXT"));
  const std::pair<std::string, std::string> files[] = {
      {"/._Typed.dat", companion},         // by the type its Finder information keeps
      {"/._Named.lbr", untyped},           // by its name's ending
      {"/._Other.dat", untyped},           // neither: left alone
      {"/Bare.lbr", fork},                 // a bare fork by its name
      {"/More/Plain.dat", fork},           // not a library by its name or type
      {"/More/._Bare.lbr", companion},     // the title of a library open already
  };
  for (const auto& [name, bytes] : files) ASSERT_TRUE(classicfork::WriteFile(libraries + name, bytes));
  LoadLibrariesOf(data, home_ + "/elsewhere");
  path.clear();

  std::vector<std::string> titles;
  for (WindowRef w : LibraryWindows()) {
    titles.push_back(win::GetWindowTitle(w));
    EXPECT_TRUE(LibHeader(LibraryOfWindow(w))->isReadOnly) << titles.back();
  }
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Bare.lbr", "Named.lbr", "Typed.dat"}));
}

class LibraryDrop : public filetest::Files {
 protected:
  void TearDown() override {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    std::remove(path.c_str());
    if (win::IsValidWindow(other)) {
      SwitchToDoc(GetDocumentIndexForQPDocWindow(other));
      DisplaySheet(other, otherData, 0);
      SwitchToDoc(GetDocumentIndexForQPDocWindow(page));
    }
    if (win::IsValidWindow(page)) DisplaySheet(page, dataSheet, 0);
    NewChartToPlot = request;
    Files::TearDown();
  }
  // Puts a number, or the text when one is given, into a cell of the grid.
  static void Put(Handle grid, int16_t row, int16_t column, double value, const char* text = nullptr) {
    tCell c{};
    if (text) {
      c.flags = kCellText;
      std::strncpy(c.text, text, sizeof c.text - 1);
    } else {
      c.flags = kCellValue;
      c.number.value = value;
    }
    CellExpandSize(grid, row, column);
    CellSet(grid, &c, row, column);
  }
  // A new notebook whose data sheet holds North (3 to 6) and South (7 to 4)
  // for four months, and a column chart of them made by New Chart, selected
  // on its page in page.
  void ColumnChartNotebook() { ChartNotebook(2); }
  // The same with a chart of the kind given (3 lines with symbols).
  void ChartNotebook(uint8_t kind) {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    page = GetCurrentDocumentWindow();
    dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
    SheetRec* cells = SheetToPtr(GetCurrentNoteBook(), dataSheet);
    ASSERT_TRUE(cells);
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr"};
    Put(cells->data, 1, 2, 0, "North");
    Put(cells->data, 1, 3, 0, "South");
    for (int16_t r = 0; r < 4; r++) {
      Put(cells->data, int16_t(r + 2), 1, 0, months[r]);
      Put(cells->data, int16_t(r + 2), 2, 3 + r);
      Put(cells->data, int16_t(r + 2), 3, 7 - r);
    }
    cells->selTop = cells->currentRow = 1, cells->selLeft = cells->currentColumn = 1;
    cells->selBottom = 5, cells->selRight = 3;
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot.bytes[2] = 1;
    NewChartToPlot.bytes[3] = kind;
    ASSERT_EQ(NewChart(0), 1);
  }
  // A new notebook whose data sheet holds eight days of subgroups of three,
  // and a quality-control chart of them (an X-bar and a range sub-chart in
  // one multi-chart) made by New Chart, selected on its page in page.
  void QualityControlNotebook() {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    page = GetCurrentDocumentWindow();
    dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
    SheetRec* cells = SheetToPtr(GetCurrentNoteBook(), dataSheet);
    ASSERT_TRUE(cells);
    const double values[8][3] = {{10, 12, 11}, {13, 11, 12}, {9, 10, 12}, {12, 14, 13},
                                 {11, 11, 10}, {14, 12, 13}, {10, 9, 11}, {12, 13, 12}};
    for (int16_t c = 0; c < 3; c++) Put(cells->data, 1, int16_t(c + 2), 0, ("S" + std::to_string(c + 1)).c_str());
    for (int16_t r = 0; r < 8; r++) {
      Put(cells->data, int16_t(r + 2), 1, 0, ("Day " + std::to_string(r + 1)).c_str());
      for (int16_t c = 0; c < 3; c++) Put(cells->data, int16_t(r + 2), int16_t(c + 2), values[r][c]);
    }
    cells->selTop = cells->currentRow = 1, cells->selLeft = cells->currentColumn = 1;
    cells->selBottom = 9, cells->selRight = 4;
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot.bytes[2] = 1;
    NewChartToPlot.bytes[3] = 56;
    ASSERT_EQ(NewChart(0), 1);
  }
  // A second new notebook with a drawing page in front, in other; at the
  // end it shows its data sheet again and the first notebook is current
  // again for the fixture's own clean-up.
  void OtherNotebookPage() {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    other = GetCurrentDocumentWindow();
    second = GetCurrentNoteBook();
    otherData = NoteBookPtr(second)->currentSheetId;
    ASSERT_EQ(MakeNewDrawingWindow(second, true, 0), 1);
    ASSERT_EQ(DisplaySheet(other, int16_t(NoteBookPtr(second)->lastDrawingId), -1), 1);
  }
  // The chart elements of a window's page.
  static std::vector<int16_t> ChartElements(WindowRef w) {
    std::vector<int16_t> charts;
    Handle table = WindowElementTable(w);
    for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
      if (IsChartKind(ElementAt(table, e)->kind)) charts.push_back(e);
    return charts;
  }
  // A new notebook with a drawing page in front, in page.
  void NewNotebookPage() {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  page = GetCurrentDocumentWindow();
  dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
  ASSERT_EQ(MakeNewDrawingWindow(GetCurrentNoteBook(), true, 0), 1);
  ASSERT_EQ(DisplaySheet(page, int16_t(NoteBookPtr(GetCurrentNoteBook())->lastDrawingId), -1), 1);
  }
  // A rectangle of 40 by 60 points at (20, 30) on the page, selected; its
  // element number, or -1.
  int16_t SelectedRect() {
    Handle table = WindowElementTable(page);
    const int16_t n = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
    if (n < 0) return n;
    SetLRect(&ElementAt(table, n)->defining, 20 * 256, 30 * 256, 60 * 256, 90 * 256);
    ElementAt(table, n)->bounds = ElementAt(table, n)->defining;
    ElementAt(table, n)->flags |= kElemSelected;
    return n;
  }
  // The page's selection (of those bounds) dragged from (40, 60) points of
  // the page to a point of the library window; the drag's answer.
  OSErr DropSelection(const LargeRect& bounds, WindowRef shelf, Point at) {
    drag::DragRef d = drag::NewDrag();
    const std::string flavour = MakeObjectFlavor(page, WindowStatePtr(page)->docIndex, bounds);
    drag::AddDragItemFlavor(d, 1, kFlavorObjects, flavour.data(), int32_t(flavour.size()), drag::kFlavorSenderOnly);
    Point local;
    LargeToLocal(page, LargePoint{40 * 256, 60 * 256}, &local);
    drag::PostedPath path;
    path.points = {win::LocalToGlobal(page, local), win::LocalToGlobal(shelf, at)};
    drag::PostDragPath(path);
    const OSErr result = drag::TrackDrag(d, page);
    drag::DisposeDrag(d);
    return result;
  }
  // Answers the item name dialog with the name, the item stored with its
  // data or as a template (formats only).
  static void AnswerName(DialogItemListH items, const std::string& name, bool withData) {
    uint8_t text[256] = {uint8_t(std::min<size_t>(name.size(), 255))};
    std::memcpy(text + 1, name.data(), text[0]);
    SetNewText(items, kLibItemName, text);
    SetItemValue(items, kLibItemTemplate, withData ? 0 : 1);
    SetItemValue(items, kLibItemData, withData ? 1 : 0);
    dialoganswer::Ok();
  }
  // The page's selection stored, named and with its data, in a new
  // version-7 library at path, opened in shelf; the store's answer.
  int16_t StoreInNewLibrary(const std::string& name, WindowRef* shelf) {
    if (MakeNewV7Library(path) != 1 || OpenALibrary(path) != 1) return 0;
    *shelf = LibraryWindows().back();
    const int16_t radio = RadioIsTemplate;
    dialoganswer::Answering answering;
    const int16_t stored = answering.With(
        [&](WindowRef, DialogItemListH items) { AnswerName(items, name, true); },
        [&] { return StoreSelection(page, *shelf, 9999); });
    RadioIsTemplate = radio;
    return stored;
  }
  // The window drawn whole, against the reference image of that name: the
  // share of pixels far from it.
  static double DrawnAgainstReference(WindowRef w, const std::string& name) {
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
    cairo_surface_t* shot = gfx::GetPortSurface(win::GetWindowPort(w));
    return refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                           std::string(QP_BUILD_DIR) + "/" + name, 64)
        .farFraction;
  }
  // A library file at file of items that are pictures only, one a name.
  static void PictureLibrary(const std::string& file, const std::vector<std::string>& names) {
    ASSERT_EQ(MakeNewV7Library(file), 1);
    Handle library = NewLibraryRecord(0, OpenLibraryFile(file));
    ASSERT_TRUE(BuildNewLibraryStuff(library));
    for (const std::string& name : names)
      ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, mem::HandleFromBytes(name.data(), int32_t(name.size())),
                                    nullptr, nullptr, nullptr, nullptr, name, 0),
                1);
    CloseV7LibFile(library);
  }
  static std::string Names(WindowRef w) {
    std::string out;
    Handle library = LibraryOfWindow(w);
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out += DescName(*LibDesc(library, i)) + ";";
    return out;
  }
  // Makes the next write of the library file fail: a folder stands where the
  // file goes, the file kept beside it; and puts the file back.
  static void BlockWrites(const std::string& file) {
    ASSERT_EQ(std::rename(file.c_str(), (file + ".kept").c_str()), 0);
    ASSERT_EQ(mkdir(file.c_str(), 0700), 0);
  }
  static void UnblockWrites(const std::string& file) {
    ASSERT_EQ(rmdir(file.c_str()), 0);
    ASSERT_EQ(std::rename((file + ".kept").c_str(), file.c_str()), 0);
  }
  static bool Told(const std::string& text) {
    for (const std::string& message : filetest::asked)
      if (message.find(text) != std::string::npos) return true;
    return false;
  }
  std::string path = ::testing::TempDir() + "Drop-" + std::to_string(getpid()) + ".lb7";
  const TemplateDesc request = NewChartToPlot;  // ColumnChartNotebook's New Chart sets it
  WindowRef page = 0, other = 0;
  Handle second = nullptr;
  int16_t dataSheet = 0, otherData = 0;
};

TEST_F(LibraryDrop, ADrawingItemLandsSelectedAtTheDropPoint) {
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());

  // The item: one rectangle of 60 by 40 points, stored away from the origin.
  Handle drawing = nullptr;
  ASSERT_EQ(MakeNewElemTable(&drawing), 1);
  const int16_t n = MakeNewElement(page, &drawing, kKindRect, procs::RefOf(RectClass));
  ASSERT_GE(n, 0);
  SetLRect(&ElementAt(drawing, n)->defining, 300 * 256, 400 * 256, 340 * 256, 460 * 256);
  ElementAt(drawing, n)->bounds = ElementAt(drawing, n)->defining;
  Handle objects = StoreTable(drawing);
  DisposeElemTable(drawing);
  ASSERT_TRUE(objects);
  ASSERT_EQ(MakeNewV7Library(path), 1);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, nullptr, objects, nullptr, nullptr, nullptr, "Box", 0), 1);
  CloseV7LibFile(library);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();

  Handle table = WindowElementTable(page);
  const int16_t before = CountTable(table, false);
  const uint32_t beeps = ev::BeepCount();
  DropTemplate(shelf, 3, page, LargePoint{0, 0});
  EXPECT_EQ(ev::BeepCount(), beeps + 1) << "no such item";
  EXPECT_EQ(CountTable(WindowElementTable(page), false), before);

  DropTemplate(shelf, 0, page, LargePoint{100 * 256, 50 * 256});
  table = WindowElementTable(page);
  EXPECT_EQ(CountTable(table, false), before + 1);
  ASSERT_EQ(CountTable(table, true), 1);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) {
    const ElementRec* r = ElementAt(table, e);
    if (!(r->flags & kElemSelected)) continue;
    EXPECT_EQ(r->kind, kKindRect);
    EXPECT_EQ(r->bounds.top, 100 * 256);
    EXPECT_EQ(r->bounds.left, 50 * 256);
    EXPECT_EQ(r->bounds.bottom - r->bounds.top, 40 * 256);
    EXPECT_EQ(r->bounds.right - r->bounds.left, 60 * 256);
  }

  // Dropped at (0, 0), as a library chart chosen for a new chart is placed,
  // it goes into its cell of the new-chart grid: one to a page, ten pages to
  // a row; 72 points in when one chart is made, centred when several are.
  const int32_t pageHeight = WindowStatePtr(page)->pageHeight, pageWidth = WindowStatePtr(page)->pageWidth;
  ASSERT_GT(pageHeight, 40 * 256);
  ASSERT_GT(pageWidth, 60 * 256);
  struct Case {
    int16_t charts, cell;
    int32_t top, left;
  };
  const int16_t savedCharts = NewChartsToPlot, savedCell = NumChartToPlot;
  for (const Case& c : {Case{1, 0, 72 * 256, 72 * 256}, Case{1, 11, pageHeight + 72 * 256, pageWidth + 72 * 256},
                        Case{3, 1, (pageHeight - 40 * 256) / 2, pageWidth + (pageWidth - 60 * 256) / 2}}) {
    NewChartsToPlot = c.charts;
    NumChartToPlot = c.cell;
    DropTemplate(shelf, 0, page, LargePoint{0, 0});
    table = WindowElementTable(page);
    ASSERT_EQ(CountTable(table, true), 1);
    for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) {
      const ElementRec* r = ElementAt(table, e);
      if (!(r->flags & kElemSelected)) continue;
      EXPECT_EQ(r->bounds.top, c.top) << c.charts << " charts, cell " << c.cell;
      EXPECT_EQ(r->bounds.left, c.left) << c.charts << " charts, cell " << c.cell;
    }
  }
  NewChartsToPlot = savedCharts;
  NumChartToPlot = savedCell;
}

// An item keeps the names of its fonts: dropped, its text takes this
// system's families of those names, whatever numbers the storing system gave
// them; a name no installed font serves arrives in its stand-in.
TEST_F(LibraryDrop, ADroppedItemsTextTakesTheFontsOfItsStoredNames) {
  const int16_t times = txt::FindFamilyByName("Times"), helvetica = txt::FindFamilyByName("Helvetica");
  if (times < 0 || helvetica < 0) GTEST_SKIP() << "Times and Helvetica stand-ins are not installed";
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());

  // Two texts: one in the storing system's family 22, which it called Times
  // (here 22 is Courier), one in a family it called "Helv", a name this
  // system has no font for.
  Handle drawing = nullptr;
  ASSERT_EQ(MakeNewElemTable(&drawing), 1);
  const int16_t storedNumbers[] = {22, 1501};
  for (int16_t i = 0; i < 2; i++) {
    const int16_t n = MakeNewElement(page, &drawing, kKindText, procs::RefOf(TXClass));
    ASSERT_GE(n, 0);
    SetLRect(&ElementAt(drawing, n)->defining, (20 + 40 * i) * 256, 20 * 256, (40 + 40 * i) * 256, 200 * 256);
    ElementAt(drawing, n)->bounds = ElementAt(drawing, n)->defining;
    ASSERT_TRUE(InitATXClassObject(uint32_t(page), drawing, n, i ? "Sans" : "Serif"));
    TxHandle tx = TXUnpack(page, ElementAt(drawing, n)->data);
    ASSERT_TRUE(tx);
    for (int16_t r = 0; r < (*tx)->formatCount; r++) TXFormats(**tx)[r].font = storedNumbers[i];
    Handle packed = TXPack(tx);
    TXDispose(tx);
    ASSERT_TRUE(packed);
    ReplacePackedText(ElementAt(drawing, n), packed);
  }
  Handle objects = StoreTable(drawing);
  DisposeElemTable(drawing);
  ASSERT_TRUE(objects);
  FontTableEntry entries[2]{};
  const char* const names[] = {"Times", "Helv"};
  for (int i = 0; i < 2; i++) {
    entries[i].name[0] = uint8_t(std::strlen(names[i]));
    std::memcpy(entries[i].name + 1, names[i], entries[i].name[0]);
    entries[i].stored = storedNumbers[i];
  }
  Handle fonts = mem::HandleFromBytes(entries, sizeof entries);
  ASSERT_EQ(MakeNewV7Library(path), 1);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, nullptr, objects, nullptr, nullptr, fonts, "Words", 0), 1);
  CloseV7LibFile(library);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();

  DropTemplate(shelf, 0, page, LargePoint{100 * 256, 50 * 256});
  Handle table = WindowElementTable(page);
  std::vector<int16_t> families;
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) {
    const ElementRec* r = ElementAt(table, e);
    if (!(r->flags & kElemSelected) || r->kind != kKindText) continue;
    TxHandle tx = TXUnpack(page, r->data);
    ASSERT_TRUE(tx);
    for (int16_t f = 0; f < (*tx)->formatCount; f++) families.push_back(TXFormats(**tx)[f].font);
    TXDispose(tx);
  }
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  std::vector<int16_t> expected = {times, helvetica};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(families, expected);
}

// Two chosen slides dropped on a library window: the first one's page, every
// element of it, becomes one named item; the slide view stays as it was.
// The item dropped back on the slide view becomes a slide.
TEST_F(LibraryDrop, TheFirstChosenSlideDroppedOnALibraryBecomesANamedItemOfItsWholePage) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  page = GetCurrentDocumentWindow();
  dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(filetest::Command(FourCC("CVNS")), ev::kNoErr);
    Handle table = WindowElementTable(page);
    for (int k = 0; k <= i; ++k) {   // one rectangle on the first page, two on the second
      const int16_t n = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
      SetLRect(&ElementAt(table, n)->defining, (20 + 50 * k) * 256, 30 * 256, (60 + 50 * k) * 256, 90 * 256);
      ElementAt(table, n)->bounds = ElementAt(table, n)->defining;
    }
  }
  ASSERT_EQ(filetest::Command(FourCC("GOTH")), ev::kNoErr);
  ASSERT_EQ(SlideListCount(gSorterList), 2);
  for (int16_t i = 0; i < 2; ++i) SlideAt(gSorterList, i)->flags |= kSlideHilited;
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  EXPECT_TRUE(TakesDroppedSlides(shelf));
  dialoganswer::Answering answering;
  const auto named = [](WindowRef, DialogItemListH items) {
    uint8_t name[] = "\005Slide";
    SetNewText(items, kLibItemName, name);
    dialoganswer::Ok();
  };
  EXPECT_EQ(answering.With([](WindowRef, DialogItemListH) { dialoganswer::Cancel(); }, [&] { return CopySlide(page, shelf); }), 0);
  EXPECT_EQ(LibHeader(LibraryOfWindow(shelf))->itemCount, 0) << "cancelled";
  EXPECT_EQ(answering.With(named, [&] { return CopySlide(page, shelf); }), 1);
  ASSERT_EQ(LibHeader(LibraryOfWindow(shelf))->itemCount, 1) << "the first slide only";
  EXPECT_EQ(GetWindowClassProc(page), ClassProc(SlideClass));
  ASheetToken front;
  GetFrontSheet(page, &front);
  EXPECT_EQ(front.kind, kTokenSorter);
  // Dropped back on the slide view, the item becomes a third slide named for
  // it, on the default background, with the rectangle where it stood.
  EXPECT_EQ(LibraryItemAsSlide(shelf, 0, page), 1);
  ASSERT_EQ(SlideListCount(gSorterList), 3);
  EXPECT_EQ(GetWindowClassProc(page), ClassProc(SlideClass));
  DrawingRec made;
  ASSERT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), int16_t(SlideAt(gSorterList, 2)->pageID), &made));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(made.name + 1), made.name[0]), "Slide");
  ASSERT_EQ(CountTable(Handle(made.table), false), 1);
  const ElementRec* rect = ElementAt(Handle(made.table), TableHeader(Handle(made.table))->first);
  EXPECT_EQ(rect->bounds.top, 20 * 256);
  EXPECT_EQ(rect->bounds.left, 30 * 256);
  EXPECT_EQ(reinterpret_cast<const OtherDrawData*>(*Handle(made.otherInfo))->backgroundId,
            NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
  // Placed on a page, the item brings the first page's one rectangle.
  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  const int16_t before = CountTable(WindowElementTable(other), false);
  DropTemplate(shelf, 0, other, LargePoint{100 * 256, 50 * 256});
  EXPECT_EQ(CountTable(WindowElementTable(other), false), before + 1);
  SwitchToDoc(GetDocumentIndexForQPDocWindow(page));
  DisplaySheet(page, dataSheet, 0);
}

// Slides dragged out of the slide view are tracked in the library they are
// dropped on: the item under the drag's mouse is selected as the insertion
// place, and the new item is stored there (after the last item when the
// mouse is over no item). A drop on the window the drag started from copies
// nothing.
TEST_F(LibraryDrop, ASlideDraggedIntoALibraryIsStoredAtTheItemUnderTheMouse) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  page = GetCurrentDocumentWindow();
  dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
  for (int i = 0; i < 3; ++i) {   // three pages, each with a rectangle
    ASSERT_EQ(filetest::Command(FourCC("CVNS")), ev::kNoErr);
    Handle table = WindowElementTable(page);
    const int16_t n = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
    SetLRect(&ElementAt(table, n)->defining, 20 * 256, 30 * 256, 60 * 256, 90 * 256);
    ElementAt(table, n)->bounds = ElementAt(table, n)->defining;
  }
  ASSERT_EQ(filetest::Command(FourCC("GOTH")), ev::kNoErr);
  ASSERT_EQ(SlideListCount(gSorterList), 3);
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  win::ShowWindow(page);
  win::MoveWindow(page, 0, 40, false);
  win::ShowWindow(shelf);
  win::MoveWindow(shelf, 700, 60, false);
  win::SizeWindow(shelf, kLibWindowWidth, 400, false);  // room for every cell
  SendWindowMessage(shelf, kMsgSizeStructure, 0);
  win::SelectWindow(shelf);
  const Point start = win::LocalToGlobal(page, Point{100, 60});
  auto cell = [&](int16_t index) {
    Rect r;
    GetLibItemRect(shelf, LibraryOfWindow(shelf), index, &r);
    return win::LocalToGlobal(shelf, Point{int16_t(r.top + 10), int16_t(r.left + 10)});
  };
  auto names = [&] {
    std::string out;
    Handle library = LibraryOfWindow(shelf);
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out += DescName(*LibDesc(library, i)) + ";";
    return out;
  };
  dialoganswer::Answering answering;
  // Drops slide n (from 1) at the global point under the given name.
  auto dropSlide = [&](int16_t n, Point at, const char* name) {
    SetSorterGlobals(page);
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
      SlideAt(gSorterList, i)->flags = i == n - 1 ? kSlideHilited : 0;
    drag::PostedPath path;
    path.points = {start, at};
    drag::PostDragPath(path);
    return answering.With(
        [name](WindowRef, DialogItemListH items) {
          uint8_t text[64];
          CopyCtoP(name, text, sizeof text);
          SetNewText(items, kLibItemName, text);
          dialoganswer::Ok();
        },
        [&] { return SlideDropper(page); });
  };
  const Point belowTheItems = win::LocalToGlobal(shelf, Point{380, 40});
  struct Case {
    int16_t slide;
    int16_t over;   // the item under the mouse, -1 below every item
    const char* name;
    const char* after;
    int16_t selected;
  };
  const Case cases[] = {
      {1, -1, "One", "One;", 0},
      {2, -1, "Two", "One;Two;", 1},
      {3, 0, "Three", "Three;One;Two;", 0},
      {1, 1, "Four", "Three;Four;One;Two;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dropSlide(c.slide, c.over < 0 ? belowTheItems : cell(c.over), c.name), 1);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(LibHeader(LibraryOfWindow(shelf))->selectedItem, c.selected) << "the new item";
    EXPECT_EQ(libraryItem, -1) << "left behind by the drag";
  }
  // Let go over the slide view it came from: nothing is copied.
  drag::PostedPath back;
  back.points = {start, win::LocalToGlobal(page, Point{120, 90})};
  drag::PostDragPath(back);
  EXPECT_EQ(SlideDropper(page), 0);
  EXPECT_EQ(names(), "Three;Four;One;Two;");
  EXPECT_EQ(slidesDroppedOn, WindowRef(0));
}

TEST_F(LibraryDrop, ASelectionDroppedOnALibraryIsNamedAndStoredAndComesBackOnAPage) {
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());
  const int16_t n = SelectedRect();
  ASSERT_GE(n, 0);
  Handle table = WindowElementTable(page);
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  win::ShowWindow(shelf);
  win::MoveWindow(shelf, 700, 100, false);

  auto drop = [&] { return DropSelection(ElementAt(table, n)->bounds, shelf, Point{60, 40}); };
  dialoganswer::Answering answering;
  EXPECT_NE(answering.With([](WindowRef, DialogItemListH) { dialoganswer::Cancel(); }, drop), 0);
  EXPECT_EQ(LibHeader(LibraryOfWindow(shelf))->itemCount, 0) << "cancelled";
  EXPECT_EQ(answering.With(
                [](WindowRef, DialogItemListH items) {
                  uint8_t name[] = "\003Box";
                  SetNewText(items, kLibItemName, name);
                  dialoganswer::Ok();
                },
                drop),
            0);
  Handle library = LibraryOfWindow(shelf);
  ASSERT_EQ(LibHeader(library)->itemCount, 1);
  EXPECT_EQ(DescName(*LibDesc(library, 0)), "Box");
  EXPECT_EQ(DescFlags(*LibDesc(library, 0)) & (kItemHasObjects | kItemHasPicture), kItemHasObjects | kItemHasPicture);
  EXPECT_EQ(LibHeader(library)->selectedItem, 0);

  const int16_t before = CountTable(WindowElementTable(page), false);
  DropTemplate(shelf, 0, page, LargePoint{200 * 256, 100 * 256});
  table = WindowElementTable(page);
  EXPECT_EQ(CountTable(table, false), before + 1);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) {
    if (ElementAt(table, e)->flags & kElemSelected) {
      EXPECT_EQ(ElementAt(table, e)->bounds.right - ElementAt(table, e)->bounds.left, 60 * 256);
    }
  }
}

// A selection stored under the name of an item the library holds replaces
// that item in its place when the user says Yes; when the library file cannot
// take it, an alert says so and the old item stays, in memory and in the file.
TEST_F(LibraryDrop, ASelectionStoredUnderAHeldNameReplacesThatItemInPlaceOrKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());
  const int16_t n = SelectedRect();
  ASSERT_GE(n, 0);
  Handle table = WindowElementTable(page);
  ASSERT_NO_FATAL_FAILURE(PictureLibrary(path, {"Circle", "Box", "Star"}));
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  win::ShowWindow(shelf);
  win::MoveWindow(shelf, 700, 100, false);
  Handle library = LibraryOfWindow(shelf);
  const TemplateDesc old = *LibDesc(library, 1);
  dialoganswer::Answering answering;
  auto nameItBox = [](WindowRef, DialogItemListH items) {
    uint8_t name[] = "\003Box";
    SetNewText(items, kLibItemName, name);
    dialoganswer::Ok();
  };

  // The file cannot be written: the user is told, and nothing changed.
  const std::string before = filetest::Contents(path);
  ASSERT_NO_FATAL_FAILURE(BlockWrites(path));
  filetest::answers = {1};  // Yes, replace it
  EXPECT_NE(answering.With(nameItBox, [&] { return DropSelection(ElementAt(table, n)->bounds, shelf, Point{20, 20}); }),
            0);
  ASSERT_NO_FATAL_FAILURE(UnblockWrites(path));
  ASSERT_EQ(filetest::asked.size(), 2u);
  EXPECT_NE(filetest::asked[0].find("Replace it?"), std::string::npos) << filetest::asked[0];
  EXPECT_NE(filetest::asked[1].find("\u201CBox\u201D could not be stored in the library"), std::string::npos)
      << filetest::asked[1];
  EXPECT_EQ(Names(shelf), "Circle;Box;Star;");
  EXPECT_EQ(DescItemID(*LibDesc(library, 1)), DescItemID(old));
  EXPECT_EQ(DescFlags(*LibDesc(library, 1)) & kItemHasObjects, 0) << "the old item, a picture only";
  EXPECT_EQ(filetest::Contents(path), before);

  // Written: the new item stands where the old one stood, not where it was
  // dropped, and is selected.
  filetest::asked.clear();
  filetest::answers = {1};
  EXPECT_EQ(answering.With(nameItBox, [&] { return DropSelection(ElementAt(table, n)->bounds, shelf, Point{20, 20}); }),
            0);
  EXPECT_EQ(filetest::asked.size(), 1u) << "the question only";
  EXPECT_EQ(Names(shelf), "Circle;Box;Star;");
  EXPECT_NE(DescItemID(*LibDesc(library, 1)), DescItemID(old));
  EXPECT_EQ(DescFlags(*LibDesc(library, 1)) & kItemHasObjects, kItemHasObjects);
  EXPECT_EQ(LibHeader(library)->selectedItem, 1);
  LibClass(kMsgClose, intptr_t(shelf), 0);
  ASSERT_EQ(OpenALibrary(path), 1);
  shelf = LibraryWindows().back();
  EXPECT_EQ(Names(shelf), "Circle;Box;Star;");
  EXPECT_EQ(DescFlags(*LibDesc(LibraryOfWindow(shelf), 1)) & kItemHasObjects, kItemHasObjects);
}

// An item dragged from another library onto one holding its name: No leaves
// the library alone; Yes replaces the same-named item in its place; a copy the
// file cannot take is told and keeps the old item.
TEST_F(LibraryDrop, AnItemCopiedOntoALibraryHoldingItsNameReplacesItWhenTheUserSaysSo) {
  const std::string from = ::testing::TempDir() + "From-" + std::to_string(getpid()) + ".lb7";
  ASSERT_NO_FATAL_FAILURE(PictureLibrary(from, {"Box"}));
  ASSERT_NO_FATAL_FAILURE(PictureLibrary(path, {"Circle", "Box"}));
  ASSERT_EQ(OpenALibrary(from), 1);
  WindowRef source = LibraryWindows().back();
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  for (WindowRef w : {source, shelf}) win::ShowWindow(w);
  win::MoveWindow(source, 40, 60, false);
  win::MoveWindow(shelf, 300, 60, false);
  Handle library = LibraryOfWindow(shelf);
  const int16_t oldID = DescItemID(*LibDesc(library, 1));
  Rect cell;
  GetLibItemRect(shelf, library, 0, &cell);
  const Point onCircle{int16_t(cell.top + 10), int16_t(cell.left + 10)};

  filetest::answers = {2};  // No
  EXPECT_NE(DragItem(source, 0, shelf, onCircle), 0);
  EXPECT_EQ(filetest::asked.size(), 1u);
  EXPECT_EQ(Names(shelf), "Circle;Box;");
  EXPECT_EQ(DescItemID(*LibDesc(library, 1)), oldID);

  ASSERT_NO_FATAL_FAILURE(BlockWrites(path));
  filetest::answers = {1};
  EXPECT_NE(DragItem(source, 0, shelf, onCircle), 0);
  ASSERT_NO_FATAL_FAILURE(UnblockWrites(path));
  EXPECT_TRUE(Told("\u201CBox\u201D could not be stored in the library"));
  EXPECT_EQ(Names(shelf), "Circle;Box;");
  EXPECT_EQ(DescItemID(*LibDesc(library, 1)), oldID);

  filetest::answers = {1};
  EXPECT_EQ(DragItem(source, 0, shelf, onCircle), 0);
  EXPECT_EQ(Names(shelf), "Circle;Box;") << "in the old item's place, not before the one dropped on";
  EXPECT_NE(DescItemID(*LibDesc(library, 1)), oldID);
  EXPECT_EQ(LibHeader(library)->selectedItem, 1);
  EXPECT_EQ(Names(source), "Box;") << "the source keeps its item";
  std::remove(from.c_str());
}

// A column chart of a filled sheet, stored in a library through a drag and
// dropped on a page of another notebook: it becomes a chart of that notebook
// with an id and a data sheet of its own, at the drop point, and follows its
// new sheet's cells.
TEST_F(LibraryDrop, AChartStoredInALibraryRebuildsFromItsOwnSheetInAnotherNotebook) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  Handle first = GetCurrentNoteBook();
  SheetRec* cells = SheetToPtr(first, dataSheet);
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  // Stored once as a template (formats only) and once with its data.
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  for (const bool withData : {false, true}) {
    const int16_t stored = answering.With(
        [withData](WindowRef, DialogItemListH items) {
          AnswerName(items, withData ? "ColumnsD" : "ColumnsT", withData);
        },
        [&] { return StoreSelection(page, shelf, 9999); });
    EXPECT_EQ(stored, 1);
  }
  RadioIsTemplate = radio;
  Handle library = LibraryOfWindow(shelf);
  ASSERT_EQ(LibHeader(library)->itemCount, 2);
  const uint8_t all = kItemHasCharts | kItemHasObjects | kItemHasPicture | kItemHasData;
  EXPECT_EQ(DescFlags(*LibDesc(library, 0)) & all, all & ~kItemHasData) << "a template";
  EXPECT_EQ(DescFlags(*LibDesc(library, 1)) & all, all);
  EXPECT_EQ(LibDesc(library, 1)->bytes[3], 2) << "the first chart's kind";

  // Another notebook, a drawing page in front.
  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  ASSERT_NE(second, first);
  DropTemplate(shelf, 1, other, LargePoint{100 * 256, 50 * 256});

  Handle table = WindowElementTable(other);
  int16_t chart = -1;
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    if (IsChartKind(ElementAt(table, e)->kind)) chart = e;
  ASSERT_GE(chart, 0);
  const ElementRec dropped = *ElementAt(table, chart);
  EXPECT_TRUE(dropped.flags & kElemSelected);
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*WindowOtherInfo(other));
  EXPECT_EQ(info->selectedChartId, dropped.seriesId) << "the one chart dropped is the selected chart";
  EXPECT_EQ(dropped.bounds.top, 100 * 256);
  EXPECT_EQ(dropped.bounds.left, 50 * 256);
  ASSERT_TRUE(GetChartList());
  ChartRec rec{};
  EXPECT_EQ(GetListItem(GetChartList(), 0, dropped.seriesId, &rec, sizeof rec), 0) << "a chart of this notebook";
  const int16_t own = GatherSheet(GetGatherList(), dropped.seriesId);
  SheetRec* sheet = SheetToPtr(second, own);
  ASSERT_TRUE(sheet) << "the gather names a sheet of this notebook";
  tCell c{};
  CellGet(sheet->data, &c, 3, 2);
  EXPECT_EQ(double(c.number.value), 4) << "the stored cells";  // a packed field

  // The chart follows its own sheet: bigger values make taller parts.
  ASSERT_TRUE(dropped.data && CountTable(dropped.data, false) > 0) << "the chart was built";
  // The bars' heights of a series, summed.
  auto bars = [&](int16_t series) {
    Handle parts = ElementAt(WindowElementTable(other), chart)->data;
    int32_t sum = 0;
    for (int16_t e = TableHeader(parts)->first; e >= 0; e = ElementAt(parts, e)->next) {
      const ElementRec* r = ElementAt(parts, e);
      if (r->partId == -11 && r->seriesId == series) sum += r->bounds.bottom - r->bounds.top;
    }
    return sum;
  };
  EXPECT_GT(bars(1), 0);
  EXPECT_LT(bars(1), bars(2)) << "3 to 6 against 7 to 4";
  Put(sheet->data, 2, 2, 60);
  ASSERT_EQ(NewDirt(own, 2, 2), 0);
  ASSERT_EQ(UpdateAll(1, 0), 1);
  EXPECT_GT(bars(1), bars(2)) << "60 to 6 against 7 to 4";

  // The item chosen in the gallery as a new chart's kind, with its own data,
  // lands at the new
  // chart's frame; an item no open library holds is refused.
  const int16_t count = NewChartsToPlot;
  const LargeRect frame = NewChartsPlotFrame;
  NewChartsToPlot = 1;
  NewChartsPlotFrame = LargeRect{300 * 256, 80 * 256, 500 * 256, 400 * 256};
  const TemplateDesc request = *LibDesc(LibraryOfWindow(shelf), 1);
  TemplateDesc missing = request;
  SetDescItemID(missing, 99);
  const int16_t placed = NewPlotFromCustom(other, &request, kPlotWholeSheet | kPlotOwnData),
                refused = NewPlotFromCustom(other, &missing, kPlotWholeSheet | kPlotOwnData);
  NewChartsToPlot = count;
  NewChartsPlotFrame = frame;
  EXPECT_EQ(placed, 0);
  EXPECT_EQ(refused, -1);
  table = WindowElementTable(other);
  int16_t charts = 0;
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) {
    const ElementRec* r = ElementAt(table, e);
    if (!IsChartKind(r->kind)) continue;
    charts++;
    if (r->flags & kElemSelected) {
      EXPECT_EQ(r->bounds.top, 300 * 256);
      EXPECT_EQ(r->bounds.left, 80 * 256);
      EXPECT_NE(r->seriesId, dropped.seriesId);
    }
  }
  EXPECT_EQ(charts, 2);
  // The first notebook's chart and sheet are untouched.
  EXPECT_EQ(SheetToPtr(first, dataSheet)->data, cells->data);
}

// An organization chart stored in a library through a drag keeps its outline
// family as text under its chart id + 10000 (and no cell list); dragged onto
// a page of another notebook it brings the family into that page's outline
// after the page's title and is built from it there. Stored as a template it
// keeps its shape alone: the family it brings has the default box texts at
// the stored levels. Dropped again, it shows the page's second family.
TEST_F(LibraryDrop, AnOrganizationChartComesWithItsOutlineFamilyToAnotherNotebook) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  page = GetCurrentDocumentWindow();
  dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
  ASSERT_EQ(ChooseNewSheet(3), 1);
  const int16_t sourcePage = WindowStatePtr(page)->sheetID;
  ASSERT_GE(GetAnOutliner(page, GetCurrentNoteBook()), 0);
  ASSERT_NO_FATAL_FAILURE(orgfamily::WriteFamily(sourcePage));
  const LargeRect frame{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(page, sourcePage, &frame, 1), 1) << LastChartError;
  ASSERT_EQ(ChartElements(page).size(), 1u);
  Handle table = WindowElementTable(page);
  ElementRec* chart = ElementAt(table, ChartElements(page)[0]);
  chart->flags |= kElemSelected;
  const int16_t chartId = chart->seriesId;
  const LargeRect bounds = chart->bounds;

  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  win::ShowWindow(shelf);
  win::MoveWindow(shelf, 700, 100, false);
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  for (const bool withData : {true, false}) {
    const OSErr stored = answering.With(
        [withData](WindowRef, DialogItemListH items) { AnswerName(items, withData ? "Org D" : "Org T", withData); },
        [&] { return DropSelection(bounds, shelf, Point{200, 40}); });
    EXPECT_EQ(stored, 0) << withData;
  }
  RadioIsTemplate = radio;
  Handle library = LibraryOfWindow(shelf);
  ASSERT_EQ(Names(shelf), "Org D;Org T;");
  const TemplateDesc item = *LibDesc(library, 0);
  Handle data = MakeANativeDataHandle(LibraryPart(library, FourCC("CHDA"), DescItemID(item)),
                                      DescFormatVersion(item), false);
  ASSERT_TRUE(data);
  Handle text = GetListItemHandle(data, 0, int16_t(chartId + 10000));
  ASSERT_TRUE(text) << "the family under the chart's id + 10000";
  EXPECT_EQ(std::string(*text, size_t(mem::GetSize(text))),
            "\tPresident\r\t\tSales\r\t\tResearch\r\t\t\tLabs\r\t\tFinance\r");
  EXPECT_FALSE(GetListItemHandle(data, 0, chartId)) << "no cell list";
  mem::DisposeHandle(text);
  mem::DisposeHandle(data);

  // A notebook with a page of its own, in front.
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  other = GetCurrentDocumentWindow();
  second = GetCurrentNoteBook();
  otherData = NoteBookPtr(second)->currentSheetId;
  ASSERT_EQ(ChooseNewSheet(3), 1);
  const int16_t targetPage = WindowStatePtr(other)->sheetID;
  const int16_t sheets = NoteBookPtr(second)->sheetCount;
  using orgfamily::ItemSeen;
  const std::vector<ItemSeen> named = {{1, 4, 0x100, "President"}, {2, 1, 0x40, "Sales"}, {2, 1, 0x40, "Research"},
                                       {3, 2, 0x40, "Labs"}, {2, 1, 0x40, "Finance"}};
  const std::vector<ItemSeen> shaped = {{1, 4, 0x500, "Box 1"}, {2, 1, 0x440, "Box 2"}, {2, 1, 0x440, "Box 3"},
                                        {3, 2, 0x440, "Box 4"}, {2, 1, 0x440, "Box 5"}};
  struct Case {
    int16_t item;
    LargePoint at;
    const std::vector<ItemSeen>* family;
  };
  const Case cases[] = {{0, {100 * 256, 50 * 256}, &named}, {1, {280 * 256, 50 * 256}, &shaped}};
  for (size_t k = 0; k < 2; k++) {
    const Case& c = cases[k];
    Point local;
    LargeToLocal(other, c.at, &local);
    DragItem(shelf, c.item, other, local);
    ASSERT_EQ(GetCurrentNoteBook(), second);
    ASSERT_GE(GetAnOutliner(other, second), 0);
    const int16_t title = orgfamily::TitleIndex(targetPage);
    ASSERT_GE(title, 0);
    EXPECT_EQ(orgfamily::Items(int16_t(title + 1 + 5 * k), 5), *c.family) << k;
    const std::vector<int16_t> placed = ChartElements(other);
    ASSERT_EQ(placed.size(), k + 1);
    const ElementRec* dropped = ElementAt(WindowElementTable(other), placed.back());
    EXPECT_TRUE(dropped->flags & kElemSelected);
    EXPECT_EQ(dropped->category, 31);
    const std::vector<int16_t> range = {targetPage, int16_t(0x8000), int16_t(k + 1)};
    EXPECT_EQ(orgfamily::RangeOf(dropped->seriesId), range) << "the page's family " << k + 1;
    EXPECT_NEAR(dropped->bounds.top, c.at.v, 2 * 256);
    EXPECT_NEAR(dropped->bounds.left, c.at.h, 2 * 256);
    int16_t boxes = 0;
    for (int16_t e = TableHeader(dropped->data)->first; e >= 0; e = ElementAt(dropped->data, e)->next)
      if (ElementAt(dropped->data, e)->partId == -kOrgBoxItem) boxes++;
    EXPECT_EQ(boxes, 5) << "built from its family";
  }
  EXPECT_EQ(NoteBookPtr(second)->sheetCount, sheets) << "an organization chart takes no data sheet";

  // The page as a user sees it: the named chart over the shaped one.
  win::HideWindow(shelf);
  gfx::SetPort(win::GetWindowPort(other));
  win::InvalWindowRect(other, win::GetWindowPortBounds(other));
  UpdateWindow(other, false);
  const std::string name = "library_org_chart_dropped.png";
  cairo_surface_t* shot = gfx::GetPortSurface(win::GetWindowPort(other));
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
}

// Stands in for the pictograph dialog, counting its calls; OK. Notes the
// pictograph kind the chart is given on its way to the chart.
int gPictoDialogs = 0;
uint8_t gPictoKind = 0;
PictoCommandServices gProgramPicto{};
bool CountPictoDialog(WindowRef, GraphicElement*, int16_t, Handle, int16_t*) {
  ++gPictoDialogs;
  return true;
}
int16_t NotePictoToChart(WindowRef window, Handle table, const GraphicElement* attributes, int16_t flags) {
  gPictoKind = attributes ? attributes->blend : 0;
  return gProgramPicto.pictoToChart(window, table, attributes, flags);
}

// A drawing item dragged onto the selected pieces of a chart becomes their
// pictograph and nothing is placed: on a line chart's symbols stretched
// (kind 179) without the pictograph dialog, on a column chart's bars through
// the dialog, after which the bars draw it from the chart's store. Dragged
// beside the chart, the item lands on the page as a drawing.
TEST_F(LibraryDrop, ADrawingItemDroppedOnSelectedChartPiecesBecomesTheirPictograph) {
  // The item: a grey square with a darker one inside.
  ASSERT_EQ(MakeNewV7Library(path), 1);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  Handle drawing = nullptr;
  ASSERT_EQ(MakeNewElemTable(&drawing), 1);
  for (const int32_t inset : {0, 5}) {
    const int16_t r = MakeNewElement(0, &drawing, kKindRect, procs::RefOf(RectClass));
    ASSERT_GE(r, 0);
    SetLRect(&ElementAt(drawing, r)->defining, inset * 256, inset * 256, (20 - inset) * 256, (20 - inset) * 256);
    ElementAt(drawing, r)->bounds = ElementAt(drawing, r)->defining;
    ElementAt(drawing, r)->attr.graphic.fillPattern = 3;
    ElementAt(drawing, r)->attr.graphic.fillForeColor = uint8_t(inset ? 6 : 5);
  }
  Handle objects = StoreTable(drawing);
  DisposeElemTable(drawing);
  ASSERT_TRUE(objects);
  ASSERT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, nullptr, objects, nullptr, nullptr, nullptr, "Squares", 0), 1);
  CloseV7LibFile(library);

  const PictoCommandServices saved = PictoCommandServicesNow();
  gProgramPicto = saved;
  PictoCommandServices picto = saved;
  picto.pictoDialog = CountPictoDialog;
  picto.pictoToChart = NotePictoToChart;
  SetPictoCommandServices(&picto);
  struct Case {
    uint8_t kind;
    int16_t piece;  // the element kind of the pieces clicked and filled
    int dialogs;
    uint8_t pictograph;
  };
  for (const Case c : {Case{3, kKindFastSymbol, 0, kPictoDefaultBlend}, Case{2, kKindRect, 1, kPictoTickBlend}}) {
    ASSERT_NO_FATAL_FAILURE(ChartNotebook(c.kind));
    if (LibraryWindows().empty()) { ASSERT_EQ(OpenALibrary(path), 1); }
    WindowRef shelf = LibraryWindows().back();
    win::ShowWindow(shelf);
    win::MoveWindow(shelf, 700, 100, false);
    ASSERT_EQ(ChartElements(page).size(), 1u);
    const int16_t n = ChartElements(page)[0];
    // The first series' pieces of that kind.
    auto pieces = [&] {
      std::vector<const ElementRec*> out;
      Handle parts = ElementAt(WindowElementTable(page), n)->data;
      for (int16_t e = TableHeader(parts)->first; e >= 0; e = ElementAt(parts, e)->next) {
        const ElementRec* r = ElementAt(parts, e);
        if (r->kind == c.piece && r->seriesId == 1 && r->partId < 0) out.push_back(r);
      }
      return out;
    };
    ASSERT_FALSE(pieces().empty()) << int(c.kind);
    LargePoint point;
    if (c.piece == kKindFastSymbol) {
      FastSymbolMember first{};
      std::memcpy(&first, *pieces()[0]->data + kFastSymbolHeader, sizeof first);
      point = LargePoint{first.anchorV, first.anchorH};
    } else {
      const LargeRect& bar = pieces()[0]->bounds;
      point = LargePoint{(bar.top + bar.bottom) / 2, (bar.left + bar.right) / 2};
    }
    // A click on the piece selects the series' pieces of the chart.
    Handle table = WindowElementTable(page);
    ElementAt(table, n)->flags |= kElemSelected;
    SelectChart(page, table, n);
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(page, WindowElementTable(page), point.v, point.h, &click);
    GetSelectedInfo(page);
    ASSERT_NE(reinterpret_cast<const OtherDrawData*>(*WindowOtherInfo(page))->selectedPart, -1);

    gPictoDialogs = 0;
    gPictoKind = 0;
    const int16_t before = CountTable(WindowElementTable(page), false);
    Point local;
    LargeToLocal(page, point, &local);
    DragItem(shelf, 0, page, local);
    EXPECT_EQ(gPictoDialogs, c.dialogs) << int(c.kind);
    EXPECT_EQ(gPictoKind, c.pictograph) << int(c.kind);
    EXPECT_EQ(CountTable(WindowElementTable(page), false), before) << "nothing placed";
    theChartID = -1;
    ASSERT_EQ(SetFormatGlobals(ElementAt(WindowElementTable(page), n)->seriesId), 0);
    Handle stored = GetPictoHandle(1);
    EXPECT_TRUE(stored) << "the chart keeps the picture";
    mem::DisposeHandle(stored);
    // The series' format keeps it too, so that the pieces a rebuild makes
    // draw it: the symbols' record names the chart's pictograph, the bars'
    // look has it as its fill.
    const int16_t part = pieces()[0]->partId;
    if (c.piece == kKindFastSymbol) {
      SymbolRecord symbol{};
      ASSERT_LE(GetFormat(part, 1, 0, &symbol, sizeof symbol), 0) << part;
      EXPECT_TRUE(symbol.flags & kSymbolChartPicture) << part;
      EXPECT_EQ(symbol.pictNumber, 1) << part;
    } else {
      GraphicElement look{};
      ASSERT_LE(GetFormat(part, 1, 0, &look, sizeof look), 0) << part;
      EXPECT_TRUE(look.fillFlags & kPictoFromChart) << part;
      EXPECT_EQ(look.shadeNumber, 1) << part;
    }
    if (c.piece == kKindRect) {
      for (const ElementRec* bar : pieces()) {
        EXPECT_TRUE(bar->attr.graphic.fillFlags & kPictoFromChart) << bar->category;
        EXPECT_EQ(bar->attr.graphic.shadeNumber, 1) << bar->category;
      }
      // The page as a user sees it: North's bars drawn with the squares.
      win::HideWindow(shelf);
      gfx::SetPort(win::GetWindowPort(page));
      win::InvalWindowRect(page, win::GetWindowPortBounds(page));
      UpdateWindow(page, false);
      const std::string name = "library_pictograph_bars.png";
      EXPECT_LT(refimages::CompareWithReference(gfx::GetPortSurface(win::GetWindowPort(page)),
                                                std::string(QP_TEST_DATA) + "/" + name,
                                                std::string(QP_BUILD_DIR) + "/" + name, 64)
                    .farFraction,
                0.01);
      win::ShowWindow(shelf);
    }

    // Beside the chart the item is a drawing of the page.
    const LargeRect chart = ElementAt(WindowElementTable(page), n)->bounds;
    LargeToLocal(page, LargePoint{chart.bottom + 40 * 256, chart.left}, &local);
    DragItem(shelf, 0, page, local);
    EXPECT_EQ(gPictoDialogs, c.dialogs);
    EXPECT_EQ(CountTable(WindowElementTable(page), false), before + 2) << "the two squares placed";
    DisplaySheet(page, dataSheet, 0);  // a notebook closes from its data sheet
  }
  SetPictoCommandServices(&saved);
}

// Every chart of a selection goes into the item and comes out of it, however
// many: seventeen copies of a chart, each with a chart id of its own.
TEST_F(LibraryDrop, EveryChartOfAManyChartSelectionIsStoredAndPlaced) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  Handle copy = CollectChartClip(page);
  ASSERT_TRUE(copy);
  for (int i = 0; i < 16; i++) ASSERT_TRUE(PasteChartClip(page, copy));
  TrashChartClip(copy);
  Handle table = WindowElementTable(page);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    ElementAt(table, e)->flags |= kElemSelected;
  ASSERT_EQ(ChartElements(page).size(), 17u);

  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  const int16_t stored = answering.With(
      [](WindowRef, DialogItemListH items) { AnswerName(items, "Many", true); },
      [&] { return StoreSelection(page, shelf, 9999); });
  RadioIsTemplate = radio;
  ASSERT_EQ(stored, 1);
  const TemplateDesc item = *LibDesc(LibraryOfWindow(shelf), 0);
  Handle charts = MakeANativeChartHandle(LibraryPart(LibraryOfWindow(shelf), FourCC("CHRT"), DescItemID(item)),
                                         DescFormatVersion(item), false);
  ASSERT_TRUE(charts);
  EXPECT_EQ(GetListCount(charts, 0), 17);
  mem::DisposeHandle(charts);

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  DropTemplate(shelf, 0, other, LargePoint{50 * 256, 50 * 256});
  std::vector<int16_t> ids;
  for (int16_t e : ChartElements(other)) ids.push_back(ElementAt(WindowElementTable(other), e)->seriesId);
  ASSERT_EQ(ids.size(), 17u);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "an id each";
  ChartRec rec{};
  for (int16_t id : ids) EXPECT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0) << id;
}

// Two charts of two sheets, selected together and stored as one item, drop
// back as two charts, each with a new sheet of its own holding the cells it
// was stored with, each drawn from its own sheet.
TEST_F(LibraryDrop, TwoChartsOfTwoSheetsDropBackEachWithItsOwnData) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  Handle copy = CollectChartClip(page);
  ASSERT_TRUE(copy);
  ASSERT_TRUE(PasteChartClip(page, copy));
  TrashChartClip(copy);
  ASSERT_EQ(ChartElements(page).size(), 2u);
  // The second chart gathers from a sheet of its own, South ten times over.
  const int16_t secondId = ElementAt(WindowElementTable(page), ChartElements(page)[1])->seriesId;
  const int16_t sheetB = NewOrEmptySheet();
  ASSERT_GT(sheetB, 0);
  ASSERT_NE(sheetB, dataSheet);
  {
    SheetRec* a = SheetToPtr(GetCurrentNoteBook(), dataSheet);
    SheetRec* b = SheetToPtr(GetCurrentNoteBook(), sheetB);
    ASSERT_TRUE(a && b);
    Handle cells = CloneHandle(a->data);
    ASSERT_TRUE(cells);
    DeleteHandle(b->data);
    b->data = cells;
    for (int16_t r = 0; r < 4; r++) Put(b->data, int16_t(r + 2), 3, 70 - 10 * r);
  }
  MoveGatherToSheet(GetGatherList(), secondId, sheetB);
  ASSERT_EQ(GatherSheet(GetGatherList(), secondId), sheetB);
  ASSERT_EQ(GatherSheet(GetGatherList(), ElementAt(WindowElementTable(page), ChartElements(page)[0])->seriesId),
            dataSheet);
  Handle table = WindowElementTable(page);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    ElementAt(table, e)->flags |= kElemSelected;

  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  const int16_t stored = answering.With([](WindowRef, DialogItemListH items) { AnswerName(items, "Pair", true); },
                                        [&] { return StoreSelection(page, shelf, 9999); });
  RadioIsTemplate = radio;
  ASSERT_EQ(stored, 1);
  ASSERT_EQ(LibHeader(LibraryOfWindow(shelf))->itemCount, 1) << "one item";

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  const int16_t current = NoteBookPtr(second)->currentSheetId;
  DropTemplate(shelf, 0, other, LargePoint{50 * 256, 50 * 256});
  const std::vector<int16_t> charts = ChartElements(other);
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(NoteBookPtr(second)->currentSheetId, current) << "the notebook's current sheet stays";
  ASheetToken front{-1, -1};
  GetFrontSheet(other, &front);
  EXPECT_EQ(front.kind, kTokenDrawing) << "the page stays in front";
  std::vector<double> south;
  std::vector<int16_t> sheets;
  for (int16_t chart : charts) {
    const ElementRec dropped = *ElementAt(WindowElementTable(other), chart);
    const int16_t own = GatherSheet(GetGatherList(), dropped.seriesId);
    SheetRec* sheet = SheetToPtr(second, own);
    ASSERT_TRUE(sheet) << "the gather names a sheet of this notebook";
    sheets.push_back(own);
    tCell c{};
    CellGet(sheet->data, &c, 2, 3);
    south.push_back(double(c.number.value));  // a packed field
    // The chart is drawn from that sheet: South's first bar is ten times
    // North's in the second chart, not in the first.
    Handle parts = dropped.data;
    ASSERT_TRUE(parts && CountTable(parts, false) > 0) << "the chart was built";
    int32_t bars[3] = {0, 0, 0};
    for (int16_t e = TableHeader(parts)->first; e >= 0; e = ElementAt(parts, e)->next) {
      const ElementRec* r = ElementAt(parts, e);
      if (r->partId == -11 && r->seriesId >= 1 && r->seriesId <= 2 && r->category == 1)
        bars[r->seriesId] = r->bounds.bottom - r->bounds.top;
    }
    ASSERT_GT(bars[1], 0);
    EXPECT_NEAR(double(bars[2]) / bars[1], south.back() / 3, south.back() / 3 * 0.05) << "South against North's 3";
  }
  EXPECT_NE(sheets[0], sheets[1]) << "a sheet each";
  std::sort(south.begin(), south.end());
  EXPECT_EQ(south, (std::vector<double>{7, 70})) << "each chart's own cells";
}

// A drawing is elaborate with two of a depth chart, a blend and a shadow:
// a blend alone is not, a blend and a shadow are, an unselected shadow is
// not counted in a selection.
TEST_F(LibraryDrop, ABlendAndAShadowMakeADrawingElaborate) {
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());
  struct Case {
    bool blend, shadow, shadowSelected;
    int16_t elaborate;
  };
  for (const Case c : {Case{true, false, true, 0}, Case{true, true, true, 1}, Case{false, true, true, 0},
                       Case{true, true, false, 0}}) {
    Handle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    const int16_t a = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
    const int16_t b = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
    ASSERT_GE(b, 0);
    if (c.blend) ElementAt(table, a)->attr.graphic.blend = 3;
    if (c.shadow) reinterpret_cast<uint8_t*>(&ElementAt(table, b)->attr.graphic)[21] = 2;
    ElementAt(table, a)->flags |= kElemSelected;
    if (c.shadowSelected) ElementAt(table, b)->flags |= kElemSelected;
    EXPECT_EQ(ScanForElaborate(page, table, true, true, nullptr), c.elaborate)
        << c.blend << c.shadow << c.shadowSelected;
    DisposeElemTable(table);
  }
}

// A new chart takes the frame of the chosen chart placeholder, or while one
// is selected of the first; with none selected it takes none.
// A chart item dropped while a chart placeholder is selected fills it: the
// chart takes the placeholder's bounds as its plot frame and its place in
// the pile, and the placeholder goes.
// A placed chart whose data have not changed since its gather and whose
// formats hold a contour record loses the points and edges stored beside it;
// while its data are changed, they stay.
TEST_F(LibraryDrop, UnchangedDataDropTheStoredContourPointsAndEdgesOfAPlacedChart) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  Handle table = WindowElementTable(page);
  int16_t chartId = 0;
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    if (IsChartKind(ElementAt(table, e)->kind)) chartId = ElementAt(table, e)->seriesId;
  ASSERT_GT(chartId, 0);
  ChartRec entry{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, chartId, &entry, sizeof entry), 0);
  Handle formats = entry.formatList;
  const std::vector<char> record(402, 1), points(46, 2), edges(42, 3);
  auto store = [&] {
    ASSERT_EQ(SetListItem(formats, 0, 124, record.data(), int32_t(record.size())), 0);
    ASSERT_EQ(SetListItem(formats, 0, 125, points.data(), int32_t(points.size())), 0);
    ASSERT_EQ(SetListItem(formats, 0, 126, edges.data(), int32_t(edges.size())), 0);
  };
  store();
  ASSERT_EQ(NewDirt(dataSheet, 2, 2), 0);
  CheckContoursForOldFormatData(chartId);
  EXPECT_GT(GetItemOffset(formats, 0, 125), 0) << "changed data: kept";
  ASSERT_EQ(UpdateAll(1, 0), 1);
  store();
  CheckContoursForOldFormatData(chartId);
  EXPECT_GT(GetItemOffset(formats, 0, 124), 0);
  EXPECT_EQ(GetItemOffset(formats, 0, 125), 0);
  EXPECT_EQ(GetItemOffset(formats, 0, 126), 0);
}

TEST_F(LibraryDrop, ADroppedChartTakesTheSelectedPlaceholdersPlace) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  const int16_t stored = answering.With(
      [](WindowRef, DialogItemListH items) { AnswerName(items, "Columns", true); },
      [&] { return StoreSelection(page, shelf, 9999); });
  RadioIsTemplate = radio;
  ASSERT_EQ(stored, 1);

  // Another notebook's page: a rectangle, then the placeholder above it,
  // then a rectangle above both; the placeholder selected.
  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  Handle table = WindowElementTable(other);
  const int16_t below = MakeNewElement(other, &table, kKindRect, procs::RefOf(RectClass));
  const int16_t proto = MakeNewElement(other, &table, 123, ToolToClass(123));
  const int16_t above = MakeNewElement(other, &table, kKindRect, procs::RefOf(RectClass));
  ASSERT_GE(below, 0);
  ASSERT_GE(proto, 0);
  ASSERT_GE(above, 0);
  const LargeRect place{150 * 256, 60 * 256, 330 * 256, 400 * 256};
  ElementAt(table, proto)->bounds = ElementAt(table, proto)->defining = place;
  ElementAt(table, proto)->flags |= kElemSelected;
  WindowStatePtr(other)->elementTable = table.ref;
  const int16_t selected = ProtoIsSelected, chosen = ProtoChartToUse;
  ProtoIsSelected = 1;
  ProtoChartToUse = proto;
  DropTemplate(shelf, 0, other, LargePoint{20 * 256, 20 * 256});
  const int16_t leftSelected = ProtoIsSelected, leftChosen = ProtoChartToUse;
  ProtoIsSelected = selected;
  ProtoChartToUse = chosen;
  EXPECT_EQ(leftSelected, 0);
  EXPECT_EQ(leftChosen, -1);

  table = WindowElementTable(other);
  std::vector<int16_t> order;
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next) order.push_back(e);
  const std::vector<int16_t> charts = ChartElements(other);
  ASSERT_EQ(charts.size(), 1u);
  const int16_t chart = charts[0];
  EXPECT_EQ(order, (std::vector<int16_t>{below, chart, above})) << "the placeholder is gone, the chart in its place";
  const ElementRec* e = ElementAt(table, chart);
  EXPECT_EQ(LinkKind(e), 103);
  EXPECT_TRUE(e->flags & kChartFromPlaceholder);
  LargeRect frame{};
  ASSERT_TRUE(GetAPlotFrame(e->seriesId, &frame));
  EXPECT_TRUE(EqualLargeRect(&frame, &place));
  EXPECT_TRUE(e->data && CountTable(e->data, false) > 0) << "the chart was built";
  // Its titles, labels and legend lie about its frame.
  EXPECT_TRUE(e->bounds.top <= place.top && e->bounds.left <= place.left && e->bounds.bottom >= place.bottom &&
              e->bounds.right >= place.right)
      << "drawn about the placeholder's place";
}

TEST_F(LibraryDrop, ANewChartTakesTheFrameOfItsPlaceholder) {
  ASSERT_NO_FATAL_FAILURE(NewNotebookPage());
  Handle table = WindowElementTable(page);
  const int16_t rect = MakeNewElement(page, &table, kKindRect, procs::RefOf(RectClass));
  const int16_t proto = NewElement(page, &table);
  ASSERT_GE(rect, 0);
  ASSERT_GE(proto, 0);
  ElementAt(table, proto)->kind = 123;
  ElementAt(table, proto)->bounds = LargeRect{100 * 256, 100 * 256, 200 * 256, 300 * 256};
  WindowStatePtr(page)->elementTable = table.ref;
  const int16_t selected = ProtoIsSelected, chosen = ProtoChartToUse;
  LargeRect frame{};
  ProtoIsSelected = 0;
  ProtoChartToUse = -1;
  const bool none = ScanForChartProto(page, &frame);
  ProtoIsSelected = 1;
  const bool first = ScanForChartProto(page, &frame);
  const int16_t found = ProtoChartToUse;
  ProtoIsSelected = selected;
  ProtoChartToUse = chosen;
  EXPECT_FALSE(none);
  EXPECT_TRUE(first);
  EXPECT_EQ(found, proto);
  EXPECT_EQ(frame.top, 100 * 256);
  EXPECT_EQ(frame.right, 300 * 256);
}

// The multi-chart elements of a window's page (their element numbers).
std::vector<int16_t> MultiChartsOn(WindowRef w) {
  std::vector<int16_t> out;
  Handle table = WindowElementTable(w);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    if (ElementAt(table, e)->kind == kKindMultiChart) out.push_back(e);
  return out;
}

// The first of them, or -1.
int16_t MultiChartOn(WindowRef w) {
  const std::vector<int16_t> all = MultiChartsOn(w);
  return all.empty() ? int16_t(-1) : all[0];
}

// The member elements of a multi-chart element, in element order.
std::vector<const ElementRec*> MembersOf(const ElementRec* multi) {
  std::vector<const ElementRec*> out;
  for (int16_t m = TableHeader(multi->data)->first; m >= 0; m = ElementAt(multi->data, m)->next)
    out.push_back(ElementAt(multi->data, m));
  return out;
}

// The chart formats an item of a library window keeps (native form).
Handle StoredCharts(WindowRef shelf, int16_t index) {
  const TemplateDesc item = *LibDesc(LibraryOfWindow(shelf), index);
  return MakeANativeChartHandle(LibraryPart(LibraryOfWindow(shelf), FourCC("CHRT"), DescItemID(item)),
                                DescFormatVersion(item), false);
}

// The items of a multi-chart format list's sub-chart list: kind and size.
std::vector<std::pair<int16_t, int32_t>> SubChartItems(Handle formats) {
  std::vector<std::pair<int16_t, int32_t>> out;
  const int32_t list = GetItemOffset(formats, 0, kSubChartList);
  int16_t kind = 0;
  for (int16_t nth = 1; list && GetNthOffset(formats, list, nth, &kind); nth++)
    out.push_back({kind, GetItemSize(formats, list, kind)});
  return out;
}

// The frames a multi-chart format list keeps (a count, then the frames);
// empty when the item is missing or its count does not fit its size.
std::vector<LargeRect> StoredFrames(Handle formats) {
  const int32_t size = GetItemSize(formats, 0, kLayoutItem);
  std::vector<uint8_t> bytes(size_t(std::max<int32_t>(size, 0)));
  int16_t count = 0;
  if (size < 2 || GetListItem(formats, 0, kLayoutItem, bytes.data(), size)) return {};
  std::memcpy(&count, bytes.data(), 2);
  if (count < 0 || 2 + count * int32_t(sizeof(LargeRect)) != size) return {};
  std::vector<LargeRect> frames(static_cast<size_t>(count));
  std::memcpy(frames.data(), bytes.data() + 2, frames.size() * sizeof(LargeRect));
  return frames;
}

bool SameRect(const LargeRect& a, const LargeRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The plot frames of a multi-chart element's chart and of its members.
std::vector<LargeRect> PlotFrames(const ElementRec* multi) {
  std::vector<LargeRect> frames(1);
  GetAPlotFrame(multi->seriesId, &frames[0]);
  for (const ElementRec* sub : MembersOf(multi)) {
    frames.emplace_back();
    GetAPlotFrame(sub->seriesId, &frames.back());
  }
  return frames;
}

// Each dropped sub-chart stands in its multi-chart's plot frame where its
// stored frame stood in the stored multi-chart's (to a unit of rounding).
void ExpectLaidOutAsStored(const std::vector<LargeRect>& stored, const std::vector<LargeRect>& dropped) {
  ASSERT_EQ(dropped.size(), stored.size());
  for (size_t i = 1; i < stored.size(); i++) {
    LargeRect expected = stored[i];
    MapLRect(&expected, &stored[0], &dropped[0]);
    EXPECT_NEAR(dropped[i].top, expected.top, 2) << i;
    EXPECT_NEAR(dropped[i].left, expected.left, 2) << i;
    EXPECT_NEAR(dropped[i].bottom, expected.bottom, 2) << i;
    EXPECT_NEAR(dropped[i].right, expected.right, 2) << i;
  }
}

// A multi-chart of new sub-charts of the kinds given, drawn from the data
// of the chart from, made on the page's drawing in the plot frame given; its
// chart id, 0 when it could not be made.
int16_t AddMultiChart(WindowRef page, int16_t from, std::initializer_list<int16_t> kinds, const LargeRect& frame) {
  int16_t id = 0;
  if (!GetNewChart(&id) || !NewGatherItem(GetGatherList(), int16_t(-id))) return 0;
  CopyGather(from, id);
  ChartRec rec{};
  theChartID = -1;
  if (InitChFormat(kColumnKind, &rec)) return 0;
  General g{};
  GetListItem(rec.formatList, 0, 1, &g, sizeof g);
  g.flags |= kGeneralMultiChart;
  SetListItem(rec.formatList, 0, 1, &g, sizeof g);
  if (!NewListItem(rec.formatList, 0, kListSorted, kSubChartList)) return 0;
  for (const int16_t kind : kinds) {
    const int16_t fresh = 0;
    SetListItem(rec.formatList, GetItemOffset(rec.formatList, 0, kSubChartList), kind, &fresh, sizeof fresh);
  }
  rec.plotFrame = frame;
  SetListItem(GetChartList(), 0, id, &rec, sizeof rec);
  Handle members = Handle();
  if (MakeNewChartElementTable(&members, 1)) return 0;
  ChartMakeRec make{page, members, &rec, nullptr, -1, id};
  if (MultiChartClass(kMsgNew, intptr_t(page), intptr_t(&make)) || InstallTheChart(id, make.table, kColumnKind, 0) <= 0) return 0;
  return id;
}

// A quality-control chart (a multi-chart of an X-bar and a range sub-chart)
// made by New Chart from subgroups of three, stored with its data in a
// version-7 library, which is closed and opened again, and dropped on a
// page of another notebook: it is kept as one chart whose format list
// carries its sub-charts' and their frames, and it drops back as a new
// multi-chart with new sub-charts of its own, drawn from a new data sheet.
TEST_F(LibraryDrop, AMultiChartIsStoredWholeAndDropsBackWithNewSubCharts) {
  ASSERT_NO_FATAL_FAILURE(QualityControlNotebook());
  const int16_t made = MultiChartOn(page);
  ASSERT_GE(made, 0);
  const int16_t oldId = ElementAt(WindowElementTable(page), made)->seriesId;
  const std::vector<LargeRect> oldFrames = PlotFrames(ElementAt(WindowElementTable(page), made));
  std::vector<int16_t> oldSubs;
  for (const ElementRec* m : MembersOf(ElementAt(WindowElementTable(page), made))) oldSubs.push_back(m->seriesId);
  ASSERT_EQ(oldSubs.size(), 2u);

  WindowRef shelf = 0;
  ASSERT_EQ(StoreInNewLibrary("Quality", &shelf), 1);
  LibClass(kMsgClose, intptr_t(shelf), 0);
  ASSERT_EQ(OpenALibrary(path), 1);
  shelf = LibraryWindows().back();
  ASSERT_EQ(LibHeader(LibraryOfWindow(shelf))->itemCount, 1);
  std::vector<LargeRect> frames;
  {
    Handle charts = StoredCharts(shelf, 0);
    ASSERT_TRUE(charts);
    int16_t only = 0;
    EXPECT_TRUE(GetNthOffset(charts, 0, 1, &only));
    EXPECT_EQ(only, oldId);
    EXPECT_FALSE(GetNthOffset(charts, 0, 2, &only)) << "the sub-charts have no items of their own";
    Handle formats = GetListItemHandle(charts, 0, oldId);
    mem::DisposeHandle(charts);
    ASSERT_TRUE(formats);
    const auto items = SubChartItems(formats);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, 57);
    EXPECT_EQ(items[1].first, 58);
    EXPECT_GT(items[0].second, 2) << "a format list";
    EXPECT_GT(items[1].second, 2) << "a format list";
    frames = StoredFrames(formats);
    mem::DisposeHandle(formats);
  }
  ASSERT_EQ(frames.size(), 3u) << "its own frame and each sub-chart's";
  for (size_t i = 0; i < frames.size(); i++) EXPECT_TRUE(SameRect(frames[i], oldFrames[i])) << i;

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  DropTemplate(shelf, 0, other, LargePoint{60 * 256, 40 * 256});
  const int16_t n = MultiChartOn(other);
  ASSERT_GE(n, 0);
  const ElementRec* multi = ElementAt(WindowElementTable(other), n);
  const int16_t id = multi->seriesId;
  EXPECT_EQ(multi->bounds.top, 60 * 256);
  EXPECT_EQ(multi->bounds.left, 40 * 256);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0) << "a chart of this notebook";
  const std::vector<const ElementRec*> subs = MembersOf(multi);
  ASSERT_EQ(subs.size(), 2u);
  const int16_t sheet = GatherSheet(GetGatherList(), id);
  SheetRec* own = SheetToPtr(second, sheet);
  ASSERT_TRUE(own) << "its gather names a sheet of this notebook";
  tCell c{};
  CellGet(own->data, &c, 5, 3);
  EXPECT_EQ(double(c.number.value), 14) << "the stored cells";
  for (const ElementRec* sub : subs) {
    EXPECT_NE(sub->seriesId, id);
    ASSERT_EQ(GetListItem(GetChartList(), 0, sub->seriesId, &rec, sizeof rec), 0);
    ChartDataRec info{};
    ASSERT_TRUE(GetChartData(int16_t(-sub->seriesId), &info));
    EXPECT_EQ(info.multiChart, id) << "owned by the new multi-chart";
    int16_t owner = 0;
    EXPECT_EQ(GetListItem(rec.formatList, 0, kOwnerItem, &owner, 2), 0);
    EXPECT_EQ(owner, id);
    EXPECT_EQ(GatherSheet(GetGatherList(), sub->seriesId), sheet) << "drawing from its sheet";
    EXPECT_GT(CountTable(sub->data, false), 0) << "built";
  }
  ExpectLaidOutAsStored(frames, PlotFrames(multi));
  EXPECT_LT(subs[0]->bounds.bottom, subs[1]->bounds.top) << "one above the other";

  win::HideWindow(shelf);
  ASSERT_EQ(filetest::Command(FourCC("SCL1")), ev::kNoErr);  // at 100%: the whole multi-chart in sight
  EXPECT_LT(DrawnAgainstReference(other, "library_multi_chart_dropped.png"), 0.01);
  // The first notebook's multi-chart is untouched.
  SwitchToDoc(GetDocumentIndexForQPDocWindow(page));
  ChartDataRec info{};
  for (int16_t sub : oldSubs) {
    ASSERT_TRUE(GetChartData(int16_t(-sub), &info));
    EXPECT_EQ(info.multiChart, oldId);
  }
}

// A multi-chart of column, line and stacked-column sub-charts over a column
// chart's data, stored with only its first and last sub-charts selected: its
// format list keeps three frames (its own and two) and -1 for the line
// sub-chart, and it drops back with the two, laid out as they were.
TEST_F(LibraryDrop, TwoOfThreeSubChartsSelectedLeaveTheThirdOut) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  const int16_t columns = ElementAt(WindowElementTable(page), ChartElements(page).at(0))->seriesId;
  const int16_t id = AddMultiChart(page, columns, {2, 3, 4}, LargeRect{300 * 256, 40 * 256, 500 * 256, 640 * 256});
  ASSERT_GT(id, 0);
  const int16_t n = MultiChartOn(page);
  ASSERT_GE(n, 0);
  Handle table = WindowElementTable(page);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    ElementAt(table, e)->flags &= ~kElemSelected;
  ElementAt(table, n)->flags |= kElemSelected;
  std::vector<int16_t> kinds;
  Handle own = ElementAt(table, n)->data;
  for (int16_t m = TableHeader(own)->first; m >= 0; m = ElementAt(own, m)->next) {
    ElementRec* sub = ElementAt(own, m);
    if (sub->category != 3) sub->flags |= kElemSelected;
    kinds.push_back(sub->category);
  }
  ASSERT_EQ(kinds, (std::vector<int16_t>{2, 3, 4}));
  const std::vector<LargeRect> before = PlotFrames(ElementAt(table, n));

  WindowRef shelf = 0;
  ASSERT_EQ(StoreInNewLibrary("Three", &shelf), 1);
  Handle charts = StoredCharts(shelf, 0);
  ASSERT_TRUE(charts);
  int16_t only = 0;
  EXPECT_FALSE(GetNthOffset(charts, 0, 2, &only)) << "one chart kept";
  Handle formats = GetListItemHandle(charts, 0, id);
  mem::DisposeHandle(charts);
  ASSERT_TRUE(formats);
  const auto items = SubChartItems(formats);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_GT(items[0].second, 2) << "the column sub-chart's format list";
  EXPECT_EQ(items[1].second, 2);
  int16_t leftOut = 0;
  GetListItem(formats, GetItemOffset(formats, 0, kSubChartList), 3, &leftOut, 2);
  EXPECT_EQ(leftOut, -1) << "the line sub-chart left out";
  EXPECT_GT(items[2].second, 2) << "the stacked-column sub-chart's format list";
  const std::vector<LargeRect> frames = StoredFrames(formats);
  mem::DisposeHandle(formats);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(SameRect(frames[0], before[0]));
  EXPECT_TRUE(SameRect(frames[1], before[1]));
  EXPECT_TRUE(SameRect(frames[2], before[3]));

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  DropTemplate(shelf, 0, other, LargePoint{30 * 256, 20 * 256});
  const int16_t dropped = MultiChartOn(other);
  ASSERT_GE(dropped, 0);
  const ElementRec* multi = ElementAt(WindowElementTable(other), dropped);
  kinds.clear();
  for (const ElementRec* sub : MembersOf(multi)) {
    kinds.push_back(sub->category);
    EXPECT_GT(CountTable(sub->data, false), 0) << "built";
  }
  EXPECT_EQ(kinds, (std::vector<int16_t>{2, 4}));
  ExpectLaidOutAsStored(frames, PlotFrames(multi));
}

// Every multi-chart of a many-chart selection goes in whole and comes out
// with sub-charts of its own, however many charts that makes: a column
// chart and six multi-charts of three sub-charts each (25 charts).
TEST_F(LibraryDrop, EverySubChartOfManyMultiChartsIsStoredAndPlaced) {
  ASSERT_NO_FATAL_FAILURE(ColumnChartNotebook());
  const int16_t columns = ElementAt(WindowElementTable(page), ChartElements(page).at(0))->seriesId;
  std::vector<int16_t> multis;
  for (int32_t i = 0; i < 6; i++) {
    const int32_t top = (300 + 120 * (i / 2)) * 256, left = (40 + 320 * (i % 2)) * 256;
    multis.push_back(AddMultiChart(page, columns, {2, 3, 4}, LargeRect{top, left, top + 100 * 256, left + 300 * 256}));
    ASSERT_GT(multis.back(), 0);
  }
  Handle table = WindowElementTable(page);
  for (int16_t e = TableHeader(table)->first; e >= 0; e = ElementAt(table, e)->next)
    ElementAt(table, e)->flags |= kElemSelected;
  ASSERT_EQ(MultiChartsOn(page).size(), 6u);

  WindowRef shelf = 0;
  ASSERT_EQ(StoreInNewLibrary("Many", &shelf), 1);
  Handle charts = StoredCharts(shelf, 0);
  ASSERT_TRUE(charts);
  std::vector<int16_t> keys;
  int16_t key = 0;
  for (int16_t nth = 1; GetNthOffset(charts, 0, nth, &key); nth++) keys.push_back(key);
  EXPECT_EQ(keys.size(), 7u) << "the column chart and the multi-charts";
  for (int16_t multi : multis) {
    Handle formats = GetListItemHandle(charts, 0, multi);
    ASSERT_TRUE(formats) << multi;
    const auto items = SubChartItems(formats);
    ASSERT_EQ(items.size(), 3u) << multi;
    for (const auto& item : items) EXPECT_GT(item.second, 2) << multi << " " << item.first;
    EXPECT_EQ(StoredFrames(formats).size(), 4u) << multi;
    mem::DisposeHandle(formats);
  }
  mem::DisposeHandle(charts);

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  DropTemplate(shelf, 0, other, LargePoint{20 * 256, 20 * 256});
  std::vector<int16_t> ids;
  for (int16_t e : ChartElements(other)) ids.push_back(ElementAt(WindowElementTable(other), e)->seriesId);
  ASSERT_EQ(ids.size(), 7u);
  const std::vector<int16_t> dropped = MultiChartsOn(other);
  ASSERT_EQ(dropped.size(), 6u);
  for (int16_t n : dropped) {
    const ElementRec* multi = ElementAt(WindowElementTable(other), n);
    const std::vector<const ElementRec*> subs = MembersOf(multi);
    EXPECT_EQ(subs.size(), 3u);
    for (const ElementRec* sub : subs) {
      ids.push_back(sub->seriesId);
      ChartDataRec info{};
      ASSERT_TRUE(GetChartData(int16_t(-sub->seriesId), &info)) << sub->seriesId;
      EXPECT_EQ(info.multiChart, multi->seriesId);
      EXPECT_GT(CountTable(sub->data, false), 0) << "built";
    }
  }
  EXPECT_EQ(ids.size(), 25u);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "an id each";
  ChartRec rec{};
  for (int16_t id : ids) EXPECT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0) << id;
}

// A damaged item whose multi-chart names a sub-chart by id (as a live one
// does, never a stored one) drops without that sub-chart: the chart of
// that id in the notebook dropped on stays its own multi-chart's.
TEST_F(LibraryDrop, AStoredSubChartIdNamesNoChartOfTheNotebookDroppedOn) {
  ASSERT_NO_FATAL_FAILURE(QualityControlNotebook());
  WindowRef shelf = 0;
  ASSERT_EQ(StoreInNewLibrary("Quality", &shelf), 1);
  Handle charts, picture, drawing, data, gather, fonts;
  int16_t elaborate = 0;
  ASSERT_EQ(CollectDrawingData(page, &charts, &picture, &drawing, &data, &gather, &fonts, false, &elaborate, 0), 1);

  ASSERT_NO_FATAL_FAILURE(OtherNotebookPage());
  DropTemplate(shelf, 0, other, LargePoint{40 * 256, 40 * 256});
  ASSERT_EQ(MultiChartsOn(other).size(), 1u);
  const ElementRec* first = ElementAt(WindowElementTable(other), MultiChartOn(other));
  const int16_t firstId = first->seriesId, taken = MembersOf(first).at(0)->seriesId;
  ASSERT_EQ(MembersOf(first).at(0)->category, 57);

  int16_t multiId = 0;
  ASSERT_TRUE(GetNthOffset(charts, 0, 1, &multiId));
  Handle formats = GetListItemHandle(charts, 0, multiId);
  ASSERT_TRUE(formats);
  ASSERT_EQ(SetListItem(formats, GetItemOffset(formats, 0, kSubChartList), 57, &taken, sizeof taken), 0);
  ASSERT_EQ(SetListItemHandle(charts, 0, multiId, formats), 0);
  mem::DisposeHandle(formats);
  ASSERT_EQ(NewStuffIntoLibrary(LibraryOfWindow(shelf), 9999, charts, picture, drawing, data, gather, fonts, "Damaged",
                                elaborate),
            1);
  DropTemplate(shelf, 1, other, LargePoint{40 * 256, 400 * 256});
  std::vector<const ElementRec*> multis;
  for (int16_t n : MultiChartsOn(other)) multis.push_back(ElementAt(WindowElementTable(other), n));
  ASSERT_EQ(multis.size(), 2u);
  const ElementRec* second = multis[0]->seriesId == firstId ? multis[1] : multis[0];
  ASSERT_NE(second->seriesId, firstId);
  const std::vector<const ElementRec*> subs = MembersOf(second);
  ASSERT_EQ(subs.size(), 1u) << "the sub-chart named by id left out";
  EXPECT_EQ(subs[0]->category, 58);
  EXPECT_NE(subs[0]->seriesId, taken);
  ChartDataRec info{};
  ASSERT_TRUE(GetChartData(int16_t(-taken), &info));
  EXPECT_EQ(info.multiChart, firstId);
  EXPECT_EQ(MembersOf(second == multis[0] ? multis[1] : multis[0]).size(), 2u);
}

TEST_F(LibraryDrop, AResourceFileLibraryOpensAndGivesItsPartsAndOlderItemsMakeItReadOnly) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);  // a notebook in front: the library shows
  path = ::testing::TempDir() + "Older-" + std::to_string(getpid()) + ".lb6";
  ASSERT_EQ(MakeNewResourceLibrary(path), 1);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  LibHeader(library)->isResourceLibrary = 1;
  ASSERT_TRUE(BuildResourceLibraryStuff(library, nullptr));
  Handle picture = mem::Duplicate(res::Get(FourCC("PICT"), 1000));
  ASSERT_EQ(StuffIntoLibrary(library, 0, nullptr, picture, nullptr, nullptr, nullptr, nullptr, "Old", 0), 1);
  const int16_t id = DescItemID(*LibDesc(library, 0));
  CloseV7LibFile(library);
  {
    // Made as an older version wrote it.
    const ResFileRef saved = res::CurrentFile();
    const ResFileRef f = res::Open(path.c_str(), true);
    Handle desc = res::Get1(FourCC("DESC"), id);
    ASSERT_TRUE(desc);
    (*desc)[41] = 37;
    res::MarkChanged(desc);
    ASSERT_EQ(res::Update(f), 0);
    res::Close(f);
    res::UseFile(saved);
  }

  filetest::asked.clear();
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef w = LibraryWindows().back();
  EXPECT_TRUE(LibHeader(LibraryOfWindow(w))->isReadOnly);
  ASSERT_TRUE(win::IsWindowVisible(w));
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("older version"), std::string::npos) << filetest::asked[0];
  ASSERT_EQ(LibHeader(LibraryOfWindow(w))->itemCount, 1);
  EXPECT_TRUE(LibHeader(LibraryOfWindow(w))->isResourceLibrary);
  const TemplateDesc d = *LibDesc(LibraryOfWindow(w), 0);
  Handle part = GetLibHandle(FourCC("PICT"), DescItemID(d), int16_t(d.libraryFile()), 0);
  ASSERT_TRUE(part);
  EXPECT_EQ(mem::GetSize(part), mem::GetSize(res::Get(FourCC("PICT"), 1000)));
  mem::DisposeHandle(part);
}

}  // namespace
