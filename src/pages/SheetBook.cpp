/*
 * Keeps a list of owned composers and presents them as one continuous document. Page counts add up
 * across parts, painting walks every part's pages in order on one device, and a book page index is
 * reduced part by part to a page within one part. classSetBook builds such a book for a class set:
 * first one sheet composer per variant, then, when asked, one key composer per variant.
 */
#include "pages/SheetBook.h"

#include <QImage>
#include <QPagedPaintDevice>

namespace pellumo::gui {

// Parts appear in the order they are added. Every member dereferences them, so each part must be
// non-null.
void SheetBook::add(std::unique_ptr<SheetComposer> part) {
    m_parts.push_back(std::move(part));
}

int SheetBook::pageCount() const {
    int pages = 0;
    for (const auto& part : m_parts)
        pages += part->pageCount();
    return pages;
}

// The first non-empty notice in part order wins; an empty book or silent parts give an empty
// string.
QString SheetBook::notice() const {
    for (const auto& part : m_parts) {
        if (!part->notice().isEmpty())
            return part->notice();
    }
    return {};
}

const QPageLayout& SheetBook::pageLayout() const {
    // A static default layout lets an empty book still return a reference.
    static const QPageLayout none;
    return m_parts.empty() ? none : m_parts.front()->pageLayout();
}

int SheetBook::paint(QPagedPaintDevice& device, QPainter& painter) const {
    // One target, the device's full page size in device pixels, serves every part.
    const QRectF target(0, 0, device.width(), device.height());
    int painted = 0;
    for (const auto& part : m_parts) {
        for (int page = 0; page < part->pageCount(); ++page) {
            // A new page starts only between pages, so a part with no pages adds no blank sheet.
            // If newPage fails, painting stops and the pages painted so far are returned.
            if (painted > 0 && !device.newPage())
                return painted;
            part->paintPage(painter, page, target);
            ++painted;
        }
    }
    return painted;
}

// For example, with parts of 2 and 3 pages, page 3 skips the first part, becomes page 1 and is
// drawn from the second part. An index past the last page gives a white image of the size asked.
QImage SheetBook::pageImage(int page, int width, int height) const {
    for (const auto& part : m_parts) {
        if (page < part->pageCount())
            return part->pageImage(page, width, height);
        page -= part->pageCount();
    }
    QImage blank(width, height, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

namespace {

// A variant of a sheet of sections is laid out under its own sections.
SheetPageSetup variantSetup(const SheetPageSetup& setup, const core::ClassSetVariant& variant) {
    // Only the sections are replaced, and only when the variant has its own; otherwise the shared
    // setup is kept.
    SheetPageSetup own = setup;
    if (!variant.sheet.sections.empty())
        own.sections = variant.sheet.sections;
    return own;
}

} // namespace

std::unique_ptr<SheetBook> classSetBook(const core::ClassSet& set, const core::SheetOptions& options,
                                        const SheetPageSetup& setup, SheetPart part) {
    auto book = std::make_unique<SheetBook>();
    if (part != SheetPart::KeyOnly) {
        for (std::size_t v = 0; v < set.variants.size(); ++v) {
            const core::ClassSetVariant& variant = set.variants[v];
            core::SheetOptions sheet = options;
            sheet.title = core::variantTitle(options.title, variant.label);
            sheet.code = variant.sheet.code;
            // Variants are numbered from 1 in set order.
            sheet.variant = static_cast<int>(v) + 1;
            // SheetOnly keeps each variant's key out of its sheet; all keys are gathered after the
            // sheets into the booklet.
            book->add(std::make_unique<SheetComposer>(variant.sheet.items, sheet,
                                                      variantSetup(setup, variant), SheetPart::SheetOnly));
        }
    }
    // A booklet is added for KeyOnly, or for AsChosen when answers go on their own pages;
    // SheetOnly never gets one.
    const bool booklet = part == SheetPart::KeyOnly ||
                         (part == SheetPart::AsChosen && options.answers == core::AnswerMode::Pages);
    if (!booklet)
        return book;
    // The keys follow the same variant order as the sheets. Each key is its own KeyOnly part, so
    // paint starts each one on a new page.
    for (const core::ClassSetVariant& variant : set.variants) {
        core::SheetOptions key = options;
        key.title = core::bookletTitle(options.title, variant);
        key.code = variant.sheet.code;
        book->add(std::make_unique<SheetComposer>(variant.sheet.items, key, variantSetup(setup, variant),
                                                  SheetPart::KeyOnly));
    }
    return book;
}

} // namespace pellumo::gui
