#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

namespace mte {

// The choice editor: the drop-down list Combo2.
class SelectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit SelectionPanel(QWidget* parent);

    QComboBox* Combo2() const { return combo2_; }

    // Replaces the entries and selects nothing.
    void SetChoices(const QStringList& choices);

private:
    QComboBox* combo2_;
};

} // namespace mte
