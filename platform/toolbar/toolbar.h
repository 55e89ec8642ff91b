// Window toolbars: a row of items (40 x 40 bevel buttons with icons and
// pop-up menus, separators and spaces, each labelled below) shown in a band
// between a document window's title bar and its content.
//
// A toolbar is a 32-bit reference (ToolbarRef) into this layer's table; so
// is an item (ToolbarItemRef). One toolbar may be set on many windows: each
// window shows the toolbar's items in its own band, a hidden window of the
// window server (win::SetWindowToolbarBand) whose root holds the items'
// controls. A change to the toolbar's items shows in every such window.
//
// The toolbar asks its owner for items through events sent to its event
// target (class kClassToolbar): the default and allowed identifiers (the
// owner appends to the list in kParamIdentifierList) and an item for an
// identifier (the owner answers one in kParamToolbarItem). The items are
// asked for when the toolbar is first shown, in the order of its identifiers:
// the saved order when the toolbar saves its configuration and one was saved
// (preference key "Toolbar Items <identifier>"), else the defaults. An item
// the owner cannot make is left out. The layer itself makes the standard
// items: separator, space, flexible space (which takes the width the others
// leave), print and fonts (buttons sending 'prnt' and 'fnts').
//
// An item has an identifier, attributes, a label shown below it, help text,
// a command (sent as a command event from the window when its button is
// pressed), an image, and optionally a class: item classes are registered
// under an identifier with procedures that make a backing object for each
// item and the item's view in a window (a control of its own; without one
// the item shows as a bevel button with its image and command). Every item
// view is 40 x 40 unless its class says otherwise.
// Main thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/events/events.h"

typedef uint32_t ToolbarRef;
typedef uint32_t ToolbarItemRef;

namespace tb {

// Toolbar attributes.
enum : uint32_t { kToolbarAutoSavesConfig = 1u << 0, kToolbarIsConfigurable = 1u << 1 };
// Item attributes.
enum : uint32_t { kItemCantBeRemoved = 1u << 1, kItemAnchoredLeft = 1u << 2 };

// Identifiers of the standard items.
extern const char kSeparatorIdentifier[];
extern const char kSpaceIdentifier[];
extern const char kFlexibleSpaceIdentifier[];
extern const char kPrintIdentifier[];
extern const char kFontsIdentifier[];

// The owner's events.
constexpr OSType kClassToolbar = ev::Code("tbar");
enum : uint32_t {
  kGetDefaultIdentifiers = 1,
  kGetAllowedIdentifiers = 2,
  kCreateItemWithIdentifier = 3,
  kCreateItemFromDrag = 4,
  kGetSelectableIdentifiers = 10,
};
enum : OSType {
  kParamToolbar = ev::Code("tbar"),         // the toolbar (ev::kTypeUInt32)
  kParamIdentifierList = ev::Code("idar"),  // a std::vector<std::string>* (kTypeIdentifierList)
  kParamItemIdentifier = ev::Code("tbii"),  // ev::kTypeUTF8Text
  kParamConfigData = ev::Code("tbid"),      // ev::kTypeData, may be absent
  kParamToolbarItem = ev::Code("tbit"),     // the answer (ev::kTypeUInt32)
  kParamDrag = ev::Code("drag"),            // ev::kTypeUInt32
  kTypeIdentifierList = ev::Code("idar"),
};
// The list of an identifier event, or null.
std::vector<std::string>* GetIdentifierList(ev::EventRef event);

// Layout of a band.
constexpr int16_t kItemSize = 40;       // an item view, square
constexpr int16_t kBandHeight = 58;     // view, label and margins
constexpr int16_t kItemTop = 3;
constexpr int16_t kLabelHeight = 13;

// --- toolbars ------------------------------------------------------------------
// A new toolbar; kParamErr for an empty identifier.
OSStatus CreateToolbar(const std::string& identifier, uint32_t attributes, ToolbarRef* outToolbar);
// Takes it off every window and disposes of it and its items.
void DisposeToolbar(ToolbarRef toolbar);
std::string GetToolbarIdentifier(ToolbarRef toolbar);
EventTargetRef GetToolbarEventTarget(ToolbarRef toolbar);

// The owner's lists (asked for each time).
std::vector<std::string> CopyDefaultIdentifiers(ToolbarRef toolbar);
std::vector<std::string> CopyAllowedIdentifiers(ToolbarRef toolbar);
// The identifiers the toolbar shows, in order.
std::vector<std::string> GetToolbarIdentifiers(ToolbarRef toolbar);
// Shows these identifiers in this order, each one a default or allowed one
// (kParamErr, nothing changed, otherwise), saving the order when the toolbar
// saves its configuration. The items are made again.
OSStatus SetToolbarIdentifiers(ToolbarRef toolbar, const std::vector<std::string>& identifiers);
// The items made for the toolbar, in order (made on first call).
std::vector<ToolbarItemRef> GetToolbarItems(ToolbarRef toolbar);

// --- windows -------------------------------------------------------------------
// Puts the toolbar on the window (0 takes it off), hidden. A window has one.
OSStatus SetWindowToolbar(WindowRef window, ToolbarRef toolbar);
ToolbarRef GetWindowToolbar(WindowRef window);
// Shows or hides the window's toolbar band (animation is not done).
OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool animate);
bool IsWindowToolbarVisible(WindowRef window);
// The window of the shown band (0 when hidden), and the view of an item in it.
WindowRef GetToolbarBandWindow(WindowRef window);
ControlRef GetItemView(WindowRef window, ToolbarItemRef item);
// Enables or disables the item's view and its label in the window's band,
// drawing the band again when that changed: a disabled view is drawn dimmed
// and takes no clicks.
void SetItemViewEnabled(WindowRef window, ToolbarItemRef item, bool enabled);
bool IsItemViewEnabled(WindowRef window, ToolbarItemRef item);

