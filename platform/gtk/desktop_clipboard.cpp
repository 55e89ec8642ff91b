// The desktop clipboard joined to the scrap.
//
// Out: when the program changed the scrap, the next presentation offers its
// flavours on the desktop's CLIPBOARD: text (from 'utxt', else 'TEXT') as
// UTF-8 with the desktop's line ends, 'PDF ' as application/pdf, a picture
// as image/png ('PNGf' as it is, else the 'PICT' drawn at its frame), and
// each flavour of the program's own (any other type of four letters or
// digits) as application/x-<program name>-<type>, so that another copy of
// the program takes it as it is. The bytes are made when another program
// asks.
//
// In: when another program takes the clipboard, its text, PDF, PNG and
// flavours of the program's own are fetched (each checked against a size
// limit, text checked as UTF-8), and the scrap becomes them in a new
// generation (scrap::TakeExternal): text as 'utxt' and, where the application
// encoding holds it, 'TEXT'; PDF as 'PDF '; PNG as 'PNGf'. Until the fetch is
// over, the scrap's calls wait for it (a second at most), so that a paste
// right after another program's copy takes the new contents.
//
// When the program quits the clipboard is handed to the desktop's clipboard
// manager, where there is one.
#include <cstring>

#include "platform/encoding/encoding.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/gtk/desktop_internal.h"
#include "platform/program/identity.h"
#include "platform/scrap/scrap.h"

