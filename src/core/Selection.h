// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace mte {

// What the author has chosen: a screen (by its display name), one of its
// tags and one of that tag's keys. Whoever chooses sets it (the tool
// window's lists, the preview, the check window); the windows show it. A
// new screen clears the tag, a new tag the key. Every set is announced, also
// of the same name again, so that choosing a tag anew reads it anew.
class Selection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& screen() const { return screen_; }
    const QString& tag() const { return tag_; }
    const QString& key() const { return key_; }
    // Tags and keys are matched without regard to case and surrounding blanks.
    bool isTag(const QString& tag) const;

    void setScreen(const QString& screen);
    void setTag(const QString& tag);
    void setKey(const QString& key);
    void clear();

signals:
    void screenChanged(const QString& screen);
    void tagChanged(const QString& tag);
    void keyChanged(const QString& key);

private:
    QString screen_;
    QString tag_;
    QString key_;
};

} // namespace mte