// --- items -----------------------------------------------------------------------
// A plain item: a button with its image and command.
OSStatus CreateToolbarItem(const std::string& identifier, uint32_t attributes, ToolbarItemRef* outItem);
bool IsValidToolbarItem(ToolbarItemRef item);
std::string GetItemIdentifier(ToolbarItemRef item);
void SetItemLabel(ToolbarItemRef item, const std::string& utf8);
std::string GetItemLabel(ToolbarItemRef item);
void SetItemHelpText(ToolbarItemRef item, const std::string& utf8);
std::string GetItemHelpText(ToolbarItemRef item);
void SetItemCommandID(ToolbarItemRef item, OSType command);
OSType GetItemCommandID(ToolbarItemRef item);
// The item keeps a reference to the image; null removes it.
void SetItemImage(ToolbarItemRef item, cairo_surface_t* image);
cairo_surface_t* GetItemImage(ToolbarItemRef item);

// --- item classes ------------------------------------------------------------------
// The procedures of a registered class. construct makes the backing object
// of a new item (null refuses the item); initialize sees the configuration
// data it was made with; destruct deletes the object when the item goes;
// persistentData answers the configuration to save (false: none);
// performAction runs when the item's button is pressed, before its command
// is sent; createView answers the item's control in a band window (0: the
// plain button); constraints gives the least and largest view size.
struct ItemClassProcs {
  void* (*construct)(ToolbarItemRef item);
  void (*initialize)(void* object, const std::string& configData);
  void (*destruct)(void* object);
  bool (*persistentData)(void* object, std::string* out);
  void (*performAction)(void* object);
  ControlRef (*createView)(void* object, WindowRef band, const Rect& bounds);
  void (*constraints)(void* object, Point* minimum, Point* maximum);
};
// kParamErr for an empty identifier or one registered already.
OSStatus RegisterItemClass(const std::string& identifier, const ItemClassProcs& procs);
bool IsItemClassRegistered(const std::string& identifier);
// A new item of the class registered under the identifier; kParamErr when
// none is, kMemFullErr when its construct refuses it.
OSStatus CreateItemOfClass(const std::string& identifier, uint32_t attributes, const std::string& configData,
                           ToolbarItemRef* outItem);
// The item's view size limits (40 x 40 unless its class says otherwise);
// h is the width, v the height.
void GetItemConstraints(ToolbarItemRef item, Point* minimum, Point* maximum);

// Forgets every toolbar, item, class and window record (tests).
void ResetToolbars();

}  // namespace tb
