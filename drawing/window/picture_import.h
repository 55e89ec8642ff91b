// Pictures, EPS and PDF files made into elements of a drawing window. The
// files are outside input: their sizes are checked before anything is read,
// and a short or unreadable file yields no element and leaves nothing
// allocated.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/windows/windows.h"

constexpr int32_t kPictFileHeader = 512;
constexpr int32_t kLargestImportedFile = 256 * 1024 * 1024;

// The picture of a picture file (its 512-byte header left out), or null.
Handle LoadPict(const FileRec* file);
// A PDF element of the PDF bytes (taken over) at the size of its first
// page, centred in the window: 1, or 0 when they are no PDF (then freed).
int16_t MakePDFElementFromBytes(WindowRef window, Handle* table, Handle pdf);
// Each commits the pending undo and answers 1; the element is made when the
// file could be read and held what its kind says.
int16_t ImportPicture(WindowRef window, const FileRec* file);
int16_t ImportEPS(WindowRef window, const FileRec* file);
int16_t ImportAsPDF(WindowRef window, const FileRec* file);
// A picture element of a still image the platform reads (PNG, JPEG, GIF,
// TIFF, BMP, Targa, QuickTime image), at the image's resolution: 0, or the
// reader's error (gfx::kImage...Err) with nothing made.
int16_t ImportImageFile(WindowRef window, const FileRec* file);
