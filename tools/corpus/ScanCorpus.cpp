/*
 * Turns a printed page into a faulted scan and records how it was made. make inks each cell order
 * onto a grey copy of the page: held-out digit samples through writeDigits and penDigit, ticks,
 * and minus signs. It then darkens the page unevenly, turns and warps it into a larger image,
 * blurs it, adds noise and encodes it, storing each drawn fault and the page-to-image homography
 * in the CorpusPage. cellCorners maps a cell box through that homography, and writeTruth writes
 * the faults and cells, with samples and mapped corners, as JSON. All randomness is drawn in a
 * fixed order from the generator passed in.
 */
#include "ScanCorpus.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "grading/CellInk.h"

namespace pellumo::corpus {

namespace {

constexpr double kPi = 3.14159265358979323846;

// high must be at least low; with 0..3 the draw is taken modulo 4.
int uniformInt(std::mt19937& random, int low, int high) { // [low, high]
    return low + int(random() % uint32_t(high - low + 1));
}

// Lays ink of the given darkness (0–255, the share of ink) over the page at `at`, in the
// pen's grey: paper shows through where the ink is thin, as it does on paper.
void layInk(cv::Mat& page, const cv::Mat& darkness, cv::Point at, double inkGrey) {
    // The ink rectangle is clipped to the page, so a mark near the edge loses its outside part.
    // Ink rows are indexed relative to at.
    const cv::Rect place = cv::Rect(at, darkness.size()) & cv::Rect(0, 0, page.cols, page.rows);
    for (int y = place.y; y < place.y + place.height; ++y) {
        uchar* row = page.ptr<uchar>(y);
        const uchar* ink = darkness.ptr<uchar>(y - at.y);
        for (int x = place.x; x < place.x + place.width; ++x) {
            // Blends the paper towards the pen's grey by the ink share. Paper at 255 under full
            // ink with grey 40 gives 40; under half ink (128) it gives about 147.
            const double share = ink[x - at.x] / 255.0;
            row[x] = cv::saturate_cast<uchar>(row[x] * (1 - share) + inkGrey * share);
        }
    }
}

// The digit of a sample as a pen would write it, `height` pixels tall: its darkness taken
// from the sheet, stroke made thinner or thicker, slanted and turned a little.
cv::Mat penDigit(const grading::DigitSample& sample, int height, std::mt19937& random) {
    // Centres a kSide square inside the sample's cell and inverts it so that ink is bright. Pixels
    // above 40 then bound the digit.
    const int margin = (sample.cell.cols - grading::DigitSheet::kSide) / 2;
    cv::Mat darkness =
        255 - sample.cell(cv::Rect(margin, margin, grading::DigitSheet::kSide, grading::DigitSheet::kSide));
    const cv::Rect inked = cv::boundingRect(darkness > 40);
    // A sample with no ink gives a blank patch half as wide as it is tall.
    if (inked.empty())
        return cv::Mat::zeros(height, height / 2, CV_8U);
    darkness = darkness(inked).clone();
    // Scales to the requested height, keeping the aspect ratio, and stays at least one pixel wide.
    const double scale = double(height) / darkness.rows;
    cv::resize(darkness, darkness, cv::Size(std::max(1, int(std::lround(darkness.cols * scale))), height), 0,
               0, cv::INTER_CUBIC);
    // Stroke width: the sheet's strokes scaled up are about a tenth of the digit's height;
    // a pen line is up to a third thinner or thicker than that.
    const int change = int(std::lround(ScanCorpus::uniform(random, -1.0, 1.0) * height / 60.0));
    if (change != 0) {
        const int side = 2 * std::abs(change) + 1;
        const cv::Mat round = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side));
        if (change > 0)
            cv::dilate(darkness, darkness, round);
        else
            cv::erode(darkness, darkness, round);
    }
    // Slant (a shear) and a small turn, about the digit's centre, on a canvas with room for both.
    const double shear = ScanCorpus::uniform(random, -0.3, 0.3);
    const double turn = ScanCorpus::uniform(random, -6.0, 6.0) * kPi / 180;
    // Half the height of padding on every side leaves room for the shear and the turn before
    // cropping.
    const int pad = height / 2;
    cv::Mat canvas = cv::Mat::zeros(darkness.rows + 2 * pad, darkness.cols + 2 * pad, CV_8U);
    darkness.copyTo(canvas(cv::Rect(pad, pad, darkness.cols, darkness.rows)));
    const cv::Point2d centre(canvas.cols / 2.0, canvas.rows / 2.0);
    // The shear is applied first and then the rotation; shift keeps the canvas centre fixed.
    const cv::Matx22d form = cv::Matx22d(std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn)) *
                             cv::Matx22d(1, -shear, 0, 1);
    const cv::Vec2d shift = cv::Vec2d(centre.x, centre.y) - form * cv::Vec2d(centre.x, centre.y);
    const cv::Matx23d affine(form(0, 0), form(0, 1), shift[0], form(1, 0), form(1, 1), shift[1]);
    cv::Mat written;
    cv::warpAffine(canvas, written, affine, canvas.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
    // Crops to the ink that survived the warp; if none did, the whole canvas is returned.
    const cv::Rect kept = cv::boundingRect(written > 0);
    return kept.empty() ? written : written(kept).clone();
}

