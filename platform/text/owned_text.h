// OwnedStyle, OwnedLayout: a style or a layout disposed of when its holder goes.
//
// The text module's disposers answer a status, which a holder going out of
// scope has no one to give to (a reference it holds is always one it made),
// so these owners drop it. Like mem::Owned they move and never copy, dispose
// of what they hold once, and hand it on with Release().
#pragma once

#include "platform/memory/owned_handle.h"
#include "platform/text/text_layout.h"

namespace txt {

inline void DropStyle(StyleRef style) { (void)DisposeStyle(style); }
inline void DropLayout(LayoutRef layout) { (void)DisposeLayout(layout); }

class OwnedStyle : public mem::Owned<StyleRef> {
 public:
  OwnedStyle() : mem::Owned<StyleRef>(0, &DropStyle) {}
  explicit OwnedStyle(StyleRef style) : mem::Owned<StyleRef>(style, &DropStyle) {}
};

class OwnedLayout : public mem::Owned<LayoutRef> {
 public:
  OwnedLayout() : mem::Owned<LayoutRef>(0, &DropLayout) {}
  explicit OwnedLayout(LayoutRef layout) : mem::Owned<LayoutRef>(layout, &DropLayout) {}
};

}  // namespace txt
