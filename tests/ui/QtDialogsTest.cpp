#include "ui/QtDialogs.h"

#include <gtest/gtest.h>

namespace mte {
namespace {

TEST(QtDialogs, GameFiltersBecomeQtFilters)
{
    EXPECT_EQ(
        qtFileFilter(QStringLiteral("Melodrex (Melx.exe)|Melx.exe")), QStringLiteral("Melodrex (Melx.exe)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral(
                  "All supported image files (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png")),
        QStringLiteral("All supported image files (*.bmp *.gif *.jpg *.png)"));
    EXPECT_EQ(
        qtFileFilter(QStringLiteral("Images|*.png|All|*.*")), QStringLiteral("Images (*.png);;All (*.*)"));
}

} // namespace
} // namespace mte
