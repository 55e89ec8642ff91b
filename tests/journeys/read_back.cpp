/*
 * Opens a notebook file with the program's own code inside the test process and copies parts of it
 * into plain structs, or changes the notebook and saves it again. The readers and writers share
 * one start-up, run on first use, and return an empty or false result when it failed. They work on
 * globals that OpenDocuments sets, such as the current window, the current notebook and gOut, so
 * one document is handled at a time: open, copy or edit, save if wanted, then send the window
 * kMsgClose. Results are copied out before the close because the records belong to the open
 * notebook. Walks over drawing elements go mostly through VisitSavedElements.
 */
#include "tests/journeys/read_back.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>

#include "app/startup.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "docfiles/required_events.h"
#include "docfiles/save_road.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/dispatch.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_texts.h"
#include "platform/alerts/alerts.h"
#include "drawing/elements/group_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/element_table.h"
#include "platform/memory/procs.h"
#include "platform/text/fonts.h"
#include "templates/library_record.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
#include "text/elements/text_class.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "ui/windows/window_state.h"
#include "prefs/prefs_file.h"
#include "text/elements/old_text.h"
#include "text/elements/text_class.h"
#include "text/elements/text_element_parts.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_attributes.h"
#include "text/text_rotation.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace journey {
namespace {

// An alert nobody expected fails the running test but still gets its default answer, so the read
// goes on and the message shows in the test log.
int16_t DefaultAnswer(const alerts::AlertInfo& alert, void*) {
  ADD_FAILURE() << "reading back asked: " << alert.Message();
  return alert.defaultItem;
}

// The program's start-up, headless, in this process, with preferences of
// its own: made by the first reader that needs it and shut down, as the
// program shuts down after its event loop, once every test has run (the
// shared toolbars of the windows the readers opened, their items, and the
// rest of what start-up made go with it).
class InProcessProgram : public ::testing::Environment {
 public:
  // Start-up is tried once and its status kept: after a failure each later call answers false at
  // once instead of starting again.
  bool Started() {
    if (!tried_) {
      tried_ = true;
      home_ = std::make_unique<testscratch::Folder>("journey_reader");
      // The environment and the answerer are set before InitThisApp, so that start-up finds the
      // scratch folder as its configuration home and has an answer ready for an alert of its own.
      env_.Set("XDG_CONFIG_HOME", home_->Path());
      alerts::SetAlertAnswerer(DefaultAnswer, nullptr);
      const int s = InitThisApp();
      status_ = s == 0 ? StartIdleServices() : s;
    }
    return status_ == 0;
  }
  // Does nothing when no reader asked for the program. Otherwise the program shuts down first,
  // while its answerer, environment and folder still stand, and these are then undone. Clearing
  // tried_ lets a later Started() begin anew.
  void TearDown() override {
    if (!tried_) return;
    ShutDown();
    alerts::SetAlertAnswerer(nullptr, nullptr);
    env_.Restore();
    home_.reset();
    tried_ = false;
  }

