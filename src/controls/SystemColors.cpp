// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SystemColors.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace mte::controls {

namespace {

// Palette stand-ins for the system colour numbers; see docs/controls.md.
struct RoleFor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

std::optional<RoleFor> roleFor(quint32 index)
{
    using P = QPalette;
    switch (index) {
    case 0x00:
        return RoleFor { P::Active, P::Button }; // scroll bar
    case 0x01:
        return RoleFor { P::Active, P::Dark }; // desktop
    case 0x02:
        return RoleFor { P::Active, P::Highlight }; // active caption
    case 0x03:
        return RoleFor { P::Inactive, P::Highlight }; // inactive caption
    case 0x04:
        return RoleFor { P::Active, P::Window }; // menu background
    case 0x05:
        return RoleFor { P::Active, P::Base }; // window background
    case 0x06:
        return RoleFor { P::Active, P::Shadow }; // window frame
    case 0x07:
        return RoleFor { P::Active, P::WindowText }; // menu text
    case 0x08:
        return RoleFor { P::Active, P::Text }; // window text
    case 0x09:
        return RoleFor { P::Active, P::HighlightedText }; // caption text
    case 0x0C:
        return RoleFor { P::Active, P::Mid }; // application workspace
    case 0x0D:
        return RoleFor { P::Active, P::Highlight }; // selection
    case 0x0E:
        return RoleFor { P::Active, P::HighlightedText }; // selected text
    case 0x0F:
        return RoleFor { P::Active, P::Button }; // face of 3-D objects
    case 0x10:
        return RoleFor { P::Active, P::Dark }; // 3-D shadow
    case 0x11:
        return RoleFor { P::Disabled, P::Text }; // disabled text
    case 0x12:
        return RoleFor { P::Active, P::ButtonText }; // button text
    case 0x14:
        return RoleFor { P::Active, P::Light }; // 3-D highlight
    case 0x15:
        return RoleFor { P::Active, P::Shadow }; // 3-D dark shadow
    case 0x16:
        return RoleFor { P::Active, P::Midlight }; // 3-D light
    case 0x17:
        return RoleFor { P::Active, P::ToolTipText }; // tooltip text
    case 0x18:
        return RoleFor { P::Active, P::ToolTipBase }; // tooltip background
    default:
        return std::nullopt;
    }
}

} // namespace

QColor resolveControlColor(quint32 value)
{
    if (isSystemColor(value)) {
        const auto r = roleFor(value & 0xFFu);
        if (!r)
            return QColor(0, 0, 0);
        QColor c = QApplication::palette().color(r->group, r->role);
        c.setAlpha(255);
        return c;
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 resolveControlColorRgb(quint32 value)
{
    return toControlColor(resolveControlColor(value));
}

quint32 toControlColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace mte::controls
