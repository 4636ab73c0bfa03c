#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

namespace mte {

class Dialogs;
class EditorState;

// The colour editor: a colour source (Combo4), a colour name of that source
// (Combo3) with its swatch (Command2, which also changes a theme colour),
// and the buttons that add (Command3) and remove (Command5) theme colours.
// Changes of the theme's colours go to the theme working copy's section
// "Colors" at once and keep ThemeColors in step.
class ColorPanel : public QWidget {
    Q_OBJECT
public:
    enum class Source { Theme = 0, Program = 1, Player = 2 };

    ColorPanel(EditorState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the source that holds the colour name value, with it chosen.
    void FillColorChooser(const QString& value);

    // The chosen colour name; empty when none is chosen.
    std::optional<QString> ChosenName() const;
    QColor SwatchColor() const { return swatch_; }

    QComboBox* Combo4() const { return combo4_; }
    QComboBox* Combo3() const { return combo3_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }
    QPushButton* Command5() const { return command5_; }

private:
    void Combo4_Click();
    void Combo3_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();

    std::optional<Source> ChosenSource() const;
    void ShowSource(Source source);
    void SelectName(int index);
    void SetSwatch(const QColor& color);
    void SetSwatchFromValue(const QString& value);
    int FindThemeRow(const QString& name) const;

    EditorState& state_;
    Dialogs& dialogs_;
    QComboBox* combo4_;
    QComboBox* combo3_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command5_;
    QColor swatch_;
};

} // namespace mte
