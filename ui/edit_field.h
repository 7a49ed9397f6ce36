// The single-line edit fields of the main window: the eleven text boxes and
// the edit fields of the sixteen combo boxes.
#pragma once

#include <QString>

class QLineEdit;

// Makes `edit` take a text of any length and keeps its undo history small.
// A line edit keeps one undo record (some twenty bytes) per character that an
// edit inserts or removes, and keeps their storage for as long as it lives.
// An edit of thousands of characters at once (a paste, a drop, typing over a
// long text), however it comes, is therefore made without records and
// leaves no history; ordinary edits keep their undo, and once their records
// stand for 65,536 characters the history is dropped (the text, cursor and
// selection stay as they are) and starts afresh.
void SetUpEditField(QLineEdit& edit);

// Puts a text that the program writes into `box` and shows it from its first
// character: a text wider than the box shows its start, as a native box does,
// not its end.
void ShowText(QLineEdit& box, const QString& text);
