// Movies from the clipboard, drops and files; reopening, activation, idle
// and shut-down. See movie_files.h.
#include "drawing/elements/movie_files.h"

#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/elements/movie_alias.h"
#include "drawing/elements/movie_class.h"
#include "drawkit/update_area.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "ui/windows/doc_list.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/files/files.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/scrap/scrap.h"
#include "platform/windows/windows.h"

namespace {

// Brings movies in from the clipboard or a file, reopens them with their notebook, and serves the
// open ones: idling, window activation, hit testing and shut-down. Both imports open the file into
// a cleared record, make the element through MakeNewMovieElement and then let StoreFile note the
// file and its alias. Reopening starts from the alias, which gives the path and so the movie, and
// MakeMoovObject completes the existing element. The serving functions walk the notebooks' movie
// tables, which MakeMoovObject fills, and do nothing unless MoviesPlay.
MovieFileServices gFiles = {};

constexpr scrap::FlavorType kMovieFlavor = 0x6D6F6F76;   // 'moov'
constexpr OSType kMovieFileType = FourCC("MooV");
constexpr OSType kMovieCreator = FourCC("QPRH");

MovieRecord* Rec(Handle record) {
  return IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(MovieRecord))
             ? reinterpret_cast<MovieRecord*>(*record)
             : nullptr;
}

std::string DocumentPath(WindowRef window) { return CallEntry(gFiles, &MovieFileServices::documentPath, window); }

// A length-prefixed copy of the text (at most 255 bytes) for the alerts.
struct PString {
  unsigned char bytes[256];
  explicit PString(const std::string& text) {
    size_t n = std::min<size_t>(text.size(), 255);
    bytes[0] = uint8_t(n);
    std::memcpy(bytes + 1, text.data(), n);
  }
};

std::string NameOf(const files::Spec& spec) {
  // The length byte may come from a stored record, so it is held to the 63 characters that fit
  // behind it.
  return std::string(reinterpret_cast<const char*>(spec.name + 1), std::min<size_t>(spec.name[0], 63));
}

void TellError(int16_t err, const std::string& why) {
  // A memory shortage has its own message; other errors show their number and the reason given.
  if (err == kMemFullErr) {
    OKAlert(kMovieNoMemoryMessage);
    return;
  }
  PString number(std::to_string(err)), reason(why);
  OK3Alert(kMovieFailedMessage, number.bytes, reason.bytes, nullptr);
}

// Gives the record its file and the file's alias.
void StoreFile(Handle record, const std::string& path, const std::string& documentPath) {
  MovieRecord* r = Rec(record);
  if (!r) return;
  files::Spec spec{};
  // When the path gives no file record, the old one stays.
  if (files::SpecFromPath(path, &spec) == 0) r->file = spec;
  Handle alias = NewMovieAlias(path, documentPath);
  // The record is looked up again because making the alias allocates. The old alias is freed only
  // once there is a new one, so a failure leaves the record with the alias it had.
  r = Rec(record);
  if (!alias) return;
  DeleteHandle(r->alias);
  r->alias = alias;
}

// Frees a record that never became an element's, with its movie and handles.
void DisposeRecord(Handle record) {
  // The record only refers to its movie, controller, poster and alias; freeing the block alone
  // would leave them behind.
  if (MovieRecord* r = Rec(record)) {
    media::DisposeMovieController(r->controller);
    media::DisposeMovie(r->movie);
    DeleteHandle(r->poster);
    DeleteHandle(r->alias);
  }
  DeleteHandle(record);
}

// Makes the element of a new record whose movie is open; on failure the
// record and its movie are gone. Answers the error.
int16_t MakeNewMovieElement(WindowRef window, Handle record, const Point* offset) {
  // The old selection is cleared first, because the new element comes in selected.
  CallEntry(MovieServicesNow(), &MovieServices::unhiliteAll, window, WindowElementTable(window));
  int16_t err = MakeMoovObject(window, nullptr, record, true, offset);
  if (err) DisposeRecord(record);
  return err;
}

