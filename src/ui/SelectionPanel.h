// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ValueEditor.h"

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace mte {

// The choice editor: one drop-down list of the key's entries.
class SelectionPanel : public QWidget, public ValueEditor {
    Q_OBJECT
signals:
    // Enter in the chooser: the choice is to be applied as "&Update" does.
    void applyRequested();

public:
    explicit SelectionPanel(QWidget* parent);

    QComboBox* choiceChooser() const { return choiceChooser_; }

    // Replaces the entries and selects nothing.
    void setChoices(const QStringList& choices);

    bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) override;
    std::optional<QString> valueToWrite(QString* why) const override;
    bool layOutWidth(double twips) override;

private:
    QComboBox* choiceChooser_;
};

} // namespace mte
