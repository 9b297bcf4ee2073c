/*
 * Turns a scan file into a list of 8-bit grey page images, or into no pages with a Chinese message
 * that quotes the file's name. loadScanPages first requires a regular file, then picks a reader by
 * the lower-cased extension. PDFs are rendered page by page through Poppler at kPdfRenderDpi, and
 * PNG and JPEG files are decoded from their raw bytes. Each reader returns either all of its pages
 * or none, so a caller only needs to check whether error is empty.
 */
#include "grading/ScanSource.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <poppler-qt6.h>

namespace pellumo::grading {

namespace {

// Lower-casing lets ".PDF" or ".Jpg" match below. extension() keeps the dot and is empty for a
// name without one, and an empty extension falls through to the refusal.
std::string lowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// u8string yields UTF-8 bytes whatever the platform's native path encoding is, so Chinese names
// survive both QString::fromStdString and the messages.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string named(const std::filesystem::path& file) {
    return "“" + utf8(file.filename()) + "”";
}

cv::Mat greyOf(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the QImage's buffer with its own row stride, which may be padded past the
    // width. clone() copies it because grey is destroyed on return; the const_cast only satisfies
    // cv::Mat's constructor, and the view is never written.
    cv::Mat view(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.constBits()),
                 size_t(grey.bytesPerLine()));
    return view.clone();
}

ScanPages pdfPages(const std::filesystem::path& file) {
    ScanPages result;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromStdString(utf8(file)));
    // A password-locked document cannot be rendered, so it is refused like an unreadable one.
    if (!document || document->isLocked()) {
        result.error = "无法打开 PDF 文件" + named(file) + "（文件损坏或有密码）";
        return result;
    }
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        const QImage image = page ? page->renderToImage(kPdfRenderDpi, kPdfRenderDpi) : QImage();
        // If one page fails to render, the pages already rendered are dropped. For example, a
        // failure on page 3 of 5 returns no pages and a message naming page 3.
        if (image.isNull()) {
            result.error = "PDF 文件" + named(file) + "的第 " + std::to_string(i + 1) + " 页无法读出";
            result.pages.clear();
            return result;
        }
        result.pages.push_back(greyOf(image));
    }
    // A PDF that opens but has zero pages is still a failure, so an empty page list always comes
    // with a message.
    if (result.pages.empty())
        result.error = "PDF 文件" + named(file) + "没有页面";
    return result;
}

ScanPages picture(const std::filesystem::path& file) {
    ScanPages result;
    // Read through a stream so that a Chinese file name works wherever OpenCV's own file
    // functions would not take it.
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields no bytes, and imdecode is then skipped rather than given
    // empty input.
    const std::vector<uchar> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    cv::Mat image;
    // Decoding as grey matches the single-channel images made from PDF pages, so colour photos
    // come out the same way.
    if (!bytes.empty())
        image = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
    if (image.empty()) {
        result.error = "无法读取图片" + named(file) + "（不是 PNG 或 JPEG 图片，或文件损坏）";
        return result;
    }
    result.pages.push_back(image);
    return result;
}

} // namespace

ScanPages loadScanPages(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw. A missing path, a directory or an unreachable path
    // all count as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        ScanPages result;
        result.error = "找不到文件" + named(file);
        return result;
    }
    const std::string extension = lowerExtension(file);
    if (extension == ".pdf")
        return pdfPages(file);
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
        return picture(file);
    ScanPages result;
    result.error = "不认识的扫描文件" + named(file) + "：只读 PDF、PNG 和 JPEG";
    return result;
}

} // namespace pellumo::grading
