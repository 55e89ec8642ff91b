// Giving a template to a page and keeping the page up to date with it.
//
// A template holds master elements (kinds 100 to 105), one per role. When a
// page takes a template for the first time its existing items are adopted
// by the masters of their roles, and every master left over becomes a
// placeholder on the page (the master's kind + 20). When the template
// changes, every page that follows it is refreshed: adopted items and
// placeholders are fitted to their masters again, placeholders whose
// master is gone are deleted.
//
// An element that follows a template carries flag kElemFromTemplate and its
// link word in the low 16 bits of origin.h: the master kind in the low byte,
// the anchor (0 to 11) in the second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "drawkit/element_table.h"
#include "platform/text/rich_text.h"
#include "text/styled_text.h"

enum : int16_t {
  kMasterTitle = 100, kMasterText = 101, kMasterBullet = 102, kMasterChart = 103,
  kMasterOrgChart = 104, kMasterGraphic = 105, kPlaceholderShift = 20,
};
constexpr uint32_t kElemFromTemplate = 0x20000;
constexpr int16_t kTemplateStrings = 1776;  // role names and placeholder prompts

// The link word of an element.
int16_t LinkKind(const ElementRec* e);
int16_t LinkAnchor(const ElementRec* e);
void SetLinkKind(ElementRec* e, int16_t kind);
void SetLink(ElementRec* e, int16_t kind, int16_t anchor);
bool IsMasterKind(int16_t kind);       // 100 to 105
bool IsPlaceholderKind(int16_t kind);  // 120 to 125
// Item of list 1776 that prompts in a placeholder of the master kind.
int16_t PromptItemFor(int16_t masterKind);

// The move that brings the item's bounds to the master's by the anchor.
LargePoint AnchorShift(int16_t anchor, const LargeRect& master, const LargeRect& item);

// Gives the template to the page shown in the window (isNew: the page takes
// it for the first time; else it is refreshed). False when memory is short
// (nothing changed) or a step failed.
bool CopyTemplateTo(WindowRef window, Handle* pageTable, int32_t pageHeight, int16_t pageID, Handle templateTable,
                    bool isNew);
bool CopyNewTemplateItems(WindowRef window, Handle templateTable, Handle* pageTable, int32_t pageHeight,
                          int16_t pageID);
bool UpdateItemsFromTemplate(WindowRef window, Handle templateTable, Handle* pageTable);
// Fits element n of the page table to the master; 1, or 0 when a chart
// rebuild failed.
int16_t UpdateFromMaster(WindowRef window, Handle* pageTable, int16_t n, const ElementRec& master);
void UpdateElement(WindowRef window, Handle* pageTable, int16_t n, int16_t masterKind, const ElementRec& master,
                   bool takeBounds);
// A placeholder of the template's master on the page: its element number,
// negative when it cannot be made.
int16_t CopyMasterToPage(WindowRef window, Handle templateTable, int16_t masterNumber, Handle* pageTable);
// Element n takes the master kind's prompt text and becomes its placeholder.
void MakePlaceholder(WindowRef window, Handle table, int16_t n, int16_t masterKind);
// The placeholder's prompt for the master kind put in its text, in the look
// of the master's first character (of its own without a master), fitted to
// its box.
void SetPlaceholderPrompt(WindowRef window, Handle table, int16_t n, int16_t masterKind, const ElementRec* master);
// The look of the first character of the element's text; none without one.
std::optional<txt::RichAttrs> FirstTextLook(WindowRef window, const ElementRec* e);
// The page element's text takes the master's first format run (and a bullet
// text the master's bullet levels).
void CopyMasterTextInfo(WindowRef window, const ElementRec& master, Handle pageTable, int16_t n);
// Replaces the whole text by a line of rich text in the look of its first
// character.
void SetPromptText(TxHandle tx, const std::string& text);
// A prompt taller than its box (at the origin) is made smaller, step by
// step down to kSmallestPrompt points, until it fits: it is shown whole.
constexpr double kSmallestPrompt = 9;
void FitPromptToBox(TxHandle tx, const LargeRect& box);
void ShiftIt(WindowRef window, Handle table, int16_t n, const LargeRect& masterBounds);
// True when the table holds an element linked to the title master or a
// title placeholder.
bool IsThereATitle(Handle table);

// The drawing the window shows (its view's drawing), -1 for none.
int16_t ShownDrawingID(WindowRef window);

// Refreshes every page of the current notebook that follows the template.
void FixupAllPages(int16_t templateID);
