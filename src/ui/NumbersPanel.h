#pragma once

#include <QObject>
#include <QWidget>

class QLineEdit;
class QScrollBar;

namespace mte {

// Drops typed characters other than digits, backspace and return (and the
// full stop when allowed), so a field takes only unsigned numbers.
class NumberKeyFilter : public QObject {
    Q_OBJECT
public:
    NumberKeyFilter(bool allowPoint, QObject* parent);

    static bool isAllowed(QChar typed, bool allowPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowPoint_;
};

// The integer editor: a number field with a spin control beside it.
class NumbersPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SpinMinimum = -10000;
    static constexpr int SpinMaximum = 10000;

    explicit NumbersPanel(QWidget* parent);

    QLineEdit* integerField() const { return integerField_; }
    QScrollBar* spinControl() const { return spinControl_; }

private:
    void onIntegerEdited();
    void onSpinMoved(int position);

    QLineEdit* integerField_;
    QScrollBar* spinControl_;
};

// The decimal editor: one number field.
class FloatNumbersPanel : public QWidget {
    Q_OBJECT
public:
    explicit FloatNumbersPanel(QWidget* parent);

    QLineEdit* decimalField() const { return decimalField_; }

private:
    QLineEdit* decimalField_;
};

} // namespace mte
