// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mte {

// "New from this one": a new theme from the open theme, or a new skin of
// it from the open skin, in a skin colour. The dialog only asks; check says
// while the name is typed whether it can be made, and make makes it. The
// dialog stays open, showing why, when make refuses.
class NewThemeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Theme, Skin };
    struct Request {
        Kind kind = Kind::Theme;
        QString name;
        QString color; // of a skin
    };
    struct Verdict {
        bool ok = false;
        QString text; // what Make makes, or why it cannot
    };
    using Check = std::function<Verdict(const Request& request)>;
    // Empty when made, else why not.
    using Make = std::function<QString(const Request& request)>;

    struct Open {
        QString theme; // the open theme's name
        QString skin; // the open skin's name
        QString color; // the open skin's colour, first in the chooser
    };
    NewThemeDialog(const Open& open, Kind kind, Check check, Make make, QWidget* parent = nullptr);

    Request request() const;
    QRadioButton* themeChoice() const { return themeChoice_; }
    QRadioButton* skinChoice() const { return skinChoice_; }
    QLineEdit* nameField() const { return nameField_; }
    QComboBox* colorChooser() const { return colorChooser_; }
    QLabel* verdictLabel() const { return verdictLabel_; }
    QPushButton* makeButton() const { return makeButton_; }

private:
    void showVerdict();
    void onMakeClicked();

    Check check_;
    Make make_;
    QRadioButton* themeChoice_;
    QRadioButton* skinChoice_;
    QLineEdit* nameField_;
    QComboBox* colorChooser_;
    QLabel* verdictLabel_;
    QPushButton* makeButton_;
    QPushButton* cancelButton_;
};

} // namespace mte
