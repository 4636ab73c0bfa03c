#include "PanelIcons.h"

#include <QString>

// The icons live in the ui library's resources; a static library has to
// register them itself, and a panel may be made before the main window.
static void InitPanelResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace mte {

namespace {

    QIcon ResourceIcon(const char* path)
    {
        static const bool registered = (InitPanelResources(), true);
        (void)registered;
        return QIcon(QString::fromLatin1(path));
    }

} // namespace

QIcon PlusIcon() { return ResourceIcon(":/icons/plus.png"); }
QIcon MinusIcon() { return ResourceIcon(":/icons/minus.png"); }
QIcon FolderIcon() { return ResourceIcon(":/icons/folder.png"); }

} // namespace mte
