// The edit fields of the main window's text boxes and combo boxes under huge
// pastes, driven key by key with the event loop turning between keys as a
// user's does: undo goes on working after a huge paste, and once the text is
// short again resident memory comes back, whichever way the paste came.
#include "main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// A megabyte of digits, as a user might paste by mistake.
const QString kMegabyte(1 << 20, QLatin1Char('7'));

// Resident memory that the program must come back below after a huge paste.
constexpr qint64 kResidentBoundMiB = 150;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// The resident memory of this process in MiB, from /proc/self/status.
qint64 ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

// One key, then whatever the program queued runs, as between a user's keys.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
    QCoreApplication::processEvents();
}

void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QTest::keyClick(widget, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

void Paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(edit, Qt::Key_V, Qt::ControlModifier);
}

void Undo(QLineEdit* edit) { Press(edit, Qt::Key_Z, Qt::ControlModifier); }

void SelectAll(QLineEdit* edit) { Press(edit, Qt::Key_A, Qt::ControlModifier); }

// Pastes the clipboard with the Paste entry of the field's context menu,
// opened with the right button and chosen with the left. The right button is
// pressed through the window, as the window system delivers it: the window
// turns the press into the request for the menu.
void PasteFromContextMenu(QLineEdit* edit)
{
    QWidget* window = edit->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, edit->mapTo(window, edit->rect().center()));
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            paste = action;
    }
    QVERIFY(paste);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Resident memory once the clipboard, which another program would hold, is
// empty again and the program's queued work has run.
void VerifyResidentMemoryBound(const char* what)
{
    QApplication::clipboard()->clear();
    QTest::qWait(10);
    const qint64 resident = ResidentMiB();
    qInfo("resident memory after %s: %lld MiB", what, resident);
    if (kUnderAddressSanitizer)
        QSKIP("AddressSanitizer keeps freed memory in quarantine");
    QVERIFY(resident > 0);
    QVERIFY2(resident < kResidentBoundMiB, qPrintable(QStringLiteral("%1 MiB").arg(resident)));
}

}  // namespace

class TestEditField : public MainWindowFixture {
    Q_OBJECT

    // The eleven text boxes and the edit fields of the sixteen combo boxes.
    QList<QLineEdit*> editFields() const { return window_->findChildren<QLineEdit*>(); }

    // The five text boxes and sixteen combo boxes the calculation reads.
    QList<QLineEdit*> inputFields() const
    {
        QList<QLineEdit*> fields;
        for (const char* name : {"Text1", "Text2", "Text3", "Text9", "Text11"})
            fields.append(textBox(name));
        for (int number = 1; number <= 16; ++number)
            fields.append(control<QComboBox>(qPrintable(QStringLiteral("Combo%1").arg(number)))->lineEdit());
        return fields;
    }

