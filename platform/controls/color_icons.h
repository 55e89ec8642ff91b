// Colour icons ('cicn' resources) as images for bevel buttons and image
// wells.
//
// A 'cicn' holds, big-endian: a 50-byte pixel map record (row bytes with
// the top bit set, bounds, pixel size 1, 2, 4 or 8), the 14-byte mask and
// bitmap records, a 4-byte data reference, the mask's and the bitmap's
// rows, a colour table (seed, flags, count - 1, then value and red, green,
// blue of 16 bits per entry) and the pixel rows. Every length is checked
// against the resource's size.
#pragma once

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;
typedef uint32_t ControlRef;

namespace ctl {

constexpr uint32_t kColorIconType = 0x6369636E;  // 'cicn'

// A new image of the icon's bytes (transparent where the mask is clear);
// null when they are not a well-formed colour icon.
cairo_surface_t* DecodeColorIcon(const uint8_t* bytes, int32_t size);
// The 'cicn' resource as an image; null when missing or malformed.
cairo_surface_t* LoadColorIcon(int16_t id);
// Gives a bevel button the icon as its content; false when there is none.
bool SetBevelButtonColorIcon(ControlRef control, int16_t id);

}  // namespace ctl
