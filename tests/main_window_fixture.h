// The main window as most widget tests need it: built, shown and exposed
// afresh for every test function, and its controls found by object name. A
// test class derives from it and adds its own test functions.
#pragma once

#include "app_setup.h"
#include "main_window.h"

#include <QTest>

#include <memory>

class MainWindowFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<MainWindow> window_;

    // The control named `name`; a missing one ends the test program at once.
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    // A test class that needs more before or after each test function
    // declares a slot of the same name, which calls the fixture's first.
protected slots:
    void initTestCase() { SetUpApplication(); }

    void init()
    {
        window_ = std::make_unique<MainWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The window deletes itself when closed; here the fixture owns it, unless
    // the test has taken it over (released it) to close it as the user does.
    void cleanup()
    {
        if (!window_)
            return;
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_.reset();
    }
};