    QLineEdit* textBox(const char* name) const { return control<QLineEdit>(name); }

private slots:
    // Typing keeps its undo: a step typed, a text pasted over a selection,
    // each undone in turn.
    void ordinaryEditingKeepsUndo()
    {
        QLineEdit* box = textBox("Text2");
        Press(box, Qt::Key_End);
        Type(box, QStringLiteral("12"));
        QCOMPARE(box->text(), QStringLiteral("5.912"));
        Press(box, Qt::Key_Home);
        Press(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("5"));
        Paste(box, QStringLiteral("40"));
        QCOMPARE(box->text(), QStringLiteral("40.912"));

        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("5.912"));
        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("5.9"));
        QVERIFY(!box->isUndoAvailable());
    }

    // A huge paste at the end of Qg, typed over with its value: typing goes
    // on with its undo.
    void undoWorksAfterAHugePaste()
    {
        QLineEdit* box = textBox("Text2");
        QTest::mouseClick(box, Qt::LeftButton);
        Press(box, Qt::Key_End);
        Paste(box, QString(70000, QLatin1Char('7')));
        QCOMPARE(box->text().size(), 3 + 70000);
        SelectAll(box);
        Type(box, QStringLiteral("5.9"));
        Press(box, Qt::Key_Home);
        Press(box, Qt::Key_End);
        Type(box, QStringLiteral("12"));
        QCOMPARE(box->text(), QStringLiteral("5.912"));
        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("5.9"));
    }

    // In every field a long paste over the text lands whole with the cursor
    // after it, and a key typed after it is undone by itself.
    void everyFieldTakesAHugePaste()
    {
        const QString longPaste(1 << 16, QLatin1Char('7'));
        const QList<QLineEdit*> fields = editFields();
        QCOMPARE(fields.size(), 11 + 16);
        for (QLineEdit* field : fields) {
            const QString name = field->objectName().isEmpty() ? field->parentWidget()->objectName()
                                                                 : field->objectName();
            QTest::mouseClick(field, Qt::LeftButton);
            SelectAll(field);
            Paste(field, longPaste);
            QVERIFY2(field->text() == longPaste, qPrintable(name));
            QCOMPARE(field->cursorPosition(), longPaste.size());
            Press(field, Qt::Key_5);
            Undo(field);
            QVERIFY2(field->text() == longPaste, qPrintable(name));
            field->clear();
        }
    }

    // After a megabyte was pasted the box goes on as usual: a step typed is
    // undone by itself, and a selection can be made and typed over.
    void editingGoesOnAfterAHugePaste()
    {
        QLineEdit* box = textBox("Text1");
        QTest::mouseClick(box, Qt::LeftButton);
        SelectAll(box);
        Paste(box, kMegabyte);

        Press(box, Qt::Key_5);
        QCOMPARE(box->text(), kMegabyte + QLatin1Char('5'));
        Undo(box);
        QCOMPARE(box->text(), kMegabyte);

        SelectAll(box);
        QCOMPARE(box->selectedText().size(), kMegabyte.size());
        Type(box, QStringLiteral("1200"));
        QCOMPARE(box->text(), QStringLiteral("1200"));
        Press(box, Qt::Key_Backspace);
        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("1200"));
    }

    // A huge selection removed with Backspace or Delete leaves the box
    // empty, whatever control character the key's event carries as its text
    // (the X11 window system sends these two).
    void deletingAHugeSelection_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("eventText");
        QTest::newRow("Backspace") << Qt::Key_Backspace << QStringLiteral("\b");
        QTest::newRow("Delete") << Qt::Key_Delete << QStringLiteral("\x7f");
    }

    void deletingAHugeSelection()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, eventText);
        QLineEdit* box = textBox("Text1");
        QTest::mouseClick(box, Qt::LeftButton);
        SelectAll(box);
        Paste(box, kMegabyte);
        SelectAll(box);
        QTest::sendKeyEvent(QTest::Press, box, key, eventText, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, eventText, Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QString());
    }

    // Twenty times a megabyte pasted into a box and typed over: resident
    // memory stays bounded.
    void memoryStaysBoundedUnderHugePastes()
    {
        QLineEdit* box = textBox("Text2");
        QTest::mouseClick(box, Qt::LeftButton);
        for (int cycle = 0; cycle < 20; ++cycle) {
            SelectAll(box);
            Paste(box, kMegabyte);
            SelectAll(box);
            Press(box, Qt::Key_5);
        }
        QCOMPARE(box->text(), QStringLiteral("5"));
        VerifyResidentMemoryBound("twenty cycles");
    }

    // A megabyte pasted into each of the 21 input boxes in turn, each box's
    // value typed back after its paste.
    void memoryComesBackAfterAPasteInEveryInputBox()
    {
        for (QLineEdit* field : inputFields()) {
            const QString value = field->text();
            QTest::mouseClick(field, Qt::LeftButton);
            SelectAll(field);
            Paste(field, kMegabyte);
            QCOMPARE(field->text().size(), kMegabyte.size());
            SelectAll(field);
            if (value.isEmpty())
                Press(field, Qt::Key_Delete);
            else
                Type(field, value);
            QCOMPARE(field->text(), value);
        }
        VerifyResidentMemoryBound("a megabyte in each input box");
    }

    // Sixteen megabytes pasted once and typed over with a short value.
    void memoryComesBackAfterOneVeryLargePaste()
    {
        QLineEdit* box = textBox("Text2");
        QTest::mouseClick(box, Qt::LeftButton);
        SelectAll(box);
        Paste(box, QString(16 << 20, QLatin1Char('7')));
        QCOMPARE(box->text().size(), 16 << 20);
        SelectAll(box);
        Type(box, QStringLiteral("5"));
        QCOMPARE(box->text(), QStringLiteral("5"));
        VerifyResidentMemoryBound("sixteen megabytes");
    }

    // Eight megabytes pasted with the context menu, not a key, and typed over.
    void memoryComesBackAfterAPasteFromTheContextMenu()
    {
        QLineEdit* box = textBox("Text3");
        QTest::mouseClick(box, Qt::LeftButton);
        SelectAll(box);
        QApplication::clipboard()->setText(QString(8 << 20, QLatin1Char('7')));
        PasteFromContextMenu(box);
        QCOMPARE(box->text().size(), 8 << 20);
        SelectAll(box);
        Type(box, QStringLiteral("2.5"));
        QCOMPARE(box->text(), QStringLiteral("2.5"));
        VerifyResidentMemoryBound("eight megabytes from the context menu");
    }
};

QTEST_MAIN(TestEditField)
#include "test_edit_field.moc"
