// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainTheme.h"

#include "ThemeBuilder.h"

using namespace Qt::StringLiterals;

namespace demogame {

// Builds the small theme in memory and returns it as the bytes of an ini file. The builder writes
// each call straight into the document, which is turned into bytes once all screens are in.
// Colours are defined first and then used by name. The texture names (Background, Box, Button,
// Dot) must be keys of both skins that Skins.cpp writes to the Plain folder.
QByteArray plainTheme()
{
    IniDocument doc;
    ThemeBuilder t(doc);
    t.header(u"Plain"_s, u"Demo Author"_s);
    // The names on the left are what every .color and .dcolor below refers to, so renaming one
    // means changing those too.
    t.colors({ { u"Line"_s, u"90 90 90"_s }, { u"Text"_s, u"30 30 30"_s }, { u"Mark"_s, u"200 40 40"_s } });

    t.screen(u"Loading"_s, u"Loading Screen"_s, u"Background"_s);
    t.text(u"LoadingText1"_s,
        { .x = 400, .y = 290, .text = u"LOADING_PLEASE_WAIT"_s, .size = 10, .align = 1, .color = u"Text"_s });

    t.screen(u"Main"_s, u"Main Screen"_s, u"Background"_s);
    t.image(u"MainStatic1"_s, { .tex = u"Box"_s, .x = 280, .y = 100, .w = 240, .h = 300 });
    t.text(u"MainText1"_s,
        { .x = 40, .y = 30, .text = u"TITLE_MAIN"_s, .font = 1, .size = 12, .color = u"Text"_s });
    // Paired with names by index; a new entry needs both arrays and the loop bound changed.
    const QString captions[] = { u"MENU_SOLO"_s, u"MENU_OPTIONS"_s, u"MENU_EXIT"_s };
    const QString names[] = { u"MainButtonSolo"_s, u"MainButtonOptions"_s, u"MainButtonExit"_s };
    // The buttons start at y 130, 200 and 270, and the last ends at 310, inside the box that spans
    // 100 to 400.
    for (int i = 0; i < 3; ++i)
        t.button(names[i],
            { .tex = u"Button"_s,
                .x = 300,
                .y = 130 + 70 * i,
                .w = 200,
                .h = 40,
                .color = u"Mark"_s,
                .dcolor = u"Line"_s },
            { { .x = 100, .y = 8, .text = captions[i], .size = 9, .align = 1, .color = u"Text"_s } });
    // Comes after the box because images are drawn in list order: x 270 to 286 straddles the box's
    // left edge at 280.
    t.image(u"MainStaticDot"_s,
        { .tex = u"Dot"_s,
            .x = 270,
            .y = 140,
            .w = 16,
            .h = 16,
            .type = u"Font Black"_s,
            .color = u"Mark"_s });

    t.screen(u"Song"_s, u"Song Screen"_s, u"Background"_s);
    t.text(u"SongTextArtist"_s,
        { .x = 400,
            .y = 400,
            .text = u"SONG_ARTIST"_s,
            .font = 1,
            .size = 10,
            .align = 1,
            .color = u"Text"_s });
    t.text(u"SongTextTitle"_s,
        { .x = 400, .y = 430, .text = u"SONG_TITLE"_s, .size = 9, .align = 1, .color = u"Line"_s });

    t.screen(u"Options"_s, u"Options Screen"_s, u"Background"_s);
    t.text(u"OptionsText1"_s,
        { .x = 40, .y = 30, .text = u"OPTIONS_TITLE"_s, .font = 1, .size = 12, .color = u"Text"_s });
    t.button(u"OptionsButtonExit"_s,
        { .tex = u"Button"_s,
            .x = 300,
            .y = 500,
            .w = 200,
            .h = 40,
            .color = u"Mark"_s,
            .dcolor = u"Line"_s },
        { { .x = 100, .y = 8, .text = u"MENU_BACK"_s, .size = 9, .align = 1, .color = u"Text"_s } });

    t.screen(u"ErrorPopup"_s, u"Error Popup"_s, u"Background"_s);
    t.image(u"ErrorPopupStatic1"_s, { .tex = u"Box"_s, .x = 200, .y = 200, .w = 400, .h = 200 });
    t.text(u"ErrorPopupText"_s,
        { .x = 400, .y = 250, .text = u"POPUP_ERROR"_s, .size = 9, .align = 1, .color = u"Mark"_s });
    // ASCII is enough because each string above is plain ASCII.
    return doc.bytes(IniDocument::Encoding::Ascii);
}

} // namespace demogame
