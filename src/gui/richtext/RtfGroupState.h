#pragma once
// What an RTF group carries and its nested groups inherit: where its text goes, the character
// properties of its text and the properties of its paragraph. The reader saves it on "{" and
// restores it on "}"; the formatting control words change it (see RtfFormatWords).

namespace pellumo::gui {

// Where the text of a group goes: into the document, nowhere, into one of the tables, or into a
// picture's data (hexadecimal digits).
enum class RtfDestination : unsigned char { Text, Skip, FontTable, ColorTable, Picture };

enum class RtfAlignment : unsigned char { Left, Center, Right, Justify };

// The size of text that sets none, in half-points (12 pt).
constexpr int kRtfDefaultHalfPoints = 24;

// Character properties; what a run of text shares.
struct RtfCharProps {
    int font = -1; // RTF font number; -1 means the document's default font (\deff)
    int sizeHalf = kRtfDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = -1; // colour table index, -1 automatic
    int background = -1; // colour table index, -1 none
    bool operator==(const RtfCharProps&) const = default;
};

struct RtfGroupState {
    RtfDestination dest = RtfDestination::Text;
    RtfCharProps chars;
    int unicodeSkip = 1; // \ucN
    RtfAlignment align = RtfAlignment::Left;
    int spaceBefore = 0; // twips
    int spaceAfter = 0;  // twips
};

} // namespace pellumo::gui
