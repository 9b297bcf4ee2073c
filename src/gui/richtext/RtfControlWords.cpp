/*
 * Looks up RTF control-word names in a table built once, giving each name the Word the reader acts
 * on. Several names share one Word, some entries carry a character, and a long list of
 * destinations maps to Word::Skip. findControlWord returns a pointer into that table, or null for
 * an unknown name.
 */
#include "gui/richtext/RtfControlWords.h"

#include <unordered_map>

namespace pellumo::gui {

namespace {

const std::unordered_map<std::string_view, WordInfo>& words() {
    // A function-local static is built on the first call and, by C++ rules, only once even with
    // concurrent callers. Its string_view keys view string literals, which last for the whole run.
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        // sect, page and row map to the same Par as par, and cell maps to the same Tab as tab. In
        // the Char entries the second value is the Unicode code point to insert; for example,
        // emdash gives U+2014.
        std::unordered_map<std::string_view, WordInfo> t{
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCpg}},
            {"deff", {Word::Deff}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"par", {Word::Par}},
            {"sect", {Word::Par}},
            {"page", {Word::Par}},
            {"row", {Word::Par}},
            {"line", {Word::Line}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Tab}},
            {"pard", {Word::Pard}},
            {"plain", {Word::Plain}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"f", {Word::Font}},
            {"fs", {Word::FontSize}},
            {"cf", {Word::Foreground}},
            {"cb", {Word::Background}},
            {"highlight", {Word::Background}},
            {"chcbpat", {Word::Background}},
            {"qc", {Word::AlignCenter}},
            {"qr", {Word::AlignRight}},
            {"qj", {Word::AlignJustify}},
            {"ql", {Word::AlignLeft}},
            {"sa", {Word::SpaceAfter}},
            {"sb", {Word::SpaceBefore}},
            {"uc", {Word::UnicodeSkip}},
            {"u", {Word::Unicode}},
            {"bin", {Word::Bin}},
            {"fcharset", {Word::Charset}},
            {"cpg", {Word::CodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"emdash", {Word::Char, 0x2014}},
            {"endash", {Word::Char, 0x2013}},
            {"bullet", {Word::Char, 0x2022}},
            {"lquote", {Word::Char, 0x2018}},
            {"rquote", {Word::Char, 0x2019}},
            {"ldblquote", {Word::Char, 0x201C}},
            {"rdblquote", {Word::Char, 0x201D}},
            {"enspace", {Word::Char, 0x2002}},
            {"emspace", {Word::Char, 0x2003}},
            {"qmspace", {Word::Char, 0x2005}},
            {"zwj", {Word::Char, 0x200D}},
            {"zwnj", {Word::Char, 0x200C}},
        };
        // Each underline style word becomes plain Underline, so the style itself is not kept, only
        // that underlining is on.
        for (std::string_view ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(ul, WordInfo{Word::Underline});
        // Destinations whose content is not shown.
        t.emplace("pict", WordInfo{Word::Picture});
        // Only PNG and JPEG picture data have words of their own; other picture formats inside
        // \pict find no entry here.
        t.emplace("pngblip", WordInfo{Word::PngBlip});
        t.emplace("jpegblip", WordInfo{Word::JpegBlip});
        // These carry a picture's intended size and scale rather than its data, so they get words
        // apart from the blip words.
        t.emplace("picwgoal", WordInfo{Word::PictureWidthGoal});
        t.emplace("pichgoal", WordInfo{Word::PictureHeightGoal});
        t.emplace("picscalex", WordInfo{Word::PictureScaleX});
        t.emplace("picscaley", WordInfo{Word::PictureScaleY});
        // emplace leaves an existing key untouched, so a name here that was already in the table
        // would keep its earlier meaning. None of these names repeats one above.
        for (std::string_view skip : {"info",
                                      "stylesheet",
                                      "header",
                                      "footer",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "footnote",
                                      "object",
                                      "objdata",
                                      "fldinst",
                                      "themedata",
                                      "colorschememapping",
                                      "latentstyles",
                                      "datastore",
                                      "xmlnstbl",
                                      "listtable",
                                      "listoverridetable",
                                      "rsidtbl",
                                      "revtbl",
                                      "filetbl",
                                      "pgdsctbl",
                                      "author",
                                      "operator",
                                      "title",
                                      "subject",
                                      "comment",
                                      "doccomm",
                                      "keywords",
                                      "company",
                                      "nonshppict",
                                      "bkmkstart",
                                      "bkmkend",
                                      "annotation",
                                      "atnid",
                                      "atnauthor",
                                      "txe",
                                      "xe",
                                      "tc",
                                      "template",
                                      "shp",
                                      "shpinst",
                                      "do",
                                      "generator",
                                      "mmathPr",
                                      "ftnsep",
                                      "ftnsepc",
                                      "ftncn",
                                      "aftnsep",
                                      "aftnsepc",
                                      "aftncn",
                                      "panose",
                                      "falt",
                                      "fname",
                                      "private",
                                      "userprops"})
            t.emplace(skip, WordInfo{Word::Skip});
        return t;
    }();
    return table;
}

} // namespace

// Matching is exact and case-sensitive, as the stored "mmathPr" shows. The returned pointer stays
// valid for the program's life because the table is never changed after it is built.
const WordInfo* findControlWord(std::string_view name) {
    const auto& table = words();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace pellumo::gui
