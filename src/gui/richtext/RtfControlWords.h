#pragma once
// The RTF control words the reader acts on, by name: what each one does, and the destinations
// whose content is never shown. A word not in the table is ignored.

#include <string_view>

namespace pellumo::gui {

enum class Word {
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    FontTable,
    ColorTable,
    Skip,
    Par,
    Line,
    Tab,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Font,
    FontSize,
    Foreground,
    Background,
    AlignCenter,
    AlignRight,
    AlignJustify,
    AlignLeft,
    SpaceAfter,
    SpaceBefore,
    UnicodeSkip,
    Unicode,
    Bin,
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    Char,
    // A picture: the destination, its format and its size on the page.
    Picture,
    PngBlip,
    JpegBlip,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY
};

struct WordInfo {
    Word word;
    char16_t ch = 0; // for Word::Char
};

// The entry of a control word; null when the reader ignores it.
const WordInfo* findControlWord(std::string_view name);

} // namespace pellumo::gui
