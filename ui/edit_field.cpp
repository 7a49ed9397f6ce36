#include "edit_field.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <limits>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Characters inserted or removed at once from which an edit leaves no undo
// records: far beyond a number anyone types, and records of some 80 KB.
constexpr qsizetype kLargeEdit = qsizetype(1) << 12;

// Characters inserted or removed since the history was last empty at which
// it is dropped: far beyond any typing, and records of about a megabyte and
// a half.
constexpr qsizetype kUndoBudget = qsizetype(1) << 16;

// Where the cursor stands and what is selected, with the selection's
// direction: the cursor is at one end of it.
struct Caret {
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
};

Caret ReadCaret(const QLineEdit& edit)
{
    return {edit.cursorPosition(), edit.selectionStart(), edit.selectionLength()};
}

void PutCaret(QLineEdit& edit, const Caret& caret)
{
    if (caret.selectionStart < 0)
        edit.setCursorPosition(caret.cursor);
    else if (caret.cursor == caret.selectionStart)
        edit.setSelection(caret.selectionStart + caret.selectionLength, -caret.selectionLength);
    else
        edit.setSelection(caret.selectionStart, caret.selectionLength);
}

// How many characters an edit removed and inserted that turned `before`, with
// `selected` characters selected, into `after`. The text around the change
// is what the two share at their start and their end; a selection that was
// typed over counts whole, also where the new text repeats part of it.
qsizetype ChangedCharacters(const QString& before, qsizetype selected, const QString& after)
{
    const qsizetype shortest = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shortest && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shortest - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const qsizetype removed = std::min(std::max(before.size() - head - tail, selected), before.size());
    const qsizetype inserted = std::max<qsizetype>(0, after.size() - (before.size() - removed));
    return removed + inserted;
}

// Gives the heap's free pages back to the system. A large edit frees many
// small blocks of text layout and undo records, which the allocator would
// otherwise keep for good.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Puts `text` into `edit` as one change that leaves no undo records (and no
// history before it), with the cursor and selection of `caret`.
void PutWithoutRecords(QLineEdit& edit, const QString& text, const Caret& caret)
{
    edit.setText(text);
    PutCaret(edit, caret);
    ReturnFreedMemory();
}

// Inserts `text` over the selection or at the cursor, as pasting and
// dropping do, when that changes kLargeEdit characters or more; returns
// whether it did.
bool InsertLarge(QLineEdit& edit, const QString& text)
{
    const qsizetype removed = edit.selectionLength();
    if (text.size() + removed < kLargeEdit)
        return false;
    const qsizetype start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    QString result = edit.text();
    result.replace(start, removed, text);
    PutWithoutRecords(edit, result, Caret{int(start + text.size())});
    return true;
}

// Lets `apply` edit a copy of `edit` that is never shown; when the copy
// changed kLargeEdit characters or more, puts its outcome into `edit` and
// returns true. The copy's undo records go with the copy.
template <typename Apply>
bool ApplyIfLarge(QLineEdit& edit, Apply apply)
{
    QString outcome;
    Caret caret;
    {
        QLineEdit copy;
        copy.setMaxLength(edit.maxLength());
        copy.setText(edit.text());
        PutCaret(copy, ReadCaret(edit));
        apply(copy);
        if (ChangedCharacters(edit.text(), edit.selectionLength(), copy.text()) < kLargeEdit)
            return false;
        outcome = copy.text();
        caret = ReadCaret(copy);
    }
    PutWithoutRecords(edit, outcome, caret);
    return true;
}

// Keys that move the cursor, select, copy, undo or redo: they never remove
// or insert text themselves.
bool LeavesTextAsItIs(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Undo)
        || key.matches(QKeySequence::Redo))
        return true;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}