bool WriteFileBytes(const std::string& path, Handle bytes) {
  int16_t ref = 0;
  if (files::Open(path, files::kPermWrite, &ref) != 0) return false;
  // The write works from the block's address, so the block is held in place until it is done.
  mem::Lock(bytes);
  int32_t count = mem::GetSize(bytes);
  OSErr err = files::Write(ref, &count, *bytes);
  mem::Unlock(bytes);
  // The file is closed even after a failed write, and both steps must succeed.
  return files::Close(ref) == 0 && err == 0;
}

Handle ReadFileBytes(const std::string& path) {
  int16_t ref = 0;
  if (files::Open(path, files::kPermRead, &ref) != 0) return nullptr;
  int32_t size = 0;
  // A file that is empty, or whose size cannot be read, gives no handle.
  mem::OwnedHandle h(files::GetEOF(ref, &size) == 0 && size > 0 ? mem::NewHandle(size) : Handle());
  if (h) {
    mem::Lock(h.Get());
    int32_t count = size;
    OSErr err = files::Read(ref, &count, *h.Get());
    mem::Unlock(h.Get());
    // A short read counts as a failure: the caller gets the whole file or null.
    if (err || count != size) h.Reset();
  }
  files::Close(ref);
  return h.Release();
}

// Every entry of every open notebook's movie table (the current one's when
// the open notebooks cannot be walked), while f answers true.
template <class F>
void ForEachMovieRecord(F f) {
  auto walk = [&](Handle notebook) {
    for (int32_t i = 0; i < MovieTableCount(notebook); ++i) {
      // Null, damaged or undersized records are passed over, so f may use Rec without a test. The
      // count is read anew each round, in case f changes the table.
      Handle record = MovieTableEntry(notebook, i);
      if (Rec(record) && !f(record)) return false;
    }
    return true;
  };
  if (HasEntry(MovieServicesNow(), &MovieServices::nextOpenNotebook)) {
    int16_t cursor = -1;
    while (Handle notebook = CallEntry(MovieServicesNow(), &MovieServices::nextOpenNotebook, &cursor))
      if (!walk(notebook)) return;
    return;
  }
  Handle current = GetCurrentNoteBook();
  if (NoteBookPtr(current)) walk(current);
}

}  // namespace

void SetMovieFileServices(const MovieFileServices* services) { gFiles = services ? *services : MovieFileServices{}; }
const MovieFileServices& MovieFileServicesNow() { return gFiles; }

// Answers 0 when saved, 1 when no file was chosen, otherwise a file error. The caller treats 1 as
// a quiet cancel, not as an error to tell.
int16_t SaveTheMovie(WindowRef window, Handle movie, std::string* path) {
  unsigned char name[256] = {0};
  QPGetIndString(name, kMovieStringList, kMovieDefaultName);
  std::string offered(reinterpret_cast<const char*>(name + 1), name[0]);
  if (offered.empty()) offered = "Movie";
  if (!CallEntry(gFiles, &MovieFileServices::chooseNewMovieFile, window, offered, path)) return 1;
  // Written whole beside its place, then put there in one step: a file of
  // that name is replaced, never left half-written.
  size_t slash = path->rfind('/');
  // The temporary file goes into the target's own folder, so that the replacement stays on one
  // volume. A bare name means the current folder.
  std::string folder = slash == std::string::npos ? "." : path->substr(0, slash);
  std::string temp;
  OSErr err = files::CreateTempFile(folder, ".movie-", kMovieCreator, kMovieFileType, &temp);
  if (err) return err;
  if (!WriteFileBytes(temp, movie)) {
    files::Delete(temp);
    return files::kIOErr;
  }
  err = files::ReplaceFile(*path, temp);
  if (err) {
    files::Delete(temp);
    return err;
  }
  files::FinderInfo info{};
  // A failure to set type and creator is not reported, as the movie's bytes are already in place.
  if (files::GetInfo(*path, &info) == 0) {
    info.type = kMovieFileType;
    info.creator = kMovieCreator;
    files::SetInfo(*path, info);
  }
  return 0;
}