 private:
  std::unique_ptr<testscratch::Folder> home_;  // the preferences' folder
  testenv::ScopedEnv env_;
  bool tried_ = false;
  int status_ = 0;
};
// Registered during static initialization, so it is in place before the tests run. The test
// framework owns the object and deletes it; this pointer only borrows it.
InProcessProgram* const gProgram =
    static_cast<InProcessProgram*>(::testing::AddGlobalTestEnvironment(new InProcessProgram));

bool Started() { return gProgram->Started(); }

// Characters of the basic plane as UTF-8.
std::string Utf8Of(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      // One byte up to U+007F, two up to U+07FF, three above. For example U+00E9 gives C3 A9, and
      // U+20AC gives E2 82 AC.
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The text flag is looked at before the value flag, so a cell with both shows its text. Fifteen
// significant digits keep 0.1 as "0.1", where seventeen would show 0.10000000000000001.
std::string Shown(const tCell& cell) {
  if (cell.flags & kCellText) return cell.text;
  if (cell.flags & kCellValue) {
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", double(cell.number.value));
    return number;
  }
  return "";
}

}  // namespace

SavedSheet ReadSavedSheet(const std::string& path, int rows, int columns) {
  SavedSheet saved;
  if (!Started() || OpenDocuments({path}) != 0) return saved;
  WindowRef window = GetCurrentDocumentWindow();
  SheetRec* sheet = window ? CurrentSheet(GetCurrentNoteBook()) : nullptr;
  if (!sheet) return saved;
  saved.read = true;
  // The sheet's name is a length byte followed by its characters, without a terminating zero to
  // rely on.
  saved.name.assign(reinterpret_cast<const char*>(sheet->name + 1), sheet->name[0]);
  // Both bounds are inclusive, since row 0 and column 0 hold the titles: rows = 4 gives five rows.
  // cells and formats grow together and have the same shape.
  for (int16_t row = 0; row <= rows; ++row) {
    saved.cells.emplace_back();
    saved.formats.emplace_back();
    for (int16_t column = 0; column <= columns; ++column) {
      // Cleared for each cell, so that nothing from the cell before can show through; with no
      // flags set it reads as "".
      tCell cell{};
      CellGet(sheet->data, &cell, row, column);
      saved.cells.back().push_back(Shown(cell));
      // A text cell reports format 0 whatever its record holds. Going through uint16_t keeps a
      // code with its high bit set from being sign-extended: -1 comes out as 65535, not
      // 4294967295.
      saved.formats.back().push_back(cell.flags & kCellText ? 0u : unsigned(uint16_t(cell.number.formatCode)));
    }
  }
  SendWindowMessage(window, kMsgClose, 0);
  return saved;
}

SavedOutline ReadSavedOutline(const std::string& path) {
  SavedOutline saved;
  if (!Started()) return saved;
  // Alerts during opening are what the caller wants to see, so they are collected in saved instead
  // of failing the test. The answerer is swapped after Started(), which keeps start-up's alerts
  // out of the list, and put back right after the open, because it holds the address of a local.
  // The alerts are returned even when the file does not open and read stays false.
  alerts::SetAlertAnswerer(
      [](const alerts::AlertInfo& alert, void* out) -> int16_t {
        static_cast<SavedOutline*>(out)->alerts.push_back(alert.Message());
        return alert.defaultItem;
      },
      &saved);
  int16_t opened = OpenDocuments({path});
  alerts::SetAlertAnswerer(DefaultAnswer, nullptr);
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (opened != 0 || !window || !NoteBookPtr(notebook) || !gOut) return saved;
  saved.read = true;
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    const char* text = nullptr;
    int16_t length = 0;
    JustGetText(gOut, int16_t(item->itemID), &text, &length);
    DrawingRec* page = nullptr;
    // The page is looked up by ID first; only when it is found is its window record compared with
    // the item's, so page is not followed while null.
    bool linked = IDtoPDrawHandle(notebook, int16_t(item->pageID), &page) && item->pageWindowRecord == page->window;
    saved.items.push_back({item->level, unsigned(item->flags), int(item->itemID), int(item->pageID), linked,
                           std::string(text ? text : "", size_t(length))});
  }
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    // No family bits set means an ordinary page; backgrounds and layouts carry some and are left
    // out.
    if (!(d->kind & kDrawingFamilyMask)) saved.pageIDs.push_back(d->id);
  }
  SendWindowMessage(window, kMsgClose, 0);
  return saved;
}

// Sizes are held in 256ths of a point, so a stored 202752 is answered as 792. On a false answer
// height and width are left as the caller had them.
bool ReadSavedPageSize(const std::string& path, int* height, int* width) {
  if (!Started() || OpenDocuments({path}) != 0) return false;
  WindowRef window = GetCurrentDocumentWindow();
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return false;
  *height = nb->pageSize.pageHeight / 256;
  *width = nb->pageSize.pageWidth / 256;
  SendWindowMessage(window, kMsgClose, 0);
  return true;
}

