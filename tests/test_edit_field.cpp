// The edit fields of the main window's text boxes and combo boxes under huge
// pastes: the undo history stays bounded in every field, resident memory
// stays bounded over twenty paste-and-type cycles, and typing, selecting,
// pasting and undoing a step still work.
#include "main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// A megabyte of digits, as a user might paste by mistake.
const QString kMegabyte(1 << 20, QLatin1Char('7'));
// A paste long enough for its undo records to be dropped.
const QString kLongPaste(1 << 16, QLatin1Char('7'));

// The resident memory of this process in MB, from /proc/self/status.
qint64 ResidentMegabytes()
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

void Paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Undo(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); }

void SelectAll(QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); }

}  // namespace

class TestEditField : public MainWindowFixture {
    Q_OBJECT

    // The eleven text boxes and the edit fields of the sixteen combo boxes.
    QList<QLineEdit*> editFields() const { return window_->findChildren<QLineEdit*>(); }

    QLineEdit* textBox(const char* name) const { return control<QLineEdit>(name); }

private slots:
    // Typing keeps its undo: a step typed, a text pasted over a selection,
    // each undone in turn.
    void ordinaryEditingKeepsUndo()
    {
        QLineEdit* box = textBox("Text2");
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("12"));
        QCOMPARE(box->text(), QStringLiteral("5.912"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("5"));
        Paste(box, QStringLiteral("40"));
        QCOMPARE(box->text(), QStringLiteral("40.912"));

        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("5.912"));
        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("5.9"));
        QVERIFY(!box->isUndoAvailable());
    }

    // In every field a long paste over the text leaves no history behind; the
    // text and the cursor after the paste stay.
    void everyFieldDropsAHugeHistory()
    {
        const QList<QLineEdit*> fields = editFields();
        QCOMPARE(fields.size(), 11 + 16);
        for (QLineEdit* field : fields) {
            const QString name = field->objectName().isEmpty() ? field->parentWidget()->objectName()
                                                                 : field->objectName();
            SelectAll(field);
            Paste(field, kLongPaste);
            QTRY_VERIFY2(!field->isUndoAvailable(), qPrintable(name));
            QCOMPARE(field->text(), kLongPaste);
            QCOMPARE(field->cursorPosition(), kLongPaste.size());
            field->clear();
        }
    }

    // After the history was dropped the box goes on as usual: a step typed
    // is undone by itself, and a selection can be made and typed over.
    void editingGoesOnAfterTheHistoryIsDropped()
    {
        QLineEdit* box = textBox("Text1");
        SelectAll(box);
        Paste(box, kMegabyte);
        QTRY_VERIFY(!box->isUndoAvailable());

        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(box->text(), kMegabyte + QLatin1Char('5'));
        Undo(box);
        QCOMPARE(box->text(), kMegabyte);

        SelectAll(box);
        QCOMPARE(box->selectedText().size(), kMegabyte.size());
        QTest::keyClicks(box, QStringLiteral("1200"));
        QCOMPARE(box->text(), QStringLiteral("1200"));
        QTRY_VERIFY(!box->isUndoAvailable());  // typing over a megabyte recorded a megabyte
        QTest::keyClick(box, Qt::Key_Backspace);
        Undo(box);
        QCOMPARE(box->text(), QStringLiteral("1200"));
    }

    // Twenty times a megabyte pasted into a box and typed over: resident
    // memory stays below 150 MB (without a bound it grows by some 30 MB a
    // cycle).
    void memoryStaysBoundedUnderHugePastes()
    {
        QLineEdit* box = textBox("Text2");
        for (int cycle = 0; cycle < 20; ++cycle) {
            SelectAll(box);
            Paste(box, kMegabyte);
            SelectAll(box);
            QTest::keyClick(box, Qt::Key_5);
            QCoreApplication::processEvents();
        }
        QCOMPARE(box->text(), QStringLiteral("5"));
        const qint64 resident = ResidentMegabytes();
        qInfo("resident memory after twenty cycles: %lld MB", resident);
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer keeps freed memory in quarantine");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("AddressSanitizer keeps freed memory in quarantine");
#endif
#endif
        QVERIFY(resident > 0);
        QVERIFY2(resident < 150, qPrintable(QStringLiteral("%1 MB").arg(resident)));
    }
};

QTEST_MAIN(TestEditField)
#include "test_edit_field.moc"
