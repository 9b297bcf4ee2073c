#include "pages/SheetDocument.h"

#include "core/output/ComposedSheet.h"
#include "pages/PdfWriter.h"
#include "pages/SheetBook.h"

#include <vector>

namespace pellumo::gui {

namespace {

// A PDF's bytes (or the reason it failed) with its pages and what the composer said.
SheetDocument pdfSheetDocument(const PdfDocument& pdf, const QString& notice) {
    SheetDocument document;
    if (!pdf.error.isEmpty())
        document.bytes.error = pdf.error.toStdString();
    else
        document.bytes.bytes = pdf.bytes.toStdString();
    document.notice = notice;
    document.pages = pdf.pages;
    return document;
}

} // namespace

SheetDocument sheetDocument(core::ExportType type, const core::SheetFile& sheet, const SheetPageSetup& setup,
                            bool keyOnly) {
    SheetDocument document;
    if (type != core::ExportType::Pdf) {
        document.bytes = core::sheetFileBytes(type, sheet, keyOnly);
        return document;
    }
    if (sheet.items.empty())
        return pdfSheetDocument(pdfDocument(std::string(sheet.worksheet), sheet.font), {});
    const SheetComposer composer(sheet.items, sheet.options, setup,
                                 keyOnly ? SheetPart::KeyOnly : SheetPart::AsChosen);
    return pdfSheetDocument(pdfDocument(composer), composer.notice());
}

bool holdsClassSet(core::ExportType type) {
    return type == core::ExportType::Pdf || type == core::ExportType::Word;
}

namespace {

// Every variant's sheet, then every variant's key, as part asks, in one Word document.
core::ExportBytes classSetDocx(const core::ClassSet& set, const core::SheetOptions& options,
                               const SheetPageSetup& setup, SheetPart part) {
    const bool sheets = part != SheetPart::KeyOnly;
    const bool booklet = part == SheetPart::KeyOnly ||
                         (part == SheetPart::AsChosen && options.answers == core::AnswerMode::Pages);
    const core::OutputFont font{setup.fontFamily.toStdString(), setup.pointSize};
    // Every part's options first: a composed part refers to its options.
    struct Part {
        const core::ClassSetVariant* variant;
        bool key;
        core::SheetOptions options;
    };
    std::vector<Part> parts;
    for (const bool key : {false, true}) {
        if (key ? !booklet : !sheets)
            continue;
        for (const core::ClassSetVariant& variant : set.variants) {
            core::SheetOptions own = options;
            own.title = key ? core::bookletTitle(options.title, variant)
                            : core::variantTitle(options.title, variant.label);
            own.code = variant.sheet.code;
            own.answers = core::AnswerMode::None;
            parts.push_back({&variant, key, own});
        }
    }
    std::vector<core::ComposedSheet> composed;
    composed.reserve(parts.size());
    for (const Part& p : parts) {
        const core::VariantSheet& sheet = p.variant->sheet;
        composed.push_back(
            {sheet.items, p.options, sheet.worksheet, setup.perRow, font, p.key, sheet.sections});
    }
    return core::composedDocxBytes(composed);
}

} // namespace

SheetDocument classSetDocument(core::ExportType type, const core::ClassSet& set,
                               const core::SheetOptions& options, const SheetPageSetup& setup,
                               SheetPart part) {
    SheetDocument document;
    if (type == core::ExportType::Word) {
        document.bytes = classSetDocx(set, options, setup, part);
        return document;
    }
    if (type != core::ExportType::Pdf) {
        document.bytes.error = "多份卷子只能写成一个PDF文件或Word文件";
        return document;
    }
    const auto book = classSetBook(set, options, setup, part);
    return pdfSheetDocument(pdfDocument(*book), book->notice());
}

} // namespace pellumo::gui
