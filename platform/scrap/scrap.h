// The clipboard (scrap): the program's view of the desktop clipboard.
//
// The scrap holds flavours: whole blocks of bytes, each under a four-character
// type ('utxt' UTF-16 text, 'TEXT' text in the application encoding, 'PICT',
// 'PDF ', and the program's own such as 'QPRH', 'FRMT', 'styl', 'moov'). It
// lives in memory, so that tests and headless runs have a clipboard; the
// display backend connects it to the desktop clipboard through the observer
// below, publishing the program's contents and bringing in other programs'.
//
// The change token answers "has someone else written the clipboard since I
// last did?": it moves on with every clear, ours or the backend's bringing in
// outside contents, and callers compare it with the token they last saw.
// Another program's contents may take the backend a moment to bring in; every
// call below (but TakeExternal) first lets it finish, so that what is read or
// written is the newest clipboard. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/memory.h"  // OSErr, kNoErr, kParamErr

namespace scrap {

typedef uint32_t FlavorType;  // a four-character code, 'TEXT' = 0x54455854
typedef uint32_t ScrapRef;    // the change token of one clipboard generation

// The public flavours.
constexpr FlavorType kUnicodeTextFlavor = 0x75747874;  // 'utxt': UTF-16 text, native byte order
constexpr FlavorType kTextFlavor = 0x54455854;         // 'TEXT': text in the application encoding
constexpr FlavorType kPictureFlavor = 0x50494354;      // 'PICT'
constexpr FlavorType kPDFFlavor = 0x50444620;          // 'PDF '

// Error numbers of the scrap calls, beside kParamErr.
constexpr OSErr kNoTypeErr = -102;       // the scrap holds no flavour of that type
constexpr OSErr kStaleScrapErr = -4990;  // the token is not the current scrap's

// The current scrap's token. It changes only when the scrap is cleared.
ScrapRef Current();

// Removes every flavour and starts a new generation: Current() answers a new
// token.
OSErr Clear();

// Adds one flavour to the scrap of the token given, beside those already there;
// a flavour of the same type is replaced. kStaleScrapErr when the scrap has
// been cleared since the token was taken, kParamErr for a negative size or no
// data with a positive size.
OSErr Put(ScrapRef scrap, FlavorType type, const void* data, int32_t size);

// Whether the current scrap holds the flavour.
bool Has(FlavorType type);
// The flavour's size in bytes, or kNoTypeErr.
OSErr GetSize(FlavorType type, int32_t* size);
// Copies the flavour into buffer: *size is the room in buffer on entry and the
// bytes copied on return (at most the flavour's size). kNoTypeErr when missing.
OSErr GetData(FlavorType type, int32_t* size, void* buffer);
// The whole flavour into *data, or kNoTypeErr (and *data emptied).
OSErr Get(FlavorType type, std::string* data);

// One flavour: its type and bytes.
struct Flavor {
  FlavorType type;
  std::string data;
};
// Every flavour of the current scrap, in the order they were put.
std::vector<Flavor> Flavors();

// Asks the backend to take over the clipboard's contents for good, so that
// they outlive the program (called when the program quits). Without a backend
// there is nothing to hand over.
void FulfilPromises();

// ---- Display backend -----------------------------------------------------

// What the backend learns from the program. Either procedure may be null.
struct Observer {
  // The program cleared the scrap or put a flavour: publish Flavors().
  void (*changed)(void* user);
  // The program is quitting: store the contents where they outlive it.
  void (*fulfilPromises)(void* user);
  // The scrap is about to be read or written: finish bringing in another
  // program's clipboard when that is under way (waiting a short while at most).
  void (*catchUp)(void* user);
  void* user;
};
// Installs the observer (a copy is kept); null removes it.
void SetObserver(const Observer* observer);

// Another program wrote the desktop clipboard: the scrap becomes exactly these
// flavours in a new generation (a new token), without calling changed.
void TakeExternal(const std::vector<Flavor>& flavors);

}  // namespace scrap
