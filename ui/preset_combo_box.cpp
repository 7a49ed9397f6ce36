#include "preset_combo_box.h"

#include "edit_field.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// A screen reader's view of a preset combo box. Qt names an editable combo
// box by its current text on some platforms; here its name is its accessible
// name (the caption beside it) and its value is its text. Its children are
// the edit field and, once its popup has been built, the list; its actions
// open and close the list. Until the list first opens, every answer comes
// from the box itself: asking the box for its view() would build the popup.
class AccessiblePresetComboBox : public QAccessibleWidget {
public:
    explicit AccessiblePresetComboBox(PresetComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return builtList() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        switch (index) {
        case 0: return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        case 1: return QAccessible::queryAccessibleInterface(builtList());
        default: return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->lineEdit())
            return 0;
        if (QAbstractItemView* list = builtList(); list && child->object() == list)
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = isListOpen();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (isListOpen())
                combo()->hidePopup();
            else
                combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    PresetComboBox* combo() const { return static_cast<PresetComboBox*>(widget()); }

    // The list, or none while its popup has not been built.
    QAbstractItemView* builtList() const { return combo()->findChild<QAbstractItemView*>(); }

    bool isListOpen() const
    {
        const QAbstractItemView* list = builtList();
        return list && list->isVisible();
    }
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(PresetComboBox::staticMetaObject.className()))
        return new AccessiblePresetComboBox(static_cast<PresetComboBox*>(object));
    return nullptr;
}

}  // namespace

void InstallPresetComboBoxAccessibility()
{
    QAccessible::installFactory(&AccessibleFactory);
}

PresetComboBox::PresetComboBox(const QString& text, const QStringList& presets, QWidget* parent)
    : QComboBox(parent)
{
    // Made editable by giving it its edit field, with the box's palette as
    // setEditable() gives it: setEditable() would also build the list's
    // popup, which is only needed when the list first opens, and size the box
    // to its longest entry, which its place overrides.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    // The list is fixed and the text is what the user typed or chose: Return
    // does not add the text to the list, and nothing completes "5" to "50"
    // from it. (Without a completer the combo box also matches entries case
    // sensitively, so Return leaves "c20" as it is.)
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    SetUpEditField(*lineEdit());
    addItems(presets);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void PresetComboBox::showPopup()
{
    // The list's minimum width carries over to the popup that holds it; the
    // box keeps its own size and place.
    view()->setMinimumWidth(listWidthNeeded());
    QComboBox::showPopup();
}

// The widest entry as the list draws it, the list's frame on both sides and
// the scroll bar when the list holds more entries than it shows at once.
int PresetComboBox::listWidthNeeded() const
{
    const QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    return width;
}