bool ShareSavedOutlineID(const std::string& path) {
  if (!Started() || OpenDocuments({path}) != 0) return false;
  WindowRef window = GetCurrentDocumentWindow();
  // Two items are needed, one to give the ID and one to take it; with fewer, nothing is changed or
  // saved.
  if (!window || OutlineItemCount(gOut) < 2) return false;
  OutlineItemAt(gOut, 1)->itemID = OutlineItemAt(gOut, 0)->itemID;
  FileRec file{};
  // The file record is filled from the open notebook, so the save goes to the notebook's own file.
  // Mind the two conventions: SaveDocumentTo answers 1 for success, OpenDocuments 0.
  GetFileStuffFromNotebook(&file);
  bool saved = SaveDocumentTo(&file) == 1;
  SendWindowMessage(window, kMsgClose, 0);
  return saved;
}

namespace {

// Opens the notebook and hands each element of every drawing page, in
// drawing order, to the visitor with the notebook's window; saved after
// the visits when asked. False when the file could not be opened (or,
// asked to save, could not be saved).
template <typename Visit>
bool VisitSavedElements(const std::string& path, Visit visit, bool save = false) {
  if (!Started() || OpenDocuments({path}) != 0) return false;
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  // Drawings are taken in table order without a look at their kind, so backgrounds and layouts are
  // visited as well. Only the elements directly in a drawing's table are handed over; a visitor
  // that wants the parts of a chart walks chart->data itself.
  for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    Handle table = d ? Handle(d->table) : Handle();
    const ElementTableHeader* h = TableHeader(table);
    // Elements are chained by index, and a negative index ends the chain; a missing table starts
    // at -1 and gives no visits. The next index is fetched afresh after the visit, so a visitor
    // may change the element it was handed, but must leave its place in the chain valid.
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) visit(window, ElementAt(table, n));
  }
  bool saved = true;
  if (save) {
    FileRec file{};
    GetFileStuffFromNotebook(&file);
    saved = SaveDocumentTo(&file) == 1;
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return saved;
}

// A text element's characters (rich text as its characters read) and
// whether every one is bold; false when its text cannot be unpacked.
bool TextOf(WindowRef window, const ElementRec* e, std::string* text, bool* allBold) {
  TxHandle tx = TXUnpack(window, e->data);
  if (!tx) return false;
  txt::RichText rt;
  *allBold = false;
  // Only rich text has its runs examined: plain text always reports allBold false, and rich text
  // without runs reports true. If the rich text cannot be parsed the answer is still true, with
  // text left as the caller passed it.
  if (!((*tx)->flags & kTxRichText)) {
    text->assign(*Handle((*tx)->text), size_t((*tx)->length));
  } else if (ReadRTFHandle(Handle((*tx)->text), &rt)) {
    *text = Utf8Of(rt.text);
    *allBold = std::all_of(rt.runs.begin(), rt.runs.end(), [](const txt::RichRun& r) { return r.attrs.bold; });
  }
  TXDispose(tx);
  return true;
}

// The block of an old text object: the header (no flags, the six sizes),
// the box in points, the text, one style record and the style table.
Handle OldTextBlock(const LargeRect& bounds, const std::string& text) {
  // The old format keeps its box in whole points as 16-bit numbers, so the 256ths are divided
  // away: 25728 becomes 100.
  const int16_t box[4] = {int16_t(bounds.top / 256), int16_t(bounds.left / 256), int16_t(bounds.bottom / 256),
                          int16_t(bounds.right / 256)};
  std::string style(kOldStyleSize, '\0');
  const int16_t font = DefaultFontNumber, size = 12;
  std::memcpy(&style[6], &font, 2);
  std::memcpy(&style[10], &size, 2);
  // The sizes describe the pieces in the order they are appended below: box, text, style, two
  // empty pieces, style table. For the text "Sans" they are 8, 4, kOldStyleSize, 0, 0, 4. A change
  // to one piece must be made in both places, or a reader would look for the later pieces at the
  // wrong offsets.
  const int32_t sizes[6] = {8, int32_t(text.size()), kOldStyleSize, 0, 0, 4};
  std::string all(kOldTextHeaderSize, '\0');
  std::memcpy(&all[4], sizes, sizeof sizes);
  all.append(reinterpret_cast<const char*>(box), sizeof box);
  all += text + style + std::string(4, '\0');
  return mem::HandleFromBytes(all.data(), int32_t(all.size()));
}

}  // namespace