void drawTick(cv::Mat& page, const cv::Rect& box, std::mt19937& random) {
    // Each point of the tick moves by up to 8 % of the box in each direction.
    const auto jitter = [&](double x, double y) {
        return cv::Point2d(box.x + box.width * (x + ScanCorpus::uniform(random, -0.08, 0.08)),
                           box.y + box.height * (y + ScanCorpus::uniform(random, -0.08, 0.08)));
    };
    const cv::Point2d start = jitter(0.22, 0.52), bottom = jitter(0.42, 0.78), end = jitter(0.8, 0.2);
    // A 42 px box gives 3 px times 0.7..1.4, rounded to 2..4 px, and never less than 2.
    const int thickness = std::max(
        2, int(std::lround(std::min(box.width, box.height) / 14.0 * ScanCorpus::uniform(random, 0.7, 1.4))));
    // The ink is drawn on a page-sized layer at page coordinates and then blended in with layInk
    // at 0, 0.
    cv::Mat darkness = cv::Mat::zeros(page.size(), CV_8U);
    constexpr int kShift = 4; // sub-pixel end points
    const auto fixed = [](cv::Point2d p) {
        // Fixed point with 4 fractional bits: cv::line receives coordinates in sixteenths of a
        // pixel, so the jittered ends stay sub-pixel.
        return cv::Point(int(p.x * (1 << kShift)), int(p.y * (1 << kShift)));
    };
    cv::line(darkness, fixed(start), fixed(bottom), cv::Scalar(255), thickness, cv::LINE_AA, kShift);
    cv::line(darkness, fixed(bottom), fixed(end), cv::Scalar(255), thickness, cv::LINE_AA, kShift);
    // The pen's grey is drawn anew for each mark, between 10 and 90.
    layInk(page, darkness, {0, 0}, ScanCorpus::uniform(random, 10, 90));
}

// A minus sign written with a pen across the middle of a box, a little askew.
void drawMinus(cv::Mat& page, const cv::Rect& box, std::mt19937& random) {
    // The horizontal jitter is smaller than the vertical one: 6 % against 8 %.
    const auto jitter = [&](double x, double y) {
        return cv::Point2d(box.x + box.width * (x + ScanCorpus::uniform(random, -0.06, 0.06)),
                           box.y + box.height * (y + ScanCorpus::uniform(random, -0.08, 0.08)));
    };
    const int thickness = std::max(
        2, int(std::lround(std::min(box.width, box.height) / 14.0 * ScanCorpus::uniform(random, 0.7, 1.4))));
    cv::Mat darkness = cv::Mat::zeros(page.size(), CV_8U);
    constexpr int kShift = 4;
    const auto fixed = [](cv::Point2d p) {
        return cv::Point(int(p.x * (1 << kShift)), int(p.y * (1 << kShift)));
    };
    cv::line(darkness, fixed(jitter(0.22, 0.5)), fixed(jitter(0.78, 0.5)), cv::Scalar(255), thickness,
             cv::LINE_AA, kShift);
    layInk(page, darkness, {0, 0}, ScanCorpus::uniform(random, 10, 90));
}

