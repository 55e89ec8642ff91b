// Edition elements: a publisher (kind 37) is a rectangle element marking
// the area of the page published as an edition, a subscriber (kind 36) a
// picture element showing a subscribed edition. On screen both add an
// edition border 4 pixels outside their defining rectangle; printing,
// recording a picture and drawing undecorated views (thumbnails,
// backgrounds, library previews) show none. A publisher draws nothing but
// its border; a subscriber is deleted like any element, its data with it.
//
// Also: finding an application by its four-character creator. A creator
// stands for a kind of document (the program's table of creators and MIME
// types, 'STR#' 1660); the application is the desktop's one for that kind,
// found and started through the platform, never through a shell.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "platform/files/file_records.h"

int32_t PublisherClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t SubscriberClass(int32_t message, intptr_t object, intptr_t parameter);

// Whether the window draws without decorations (the drawing window installs
// it); null: always decorated.
void SetEditionDecorationTest(bool (*undecorated)(WindowRef window));

// A process as the Process Manager numbers it; here the low word holds the
// process id.
struct ProcessSerialNumber {
  uint32_t highLongOfPSN;
  uint32_t lowLongOfPSN;
};

constexpr OSErr kProcNotFoundErr = -600;
constexpr uint16_t kLaunchDontSwitch = 0x200;

// The application of the creator: a running one first (its process, and its
// program in *file), brought to the front unless the launch flags hold
// kLaunchDontSwitch; else, with mode 1 or 2, the desktop's
// application for the creator's kind of document (its program in *file),
// which mode 2 starts (*launched set to 1 first, *process the new process).
// Mode 0 or below only looks among the running processes (-600 when none).
// -43 when the creator stands for no kind or no application opens it; a
// failed start answers its error. name is not used; process, file and
// launched may be null.
OSErr SignatureToApp(uint32_t signature, const char* name, ProcessSerialNumber* process, files::Spec* file,
                     int16_t* launched, int16_t mode, uint16_t launchFlags);
// The MIME type the creator stands for; empty when the table lacks it.
std::string CreatorDocumentType(uint32_t signature);