std::vector<SavedTextBox> ReadSavedTextBoxes(const std::string& path) {
  std::vector<SavedTextBox> boxes;
  // The visit's result is dropped: a file that does not open gives no visits and so an empty list.
  // Sizes divide by 256.0 to keep fractions, 25728 being 100.5 points.
  VisitSavedElements(path, [&](WindowRef window, const ElementRec* e) {
    SavedTextBox box;
    if (!IsClassTX(e->classProc) || !TextOf(window, e, &box.text, &box.allBold)) return;
    box.width = (e->bounds.right - e->bounds.left) / 256.0;
    box.height = (e->bounds.bottom - e->bounds.top) / 256.0;
    TxRotationInfo turn;
    // The angle stays at -1 unless the element is marked as freely rotated and its packed text
    // also yields a rotation.
    if (IsFreeRotated(e) && ReadPackedRotation(e->data, &turn)) box.angle = turn.angle;
    boxes.push_back(box);
  });
  return boxes;
}

bool MakeSavedTextsOld(const std::string& path) {
  return VisitSavedElements(
      path,
      [](WindowRef window, ElementRec* e) {
        std::string text;
        bool bold;
        if (e->kind != kKindText || !TextOf(window, e, &text, &bold)) return;
        // The old text object gets carriage returns as its line ends.
        std::replace(text.begin(), text.end(), '\n', '\r');
        DiscardCachedPDF(e);
        // The characters were copied out by TextOf, so the packed text can be freed before its
        // replacement is built. Data, kind, class and flag change together, since the kind decides
        // how the data is read.
        mem::DisposeHandle(e->data);
        e->data = OldTextBlock(e->bounds, text);
        e->kind = kKindOldText;
        e->classProc = 0;
        e->flags |= kElemOldText;
      },
      true);
}

std::vector<std::string> ReadSavedTexts(const std::string& path) {
  std::vector<std::string> texts;
  for (const SavedTextBox& box : ReadSavedTextBoxes(path)) texts.push_back(box.text);
  return texts;
}

std::vector<SavedTextFonts> ReadSavedTextFonts(const std::string& path) {
  std::vector<SavedTextFonts> texts;
  VisitSavedElements(path, [&](WindowRef window, const ElementRec* e) {
    if (!IsClassTX(e->classProc)) return;
    TxHandle tx = TXUnpack(window, e->data);
    if (!tx) return;
    SavedTextFonts saved;
    // Rich text leaves the text field empty here, though its families are still listed from the
    // format records.
    if (!((*tx)->flags & kTxRichText)) saved.text.assign(*Handle((*tx)->text), size_t((*tx)->length));
    std::vector<std::string> names;
    for (int16_t r = 0; r < (*tx)->formatCount; r++) {
      std::string name;
      // A font number without a family name is listed as the number itself. Names are compared
      // whole in their own list, because "Sans" would also be found inside "Sans Mono"; runs in
      // Serif, Sans, Serif give "Serif,Sans".
      if (!txt::GetFamilyName(TXFormats(**tx)[r].font, &name)) name = std::to_string(TXFormats(**tx)[r].font);
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      saved.families += (names.empty() ? "" : ",") + name;
      names.push_back(name);
    }
    TXDispose(tx);
    texts.push_back(saved);
  });
  return texts;
}