namespace desk {
namespace {

constexpr scrap::FlavorType kPNGFlavor = 0x504E4766;  // 'PNGf'
constexpr size_t kMaxIncoming = size_t(64) << 20;      // bytes of one incoming flavour
constexpr gint64 kCatchUpMicroseconds = 1000000;       // the longest wait for an incoming clipboard

// Targets of our offers: text, PDF, PNG; a flavour of the program's own is
// offered under its type (four letters or digits, so never one of these).
enum Target : guint { kTargetText = 1, kTargetPDF = 2, kTargetPNG = 3 };

bool gStarted = false;
bool gStale = false;       // the scrap changed since it was last offered
bool gOwned = false;       // the desktop clipboard holds our offer
int gFetching = 0;         // requests of an incoming clipboard still out
int gGeneration = 0;       // counts incoming clipboards, to drop late answers
bool gIncomingDue = false;  // another program took the clipboard; its contents are not in yet
bool gCatchingUp = false;
std::vector<scrap::Flavor> gIncoming;
GObject* gOwner = nullptr;  // the owner object of our offers

GtkClipboard* Clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// --- the program's own flavours ----------------------------------------------------------

bool IsPublic(scrap::FlavorType type) {
  return type == scrap::kUnicodeTextFlavor || type == scrap::kTextFlavor || type == scrap::kPDFFlavor ||
         type == scrap::kPictureFlavor || type == kPNGFlavor;
}

std::string OwnTargetPrefix() { return "application/x-" + program::GetIdentity().name + "-"; }

// The four characters of a type, or empty when one is not a letter or digit.
std::string TypeName(scrap::FlavorType type) {
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    char c = char((type >> shift) & 0xFF);
    if (!g_ascii_isalnum(c)) return std::string();
    name += c;
  }
  return name;
}

// The desktop's name of a flavour of the program's own, or empty.
std::string OwnTarget(scrap::FlavorType type) {
  std::string name = IsPublic(type) ? std::string() : TypeName(type);
  return name.empty() ? name : OwnTargetPrefix() + name;
}

// The flavour of the program's own a target names; false for any other.
bool OwnFlavorOf(const std::string& target, scrap::FlavorType* type) {
  std::string prefix = OwnTargetPrefix();
  if (target.size() != prefix.size() + 4 || target.compare(0, prefix.size(), prefix) != 0) return false;
  scrap::FlavorType t = 0;
  for (size_t i = prefix.size(); i < target.size(); ++i) t = (t << 8) | uint8_t(target[i]);
  if (IsPublic(t) || TypeName(t).empty()) return false;
  *type = t;
  return true;
}

// --- out ---------------------------------------------------------------------------------

std::string ScrapText() {
  std::string bytes, utf8;
  bool unicode = scrap::Get(scrap::kUnicodeTextFlavor, &bytes) == kNoErr &&
                 enc::ToUTF8(bytes, enc::Encoding::kUTF16LE, &utf8);
  if (!unicode &&
      (scrap::Get(scrap::kTextFlavor, &bytes) != kNoErr || !enc::ToUTF8(bytes, enc::Encoding::kMacRoman, &utf8)))
    return std::string();
  return DesktopLineEnds(utf8);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The scrap's picture as PNG bytes, or empty.
std::string ScrapPNG() {
  std::string bytes;
  if (scrap::Get(kPNGFlavor, &bytes) == kNoErr) return bytes;
  if (scrap::Get(scrap::kPictureFlavor, &bytes) != kNoErr) return std::string();
  return PictureAsPNG(bytes);
}

void Provide(GtkClipboard*, GtkSelectionData* data, guint target, gpointer) {
  std::string bytes;
  if (target == kTargetText) {
    bytes = ScrapText();
    gtk_selection_data_set_text(data, bytes.data(), gint(bytes.size()));
    return;
  }
  if (target == kTargetPDF) scrap::Get(scrap::kPDFFlavor, &bytes);
  if (target == kTargetPNG) bytes = ScrapPNG();
  if (target > kTargetPNG) scrap::Get(scrap::FlavorType(target), &bytes);
  gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                         reinterpret_cast<const guchar*>(bytes.data()), gint(bytes.size()));
}

void Cleared(GtkClipboard*, gpointer) { gOwned = false; }

void Offer() {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  if (scrap::Has(scrap::kUnicodeTextFlavor) || scrap::Has(scrap::kTextFlavor))
    gtk_target_list_add_text_targets(list, kTargetText);
  if (scrap::Has(scrap::kPDFFlavor))
    gtk_target_list_add(list, gdk_atom_intern_static_string("application/pdf"), 0, kTargetPDF);
  if (scrap::Has(kPNGFlavor) || scrap::Has(scrap::kPictureFlavor))
    gtk_target_list_add(list, gdk_atom_intern_static_string("image/png"), 0, kTargetPNG);
  for (const scrap::Flavor& f : scrap::Flavors()) {
    std::string own = OwnTarget(f.type);
    if (!own.empty()) gtk_target_list_add(list, gdk_atom_intern(own.c_str(), FALSE), 0, guint(f.type));
  }
  int count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  if (count > 0) {
    gOwned = gtk_clipboard_set_with_owner(Clipboard(), targets, guint(count), Provide, Cleared, gOwner);
    gtk_clipboard_set_can_store(Clipboard(), nullptr, 0);
  } else if (gOwned) {
    gtk_clipboard_clear(Clipboard());
    gOwned = false;
  }
  gtk_target_table_free(targets, count);
  gtk_target_list_unref(list);
}

void Changed(void*) { gStale = true; }

void Fulfil(void*) {
  if (gStale) PublishClipboard();
  if (gOwned) gtk_clipboard_store(Clipboard());
}

// --- in ----------------------------------------------------------------------------------

void FetchDone() {
  if (--gFetching > 0) return;
  gIncomingDue = false;
  gStale = false;  // the scrap is the desktop's clipboard now, nothing of ours to offer
  scrap::TakeExternal(gIncoming);
  gIncoming.clear();
  NoteInput();
}

void Put(scrap::FlavorType type, std::string bytes) { gIncoming.push_back(scrap::Flavor{type, std::move(bytes)}); }

void TextArrived(GtkClipboard*, const gchar* text, gpointer generation) {
  if (GPOINTER_TO_INT(generation) == gGeneration) {
    size_t n = text ? std::strlen(text) : 0;
    if (n > 0 && n <= kMaxIncoming && g_utf8_validate(text, gssize(n), nullptr)) {
      std::string utf8(text, n), utf16, roman;
      if (enc::FromUTF8(utf8, enc::Encoding::kUTF16LE, &utf16)) Put(scrap::kUnicodeTextFlavor, utf16);
      if (enc::FromUTF8(utf8, enc::Encoding::kMacRoman, &roman)) Put(scrap::kTextFlavor, roman);
    }
    FetchDone();
  }
}

void BytesArrived(GtkClipboard*, GtkSelectionData* data, gpointer generation) {
  if (GPOINTER_TO_INT(generation) != gGeneration) return;
  gint length = data ? gtk_selection_data_get_length(data) : -1;
  const guchar* bytes = data ? gtk_selection_data_get_data(data) : nullptr;
  if (bytes && length > 0 && size_t(length) <= kMaxIncoming) {
    gchar* name = gdk_atom_name(gtk_selection_data_get_target(data));
    std::string target = name ? name : "";
    g_free(name);
    std::string copy(reinterpret_cast<const char*>(bytes), size_t(length));
    if (target == "application/pdf" && copy.rfind("%PDF", 0) == 0) Put(scrap::kPDFFlavor, copy);
    if (target == "image/png" && copy.rfind("\x89PNG", 0) == 0) Put(kPNGFlavor, copy);
    scrap::FlavorType own = 0;
    if (OwnFlavorOf(target, &own)) Put(own, copy);
  }
  FetchDone();
}

void TargetsArrived(GtkClipboard* clipboard, GdkAtom* atoms, gint count, gpointer generation) {
  if (GPOINTER_TO_INT(generation) != gGeneration) return;
  gIncoming.clear();
  gFetching = 1;  // held until every request is out
  if (atoms && gtk_targets_include_text(atoms, count)) {
    ++gFetching;
    gtk_clipboard_request_text(clipboard, TextArrived, generation);
  }
  GdkAtom pdf = gdk_atom_intern_static_string("application/pdf"), png = gdk_atom_intern_static_string("image/png");
  for (gint i = 0; atoms && i < count; ++i) {
    bool wanted = atoms[i] == pdf || atoms[i] == png;
    if (!wanted) {
      gchar* name = gdk_atom_name(atoms[i]);
      scrap::FlavorType own = 0;
      wanted = name && OwnFlavorOf(name, &own);
      g_free(name);
    }
    if (!wanted) continue;
    ++gFetching;
    gtk_clipboard_request_contents(clipboard, atoms[i], BytesArrived, generation);
  }
  FetchDone();
}

void OwnerChanged(GtkClipboard* clipboard, GdkEvent*, gpointer) {
  if (gOwned && gtk_clipboard_get_owner(clipboard) == gOwner) return;  // our own offer
  gOwned = false;
  ++gGeneration;
  gIncomingDue = true;
  gtk_clipboard_request_targets(clipboard, TargetsArrived, GINT_TO_POINTER(gGeneration));
}

gboolean OnCatchUpOver(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

// Turns the desktop's loop until the incoming clipboard is in, or the wait is
// up; then the contents that came are taken for good, and late answers dropped.
void CatchUp(void*) {
  if (!gIncomingDue || gCatchingUp) return;
  gCatchingUp = true;
  bool over = false;
  guint timeout = g_timeout_add(guint(kCatchUpMicroseconds / 1000), OnCatchUpOver, &over);
  while (gIncomingDue && !over) g_main_context_iteration(nullptr, TRUE);
  if (!over) g_source_remove(timeout);
  if (gIncomingDue) {
    ++gGeneration;
    gFetching = 1;
    FetchDone();
  }
  gCatchingUp = false;
}

}  // namespace

std::string PictureAsPNG(const std::string& bytes) {
  if (bytes.size() < 10) return std::string();
  const mem::OwnedHandle owned(mem::NewHandle(int32_t(bytes.size())));
  const Handle pic = owned.Get();
  if (!pic) return std::string();
  std::memcpy(*pic, bytes.data(), bytes.size());
  Rect frame = gfx::GetPictureFrame(pic);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  std::string png;
  if (w > 0 && h > 0 && w <= 8192 && h <= 8192) {
    const mem::Owned<gfx::Port> port(gfx::NewPort(w, h), &gfx::DisposePort);
    gfx::Port saved = gfx::GetPort();
    if (port) {
      gfx::SetPort(port.Get());
      if (gfx::DrawPicture(pic, Rect{0, 0, int16_t(h), int16_t(w)}) == 0)
        cairo_surface_write_to_png_stream(gfx::GetPortSurface(port.Get()), AppendBytes, &png);
      gfx::SetPort(saved);
    }
  }
  return png;
}

// The program ends lines with a carriage return; the desktop with a line feed.
std::string DesktopLineEnds(const std::string& utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r') text += utf8[i];
    else if (i + 1 >= utf8.size() || utf8[i + 1] != '\n') text += '\n';
  }
  return text;
}

void StartClipboard() {
  if (gStarted) return;
  gStarted = true;
  gOwner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  static scrap::Observer kObserver{};
  kObserver.changed = Changed;
  kObserver.fulfilPromises = Fulfil;
  kObserver.catchUp = CatchUp;
  scrap::SetObserver(&kObserver);
  g_signal_connect(Clipboard(), "owner-change", G_CALLBACK(OwnerChanged), nullptr);
  gStale = !scrap::Flavors().empty();
}

void StopClipboard() {
  if (!gStarted) return;
  scrap::SetObserver(nullptr);
  g_signal_handlers_disconnect_by_func(Clipboard(), reinterpret_cast<gpointer>(OwnerChanged), nullptr);
  if (gOwned) gtk_clipboard_clear(Clipboard());
  gOwned = false;
  ++gGeneration;
  gIncomingDue = false;
  gIncoming.clear();
  g_object_unref(gOwner);
  gOwner = nullptr;
  gStarted = false;
}

void PublishClipboard() {
  CatchUp(nullptr);  // an incoming clipboard newer than our change is not offered back as ours
  if (!gStarted || !gStale) return;
  gStale = false;
  Offer();
}

}  // namespace desk
