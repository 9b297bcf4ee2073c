#pragma once
// The reading of RTF bytes: the group stack, control words and symbols, the code pages of raw
// and escaped bytes, \uN with its stand-in characters, and the font and colour tables. The text
// and its formats go to an RtfDocumentBuilder at the cursor. Input is read once, front to back,
// whatever it holds (see RtfReader for what is tolerated).

#include "core/text/CodePage.h"
#include "gui/richtext/RtfColorTable.h"
#include "gui/richtext/RtfControlWords.h"
#include "gui/richtext/RtfDocumentBuilder.h"
#include "gui/richtext/RtfFontTable.h"
#include "gui/richtext/RtfGroupState.h"

#include <QByteArray>
#include <QByteArrayView>

#include <string_view>
#include <vector>

class QTextCursor;

namespace pellumo::gui {

class RtfParser {
public:
    // With formatLastBlock, the last paragraph takes the paragraph properties in force where the
    // document ends (reading a whole document); without, the paragraph the cursor stands in keeps
    // its own (pasting into one).
    RtfParser(QTextCursor& cursor, bool formatLastBlock);

    void run(QByteArrayView input);

private:
    // Groups.
    void pushGroup();
    void popGroup();

    // Control words and symbols; each returns where reading goes on.
    const char* control(const char* p, const char* end);
    const char* controlWord(const char* p, const char* end);
    const char* controlSymbol(char c, const char* p, const char* end);
    bool consumeSkip();
    void symbol(char16_t ch);
    void word(std::string_view name, bool hasParam, int param);
    void documentWord(const WordInfo& info, bool hasParam, int param);
    void fontTableWord(Word word, int param, bool hasParam);
    void unicode(int param);
    void finishFontName();
    // Pictures.
    void pictureWord(Word word, int param);
    void pictureByte(unsigned char byte);
    void finishPicture();

    // Text.
    void textByte(unsigned char byte);
    void tableByte(unsigned char byte);
    int codePageNow();
    void flushBytes();
    QString decodedBytes();
    void appendChar(char16_t ch);
    void paragraph();

    const bool m_formatLastBlock;
    RtfGroupState m_state;
    std::vector<RtfGroupState> m_stack;
    int m_overflow = 0;
    bool m_done = false;
    int m_codePage;
    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfDocumentBuilder m_document;
    int m_skipChars = 0;
    QByteArray m_bytes;
    bool m_afterCr = false;
    bool m_lastBlockFormatted = false;
    core::CodePageDecoder m_decoder;

    // The picture being read: its data from the hexadecimal digits, its size on the page.
    struct Picture {
        QByteArray data;
        int pendingNibble = -1;
        bool known = false; // PNG or JPEG, which the document can show
        int widthGoal = 0;  // twips
        int heightGoal = 0; // twips
        int scaleX = 100;   // percent
        int scaleY = 100;
    } m_picture;
};

} // namespace pellumo::gui