// Uneven light: full light in one corner falling off to (1 - drop) in the opposite one.
void unevenLight(cv::Mat& page, double drop, double angle) {
    // along runs from 0 to 1 across the page in the light's direction. It is the pixel's
    // projection minus the smallest corner projection, divided by the projection's range. Angle 0
    // gives along = x / cols, so full light on the left and (1 - drop) on the right; angle π
    // reverses that.
    const cv::Vec2d direction(std::cos(angle), std::sin(angle));
    const double reach = std::abs(direction[0]) * page.cols + std::abs(direction[1]) * page.rows;
    const double origin = std::min(0.0, direction[0] * page.cols) + std::min(0.0, direction[1] * page.rows);
    for (int y = 0; y < page.rows; ++y) {
        uchar* row = page.ptr<uchar>(y);
        for (int x = 0; x < page.cols; ++x) {
            const double along = (direction[0] * x + direction[1] * y - origin) / reach;
            row[x] = cv::saturate_cast<uchar>(row[x] * (1 - drop * along));
        }
    }
}

} // namespace

// scanner() leaves maxPerspective at the struct's default. make treats maxPerspective > 0 as a
// phone when it chooses the surround.
FaultRanges FaultRanges::scanner() {
    FaultRanges r;
    r.maxRotation = 3;
    r.upsideDownShare = 0.25;
    r.minBlur = 0.3;
    r.maxBlur = 0.9;
    r.minNoise = 2;
    r.maxNoise = 5;
    r.maxLightDrop = 0.08;
    r.minJpeg = 75;
    r.maxJpeg = 90;
    return r;
}

FaultRanges FaultRanges::phone() {
    FaultRanges r;
    r.maxRotation = 10;
    r.upsideDownShare = 0.25;
    r.maxPerspective = 0.04;
    r.minBlur = 0.6;
    r.maxBlur = 1.5;
    r.minNoise = 4;
    r.maxNoise = 9;
    r.maxLightDrop = 0.35;
    r.minJpeg = 60;
    r.maxJpeg = 80;
    return r;
}

double ScanCorpus::uniform(std::mt19937& random, double low, double high) {
    // Divides by 2^32, so the result lies in [low, high); a draw of 2^31 gives the midpoint.
    return low + (high - low) * (double(random()) / 4294967296.0);
}

// One list per digit 0..9, indexed by sample.digit. writeDigits picks from the list of each digit
// it writes, so that list must not be empty.
ScanCorpus::ScanCorpus(const grading::DigitSheet& sheet) : m_heldOut(10) {
    for (grading::DigitSample& sample : sheet.samples(grading::DigitSplit::HeldOut))
        m_heldOut[size_t(sample.digit)].push_back(std::move(sample));
}

void ScanCorpus::writeDigits(cv::Mat& page, WrittenCell& cell, std::mt19937& random) const {
    const cv::Rect& box = cell.order.box;
    const int count = int(cell.order.write.size());
    // Each digit gets an equal slot of the box; a pupil's digits are 50–80 % of the box's
    // height (less if the slot is narrow), each within a tenth of the answer's size, somewhere
    // inside its slot, clear of the printed lines.
    const int slot = box.width / count;
    // One grey and one size per cell, so all digits of an answer share the same pen and a similar
    // height.
    const double inkGrey = uniform(random, 10, 90);
    const double size = uniform(random, 0.5, 0.8);
    for (int i = 0; i < count; ++i) {
        const auto& samples = m_heldOut[size_t(cell.order.write[size_t(i)] - '0')];
        grading::DigitSample sample = samples[size_t(uniformInt(random, 0, int(samples.size()) - 1))];
        // A 60×40 box holding "37" gives a slot of 30; size 0.6 gives about 24 px, under the cap
        // of 33 px. The height is never below 8 px.
        const int height =
            std::max(8, int(std::min(box.height * size * uniform(random, 0.9, 1.1), slot * 1.1)));
        cv::Mat digit = penDigit(sample, height, random);
        // A margin of a twelfth of the box height, at least 3 px, keeps the ink off the printed
        // lines.
        const int clear = std::max(3, box.height / 12);
        // A wide or slanted digit is written smaller rather than into the next cell.
        const int widest = slot - 2 * clear;
        if (digit.cols > widest && widest > 0)
            cv::resize(
                digit, digit,
                cv::Size(widest, std::max(1, int(std::lround(digit.rows * double(widest) / digit.cols)))), 0,
                0, cv::INTER_AREA);
        // Leftover room in the slot is drawn at random, so the digit lands anywhere within it. A
        // digit larger than the room sits at the clear margin.
        const int roomX = std::max(0, slot - 2 * clear - digit.cols);
        const int roomY = std::max(0, box.height - 2 * clear - digit.rows);
        const cv::Point at(box.x + i * slot + clear + uniformInt(random, 0, roomX),
                           box.y + clear + uniformInt(random, 0, roomY));
        layInk(page, digit, at, inkGrey);
        // The image is dropped; the truth keeps only the sample's digit, row and column.
        sample.cell = cv::Mat();
        cell.samples.push_back(std::move(sample));
    }
}

