#pragma once

#include "core/ThemeSession.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace mte {

class EditorState;

// The open dialog: a theme, one of its skins and a language. It works on
// its own choice; only "&Open" hands it to the editor state, as working
// copies, so a Cancel leaves the state as it was.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(EditorState& state, QWidget* parent = nullptr);

    // Themes listed at load; none means the dialog is not worth showing.
    int ThemeCount() const;
    const ThemeChoice& Choice() const { return choice_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void UpdateOpenEnabled();
    QLabel* AddLabel(const QString& name, const QString& text);

    EditorState& state_;
    ThemeChoice choice_;
    QString theme_;
    bool activated_ = false;

    QListWidget* list1_;
    QListWidget* list2_;
    QComboBox* combo1_;
    QLabel* label4_;
    QLabel* label5_;
    QLabel* label9_;
    QLabel* label10_;
    QLabel* label11_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace mte
