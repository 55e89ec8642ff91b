// Text and cells (see sheet_text.h).
#include "sheet/sheet_text.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "formula/format_value.h"
#include "formula/recognition.h"
#include "formula/strdata.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/modal_loops.h"
#include "platform/resources/resources.h"
#include "ui/windows/clipboard.h"

namespace {

// Turns delimited text into cell grids and grids back into text, for the clipboard, the built-in
// samples and chart requests. Text is first cut into rows of strings, and a grid is made from them
// once their extent is known, so text without fields allocates no grid. The delimiter dialog
// shares a small state record with its event handler and yields the character the splitter cuts
// at. Text handles made here are temporary and are freed on return, while finished grids pass to
// the receiver.
constexpr int32_t kMaxFieldBytes = 255;
constexpr size_t kMaxRequestLine = 1024;
constexpr int32_t kRequestRecordSize = 266;
constexpr uint32_t kSampleType = 0x57535452;  // 'WSTR'
constexpr OSType kDelimiterSignature = 0x646C6D74;  // 'dlmt'
constexpr int32_t kDelimiterGroup = 3;

// Cuts the text into rows of fields.
std::vector<std::vector<std::string>> SplitFields(std::string_view text, char delimiter) {
  // Starts with one row so that ending a field has a row to add to.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  // The second flag stays set after the closing quote until the field ends. It makes an empty
  // quoted field at the end of the text count, and keeps a later quote from opening the field
  // again.
  bool quoted = false, wasQuoted = false;
  auto endField = [&]() {
    if (field.size() > size_t(kMaxFieldBytes)) {
      // The byte at the cut is the first one dropped. If it continues a UTF-8 character, the cut
      // moves back to that character's start: a two-byte character at bytes 254 and 255 is dropped
      // whole, leaving 254 bytes.
      size_t cut = kMaxFieldBytes;
      while (cut > 0 && (uint8_t(field[cut]) & 0xC0) == 0x80) --cut;  // a whole character
      field.resize(cut);
    }
    rows.back().push_back(std::move(field));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    field.clear();
    wasQuoted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Inside quotes, delimiters and line breaks are plain text. A quote left open runs to the
      // end of the text.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    // A quote opens a field only as its first character, so 5" keeps its quote.
    if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == delimiter) {
      // Tested before the control characters, so a tab splits fields when it is the delimiter and
      // is skipped when a comma is.
      endField();
    } else if (c == '\r' || c == '\n') {
      endField();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.emplace_back();
    } else if (uint8_t(c) < 32 && c != delimiter) {
      // other control characters are skipped
    } else {
      field += c;
    }
  }
  // Text ending in a line break leaves a last row without fields, which is dropped below. Text
  // ending in a delimiter still gets its last, empty field: with commas, "a," gives two.
  if (!field.empty() || wasQuoted || !rows.back().empty()) endField();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The cell of one field: the cell typing it gives; false for an empty field.
bool FieldToCell(const std::string& text, tCell* cell) {
  *cell = tCell{};
  if (text.empty()) return false;
  TypedTextToCell(text, cell);
  return true;
}

void AppendUTF16(const char* utf8, std::u16string* out) { *out += UTF8ToUnicode(utf8); }

// A request's first line: printable text ending at a carriage return within
// the first 1024 bytes, with nothing before it but a keyword and its value.
bool PlausibleRequestLine(std::string_view text, size_t* lineEnd) {
  size_t end = text.find('\r');
  // Between 1 and 1024 bytes must stand before the carriage return.
  if (end == std::string_view::npos || end == 0 || end > kMaxRequestLine) return false;
  for (size_t i = 0; i < end; ++i) {
    uint8_t c = uint8_t(text[i]);
    if (c < 32 && c != '\t') return false;
    if (c == 127) return false;
  }
  // The first word ends at "=" or, for a header that opens with its
  // signature word, at ";".
  size_t equals = text.substr(0, end).find_first_of("=;");
  // The word before the sign must be non-empty and hold just letters and spaces: Type=3 passes,
  // while =SUM and A1=3 do not.
  if (equals == std::string_view::npos || equals == 0) return false;
  for (size_t i = 0; i < equals; ++i) {
    char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')) return false;
  }
  *lineEnd = end;
  return true;
}

}  // namespace

