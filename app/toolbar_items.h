// The custom items of the window toolbars: one item class per identifier,
// each item backed by an object of the CustomToolbarItem family. The view
// buttons switch between the data sheet, the drawing pages and the slide
// sorter (held down, they list the sheets of their kind); the command
// buttons send their command through the command table; the plot-chart
// button plots a new chart (held down, it offers the quick plots); the axis,
// tick and label option buttons pop up the selected chart's options.
//
// Every view is a 40 x 40 bevel button with the item's icon (a PNG of the
// bundle's resources) and, for the buttons with menus, its pop-up menu from
// the nib "menubars". The view's control events reach the backing object
// through ToolbarViewHandler.
#pragma once

#include <cstdint>
#include <string>

#include "app/command_routing.h"
#include "platform/graphics/drawing_types.h"
#include "platform/menus/menus.h"
#include "platform/toolbar/toolbar.h"

class CustomToolbarItem {
 public:
  CustomToolbarItem(ToolbarItemRef item, const std::string& identifier);
  virtual ~CustomToolbarItem();
  CustomToolbarItem(const CustomToolbarItem&) = delete;
  CustomToolbarItem& operator=(const CustomToolbarItem&) = delete;

  virtual void InitializeWith(const std::string& configData);
  // False: no configuration data is saved.
  virtual bool CreateCustomToolbarItemPersistentData(std::string* out);
  virtual void PerformCustomToolbarItemAction();
  // The item's view in a band window; 0 in the base (no view).
  virtual ControlRef CreateCustomToolbarItemView(WindowRef band, const Rect& bounds);
  virtual void ToolbarItemConstraints(Point* minimum, Point* maximum);
  // The control events the view sends the object beside the size constraints.
  virtual void OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count);
  virtual OSStatus HandleOtherEvents(ev::EventHandlerCallRef call, ev::EventRef event);

  ToolbarItemRef Item() const { return fItem; }
  const std::string& Identifier() const { return fIdentifier; }

  // Registers every item class, each once per process.
  static void RegisterAll();
  // A new item of the class registered under the identifier, labelled from
  // the string tables; 0 when none is registered.
  static ToolbarItemRef CreateCustomToolbarItem(const std::string& identifier, const std::string* data);
  // The backing object for an item, chosen by its class identifier; null for others.
  static CustomToolbarItem* CreateWith(ToolbarItemRef item);
  // The view's control events: to HandleOtherEvents of the object.
  static OSStatus ToolbarViewHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* object);
  // Forgets the registrations and menus (tests).
  static void ResetForTesting();

 protected:
  // A bevel button with the icon, the menu (0 none) and the menu delay.
  ControlRef MakeButton(WindowRef band, const Rect& bounds, const std::string& iconName, MenuRef menu,
                        uint32_t menuDelay);
  // Installs ToolbarViewHandler on the view for the object's own events.
  void HandleViewEvents(ControlRef view);

 private:
  ToolbarItemRef fItem;
  std::string fIdentifier;
};

class CViewSwitcherButton : public CustomToolbarItem {
 public:
  CViewSwitcherButton(ToolbarItemRef item, const std::string& identifier, int16_t kind);
  ControlRef CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) override;
  void OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) override;
  OSStatus HandleOtherEvents(ev::EventHandlerCallRef call, ev::EventRef event) override;
  static void Register();
  int16_t Kind() const { return fKind; }

 private:
  int16_t fKind;  // 1 data, 3 chart, 6 sorter
  MenuRef fMenu;
};

class CCommandToolbarItem : public CustomToolbarItem {
 public:
  CCommandToolbarItem(ToolbarItemRef item, const std::string& identifier, OSType command, const char* iconName);
  ControlRef CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) override;
  static void Register();
  OSType Command() const { return fCommand; }

 private:
  OSType fCommand;
  std::string fIconFile;  // the icon's PNG, read when a button is first drawn
};

class CNewChartToolbarItem : public CustomToolbarItem {
 public:
  CNewChartToolbarItem(ToolbarItemRef item, const std::string& identifier);
  ControlRef CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) override;
  void OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) override;
  OSStatus HandleOtherEvents(ev::EventHandlerCallRef call, ev::EventRef event) override;
  static void Register();

 private:
  MenuRef fMenu;
};

class CATLOptionsToolbarItem : public CustomToolbarItem {
 public:
  CATLOptionsToolbarItem(ToolbarItemRef item, const std::string& identifier, MenuRef menu, int16_t button);
  ControlRef CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) override;
  void OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) override;
  OSStatus HandleOtherEvents(ev::EventHandlerCallRef call, ev::EventRef event) override;
  static void Register();
  int16_t Button() const { return fButton; }

 private:
  MenuRef fMenu;
  int16_t fButton;  // 10260 axis, 10261 ticks, 10262 labels
};

// The pop-up menus of the buttons, made when their classes are registered;
// the others, which the command routing knows by menu, are in
// command_routing.h.
extern MenuRef gSorterSheetButtonMenu;

// The axis, tick and label buttons of the front notebook's toolbar are
// enabled only while the selected chart has options in their menus, as the
// Chart menu's items are: a short timer looks at the selection and, when it
// or the front window changed or a modal dialog has just ended, asks the
// builders again. Started with the toolbar hooks; stopped (tests) by
// StopOptionButtonChecks.
void StartOptionButtonChecks();
void StopOptionButtonChecks();
// One look, as the timer takes it.
void CheckOptionButtons();
