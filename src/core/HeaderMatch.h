// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace mte {

// How a screen's listing and the check match section headers against a
// screen's upper-cased "[Prefix".

// Whether the line, upper-cased, starts with upperStart. Each character
// maps to its capitals alone and to at least one code unit, so as many
// characters as upperStart has units decide, at most two units each.
bool startsUpperCased(const QString& line, const QString& upperStart);

bool isAsciiText(const QString& text);

// The same for an ASCII line, on its bytes, without decoding it.
bool startsUpperCasedAscii(QByteArrayView line, const QString& upperStart);

} // namespace mte
