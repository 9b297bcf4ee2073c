#pragma once
// Several composed sheets as one document, as a class set prints: each part starts on a new page
// and keeps its own title, footer, page numbers and code. A PDF file, a print job, the print
// preview and the print window's canvas all take a book, so a single sheet is a book of one part.

#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

#include "core/generation/ClassSet.h"
#include "core/sheet/SheetOptions.h"
#include "pages/SheetComposer.h"

class QImage;
class QPagedPaintDevice;
class QPainter;

namespace pellumo::gui {

class SheetBook {
public:
    void add(std::unique_ptr<SheetComposer> part);

    int partCount() const { return static_cast<int>(m_parts.size()); }
    const SheetComposer& part(int index) const { return *m_parts.at(static_cast<std::size_t>(index)); }
    int pageCount() const;
    // What a part said about its layout (smaller type, fewer a row); the first that said anything.
    QString notice() const;
    // The first part's page layout (every part of a book is laid out on the same paper).
    const QPageLayout& pageLayout() const;

    // Every page of every part onto a PDF writer or a printer whose painter is active, each part
    // from a new page. Returns the pages painted.
    int paint(QPagedPaintDevice& device, QPainter& painter) const;
    // A picture of a page of the book (counted over all parts), as SheetComposer::pageImage.
    QImage pageImage(int page, int width, int height) const;

private:
    std::vector<std::unique_ptr<SheetComposer>> m_parts;
};

// A class set as one book: every variant's sheet under the variant's title ("…（A卷）") with its
// own code in the footer, then the answer booklet: every variant's key in the same order, each
// from a new page and titled with its variant and code. options gives the title, the name line
// and "铺满整页". part AsChosen puts the booklet after the sheets when options.answers is Pages;
// SheetOnly leaves it out; KeyOnly is the booklet alone (a file of its own).
std::unique_ptr<SheetBook> classSetBook(const core::ClassSet& set, const core::SheetOptions& options,
                                        const SheetPageSetup& setup, SheetPart part = SheetPart::AsChosen);

} // namespace pellumo::gui
