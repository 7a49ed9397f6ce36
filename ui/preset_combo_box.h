// The editable combo box of the main window: a fixed preset list below an
// edit field that keeps whatever the user typed or chose.
#pragma once

#include <QComboBox>

class PresetComboBox : public QComboBox {
    Q_OBJECT
public:
    // Holds `text`, with `presets` in its list in the order given; the entry
    // equal to `text`, if any, is the current one.
    PresetComboBox(const QString& text, const QStringList& presets, QWidget* parent);

    // Opens the list at least as wide as its entries need, each drawn whole
    // beside the scroll bar where the list has one, however narrow the box.
    void showPopup() override;

private:
    int listWidthNeeded() const;
};

// Gives a screen reader its view of every preset combo box: name, value, edit
// field and list, and the action that opens the list. Called once, with the
// application's set-up.
void InstallPresetComboBoxAccessibility();