// What a character typed, Backspace or Delete puts in place of the
// selection, if there is one: the character, or nothing for the two deleting
// keys (whose events carry a control character as their text); none for any
// other key.
std::optional<QString> TextTypedOverSelection(const QKeyEvent& key)
{
    if (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return std::nullopt;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return QString();
    if (!key.text().isEmpty() && key.text().front().isPrint())
        return key.text();
    return std::nullopt;
}

// Keeps the undo history of its line edit small. A line edit keeps one undo
// record (some twenty bytes) per character that an edit inserts or removes
// and never gives their storage back while it lives, even when its history
// is emptied. So an edit of kLargeEdit characters or more, however it comes
// (keys, the context menu, the middle button, a drop), is made without
// records; smaller edits keep their undo until together they pass the
// budget, when the history is dropped and starts afresh.
class UndoGuard : public QObject {
public:
    explicit UndoGuard(QLineEdit& edit) : QObject(&edit), edit_(edit), text_(edit.text())
    {
        connect(&edit, &QLineEdit::selectionChanged, this, &UndoGuard::noteSelection);
        connect(&edit, &QLineEdit::textChanged, this, &UndoGuard::count);
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &edit_ || edit_.isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: return keyPressed(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease: return mouseReleased(*static_cast<QMouseEvent*>(event));
        case QEvent::Drop: return dropped(*static_cast<QDropEvent*>(event));
        case QEvent::ChildPolished: rerouteMenu(static_cast<QChildEvent*>(event)->child()); return false;
        default: return false;
        }
    }

private:
    bool keyPressed(const QKeyEvent& key)
    {
        if (key.matches(QKeySequence::Paste))
            return InsertLarge(edit_, QGuiApplication::clipboard()->text());
        if (const std::optional<QString> typed = TextTypedOverSelection(key))
            return InsertLarge(edit_, *typed);
        if (edit_.text().size() < kLargeEdit || LeavesTextAsItIs(key))
            return false;
        return ApplyIfLarge(edit_, [&key](QLineEdit& copy) {
            QKeyEvent again(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                            key.nativeModifiers(), key.text(), key.isAutoRepeat(), quint16(key.count()));
            QCoreApplication::sendEvent(&copy, &again);
        });
    }

    // The middle button pastes the selection at the cursor where the press
    // put it, on systems that have one.
    bool mouseReleased(const QMouseEvent& mouse)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        if (text.size() < kLargeEdit)
            return false;
        edit_.deselect();
        return InsertLarge(edit_, text);
    }

    // A text dropped from elsewhere goes in where it was dropped; the drop's
    // cursor, shown while dragging over the field, goes.
    bool dropped(QDropEvent& drop)
    {
        const QString text = drop.mimeData()->text();
        if (drop.source() == &edit_ || text.size() < kLargeEdit)
            return false;
        edit_.setCursorPosition(edit_.cursorPositionAt(drop.position().toPoint()));
        InsertLarge(edit_, text);
        drop.acceptProposedAction();
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&edit_, &leave);
        return true;
    }

    // The line edit's own context menu, once built: its Cut, Paste and
    // Delete go through here, so that a large one leaves no records.
    void rerouteMenu(QObject* child)
    {
        auto* menu = qobject_cast<QMenu*>(child);
        if (!menu || menu->objectName() != QLatin1String("qt_edit_menu"))
            return;
        QObject* lineControl = nullptr;
        for (QObject* candidate : edit_.children()) {
            if (candidate->inherits("QWidgetLineControl"))
                lineControl = candidate;
        }
        for (QAction* action : menu->actions()) {
            if (QObject::disconnect(action, SIGNAL(triggered()), &edit_, SLOT(paste()))) {
                connect(action, &QAction::triggered, this, [this] {
                    if (!InsertLarge(edit_, QGuiApplication::clipboard()->text()))
                        edit_.paste();
                });
            } else if (QObject::disconnect(action, SIGNAL(triggered()), &edit_, SLOT(cut()))) {
                connect(action, &QAction::triggered, this, [this] {
                    if (!ApplyIfLarge(edit_, [](QLineEdit& copy) { copy.cut(); }))
                        edit_.cut();
                });
            } else if (lineControl
                       && QObject::disconnect(action, SIGNAL(triggered()), lineControl, SLOT(_q_deleteSelected()))) {
                connect(action, &QAction::triggered, lineControl, [this, lineControl] {
                    if (!ApplyIfLarge(edit_, [](QLineEdit& copy) { copy.del(); }))
                        QMetaObject::invokeMethod(lineControl, "_q_deleteSelected");
                });
            }
        }
    }

    // The selection an edit starts from: a change of selection that comes
    // while the text differs from the one last counted belongs to an edit
    // still to be counted, and is left for count() to take.
    void noteSelection()
    {
        if (edit_.text() == text_)
            selected_ = edit_.selectionLength();
    }

    void count(const QString& text)
    {
        if (!edit_.isUndoAvailable() && !edit_.isRedoAvailable())
            recorded_ = 0;  // a text set as a whole empties the history
        else
            recorded_ += ChangedCharacters(text_, selected_, text);
        text_ = text;
        selected_ = edit_.selectionLength();
        if (recorded_ >= kUndoBudget && !dropQueued_) {
            // Not from within the line edit's own change: once it has finished.
            dropQueued_ = true;
            QMetaObject::invokeMethod(this, &UndoGuard::dropHistory, Qt::QueuedConnection);
        }
    }

    // Setting the same text anew empties the history (it sends no change, so
    // the count starts afresh here); the cursor and the selection stay.
    void dropHistory()
    {
        dropQueued_ = false;
        recorded_ = 0;
        const Caret caret = ReadCaret(edit_);
        edit_.setText(edit_.text());
        PutCaret(edit_, caret);
    }

    QLineEdit& edit_;
    QString text_;
    qsizetype selected_ = 0;
    qsizetype recorded_ = 0;
    bool dropQueued_ = false;
};

}  // namespace

void SetUpEditField(QLineEdit& edit)
{
    edit.setMaxLength(std::numeric_limits<int>::max());
    new UndoGuard(edit);
}

void ShowText(QLineEdit& box, const QString& text)
{
    box.setText(text);
    box.setCursorPosition(0);
}