Handle TextToCell(std::string_view text, char delimiter) {
  std::vector<std::vector<std::string>> rows = SplitFields(text, delimiter);
  if (rows.empty()) return nullptr;
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  if (columns == 0) return nullptr;
  // These are last indices, not counts: 40000 rows give 31999, and what lies beyond is dropped.
  size_t maxRow = std::min<size_t>(rows.size() - 1, 31999), maxColumn = std::min<size_t>(columns - 1, 255);
  // Holds the grid so that the failure returns below free it; the release at the end passes it to
  // the caller.
  mem::OwnedHandle owned(CellNewHandle(), &DeleteHandle);
  const Handle cells = owned.Get();
  if (!cells) return nullptr;
  // An estimate, capped so that it fits 32 bits. The reservation's result is not checked; setting
  // the size is the step that must succeed.
  int32_t bytes = int32_t(std::min<size_t>((maxRow + 1) * (maxColumn + 1) * kStoredValueSize, 0x7FFFFFF));
  CellReserve(cells, int16_t(maxRow), int16_t(maxColumn), bytes);
  if (CellSetSize(cells, int16_t(maxRow), int16_t(maxColumn)) != 0) return nullptr;
  for (size_t c = 0; c <= maxColumn; ++c)
    for (size_t r = 0; r <= maxRow; ++r) {
      // Rows may differ in length; the cells a short row lacks are left unset.
      if (c >= rows[r].size()) continue;
      tCell cell;
      if (!FieldToCell(rows[r][c], &cell)) continue;
      if (CellSet(cells, &cell, int16_t(r), int16_t(c)) != 0) return nullptr;
    }
  return owned.Release();
}

bool CellsToText(Handle cells, std::u16string* out) {
  if (!IsValidHdl(cells) || !out) return false;
  out->clear();
  // The size word gives the last row and column, hence the inclusive loops.
  int32_t size = CellGetSize(cells);
  for (int16_t r = 0; r <= CellSizeRows(size); ++r) {
    if (r > 0) *out += u'\r';
    for (int16_t c = 0; c <= CellSizeColumns(size); ++c) {
      if (c > 0) *out += u'\t';
      tCell cell{};
      // The separator is already written, so an unreadable cell leaves an empty field and its
      // neighbours keep their columns.
      if (CellGet(cells, &cell, r, c) != 0) continue;
      if (cell.flags & (kCellValue | kCellDate)) {
        FormatNumber(&cell);
        AppendUTF16(cell.text, out);
      } else if (cell.flags & kCellText) {
        // Guarantees an end to the text, since the conversion reads up to the zero byte.
        cell.text[255] = 0;
        AppendUTF16(TextAsField(cell.text).c_str(), out);
      }
    }
  }
  return true;
}

// Quotes inside a text need no quoting unless it opens with one, because SplitFields opens a
// quoted field only at its first character. So 5" stays as it is, while "x" becomes """x""".
std::string TextAsField(std::string_view text) {
  if (text.find_first_of("\t\r\n") == std::string_view::npos && (text.empty() || text.front() != '"'))
    return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

int16_t ConvertTextToCells(char delimiter) {
  Handle cells = nullptr;
  {
    const mem::OwnedHandle text(mem::NewHandle(0), &DeleteHandle);
    if (!text) return 0;
    int32_t length = QPGetScrap(text.Get(), scrap::kTextFlavor);
    // The fields are copied into strings before the grid is allocated, so the view into the handle
    // is not read after that.
    if (length > 0) cells = TextToCell(std::string_view(*text.Get(), size_t(length)), delimiter);
  }
  // With no text or no cells, the program's clipboard stays as it was.
  if (!cells) return 0;
  // The cells are the clipboard's text in the program's form, not a new
  // clipboard: the text stays where it is for other programs.
  SetOurClip(kClipCells, cells, 0);
  globalScrapRef = scrap::Current();
  return 1;
}

// Buttons 1 and 2 end the modal loop, and 2 first sets the choice to 0, the cancelled value.
// Clicks on the radio group or its buttons record the choice but report the event as not handled,
// so that the control's own handling goes on.
OSStatus dialogEventHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* state = static_cast<DelimiterDialogState*>(data);
  ControlRef control = 0;
  if (!state || ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeControlRef, nullptr, sizeof control,
                                      nullptr, &control) != 0)
    return ev::kEventNotHandledErr;
  ctl::ControlID id = ctl::GetControlID(control);
  switch (id.id) {
    case kDelimiterGroup: state->choice = int16_t(ctl::GetControlValue(control)); return ev::kEventNotHandledErr;
    case 2: state->choice = 0; [[fallthrough]];
    case 1:
      win::QuitAppModalLoopForWindow(state->window);
      return 0;
    default: {
      // a radio button of the group: the group's value is the choice
      ControlRef group = 0;
      if (ctl::GetControlByID(state->window, ctl::ControlID{kDelimiterSignature, kDelimiterGroup}, &group) == 0)
        state->choice = int16_t(ctl::GetControlValue(group));
      return ev::kEventNotHandledErr;
    }
  }
}

