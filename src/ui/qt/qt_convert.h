// Conversions from the window layer's values to Qt's.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>

#include "platform/text.h"
#include "ui/font.h"
#include "ui/picture.h"

QString ToQString(const String& text);
String FromQString(const QString& text);
QFont ToQFont(const TFont& font);
// A theme colour is looked up in the palette.
QColor ToQColor(TColor color, const QPalette& palette);
QImage ToQImage(const TPicture& picture);
