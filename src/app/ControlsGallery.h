// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace mte::app {

// One window showing every look of the two self-drawn controls, for
// checking them by eye (and by screenshot) without the editor.
class ControlsGallery : public QWidget {
    Q_OBJECT

public:
    explicit ControlsGallery(QWidget* parent = nullptr);
};

} // namespace mte::app
