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

    static bool IsAllowed(QChar typed, bool allowPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowPoint_;
};

// The integer editor: Text1 with the spin control VScroll1 beside it.
class NumbersPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SpinMinimum = -10000;
    static constexpr int SpinMaximum = 10000;

    explicit NumbersPanel(QWidget* parent);

    QLineEdit* Text1() const { return text1_; }
    QScrollBar* VScroll1() const { return vscroll1_; }

private:
    void Text1_Change();
    void VScroll1_Change(int position);

    QLineEdit* text1_;
    QScrollBar* vscroll1_;
};

// The decimal editor: Text4.
class FloatNumbersPanel : public QWidget {
    Q_OBJECT
public:
    explicit FloatNumbersPanel(QWidget* parent);

    QLineEdit* Text4() const { return text4_; }

private:
    QLineEdit* text4_;
};

} // namespace mte