bool MakeWordsLibrary(const std::string& path) {
  if (!Started()) return false;
  Handle drawing = nullptr;
  if (MakeNewElemTable(&drawing) != 1) return false;
  // These numbers go both into the text's format records and into the font table written beside
  // it, which is what ties each text to its foreign family name. The two must agree.
  const int16_t stored[] = {22, 1501};
  const char* const texts[] = {"Serif", "Sans"};
  bool made = true;
  for (int i = 0; i < 2 && made; i++) {
    const int16_t n = MakeNewElement(0, &drawing, kKindText, procs::RefOf(TXClass));
    made = n >= 0;
    if (!made) break;
    // Along the first axis the boxes run from 0 to 30 and from 40 to 70 points, so they do not
    // overlap.
    SetLRect(&ElementAt(drawing, n)->defining, (40 * i) * 256, 0, (40 * i + 30) * 256, 160 * 256);
    ElementAt(drawing, n)->bounds = ElementAt(drawing, n)->defining;
    TxHandle tx = InitATXClassObject(0, drawing, n, texts[i]) ? TXUnpack(0, ElementAt(drawing, n)->data) : TxHandle();
    made = bool(tx);
    if (!made) break;
    for (int16_t r = 0; r < (*tx)->formatCount; r++) {
      // The foreign number is written straight into the unpacked format records, after the text
      // was set up with a font of this system. The text is then packed again and replaces the
      // element's data.
      TXFormats(**tx)[r].font = stored[i];
      TXFormats(**tx)[r].size = 24;
    }
    Handle packed = TXPack(tx);
    TXDispose(tx);
    made = packed != nullptr;
    if (made) ReplacePackedText(ElementAt(drawing, n), packed);
  }
  // The drawing is turned into its stored form before it is disposed of, and it is disposed of
  // whether or not the texts were made.
  Handle objects = made ? StoreTable(drawing) : Handle();
  DisposeElemTable(drawing);
  if (!objects || MakeNewV7Library(path) != 1) return false;
  FontTableEntry entries[2]{};
  const char* const names[] = {"Times", "Helv"};
  for (int i = 0; i < 2; i++) {
    // Names are stored with a length byte in front: "Times" is 5 followed by its five letters.
    entries[i].name[0] = uint8_t(std::strlen(names[i]));
    std::memcpy(entries[i].name + 1, names[i], entries[i].name[0]);
    entries[i].stored = stored[i];
  }
  Handle fonts = mem::NewHandle(sizeof entries);
  if (!fonts) return false;
  std::memcpy(*fonts, entries, sizeof entries);
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  // The item is added only once the empty library's structure has been built; the file is closed
  // in either case.
  made = BuildNewLibraryStuff(library) &&
         NewStuffIntoLibrary(library, 0, nullptr, nullptr, objects, nullptr, nullptr, fonts, "Words", 0);
  CloseV7LibFile(library);
  return made;
}

std::vector<std::string> ReadSavedChartLabels(const std::string& path, int part) {
  std::vector<std::string> texts;
  VisitSavedElements(path, [&](WindowRef, const ElementRec* chart) {
    if (chart->kind != kKindChart) return;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) {
      const ElementRec* e = ElementAt(chart->data, n);
      if (e->partId != part) continue;
      // The label record is a handle of its own, to be disposed of here once its text is
      // recovered.
      Handle record = GetLabelRecord(e);
      texts.push_back(RecoverText(record));
      mem::DisposeHandle(record);
    }
  });
  return texts;
}

std::vector<SavedChartPart> ReadSavedChartParts(const std::string& path) {
  std::vector<SavedChartPart> parts;
  bool first = true;
  VisitSavedElements(path, [&](WindowRef, const ElementRec* chart) {
    // The visitor cannot end the walk, so a flag makes it pass over the charts after the first.
    if (chart->kind != kKindChart || !first) return;
    first = false;
    for (int16_t n : TablePile(chart->data)) {
      const ElementRec* e = ElementAt(chart->data, n);
      parts.push_back({e->kind, e->partId, e->seriesId, e->category});
    }
  });
  return parts;
}

