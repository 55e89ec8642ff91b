// The Export submenu's commands (see export_commands.h).
#include "app/export_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "app/import_commands.h"
#include "app/slide_commands.h"
#include "app/sorter_hookup.h"
#include "app/sorter_services.h"
#include "docfiles/file_alerts.h"
#include "docfiles/file_dialogs.h"
#include "docfiles/import_export_dialogs.h"
#include "docfiles/type_popups.h"
#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/element_table.h"
#include "foundation/messages.h"
#include "io/cell_text.h"
#include "io/export_pages.h"
#include "platform/cf/bundle.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/graphics/image_files.h"
#include "sheet/sheet_geometry.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Decides which export formats the front window offers and carries out the chosen command.
// ExportItemCheck turns the window's kind and selection into a bit mask, which goes to
// SetExportTypes and also decides the menu row. NSExportItemDo repeats that check, then branches
// to sheet text, slides or a drawing request. Slides rely on the procedures InstallExportHooks
// registers, so those must be in place first. Commands answer 1 for a written file, while the
// slide writers answer 0.
constexpr OSType kTextType = FourCC("TEXT");

bool IsDrawingPage(WindowRef window) {
  if (!window || !IsDrawingWindow(window)) return false;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  return front.kind != kTokenTemplate;
}

bool HasSelection(WindowRef window) {
  LargeRect bounds;
  return ObjectsBound(window, WindowElementTable(window), &bounds, true) >= 0;
}

// The slide sorter (a drawing window of its own class) with selected slides.
bool SlidesToExport(WindowRef window) {
  // With no front window and no sorter open, the last comparison can find two nulls equal, so the
  // null test on window below is still needed.
  const bool sorter = IsSorterWindow(window) || IsSlideWindow(window) ||
                      window == sorter::SorterWindow();
  if (!window || !sorter ||
      !HasSlideExport(&SlideExportServices::askSavePath))
    return false;
  // The slides the export goes through: those marked selected.
  for (int16_t i = 0; i < sorter::SlideCount(); ++i)
    if (sorter::SlideFlags(i) & kSlideSelected) return true;
  return false;
}

// The front drawing's name as the file's proposed name (at most 63 bytes).
void ProposeDrawingName(WindowRef window, FileRec* file) {
  const WStateData* s = WindowStatePtr(window);
  DrawingRec* d = nullptr;
  if (!s || !IDtoPDrawHandle(GetCurrentNoteBook(), s->sheetID, &d) || !d) return;
  // Names carry their length in byte 0, so n + 1 bytes move the text with its count. A 70-byte
  // name is cut to 63, and both name fields get the same shortened copy.
  const size_t n = std::min<size_t>(d->name[0], 63);
  file->spec.name[0] = uint8_t(n);
  std::memcpy(file->spec.name + 1, d->name + 1, n);
  std::memcpy(file->longName, file->spec.name, n + 1);
}

int16_t ExportSheetAsText() {
  SheetRec* sheet = CurrentDataSheet();
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  file.fileType = kTextType;
  CopyCtoP(bundle::LocalizedString("Export Selection as tab-delimited text:").c_str(), file.prompt, 256);
  const size_t n = std::min<size_t>(sheet->name[0], 63);
  file.spec.name[0] = uint8_t(n);
  std::memcpy(file.spec.name + 1, sheet->name + 1, n);
  if (NSExportFile(&file, 0) != 1) return 0;
  const std::string path = files::SpecPath(file.spec);
  std::string text;
  CellToString(Handle(sheet->data), &text);
  OSErr err = files::WriteWholeFile(path, text.data(), text.size(), FourCC("QPM7"), kTextType);
  if (err == kNoErr) return 1;
  TellWriteFailure(path, err);
  return 0;
}