int16_t MakeMovieObjectFromScrap(WindowRef window, Handle movie, Point offset) {
  // The handle passed in belongs to this function from here on and is freed on every way out.
  // Answers 1 after an alert was shown; 0 when the movie was placed, the user cancelled or there
  // was nothing to do.
  mem::OwnedHandle given(movie, &DeleteHandle);
  if (!MoviesPlay()) return 0;
  if (!given) {
    std::string bytes;
    // A clipboard without a movie is no error. The size limit keeps the cast to a 32-bit length
    // below from overflowing.
    if (scrap::Get(kMovieFlavor, &bytes) != 0 || bytes.empty() || bytes.size() > size_t(INT32_MAX)) return 0;
    given.Reset(mem::HandleFromBytes(bytes.data(), int32_t(bytes.size())));
    if (!given) return OKAlert(kMovieNoMemoryMessage), 1;
  }
  std::string path;
  int16_t saved = SaveTheMovie(window, given.Get(), &path);
  given.Reset();  // saved or not, the bytes are done with
  if (saved == 1) return 0;
  if (saved) return TellError(saved, ""), 1;
  mem::OwnedHandle owned(mem::NewClearHandle(int32_t(sizeof(MovieRecord))), &DeleteHandle);
  if (!owned) return OKAlert(kMovieNoMemoryMessage), 1;
  media::Movie opened = 0;
  std::string why;
  int16_t err = media::OpenMovie(path, &opened, &why);
  if (err) return TellError(err, why), 1;
  // Ownership passes on here: were the record still held by owned, it would be freed under the
  // element that uses it.
  const Handle record = owned.Release();  // the new element's, or freed by its maker
  Rec(record)->movie = opened;
  err = MakeNewMovieElement(window, record, &offset);
  if (err) return TellError(err, why), 1;
  // A document never saved gets an absolute alias.
  StoreFile(record, path, DocumentPath(window));
  return 0;
}

int16_t MovieGetFile(std::string* path) {
  // 0 means that a path was chosen, the reverse of the service's own true.
  return CallEntry(gFiles, &MovieFileServices::chooseMovieFile, path) ? 0 : 1;
}

// Answers 0 on every path, since failures are told to the user here. An empty path asks the user
// for a file.
int16_t ImportMoovDo(WindowRef window, const std::string& given) {
  if (!MoviesPlay()) return 0;
  std::string path = given;
  if (path.empty() && MovieGetFile(&path) != 0) return 0;
  mem::OwnedHandle owned(mem::NewClearHandle(int32_t(sizeof(MovieRecord))), &DeleteHandle);
  if (!owned) return OKAlert(kMovieNoMemoryMessage), 0;
  media::Movie opened = 0;
  std::string why;
  int16_t err = media::OpenMovie(path, &opened, &why);
  if (err) {
    // Gives the name after the last slash, "b.mov" for "/a/b.mov". Without a slash, rfind's npos
    // plus 1 wraps to 0 and the whole text is taken.
    PString name(path.substr(path.rfind('/') + 1)), reason(why);
    OK3Alert(kMovieUnreadableMessage, name.bytes, reason.bytes, nullptr);
    return 0;
  }
  const Handle record = owned.Release();  // the new element's, or freed by its maker
  Rec(record)->movie = opened;
  err = MakeNewMovieElement(window, record, nullptr);
  if (err) return TellError(err, why), 0;
  // The alias comes last, when the element exists, so a failed import stores nothing.
  StoreFile(record, path, DocumentPath(window));
  return 0;
}

Handle MovieFileBytes(Handle record) {
  MovieRecord* r = Rec(record);
  if (!r || !media::IsMovie(r->movie)) return nullptr;
  // The bytes are read from the movie's file on disk; the caller owns the handle.
  return ReadFileBytes(MovieFilePath(record));
}