int GroupSavedChartParts(const std::string& path, int partId, int category) {
  int gathered = 0;
  const bool saved = VisitSavedElements(
      path,
      [&](WindowRef window, ElementRec* chart) {
        // Once a group is made, later charts are left alone. A chart with fewer than two matching
        // parts leaves gathered at 0, so the next chart gets its turn.
        if (chart->kind != kKindChart || gathered) return;
        Handle parts = chart->data;
        int matched = 0;
        for (int16_t n : TablePile(parts)) {
          ElementRec* e = ElementAt(parts, n);
          // The selection flag is the means of choosing: SelectedToNewTable works on selected
          // elements, so old selections are cleared in the same pass that marks the matches.
          e->flags &= ~kElemSelected;
          if (e->partId == partId && e->category == category) e->flags |= kElemSelected, ++matched;
        }
        Handle members = Handle();
        if (matched < 2 || MakeNewElemTable(&members) != 1) return;
        // Adding an element is given the address of parts and may replace the handle, so
        // chart->data is set from it at the end. The pointer to the group is taken only after both
        // table calls, which may move the records.
        const int16_t g = NewElement(window, &parts);
        if (g < 0 || !SelectedToNewTable(window, parts, &members)) return;
        for (int16_t n : TablePile(members)) ElementAt(members, n)->flags &= ~kElemSelected;
        ElementRec* group = ElementAt(parts, g);
        // The group's box is computed from its members, and the defining box is set equal to it.
        // The data is flagged as a table because it now holds elements.
        TableLRect(window, members, &group->bounds, false);
        group->defining = group->bounds;
        group->data = members;
        group->flags = (group->flags & ~kElemSelected) | kElemDataIsTable;
        group->kind = kKindGroup;
        group->classProc = procs::RefOf(GroupClass);
        group->partId = 16, group->seriesId = 0, group->category = 0;
        chart->data = parts;
        gathered = matched;
      },
      true);
  return saved ? gathered : 0;
}

std::vector<SavedShape> ReadSavedShapes(const std::string& path) {
  std::vector<SavedShape> shapes;
  VisitSavedElements(path, [&](WindowRef, const ElementRec* e) {
    const GraphicElement& g = e->attr.graphic;
    shapes.push_back({e->kind, g.fillForeColor, g.fillPattern, g.transparency});
  });
  return shapes;
}

std::vector<SavedDrawing> ReadSavedDrawings(const std::string& path) {
  std::vector<SavedDrawing> drawings;
  if (!Started() || OpenDocuments({path}) != 0) return drawings;
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) continue;
    Handle info = Handle(d->otherInfo);
    // The layout ID is read only from a block large enough to hold the whole structure; otherwise
    // the drawing reports -1.
    bool hasInfo = info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData));
    SavedDrawing saved{d->id, (d->kind & kDrawingTemplate) != 0,
                       hasInfo ? reinterpret_cast<const OtherDrawData*>(*info)->templateId : -1, {}, {}};
    Handle table = Handle(d->table);
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
      const ElementRec* e = ElementAt(table, n);
      saved.kinds.push_back(e->kind);
      saved.boxes.push_back({e->bounds.top / 256, e->bounds.left / 256, e->bounds.bottom / 256, e->bounds.right / 256});
    }
    saved.page = (d->kind & kDrawingFamilyMask) == 0;
    Handle state = Handle(d->state);
    // The marker for no window state is ruled out before the reference is tried as a handle, and
    // the size is checked before the fields are read. When a test fails the four sizes stay 0.
    if (d->state.ref() != kNoWindowState && mem::IsHandle(state) && mem::GetSize(state) >= int32_t(sizeof(WStateData))) {
      const WStateData* s = reinterpret_cast<const WStateData*>(*state);
      saved.pageHeight = s->pageHeight / 256, saved.pageWidth = s->pageWidth / 256;
      saved.drawingHeight = s->drawingHeight / 256, saved.drawingWidth = s->drawingWidth / 256;
    }
    drawings.push_back(saved);
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return drawings;
}

