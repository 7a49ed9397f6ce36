// The single-line edit fields of the main window: the eleven text boxes and
// the edit fields of the sixteen combo boxes.
#pragma once

#include <QString>

class QLineEdit;

// Makes `edit` take a text of any length and keeps its undo history bounded.
// A line edit keeps one undo record per character that an edit inserts or
// removes, so that pasting a megabyte and typing over it would keep some
// thirty megabytes for good. Ordinary typing keeps its undo; once the records
// stand for 65,536 characters (some 1.5 MB), the history is dropped (the
// text, cursor and selection stay as they are) and starts afresh.
void SetUpEditField(QLineEdit& edit);

// Puts a text that the program writes into `box` and shows it from its first
// character: a text wider than the box shows its start, as a native box does,
// not its end.
void ShowText(QLineEdit& box, const QString& text);