// The save dialog for one of the fixed formats of the command.
// The prompt is the command's localized text, which titles the dialog.
bool AskFile(FileRec* file, uint32_t bits, const char* prompt) {
  CopyCtoP(bundle::LocalizedString(prompt).c_str(), file->prompt, 256);
  // The single bit replaces the wider mask ExportItemCheck has just set, leaving the dialog the
  // command's own format: 32 for EPS, 8192 for PDF, 1 for a picture.
  SetExportTypes(bits);
  return NSExportFile(file, 0) == 1;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so bytes above 127 must pass through
  // unsigned char first.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

OSType ImageTypeOfName(const std::string& name) {
  const size_t dot = name.rfind('.');
  // The slash test keeps a dot in a folder name from counting: "/a.b/plot" gives 0, while
  // "/a.b/plot.PNG" goes on with "png".
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return 0;
  const std::string ext = Lower(name.substr(dot + 1));
  if (ext == "jpeg") return gfx::kImageJPEG;
  if (ext == "tiff") return gfx::kImageTIFF;
  if (ext == "pict" || ext == "pct") return gfx::kImagePICT;
  OSType found = 0;
  // Spellings not matched above must belong to a list entry whose type can also be encoded; the
  // first such entry wins. owned has to stay in scope while list is read.
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kExportTypes);
  const QPTypeList* list = owned.Get();
  for (int32_t i = 0; list && i < list->count && !found; ++i) {
    const QPTypeElem& e = list->entries[i];
    if (e.service == 1 && Lower(std::string(e.extension, size_t(ExtensionLength(e)))) == ext &&
        gfx::CanEncodeImage(e.fileType))
      found = e.fileType;
  }
  return found;
}

bool AskImageExportFile(FileRec* file, OSType* type, files::Spec* out) {
  if (!file || !type || !out) return false;
  SetExportTypes(kImageExportBits);
  if (NSExportFile(file, 0) != 1) return false;
  const std::string path = files::SpecPath(file->spec);
  // The typed extension comes before the format selected in the dialog: "plot.tiff" gives TIFF
  // even with PNG selected. A bare "plot" takes the selected format, and a type that cannot be
  // encoded becomes JPEG.
  OSType chosen = ImageTypeOfName(path);
  if (!chosen) GetQPFileService(SelectedMenuItem, ExBits, &chosen);
  if (!gfx::CanEncodeImage(chosen)) chosen = gfx::kImageJPEG;
  *type = chosen;
  *out = file->spec;
  return true;
}

int16_t ExportItemCheck(MenuRef, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  uint32_t bits = 0;
  bool slides = false;
  // The order matters: a sorter is a drawing window too, so its slides are tested before the
  // drawing page, which would give it the wrong mask.
  if (!window) bits = 0;
  else if (IsDataWindow(window)) bits = kDataExportBits;
  else if ((slides = SlidesToExport(window))) bits = kSlideExportBits;
  else if (IsDrawingPage(window)) bits = HasSelection(window) ? kDrawingExportBits : 0;
  SetExportTypes(bits);
  // The drawing mask 11839 contains 1, 32 and 8192 but not 128, so every row but text is enabled.
  // The slide mask 10273 contains the same three, which is why the picture row needs its own slide
  // test.
  switch (command) {
    case FourCC("EEPS"): return (bits & 0x20) ? 1 : 0;
    case FourCC("ETXT"): return (bits & 0x80) ? 1 : 0;
    case FourCC("EOTR"): return ((bits & 0x1) || bits > 8191) ? 1 : 0;
    // Slides go out as PDF, EPS or another format, not as a picture file.
    case FourCC("EPCT"): return (bits & 0x1) && !slides ? 1 : 0;
    case FourCC("EPDF"): return bits > 8191 ? 1 : 0;
    default: return 0;
  }
}