// Choice 1 and values outside the group give a tab.
char DelimiterForChoice(int16_t choice) {
  switch (choice) {
    case 3: return kSpaceDelimiter;
    case 2: return kCommaDelimiter;
    case 0: return 0;
    default: return kTabDelimiter;
  }
}

// If the dialog cannot be made, the answer is a tab, so that 0 keeps meaning cancelled.
char ChooseDelimiter() {
  nib::NibRef nib = 0;
  if (nib::Open("choosedelimiter", &nib) != 0) return kTabDelimiter;
  // Choice 1 is the tab, the result when the dialog is confirmed untouched.
  DelimiterDialogState state{0, 1};
  OSStatus err = nib::CreateWindowFromLayout(nib, "choosedelimiter", &state.window);
  nib::Close(nib);
  if (err != 0 || !state.window) return kTabDelimiter;
  static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(state.window), dialogEventHandler, 1, kHit, &state, &handler);
  win::ShowWindow(state.window);
  win::SelectWindow(state.window);
  // A cancelled loop counts as the cancel button.
  if (win::RunAppModalLoopForWindow(state.window) == win::kModalLoopCancelledErr) state.choice = 0;
  // The handler holds a pointer to the local state, so it is removed before that goes out of
  // scope.
  ev::RemoveEventHandler(handler);
  ctl::DisposeWindowControls(state.window);
  win::DisposeWindow(state.window);
  return DelimiterForChoice(state.choice);
}

void PasteSampleData(int16_t resourceId, int16_t redraw) {
  std::string bytes;
  {
    const mem::OwnedHandle sample(res::Get(kSampleType, resourceId), &DeleteHandle);
    if (!sample) return;
    res::Detach(sample.Get());  // detached, it is ours to free
    int32_t size = mem::GetSize(sample.Get());
    // The text starts after the first two bytes. A resource no longer than that leaves the string
    // empty, and no cells come of it.
    if (size > 2) bytes.assign(*sample.Get() + 2, size_t(size - 2));
  }
  std::u16string unicode;
  TextEncoding encoding = GetBestEncodingForText(bytes.data(), bytes.size());
  // If decoding fails, the bytes are used as they are.
  if (DecodeText(bytes.data(), bytes.size(), encoding, &unicode)) bytes = UnicodeToUTF8(unicode);
  const mem::OwnedHandle cells(TextToCell(bytes, kTabDelimiter), &DeleteHandle);
  if (!cells) return;
  int32_t grid = CellGetSize(cells.Get());
  // The paste call takes no position, so the selection is first set to the sample's extent from
  // the top-left cell.
  CellRect all{0, 0, CellSizeRows(grid), CellSizeColumns(grid)};
  MoveCellSelectionTo(&all, 0, 0);
  PasteData(cells.Get(), redraw, 0);
}

int16_t CheckQPRH() {
  // Both services are needed to finish a request, so the clipboard is not read without them.
  if (!HasDataSheet(&DataSheetServices::externalToCell) || !HasDataSheet(&DataSheetServices::processExternData))
    return 0;
  const mem::OwnedHandle ownedText(mem::NewHandle(0), &DeleteHandle);
  const Handle text = ownedText.Get();
  if (!text) return 0;
  int32_t length = QPGetScrap(text, scrap::kTextFlavor);
  // Programs of this desktop end their lines with LF (or CR LF): the
  // request reads lines ended by CR.
  if (length > 0) {
    std::string lines(*text, size_t(length)), ended;
    ended.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      // The CR of a CR LF pair is dropped and its LF becomes the CR; a lone CR stays.
      if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') continue;
      ended += lines[i] == '\n' ? '\r' : lines[i];
    }
    if (ended != lines) {
      // The result is no longer than the input. If resizing fails, a length of 0 makes the check
      // below refuse the request.
      if (mem::SetSize(text, int32_t(ended.size())) != 0) length = 0;
      else std::memcpy(*text, ended.data(), ended.size()), length = int32_t(ended.size());
    }
  }
  size_t lineEnd = 0;
  if (length <= 0 || !PlausibleRequestLine(std::string_view(*text, size_t(length)), &lineEnd)) return 0;
  const mem::OwnedHandle ownedRequest(NewZeroHandle(kRequestRecordSize), &DeleteHandle);
  const Handle request = ownedRequest.Get();
  Handle cells = request ? CallDataSheet(&DataSheetServices::externalToCell, text, request) : nullptr;
  if (!cells) return 0;
  // The cells are handed over and not deleted here, unlike the text and the request record, which
  // are freed on return.
  CallDataSheet(&DataSheetServices::processExternData, cells, request);
  return 1;
}
