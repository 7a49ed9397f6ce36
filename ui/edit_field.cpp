#include "edit_field.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

// Characters inserted or removed since the history was last empty at which
// it is dropped: far beyond any typing, and records of about a megabyte and
// a half.
constexpr qsizetype kUndoBudget = qsizetype(1) << 16;

// Estimates how many characters the undo history of its line edit holds and
// drops the history once that passes the budget. An edit removes the
// selection, if there is one, or else what the text lost, and inserts what
// the text gained beyond that.
class UndoBudget : public QObject {
public:
    explicit UndoBudget(QLineEdit& edit) : QObject(&edit), edit_(edit), length_(edit.text().size())
    {
        // Within one edit the line edit reports the new text before the new
        // selection, so selected_ still holds the selection the edit replaced.
        connect(&edit, &QLineEdit::selectionChanged, this, [this] { selected_ = edit_.selectionLength(); });
        connect(&edit, &QLineEdit::textChanged, this, &UndoBudget::count);
    }

private:
    void count(const QString& text)
    {
        const qsizetype removed = selected_ > 0 ? selected_ : std::max<qsizetype>(0, length_ - text.size());
        const qsizetype inserted = std::max<qsizetype>(0, text.size() - (length_ - removed));
        length_ = text.size();
        if (!edit_.isUndoAvailable() && !edit_.isRedoAvailable()) {
            recorded_ = 0;  // a text set by the program empties the history
            return;
        }
        recorded_ += removed + inserted;
        if (recorded_ >= kUndoBudget && !dropQueued_) {
            // Not from within the line edit's own change: once it has finished.
            dropQueued_ = true;
            QMetaObject::invokeMethod(this, &UndoBudget::dropHistory, Qt::QueuedConnection);
        }
    }

    // Setting the text anew empties the history; the cursor and the selection
    // (with its direction) are put back.
    void dropHistory()
    {
        dropQueued_ = false;
        const int cursor = edit_.cursorPosition();
        const int start = edit_.selectionStart();
        const int length = edit_.selectionLength();
        edit_.setText(edit_.text());
        if (start < 0)
            edit_.setCursorPosition(cursor);
        else if (cursor == start)
            edit_.setSelection(start + length, -length);
        else
            edit_.setSelection(start, length);
    }

    QLineEdit& edit_;
    qsizetype length_;
    qsizetype selected_ = 0;
    qsizetype recorded_ = 0;
    bool dropQueued_ = false;
};

}  // namespace

void SetUpEditField(QLineEdit& edit)
{
    edit.setMaxLength(std::numeric_limits<int>::max());
    new UndoBudget(edit);
}

void ShowText(QLineEdit& box, const QString& text)
{
    box.setText(text);
    box.setCursorPosition(0);
}
