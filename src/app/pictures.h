// The program's pictures, drawn in code: the window icon, the channel button's glyph and the
// About window's product picture.
#pragma once
#include "ui/picture.h"

TPicture ProgramIcon();
TPicture ChannelGlyph();
TPicture ProductPicture();
