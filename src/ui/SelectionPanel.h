#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace mte {

// The choice editor: one drop-down list of the key's entries.
class SelectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit SelectionPanel(QWidget* parent);

    QComboBox* choiceChooser() const { return choiceChooser_; }

    // Replaces the entries and selects nothing.
    void setChoices(const QStringList& choices);

private:
    QComboBox* choiceChooser_;
};

} // namespace mte
