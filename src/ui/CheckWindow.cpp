#include "CheckWindow.h"

#include "core/EditorState.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QHeaderView>
#include <QMap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mte {

namespace {

// The working copies hold the edits; the author knows the files by
// their real names.
QString realName(const QString& file)
{
    return file.endsWith(QLatin1String(".tmp")) ? file.chopped(4) : file;
}

} // namespace

CheckWindow::CheckWindow(EditorState& state, ThemeDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , state_(state)
    , document_(document)
    , list_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("checkWindow"));
    setWindowTitle(tr("Check"));
    list_->setObjectName(QStringLiteral("findingList"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({ tr("Finding"), tr("Tag"), tr("Where"), tr("Message") });
    list_->setRootIsDecorated(true);
    list_->setUniformRowHeights(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    resize(760, 320);

    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QVariant finding = item->data(0, Qt::UserRole);
        if (finding.isValid())
            emit findingChosen(finding.value<Finding>());
    });
    // Once the step is done (its own status line included), not inside it.
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh();
    });
    connect(&document_.history(), &QUndoStack::indexChanged, &pending_, qOverload<>(&QTimer::start));
    connect(&document_, &ThemeDocument::opened, &pending_, qOverload<>(&QTimer::start));
}

void CheckWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void CheckWindow::refresh()
{
    findings_.clear();
    if (document_.isOpen()) {
        const ThemeChoice copies { state_.files.theme(), state_.files.skinDirectory(), state_.files.skin(),
            state_.files.language() };
        for (Finding finding : checkTheme(state_.game.directory(), copies)) {
            finding.file = realName(finding.file);
            findings_.append(finding);
        }
    }

    list_->clear();
    QMap<QString, QTreeWidgetItem*> screens;
    qsizetype errors = 0;
    qsizetype warnings = 0;
    for (const Finding& finding : std::as_const(findings_)) {
        // A row that counts the findings left out stands for all of them.
        const qsizetype count = finding.leftOut > 0 ? finding.leftOut : 1;
        errors += finding.severity == Severity::Error ? count : 0;
        warnings += finding.severity == Severity::Warning ? count : 0;
        const QString screen = finding.screen.isEmpty() ? tr("(no screen)") : finding.screen;
        QTreeWidgetItem*& group = screens[screen];
        if (!group) {
            group = new QTreeWidgetItem(list_, { screen });
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        const QString where
            = finding.line > 0 ? QStringLiteral("%1:%2").arg(finding.file).arg(finding.line) : finding.file;
        auto* item = new QTreeWidgetItem(group,
            { severityName(finding.severity) + QStringLiteral(" [") + finding.check + QLatin1Char(']'),
                finding.key.isEmpty() ? finding.tag : finding.tag + QLatin1Char('.') + finding.key, where,
                finding.message });
        if (finding.leftOut == 0) // the rest has no one place to lead to
            item->setData(0, Qt::UserRole, QVariant::fromValue(finding));
        item->setToolTip(3, finding.message);
    }
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);
    if (document_.isOpen())
        showStatus(state_, tr("Check: %1 errors, %2 warnings").arg(errors).arg(warnings));
}

} // namespace mte