std::vector<unsigned char> ReadSavedChartFormat(const std::string& path, int chart, int item, int size) {
  std::vector<unsigned char> bytes;
  if (!Started() || OpenDocuments({path}) != 0) return bytes;
  WindowRef window = GetCurrentDocumentWindow();
  ChartRec rec{};
  // The chart record is a copy, but the format list in it is the notebook's own handle. A failed
  // read clears the buffer, so an empty result cannot be mistaken for an item full of zeros.
  if (GetListItem(GetChartList(), 0, int16_t(chart), &rec, sizeof rec) == 0 && rec.formatList) {
    bytes.assign(size_t(size), 0);
    if (GetListItem(rec.formatList, 0, int16_t(item), bytes.data(), size) != 0) bytes.clear();
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return bytes;
}

bool WriteSavedChartFormat(const std::string& path, int chart, int item, const std::vector<unsigned char>& bytes) {
  if (!Started() || OpenDocuments({path}) != 0) return false;
  WindowRef window = GetCurrentDocumentWindow();
  ChartRec rec{};
  // The bytes go into the list that the notebook holds, so the copied chart record need not be
  // stored back. If the chart or item cannot be reached, the file is not saved.
  bool saved = GetListItem(GetChartList(), 0, int16_t(chart), &rec, sizeof rec) == 0 && rec.formatList &&
               SetListItem(rec.formatList, 0, int16_t(item), bytes.data(), int32_t(bytes.size())) == 0;
  if (saved) {
    FileRec file{};
    GetFileStuffFromNotebook(&file);
    saved = SaveDocumentTo(&file) == 1;
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return saved;
}

std::vector<unsigned char> ReadSavedSeriesFormat(const std::string& path, int chart, int item, int series, int size) {
  std::vector<unsigned char> bytes;
  if (!Started() || OpenDocuments({path}) != 0) return bytes;
  WindowRef window = GetCurrentDocumentWindow();
  ChartRec rec{};
  if (GetListItem(GetChartList(), 0, int16_t(chart), &rec, sizeof rec) == 0 && rec.formatList) {
    // GetFormat works on the global format list, so the chart's list is put in its place for the
    // one call and the former list restored before the window closes.
    const Handle kept = theFormatList;
    theFormatList = rec.formatList;
    bytes.assign(size_t(size), 0);
    // The item number is passed negated to ask for the series' own record, item 5 as -5. Only a
    // positive result counts as failure here, unlike GetListItem, where anything but 0 does.
    if (GetFormat(int16_t(-item), int16_t(series), 0, bytes.data(), size) > 0) bytes.clear();
    theFormatList = kept;
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return bytes;
}

SavedChartData ReadSavedChartData(const std::string& path, int chartId) {
  SavedChartData data;
  if (!Started() || OpenDocuments({path}) != 0) return data;
  WindowRef window = GetCurrentDocumentWindow();
  Handle gathers = GetGatherList();
  // Here the chart is found by its ID, not by its number in the chart list. Offset 0 stands for
  // not found and leads to size 0, so read stays false.
  const int32_t offset = gathers ? GatherOffsetOf(gathers, int16_t(chartId)) : 0;
  const int32_t size = offset ? GetItemSize(gathers, offset, kGatherHeader) : 0;
  if (size >= int32_t(sizeof(RangeHead))) {
    std::vector<unsigned char> head(size_t(size), 0);
    if (GetListItem(gathers, offset, kGatherHeader, head.data(), size) == 0) {
      RangeHead fixed{};
      std::memcpy(&fixed, head.data(), sizeof fixed);
      data.read = true;
      data.seriesCount = fixed.seriesCount;
      // The rectangles follow the fixed head, and their count is limited to what the stored bytes
      // can hold: a head that claims five with room for three gives three.
      const int count = std::min<int>(fixed.rectCount, (size - int(sizeof fixed)) / int(sizeof(CellRect)));
      for (int i = 0; i < count; ++i) {
        CellRect r{};
        std::memcpy(&r, head.data() + sizeof fixed + sizeof r * size_t(i), sizeof r);
        data.rects.push_back({r.top, r.left, r.bottom, r.right});
      }
    }
  }
  if (window) SendWindowMessage(window, kMsgClose, 0);
  return data;
}

}  // namespace journey