int16_t CopyMovieToScrap(WindowRef window) {
  Handle table = WindowElementTable(window);
  if (!TableHeader(table)) return 1;
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // Only the first selected movie in the table's order is copied. The answer is 1 whether or not
    // anything was put on the clipboard.
    if (e->kind == kKindMoov && (e->flags & kElemSelected)) {
      const mem::OwnedHandle bytes(MovieFileBytes(e->data));
      if (!bytes) return 1;
      mem::Lock(bytes.Get());
      scrap::Put(scrap::Current(), kMovieFlavor, *bytes.Get(), mem::GetSize(bytes.Get()));
      mem::Unlock(bytes.Get());
      return 1;
    }
    n = e->next;
  }
  return 1;
}

int16_t resolveMoviesInTable(Handle table, WindowRef window, bool activate) {
  if (!TableHeader(table)) return 0;
  const std::string documentPath = DocumentPath(window);
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // The next number is kept before the alerts and media calls below, after which e may no longer
    // point at the element.
    const int16_t next = e->next;
    MovieRecord* r = e->kind == kKindMoov ? Rec(e->data) : nullptr;
    if (!r || !r->aliasSize || !IsValidHdl(r->alias)) {
      n = next;
      continue;
    }
    Handle record = e->data;
    r->movie = 0;   // what was stored means nothing
    r->controller = 0;
    std::string path;
    bool changed = false;
    // When neither stored path is a file, the user is asked for one. A choice sets changed, so the
    // alias is made anew; a cancel must clear path, because a failed resolve leaves its best guess
    // in it.
    if (!ResolveMovieAlias(r->alias, documentPath, &path, &changed)) {
      PString name(NameOf(r->file));
      OK3Alert(kMovieMissingMessage, name.bytes, nullptr, nullptr);
      changed = MovieGetFile(&path) == 0;
      if (!changed) path.clear();
    }
    r = Rec(record);
    if (path.empty()) {
      n = next;
      continue;   // the element keeps its poster
    }
    // A moved or newly chosen file gets a fresh alias, and the document is marked as changed so
    // that it can be saved.
    if (changed) {
      StoreFile(record, path, documentPath);
      CallEntry(gFiles, &MovieFileServices::setDirty, window);
    } else {
      // Folder ids belong to one run of the program: the stored one is renewed.
      files::Spec spec{};
      if (files::SpecFromPath(path, &spec) == 0) r->file = spec;
    }
    media::Movie movie = 0;
    std::string why;
    int16_t err = media::OpenMovie(path, &movie, &why);
    // A file that is missing at this point is passed over without an alert.
    if (err == media::kMovieFileMissingErr) {
      n = next;
      continue;
    }
    if (err) {
      // Told once, when the document opens; the poster stands in for the movie.
      PString name(path.substr(path.rfind('/') + 1)), reason(why);
      OK3Alert(kMovieUnreadableMessage, name.bytes, reason.bytes, nullptr);
      n = next;
      continue;
    }
    Rec(record)->movie = movie;
    // The element is looked up by number again, since opening the movie may have moved the table.
    e = ElementAt(table, n);
    if (MakeMoovObject(window, e, record, false, nullptr) == 0) {
      Handle poster = media::GetMoviePosterPict(movie);
      r = Rec(record);
      // The stored poster is replaced only when the movie yields a new one, so the element is not
      // left without a picture.
      if (poster) {
        DeleteHandle(r->poster);
        r->poster = poster;
      }
      if (activate) DoMovieActivate(window, ElementAt(table, n));
    } else {
      // The record goes back to having no movie and keeps its poster, so the element still draws.
      r = Rec(record);
      media::DisposeMovieController(r->controller);
      media::DisposeMovie(movie);
      r->movie = 0;
      r->controller = 0;
    }
    n = next;
  }
  return 1;
}