CorpusPage ScanCorpus::make(const cv::Mat& page, const std::vector<CellOrder>& cells,
                            const FaultRanges& ranges, std::mt19937& random) const {
    CorpusPage result;
    // Draws on an 8-bit grey copy, leaving the caller's image untouched.
    cv::Mat written = grading::toGrey(page).clone();
    for (const CellOrder& order : cells) {
        WrittenCell cell{order, {}};
        // An all-digit string becomes handwriting, "tick" a tick and "-" a minus. Anything else,
        // such as "", leaves the cell blank, but the cell is still recorded.
        const bool digits = !order.write.empty() && std::all_of(order.write.begin(), order.write.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; });
        if (digits)
            writeDigits(written, cell, random);
        else if (order.write == "tick")
            drawTick(written, order.box, random);
        else if (order.write == "-")
            drawMinus(written, order.box, random);
        result.cells.push_back(std::move(cell));
    }

    Faults& faults = result.faults;
    faults.lightDrop = uniform(random, 0, ranges.maxLightDrop);
    // The light falls off before the geometry is applied, so the gradient turns with the page.
    unevenLight(written, faults.lightDrop, uniform(random, 0, 2 * kPi));

    // Geometry: turn about the centre (and upside down), then move each corner a little for
    // the perspective of a photo; the image is made large enough to hold the whole page.
    faults.rotation = uniform(random, -ranges.maxRotation, ranges.maxRotation);
    faults.upsideDown = uniform(random, 0, 1) < ranges.upsideDownShare;
    // Upside down adds 180° to the drawn rotation: 2° upside down turns by 182°.
    const double turn = (faults.rotation + (faults.upsideDown ? 180 : 0)) * kPi / 180;
    const cv::Point2d centre(written.cols / 2.0, written.rows / 2.0);
    const double reach = ranges.maxPerspective * std::min(written.cols, written.rows);
    const std::array<cv::Point2f, 4> pageCorners{cv::Point2f(0, 0), cv::Point2f(float(written.cols), 0),
                                                 cv::Point2f(float(written.cols), float(written.rows)),
                                                 cv::Point2f(0, float(written.rows))};
    std::array<cv::Point2f, 4> imageCorners;
    for (size_t i = 0; i < 4; ++i) {
        // Corners are taken about the page centre, rotated, then moved by up to reach pixels each
        // way. faults.perspective keeps the largest move as a share of the shorter side.
        const cv::Point2d p = cv::Point2d(pageCorners[i]) - centre;
        const double dx = uniform(random, -reach, reach), dy = uniform(random, -reach, reach);
        faults.perspective =
            std::max({faults.perspective, std::abs(dx) / std::min(written.cols, written.rows),
                      std::abs(dy) / std::min(written.cols, written.rows)});
        imageCorners[i] = cv::Point2f(float(p.x * std::cos(turn) + p.y * std::sin(turn) + dx),
                                      float(-p.x * std::sin(turn) + p.y * std::cos(turn) + dy));
    }
    float left = imageCorners[0].x, top = imageCorners[0].y, right = left, bottom = top;
    for (const cv::Point2f& corner : imageCorners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // A whole-pixel margin, so that a page without faults is only moved, pixel for pixel.
    const float margin = std::round(float(std::min(written.cols, written.rows)) * 0.02f);
    for (cv::Point2f& corner : imageCorners)
        corner += cv::Point2f(margin - left, margin - top);
    // The homography from page pixels to image pixels, also used by cellCorners and written with
    // the truth.
    faults.pageToImage = cv::getPerspectiveTransform(pageCorners.data(), imageCorners.data());
    const cv::Size imageSize(int(std::ceil(right - left + 2 * margin)),
                             int(std::ceil(bottom - top + 2 * margin)));
    // Around the page: the scanner's lid (light) or the desk under a phone (darker).
    const double surround = ranges.maxPerspective > 0 ? uniform(random, 60, 140) : 250;
    cv::warpPerspective(written, result.image, faults.pageToImage, imageSize, cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, cv::Scalar(surround));

    faults.blur = uniform(random, ranges.minBlur, ranges.maxBlur);
    // A sigma of 0.05 or less skips the blur, but the drawn value is still recorded.
    if (faults.blur > 0.05)
        cv::GaussianBlur(result.image, result.image, cv::Size(0, 0), faults.blur);
    faults.noise = uniform(random, ranges.minNoise, ranges.maxNoise);
    if (faults.noise > 0) {
        cv::Mat noise(result.image.size(), CV_32F), noisy;
        // The noise generator is seeded from the same stream, so it also repeats for a seed.
        // Adding in float and converting back clips the result to 0..255.
        cv::RNG(random()).fill(noise, cv::RNG::NORMAL, 0, faults.noise);
        result.image.convertTo(noisy, CV_32F);
        noisy += noise;
        noisy.convertTo(result.image, CV_8U);
    }
    faults.jpegQuality = uniformInt(random, ranges.minJpeg, ranges.maxJpeg);
    // Encoding and decoding puts the JPEG artefacts into the image itself, and encoded keeps the
    // bytes. A quality of 100 or more is stored losslessly as PNG.
    if (faults.jpegQuality < 100) {
        cv::imencode(".jpg", result.image, result.encoded, {cv::IMWRITE_JPEG_QUALITY, faults.jpegQuality});
        result.image = cv::imdecode(result.encoded, cv::IMREAD_GRAYSCALE);
    } else {
        cv::imencode(".png", result.image, result.encoded);
    }
    return result;
}

