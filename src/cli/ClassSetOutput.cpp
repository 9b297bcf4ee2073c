/*
 * Makes a class set of exercise sheets from a job and turns it into the bytes to write. The set is
 * made first through a variant maker that runs on the host, and a refused set ends the work with
 * its refusal as the error. JSON is produced straight from the set. For PDF, a display-less Qt
 * application lays the set out as a book and renders it; when answers go to a file, a second
 * key-only book from the same set, options and page setup becomes the booklet.
 */
#include "ClassSetOutput.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "CliArgs.h"
#include "SheetJson.h"
#include "core/generation/HeadlessHost.h"
#include "gui/output/PdfWriter.h"
#include "gui/output/SheetBook.h"

namespace pellumo::cli {

namespace {

// Renders a laid-out book; on failure it copies the renderer's message into error and returns
// nothing.
std::optional<std::string> pdfBytes(const gui::SheetBook& book, std::string& error) {
    const gui::PdfDocument pdf = gui::pdfDocument(book);
    if (!pdf.error.isEmpty()) {
        error = pdf.error.toStdString();
        return std::nullopt;
    }
    return pdf.bytes.toStdString();
}

} // namespace

bool isClassSetFormat(const std::string& format) {
    return format == "pdf" || format == "json";
}

std::optional<core::ClassSetRequest> classSetRequestFrom(const std::string& copies) {
    core::ClassSetRequest request;
    // "AB" is tested before any number, so "ab" or "Ab" gives a pair labelled A and B instead of a
    // failed parse.
    if (copies.size() == 2 && (copies[0] == 'A' || copies[0] == 'a') &&
        (copies[1] == 'B' || copies[1] == 'b')) {
        request.copies = 2;
        request.naming = core::VariantNaming::AB;
        return request;
    }
    // Any other text must be a whole number in the core's copy range: "3" gives three copies with
    // the request's default naming, while "x" gives nothing.
    const auto count = parseInteger(copies, core::kFewestCopies, core::kMostCopies);
    if (!count)
        return std::nullopt;
    request.copies = static_cast<int>(*count);
    return request;
}

ClassSetFiles classSetFiles(const ClassSetJob& job, core::HeadlessHost& host) {
    ClassSetFiles files;
    files.set =
        core::makeClassSet(job.request, core::recipeVariantMaker(job.settings, {}, job.stallLimit, &host));
    // A refused set writes nothing: bytes stay empty and error holds the refusal.
    if (!files.set.ok()) {
        files.error = files.set.refusal;
        return files;
    }
    if (job.format == "json") {
        files.bytes = classSetJson(job.request.seed, job.settings, files.set);
        return files;
    }

    // The application must outlive both books, so it is held until the function returns.
    const std::unique_ptr<QGuiApplication> application = gui::guiApplicationWithoutDisplay();
    const gui::SheetPageSetup setup{gui::a4PageLayout(gui::kDefaultMargins, QPageLayout::Portrait),
                                    QString::fromStdString(job.font.name), job.font.size,
                                    job.settings.exercisesPerRow};
    const auto book = gui::classSetBook(files.set, job.options, setup);
    // A layout notice is only reported on standard error; the PDF is still produced.
    if (!book->notice().isEmpty())
        std::fprintf(stderr, "pellumo-cli generate: %s\n", book->notice().toStdString().c_str());
    auto bytes = pdfBytes(*book, files.error);
    if (!bytes)
        return files;
    files.bytes = std::move(*bytes);
    // If the booklet fails, error is set while bytes already hold the main PDF.
    if (job.options.answers == core::AnswerMode::File) {
        auto booklet =
            pdfBytes(*gui::classSetBook(files.set, job.options, setup, gui::SheetPart::KeyOnly), files.error);
        if (!booklet)
            return files;
        files.booklet = std::move(*booklet);
    }
    return files;
}

} // namespace pellumo::cli