int16_t GetAllQuickTimeObjects() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  nb->kept202 = nullptr;   // the movie table read back means nothing
  if (!MoviesPlay()) return 1;
  // The notebook is looked up on each round, as reopening movies allocates and may move its block.
  // MakeMoovObject makes the new movie table when the first movie opens.
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    resolveMoviesInTable(d->table, WindowRef(d->window), false);
  }
  return 1;
}

int16_t ActivateMovies(WindowRef window, bool activate) {
  if (!MoviesPlay()) return 1;
  Handle notebook = GetNoteBookForQPWindow(window);
  for (int32_t i = 0; i < MovieTableCount(notebook); ++i) {
    Handle record = MovieTableEntry(notebook, i);
    MovieRecord* r = Rec(record);
    // The table covers the whole notebook, so movies that belong to its other windows are passed
    // over.
    if (!r || !media::IsMovie(r->movie) || WindowRef(r->window) != window) continue;
    bool selected = false, active = false;
    media::MovieController controller = r->controller;
    if (SetUpMovieDraw(window, record, false, &selected, &active)) {
      // Only an active movie shows its bar: an inactive one's element has no room for it.
      if (activate && selected && active) {
        media::SetControllerActive(controller, true);
        media::SetControllerVisible(controller, true);
      } else if (!activate && active) {
        // The bar stays visible while its window is inactive: the element still has room for it,
        // and only the controller's active state changes.
        media::SetControllerActive(controller, false);
        media::SetControllerVisible(controller, true);
      }
      media::ControllerIdle(controller);
    }
    // Stands outside the test because SetUpMovieDraw begins the drawing set-up even when it
    // answers 0.
    CleanupDrawing();
  }
  return 1;
}

int16_t PtInActiveMovie(WindowRef window, Point global) {
  if (!MoviesPlay()) return 0;
  WindowRef under = 0;
  // The window under the point decides, not the one passed in; its own notebook and local
  // coordinates serve for the test.
  win::FindWindow(global, &under);
  // Without the notebook's test every window counts as a drawing.
  if (!under || !CallEntryOr(NotebookServicesNow(), true, &NotebookServices::isDrawWindow, under)) return 0;
  Handle notebook = GetNoteBookForQPWindow(under);
  (void)window;
  Point local = win::GlobalToLocal(under, global);
  for (int32_t i = 0; i < MovieTableCount(notebook); ++i) {
    MovieRecord* r = Rec(MovieTableEntry(notebook, i));
    if (!r || !media::IsMovie(r->movie) || WindowRef(r->window) != under) continue;
    // The bar under an active movie is the controller's as much as the movie is.
    if (media::PtInMovie(r->movie, local) || media::PtInController(r->controller, local)) return 1;
  }
  return 0;
}

void MyMoviesTask(int16_t) {
  if (!MoviesPlay()) return;
  // Each movie switches to its own window's port, so the caller's port is kept and put back after
  // the walk.
  gfx::Port keep = gfx::GetPort();
  ForEachMovieRecord([](Handle record) {
    MovieRecord* r = Rec(record);
    // Answering true goes on to the next record, so one without a movie does not end the walk.
    if (!media::IsMovie(r->movie)) return true;
    mem::Lock(record);
    WindowRef window = WindowRef(r->window);
    if (win::IsValidWindow(window)) {
      gfx::SetPort(win::GetWindowPort(window));
      // The controller is read after the set-up, through a fresh look-up of the record.
      if (SetUpMovieDraw(window, record, false, nullptr, nullptr)) media::ControllerIdle(Rec(record)->controller);
      CleanupDrawing();
    }
    mem::Unlock(record);
    return true;
  });
  gfx::SetPort(keep);
}

int16_t DeactivateAllMovies() {
  if (!MoviesPlay()) return 1;
  ForEachMovieRecord([](Handle record) {
    MovieRecord* r = Rec(record);
    media::DisposeMovieController(r->controller);
    media::DisposeMovie(r->movie);
    // Records and tables stay, only without their movies. The zeroed numbers make later walks pass
    // over them, and the elements draw their posters.
    r->controller = 0;
    r->movie = 0;
    return true;
  });
  return 1;
}
