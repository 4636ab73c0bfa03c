// SPDX-License-Identifier: GPL-3.0-or-later
// docs/names.md maps the design names to the code; the design names live on
// as objectNames. This walks the live windows so the table cannot drift.
#include "EndToEndSupport.h"
#include "ui/OpenThemeDialog.h"

#include <QFile>
#include <QRegularExpression>

namespace mte::test {
namespace {

// One row of the table in docs/names.md. The kind is the name of a Qt class, which the test passes
// to inherits().
struct DesignRow {
    QString window;
    QString name;
    QString kind;
};

QList<DesignRow> controlsTable()
{
    QFile file(QStringLiteral(MTE_TEST_DATA_DIR "/../../docs/names.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<DesignRow> rows;
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The blank after the two signs matters: a deeper heading such as "### " does not match
        // and so does not end the section.
        if (line.startsWith(QLatin1String("## ")))
            inTable = line == QLatin1String("## Windows and controls");
        const QStringList cells = line.split(u'|');
        // A row like "| Form1 | Name | QLabel |" splits into five cells with an empty one at each
        // end, so the columns begin at 1. Asking for "Form" drops the heading and the rule below
        // it.
        if (!inTable || cells.size() < 5 || !cells.at(1).trimmed().startsWith(QLatin1String("Form")))
            continue;
        rows.append({ cells.at(1).trimmed(), cells.at(2).trimmed(), cells.at(3).trimmed() });
    }
    return rows;
}

// The objects of one window named name: the window itself and its
// descendants, but not those of other windows it owns.
void collect(QObject* object, const QObject* window, const QString& name, QList<QObject*>& found)
{
    // Stops at a window owned by the one searched, whose objects belong to its own rows. The
    // starting object is a window itself and has to be let through.
    if (object != window) {
        if (const auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            return;
    }
    if (object->objectName() == name)
        found.append(object);
    for (QObject* child : object->children())
        collect(child, window, name, found);
}

class DesignNamesTest : public EditorFixture { };

TEST_F(DesignNamesTest, EveryDesignNameIsTheObjectNameOfExactlyOneObjectOfItsKind)
{
    openDemo();
    OpenThemeDialog dialog(state, {}, form.get());
    const QHash<QString, QObject*> windows = { { QStringLiteral("Form1"), form.get() },
        { QStringLiteral("Form2"), form->toolWindow() }, { QStringLiteral("Form3"), &dialog } };

    const QList<DesignRow> rows = controlsTable();
    // Without this a moved file or a renamed heading would give an empty table, and the loop below
    // would pass with nothing tested.
    ASSERT_GT(rows.size(), 50);
    QSet<QString> seen;
    for (const DesignRow& row : rows) {
        const QString where = row.window + QLatin1Char('.') + row.name;
        EXPECT_FALSE(seen.contains(where)) << "listed twice: " << where.toStdString();
        seen.insert(where);
        ASSERT_TRUE(windows.contains(row.window)) << where.toStdString();
        QList<QObject*> found;
        collect(windows.value(row.window), windows.value(row.window), row.name, found);
        // Has to be an assertion, as found.first() below needs an element.
        ASSERT_EQ(found.size(), 1) << where.toStdString();
        // inherits() accepts derived classes too, so a control may be a subclass of the kind
        // listed.
        EXPECT_TRUE(found.first()->inherits(row.kind.toLatin1().constData()))
            << where.toStdString() << " is a " << found.first()->metaObject()->className() << ", not a "
            << row.kind.toStdString();
    }
}

} // namespace
} // namespace mte::test
