#pragma once
// The list as assistive technology sees it: a table named "Files" with one
// row per display position, the header buttons' captions as column
// headers and the texts the list shows in its cells. Cells are made only
// when asked for, so a long listing costs no object per row.
class QWidget;

// Registers the factory for the list's drawing surface; later calls do
// nothing.
void installListAccessibility();

// What changed, so screen readers can follow: all rows (a new listing), the
// display order, cell texts (new names, dates), the selection or the
// current line (which also moves the focus within the table).
enum class ListChange { Rows, Order, Texts, Selection };
void announceListChange(QWidget* surface, ListChange change);
// The focus entered the table or moved to another line.
void announceListFocus(QWidget* surface);
