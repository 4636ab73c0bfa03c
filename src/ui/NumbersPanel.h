// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ValueEditor.h"

#include <QClipboard>
#include <QObject>
#include <QWidget>

class QLineEdit;
class QScrollBar;

namespace mte {

// Keeps a field to unsigned numbers: of whatever is typed or pasted (keys,
// the context menu, the middle button) only the digits (and the full stop
// when allowed) go in. Editing keys (Delete, Ctrl+A, Ctrl+C, Ctrl+Z, ...)
// keep working.
class NumberKeyFilter : public QObject {
    Q_OBJECT
public:
    NumberKeyFilter(bool allowPoint, QLineEdit* field);

    // What of text the field takes.
    QString allowed(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paste(QClipboard::Mode mode);

    bool allowPoint_;
    QLineEdit* field_;
};

// The integer editor: a number field with a spin control beside it.
class NumbersPanel : public QWidget, public ValueEditor {
    Q_OBJECT
signals:
    // Enter in the field: the value is to be applied as "&Update" does.
    void applyRequested();

public:
    static constexpr int SpinMinimum = -10000;
    static constexpr int SpinMaximum = 10000;

    explicit NumbersPanel(QWidget* parent);

    QLineEdit* integerField() const { return integerField_; }
    QScrollBar* spinControl() const { return spinControl_; }

    bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) override;
    std::optional<QString> valueToWrite(QString* why) const override;
    bool layOutWidth(double twips) override;

private:
    void onIntegerEdited();
    void onSpinMoved(int position);

    QLineEdit* integerField_;
    QScrollBar* spinControl_;
};

// The decimal editor: one number field.
class FloatNumbersPanel : public QWidget, public ValueEditor {
    Q_OBJECT
signals:
    void applyRequested();

public:
    explicit FloatNumbersPanel(QWidget* parent);

    QLineEdit* decimalField() const { return decimalField_; }

    bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) override;
    std::optional<QString> valueToWrite(QString* why) const override;
    // Keeps its designed width.
    bool layOutWidth(double twips) override;

private:
    QLineEdit* decimalField_;
};

} // namespace mte
