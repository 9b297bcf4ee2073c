#pragma once
// The output box of the main window: a rich-text box that shows worksheets given as RTF bytes,
// can be edited, and copies its whole content to the clipboard as RTF, HTML and plain text.
// The window gives it its control name (objectName "outputBox").

#include <QString>
#include <QTextEdit>

#include <string>
#include <string_view>

class QMimeData;

namespace pellumo::gui {

// What loadFile did: ok, or the message for the caller's message box (the box is then unchanged).
struct LoadResult {
    bool ok = false;
    QString error;
    bool linesSplit = false; // lines too long to lay out quickly were shown split (see loadFile)
};

class OutputBox : public QTextEdit {
    Q_OBJECT
public:
    // Files larger than this are refused by loadFile.
    static constexpr qint64 maxFileSize = 20 * 1024 * 1024;
    // Paragraphs longer than this many characters are shown split into pieces of shownPiece
    // characters: the layout of a paragraph costs more than its length (without a break
    // opportunity, every line of it is looked for across the rest of the paragraph), and one line of
    // megabytes would freeze the window for minutes. A worksheet's rows stay far below this length,
    // so files the program wrote open as they were saved.
    static constexpr int maxShownParagraph = 4096;
    static constexpr int shownPiece = 256;

    explicit OutputBox(QWidget* parent = nullptr);

    // How long lines are laid out: text in general wraps at the box's width; the rows of a
    // worksheet are kept whole, and the box scrolls sideways where a row is wider than the box, so
    // that no exercise is ever broken over two lines (a broken one reads as two wrong exercises).
    enum class Lines { Wrapped, KeptWhole };
    void setLines(Lines lines);
    Lines lines() const;

    // Replaces the content with the RTF, laid out with `lines`. False (box unchanged) when the
    // bytes are not RTF at all.
    bool showRtf(const std::string& bytes, Lines lines = Lines::Wrapped);
    bool showRtf(const QByteArray& bytes, Lines lines = Lines::Wrapped);

    // Appends worksheet text at the end of the content, in the default format: "\r\n" starts a new
    // paragraph and, when `underlineMarkers`, the worksheet's markers "\ul " and "\ulnone " turn
    // underlining on and off. Far cheaper than showing the whole worksheet again; a run shows its
    // growth this way and the whole rendered worksheet once at its end.
    void appendWorksheetText(std::string_view text, bool underlineMarkers);

    // The format of text typed into the box and of content without its own font: the given
    // family and size, automatic colour, no bold, italic, underline or strike-out.
    void setDefaultFormat(const QString& family, int pointSize);
    QString defaultFamily() const { return m_family; }
    int defaultPointSize() const { return m_pointSize; }

    // The whole content, as it is shown now (edits included).
    QByteArray toRtf() const;
    QMimeData* contentMimeData() const;

    // Copy all: RTF ("text/rtf", and "Rich Text Format" on Windows), HTML and plain text of the
    // whole content on the clipboard. The selection and the caret stay where they were.
    void copyAll();
    // Cut all: the same copy, then the box is emptied.
    void cutAll();
    // Pastes the clipboard at the caret; RTF on the clipboard keeps its formatting.
    void pasteClipboard();

    // Shows a file (wrapped at the box's width): RTF formatted, other text as text (UTF-8 or GBK, whichever
    // it is). Only regular files up to maxFileSize are read; longer paragraphs than maxShownParagraph are
    // split into pieces of shownPiece characters.
    LoadResult loadFile(const QString& path);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void swapInDocument(class QTextDocument* document);
    void applyDefaultFormatTo(class QTextDocument* document) const;

    QString m_family;
    int m_pointSize = 0;
};

} // namespace pellumo::gui