std::array<cv::Point2f, 4> ScanCorpus::cellCorners(const CorpusPage& page, const cv::Rect& box) {
    // The corners go in the order top-left, top-right, bottom-right, bottom-left, which is the
    // order cutCell maps onto its upright box.
    const std::vector<cv::Point2f> corners{cv::Point2f(float(box.x), float(box.y)),
                                           cv::Point2f(float(box.x + box.width), float(box.y)),
                                           cv::Point2f(float(box.x + box.width), float(box.y + box.height)),
                                           cv::Point2f(float(box.x), float(box.y + box.height))};
    std::vector<cv::Point2f> mapped;
    cv::perspectiveTransform(corners, mapped, page.faults.pageToImage);
    return {mapped[0], mapped[1], mapped[2], mapped[3]};
}

bool ScanCorpus::writeTruth(const std::filesystem::path& path, const CorpusPage& page,
                            const cv::Size& pageSize, const std::string& imageFile) {
    try {
        // OpenCV errors while writing are caught and reported as false, and so is a file that
        // cannot be opened.
        cv::FileStorage file(path.string(), cv::FileStorage::WRITE | cv::FileStorage::FORMAT_JSON);
        if (!file.isOpened())
            return false;
        const Faults& f = page.faults;
        file << "page"
             << "{"
             << "width" << pageSize.width << "height" << pageSize.height << "}";
        file << "image"
             << "{"
             << "file" << imageFile << "width" << page.image.cols << "height" << page.image.rows << "}";
        file << "faults"
             << "{"
             << "rotation" << f.rotation << "upside_down" << int(f.upsideDown) << "perspective"
             << f.perspective << "blur" << f.blur << "noise" << f.noise << "light_drop" << f.lightDrop
             << "jpeg_quality" << f.jpegQuality << "page_to_image"
             << "[";
        // The 3×3 homography as nine values, row by row.
        for (int i = 0; i < 9; ++i)
            file << f.pageToImage.val[i];
        file << "]"
             << "}";
        file << "cells"
             << "[";
        for (const WrittenCell& cell : page.cells) {
            const cv::Rect& box = cell.order.box;
            file << "{"
                 << "x" << box.x << "y" << box.y << "w" << box.width << "h" << box.height << "write"
                 << cell.order.write << "samples"
                 << "[";
            for (const grading::DigitSample& sample : cell.samples)
                file << "{"
                     << "digit" << sample.digit << "row" << sample.row << "column" << sample.column << "}";
            file << "]"
                 << "corners"
                 << "[";
            // Each cell's four corners in the image, written as a flat list of eight numbers: x,
            // y, x, y and so on.
            for (const cv::Point2f& corner : cellCorners(page, box))
                file << corner.x << corner.y;
            file << "]"
                 << "}";
        }
        file << "]";
        file.release();
        return true;
    } catch (const cv::Exception&) {
        return false;
    }
}

} // namespace pellumo::corpus