int16_t NSExportItemDo(MenuCommand command) {
  // Checking again refuses a command whose row would be disabled, and sets the export types for
  // the front window before a dialog narrows them.
  if (!ExportItemCheck(0, command)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  if (command == FourCC("ETXT")) return ExportSheetAsText();
  if (SlidesToExport(window)) return DoSlideExport(command);
  FileRec file{};
  file.window = window;
  ProposeDrawingName(window, &file);
  ExportRequest request{};
  request.fileRec = &file;
  request.selectedOnly = 1;
  switch (command) {
    case FourCC("EEPS"):
      if (!AskFile(&file, 32, "Export Selection as eps:")) return 0;
      return ExportPS(window, &request, 0);
    case FourCC("EPDF"):
      if (!AskFile(&file, 8192, "Export Selection as pdf:")) return 0;
      return ExportToPDF(window, &request, 0, 0);
    case FourCC("EPCT"):
      if (!AskFile(&file, 1, "Export Selection as a picture:")) return 0;
      // A picture file, unless the name the user gave ends as another image
      // format does: a file named .png holds PNG.
      file.fileType = ImageTypeOfName(files::SpecPath(file.spec));
      if (!file.fileType) file.fileType = gfx::kImagePICT;
      request.imageFile = file.spec;
      return ExportToPDF(window, &request, 1, 1);
    case FourCC("EOTR"):
      // No file is asked for here: unlike the picture case, imageFile stays empty and the last
      // argument is 0.
      CopyCtoP(bundle::LocalizedString("Export Graphics Selection:").c_str(), file.prompt, 256);
      return ExportToPDF(window, &request, 1, 0);
    default: return 0;
  }
}

namespace {

// A slide's page (the sorter window holds the slide's page state) as the
// request's area, into the file at path.
ExportRequest SlideRequest(WindowRef window, FileRec* file, const std::string& path) {
  ExportRequest request{};
  // The request keeps a pointer to file, so the caller's record must live until the export
  // returns.
  request.fileRec = file;
  const OSErr err = files::SpecFromPath(path, &file->spec);
  // An output file need not exist yet, so not-found is accepted and the spec kept; another error
  // blanks it.
  if (err != kNoErr && err != files::kFileNotFoundErr) file->spec = files::Spec{};
  request.imageFile = file->spec;
  request.useGivenArea = 1;
  // Height comes before width: a page 600 high and 800 wide gives {0, 0, 600, 800}. Without window
  // state the area stays all zero.
  if (const WStateData* s = WindowStatePtr(window)) request.area = LargeRect{0, 0, s->pageHeight, s->pageWidth};
  return request;
}

bool AskSlidePath(const std::string& prompt, const std::string& name, std::string* path) {
  FileRec file{};
  CopyCtoP(prompt.c_str(), file.prompt, 256);
  CopyCtoP(name.c_str(), file.longName, 256);
  // longName takes a longer proposal than the spec, whose name gets at most 63 bytes.
  const size_t n = std::min<size_t>(name.size(), 63);
  file.spec.name[0] = uint8_t(n);
  std::memcpy(file.spec.name + 1, name.data(), n);
  if (NSPutFile(&file) != 1) return false;
  *path = files::SpecPath(file.spec);
  return !path->empty();
}

std::string SlideExtension(uint32_t fileType) {
  unsigned char ext[32] = {0};
  // The export list names EPS by its text type.
  GetExportFileNameExtensionFromFileType(fileType == FourCC("EPSF") ? kTextType : fileType, ext);
  return std::string(reinterpret_cast<const char*>(ext + 1), ext[0]);
}

// The result is turned round: ExportPS answers 1 for success, this entry 0.
int16_t ExportSlidePS(WindowRef window, const std::string& path) {
  FileRec file{};
  ExportRequest request = SlideRequest(window, &file, path);
  return ExportPS(window, &request, 0) == 1 ? 0 : 1;
}

int16_t ExportSlidePDF(WindowRef window, const std::string& path, int16_t kind) {
  FileRec file{};
  ExportRequest request = SlideRequest(window, &file, path);
  // Any kind but 1 writes PDF. For kind 1 the path decides: "slide3.tiff" gives TIFF, a bare
  // "slide3" JPEG.
  if (kind != 1) return ExportToPDF(window, &request, 0, 0) == 1 ? 0 : 1;
  // Another format: the one the name's extension gives, else JPEG.
  file.fileType = ImageTypeOfName(path);
  if (!file.fileType) file.fileType = gfx::kImageJPEG;
  return ExportToPDF(window, &request, 1, 1) == 1 ? 0 : 1;
}

}  // namespace

void InstallExportHooks() {
  ExportDialogServices dialog{};
  dialog.askImageFile = AskImageExportFile;
  SetExportDialogServices(&dialog);
  // The clipboard's, drags' and scripts' PDF is an export of the selection.
  InstallPDFDataExport();
  SlideExportServices slides{};
  slides.askSavePath = AskSlidePath;
  slides.extensionFor = SlideExtension;
  slides.exportPS = ExportSlidePS;
  slides.exportPDF = ExportSlidePDF;
  SetSlideExportServices(&slides);
}
