// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelIcons.h"

#include <QString>

// The icons live in the ui library's resources; a static library has to
// register them itself, and a panel may be made before the main window.
static void initPanelResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace mte {

namespace {

QIcon resourceIcon(const char* path)
{
    static const bool registered = (initPanelResources(), true);
    (void)registered;
    return QIcon(QString::fromLatin1(path));
}

} // namespace

QIcon plusIcon()
{
    return resourceIcon(":/icons/plus.png");
}
QIcon minusIcon()
{
    return resourceIcon(":/icons/minus.png");
}
QIcon folderIcon()
{
    return resourceIcon(":/icons/folder.png");
}

} // namespace mte
