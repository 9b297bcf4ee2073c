/*
 * Turns graded scanned pages into per-pupil results and the outputs a teacher gets. parseRoster
 * reads seats and names from CSV text and reports every skipped or duplicate line in problems
 * instead of failing. collectPupils groups found pages into pupils by sheet code and page number,
 * attaches roster names by seat and orders pupils by seat. classRates and mostMissed count wrong
 * or empty answers over those pupils. resultsJson, resultsCsv and markedPdf write the results out,
 * the PDF following each pupil's page order.
 */
#include "grading/GradeResults.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "grading/PageFinder.h"

namespace pellumo::grading {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string trimmed(std::string text) {
    // Each byte is cast to unsigned char, so bytes of Chinese text, which are above 127, are valid
    // arguments to std::isspace.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space((unsigned char)text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && space((unsigned char)text[start]))
        ++start;
    return text.substr(start);
}

// The fields of one CSV line; quotes as a spreadsheet writes them.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field means fields[0] always exists, which parseRoster relies on;
    // "a,,b" gives three fields, the middle one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and separators are kept as text:
            // the quoted text "1,""2""" yields the field 1,"2".
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == '\t' || c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming after splitting drops spaces around separators: "7 , x" gives "7" and "x".
    for (std::string& field : fields)
        field = trimmed(field);
    return fields;
}

std::string csvField(const std::string& text) {
    // Text is quoted only when it holds a comma, quote or newline, and inner quotes are doubled.
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "7" and "07" are the same 学号.
std::string seatKey(const std::string& seat) {
    // Leading zeros are dropped; "000" and an empty seat both map to "0".
    const size_t first = seat.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : seat.substr(first);
}

std::string percent(double share) {
    char text[16];
    // One decimal place: a share of 0.125 prints as "12.5%".
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

} // namespace

Roster parseRoster(const std::string& input) {
    Roster roster;
    std::string text = input;
    // A leading three-byte marker, when present, is removed before decoding, so it never becomes
    // part of the first seat.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    // Qt substitutes the replacement character for bytes that are not UTF-8, so its presence
    // rejects the whole roster with one problem and no names.
    const QString checked = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (checked.contains(QChar::ReplacementCharacter)) {
        roster.problems.push_back("名单不是 UTF-8 文本：请在表格软件里另存为“CSV UTF-8”");
        return roster;
    }
    size_t start = 0;
    int row = 0;
    // The <= lets a last line without a newline be read; line numbers in problems count every line
    // from 1, blank ones included.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++row;
        if (line.empty())
            continue;
        const std::vector<std::string> fields = csvFields(line);
        const std::string seat = fields[0];
        const std::string name = fields.size() > 1 ? fields[1] : std::string();
        if (row == 1 && !allDigits(seat) && seat.find("学号") != std::string::npos)
            continue; // the header
        if (seat.empty()) {
            roster.problems.push_back("名单第 " + std::to_string(row) + " 行没有学号" +
                                      (name.empty() ? std::string() : "（" + name + "）") +
                                      "，这一行没有用上");
            continue;
        }
        if (!allDigits(seat)) {
            roster.problems.push_back("名单第 " + std::to_string(row) + " 行的学号“" + seat +
                                      "”不是数字，这一行没有用上");
            continue;
        }
        // Seats are keyed without leading zeros, so "07" after "7" is a duplicate; emplace keeps
        // the earlier name.
        if (!roster.names.emplace(seatKey(seat), name).second)
            roster.problems.push_back("名单第 " + std::to_string(row) + " 行的学号 " + seat +
                                      " 重复，用的是前面那一行");
        if (start > text.size())
            break;
    }
    return roster;
}

Roster readRoster(const std::filesystem::path& file) {
    // Opened in binary so the bytes reach parseRoster unchanged; a file that cannot be opened
    // gives no names and one problem naming it.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Roster roster;
        const std::u8string name = file.filename().u8string();
        roster.problems.push_back("无法读取名单“" + std::string(name.begin(), name.end()) + "”");
        return roster;
    }
    return parseRoster(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

int PupilResult::score() const {
    return int(std::count_if(answers.begin(), answers.end(),
                             [](const PupilAnswer& a) { return a.answer.verdict == Verdict::Right; }));
}

int PupilResult::unsure() const {
    return int(std::count_if(answers.begin(), answers.end(),
                             [](const PupilAnswer& a) { return a.answer.verdict == Verdict::Unsure; }));
}

// Empty answers count as wrong here and in classRates and mostMissed, while score counts only
// Right and unsure only Unsure.
std::vector<int> PupilResult::wrongItems() const {
    std::vector<int> items;
    for (const PupilAnswer& a : answers) {
        if (a.answer.verdict == Verdict::Wrong || a.answer.verdict == Verdict::Empty)
            items.push_back(a.answer.item);
    }
    return items;
}

std::vector<PupilResult> collectPupils(const std::vector<ScannedPage>& pages, const Roster& roster) {
    std::vector<PupilResult> pupils;
    // Index into pupils for each page, −1 while unassigned; pages not found stay −1 and belong to
    // no pupil.
    std::vector<int> pupilOfPage(pages.size(), -1);
    // Pages that start a pupil: page 1 of a sheet (or any page with a 学号).
    for (size_t i = 0; i < pages.size(); ++i) {
        const ScannedPage& page = pages[i];
        // No merging by seat happens: two page-1 sheets with the same seat become two pupils.
        if (!page.found || (page.code.page != 1 && !page.seat))
            continue;
        PupilResult pupil;
        pupil.seat = page.seat.value_or("");
        if (page.seat) {
            const auto named = roster.names.find(seatKey(*page.seat));
            if (named != roster.names.end())
                pupil.name = named->second;
        }
        pupil.pages.push_back(i);
        pupilOfPage[i] = int(pupils.size());
        pupils.push_back(std::move(pupil));
    }
    // Later pages: to the nearest page 1 of the same sheet before them, else after them.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].found || pupilOfPage[i] >= 0)
            continue;
        int owner = -1;
        // Only a page 1 of the same sheet code can own a page. Example: pages [A p1, A p2, B p2, B
        // p1] put A p2 with the first pupil, while B p2 finds nothing before it and joins the B p1
        // that follows.
        for (size_t j = i; j-- > 0 && owner < 0;)
            if (pupilOfPage[j] >= 0 && pages[j].code.code == pages[i].code.code && pages[j].code.page == 1)
                owner = pupilOfPage[j];
        for (size_t j = i + 1; j < pages.size() && owner < 0; ++j)
            if (pupilOfPage[j] >= 0 && pages[j].code.code == pages[i].code.code && pages[j].code.page == 1)
                owner = pupilOfPage[j];
        // A page whose sheet has no page 1 anywhere becomes a pupil with no seat and no name.
        if (owner < 0) {
            owner = int(pupils.size());
            pupils.emplace_back();
        }
        pupilOfPage[i] = owner;
        pupils[size_t(owner)].pages.push_back(i);
    }
    for (PupilResult& pupil : pupils) {
        // Answers are gathered in page-number order, each keeping the index of its page for
        // marking.
        std::sort(pupil.pages.begin(), pupil.pages.end(),
                  [&](size_t a, size_t b) { return pages[a].code.page < pages[b].code.page; });
        for (const size_t p : pupil.pages)
            for (const GradedAnswer& answer : pages[p].answers)
                pupil.answers.push_back({answer, p});
    }
    // Pupils with a seat come first, in numeric seat order ("0" gives stoll a digit even for an
    // empty seat); stable_sort keeps the rest, and equal seats, in the order they were created.
    std::stable_sort(pupils.begin(), pupils.end(), [](const PupilResult& a, const PupilResult& b) {
        if (a.seat.empty() != b.seat.empty())
            return !a.seat.empty();
        return std::stoll("0" + a.seat) < std::stoll("0" + b.seat);
    });
    return pupils;
}

std::vector<ClassRate> classRates(const std::vector<PupilResult>& pupils) {
    std::vector<ClassRate> rates;
    for (const PupilResult& pupil : pupils) {
        for (const PupilAnswer& a : pupil.answers) {
            auto rate = std::find_if(rates.begin(), rates.end(), [&](const ClassRate& r) {
                return r.exerciseClass == a.answer.exerciseClass;
            });
            if (rate == rates.end())
                rate = rates.insert(rates.end(), ClassRate{a.answer.exerciseClass});
            ++rate->answers;
            rate->wrong += a.answer.verdict == Verdict::Wrong || a.answer.verdict == Verdict::Empty;
        }
    }
    return rates;
}

std::vector<MissedExercise> mostMissed(const std::vector<PupilResult>& pupils, size_t count) {
    std::vector<MissedExercise> exercises;
    for (const PupilResult& pupil : pupils) {
        for (const PupilAnswer& a : pupil.answers) {
            auto found = std::find_if(exercises.begin(), exercises.end(), [&](const MissedExercise& e) {
                // Item, exercise text and expected answer together identify an exercise, so one
                // item with two expected answers counts twice.
                return e.item == a.answer.item && e.exercise == a.answer.exercise &&
                       e.expected == a.answer.expected;
            });
            if (found == exercises.end())
                found =
                    exercises.insert(exercises.end(), {a.answer.item, a.answer.exercise, a.answer.expected});
            ++found->answers;
            found->wrong += a.answer.verdict == Verdict::Wrong || a.answer.verdict == Verdict::Empty;
        }
    }
    std::erase_if(exercises, [](const MissedExercise& e) { return e.wrong == 0; });
    std::stable_sort(exercises.begin(), exercises.end(),
                     [](const MissedExercise& a, const MissedExercise& b) {
                         // Error rates are compared by cross-multiplying: 3 of 4 (3·10 = 30) ranks
                         // above 5 of 10 (5·4 = 20); equal rates keep first-seen order.
                         return a.wrong * b.answers > b.wrong * a.answers;
                     });
    if (exercises.size() > count)
        exercises.resize(count);
    return exercises;
}

std::string resultsJson(const std::vector<ScannedPage>& pages, const std::vector<PupilResult>& pupils) {
    QJsonArray pageList;
    for (const ScannedPage& page : pages) {
        QJsonObject entry{{QStringLiteral("file"), q(page.file)},
                          {QStringLiteral("page"), page.page},
                          {QStringLiteral("found"), page.found}};
        // A code or seat not read becomes JSON null rather than an empty string.
        entry.insert(QStringLiteral("code"), page.codeRead ? QJsonValue(q(page.code.code)) : QJsonValue());
        entry.insert(QStringLiteral("seat"), page.seat ? QJsonValue(q(*page.seat)) : QJsonValue());
        pageList.append(entry);
    }
    QJsonArray pupilList;
    for (const PupilResult& pupil : pupils) {
        QJsonArray answers;
        for (const PupilAnswer& a : pupil.answers)
            answers.append(
                QJsonObject{{QStringLiteral("item"), a.answer.item},
                            {QStringLiteral("expected"), q(a.answer.expected)},
                            {QStringLiteral("read"), q(a.answer.read)},
                            {QStringLiteral("verdict"), QString::fromLatin1(verdictName(a.answer.verdict))}});
        QJsonObject entry;
        entry.insert(QStringLiteral("seat"), pupil.seat.empty() ? QJsonValue() : QJsonValue(q(pupil.seat)));
        entry.insert(QStringLiteral("name"), q(pupil.name));
        entry.insert(QStringLiteral("score"), pupil.score());
        entry.insert(QStringLiteral("answers"), answers);
        pupilList.append(entry);
    }
    const QJsonObject root{{QStringLiteral("pages"), pageList}, {QStringLiteral("pupils"), pupilList}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::string resultsCsv(const std::vector<PupilResult>& pupils) {
    // The CSV starts with the marker parseRoster strips and uses CRLF lines; three tables follow,
    // blank-line separated: pupils, exercise classes, most-missed exercises.
    std::string csv = "\xEF\xBB\xBF学号,姓名,得分,题数,待确认,错题\r\n";
    for (const PupilResult& pupil : pupils) {
        std::string wrong;
        for (const int item : pupil.wrongItems())
            wrong += (wrong.empty() ? "" : " ") + std::to_string(item);
        csv += csvField(pupil.seat) + "," + csvField(pupil.name) + "," + std::to_string(pupil.score()) + "," +
               std::to_string(pupil.answers.size()) + "," + std::to_string(pupil.unsure()) + "," +
               csvField(wrong) + "\r\n";
    }
    csv += "\r\n题型,答题数,错误数,错误率\r\n";
    for (const ClassRate& rate : classRates(pupils))
        csv += csvField(rate.exerciseClass) + "," + std::to_string(rate.answers) + "," +
               std::to_string(rate.wrong) + "," + percent(rate.rate()) + "\r\n";
    csv += "\r\n最常错的题,题目,答案,错误数,错误率\r\n";
    for (const MissedExercise& e : mostMissed(pupils))
        csv += std::to_string(e.item) + "," + csvField(e.exercise) + "," + csvField(e.expected) + "," +
               std::to_string(e.wrong) + "," + percent(double(e.wrong) / e.answers) + "\r\n";
    return csv;
}

std::string markedPdf(const std::vector<ScannedPage>& pages, const std::vector<PupilResult>& pupils) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PDF is built in memory; an empty result means painting could not begin or no page was
    // drawn.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(150);
    writer.setTitle(QStringLiteral("批改结果"));
    QPainter painter;
    bool first = true;
    for (const PupilResult& pupil : pupils) {
        for (const size_t p : pupil.pages) {
            const ScannedPage& page = pages[p];
            // The writer already holds one page before painting, so a new page is added before
            // every page but the first.
            if (!first)
                writer.newPage();
            if (!painter.isActive() && !painter.begin(&writer))
                return {};
            first = false;
            const QImage image(page.image.data, page.image.cols, page.image.rows, int(page.image.step),
                               QImage::Format_Grayscale8);
            const QRectF paper(0, 0, writer.width(), writer.height());
            painter.drawImage(paper, image);
            // A single factor from the width maps answer boxes from page pixels onto the stretched
            // sheet.
            const double scale = paper.width() / page.image.cols; // device units per page pixel
            for (const GradedAnswer& answer : page.answers) {
                const QRectF area(answer.area.x * scale, answer.area.y * scale, answer.area.width * scale,
                                  answer.area.height * scale);
                // The mark is a square as tall as the answer box, capped at 6 mm, placed 0.3 of
                // its size right of the box and centred on it vertically.
                const double size = std::min(area.height(), 6 * kPagePixelsPerMm * scale);
                const QRectF mark(area.right() + size * 0.3, area.top() + (area.height() - size) / 2, size,
                                  size);
                painter.setPen(
                    QPen(QColor(210, 20, 20), size * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                // Right gets a tick, Unsure a question mark, and every other verdict, Empty
                // included, a cross.
                if (answer.verdict == Verdict::Right) {
                    painter.drawPolyline(QPolygonF{mark.topLeft() + QPointF(0, size * 0.55),
                                                   mark.topLeft() + QPointF(size * 0.35, size * 0.9),
                                                   mark.topLeft() + QPointF(size, size * 0.05)});
                } else if (answer.verdict == Verdict::Unsure) {
                    QFont font = painter.font();
                    font.setPixelSize(int(size));
                    painter.setFont(font);
                    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("?"));
                } else {
                    painter.drawLine(mark.topLeft(), mark.bottomRight());
                    painter.drawLine(mark.topRight(), mark.bottomLeft());
                }
            }
            // The heading is drawn on every page 1 and on a pupil's first page, so a pupil without
            // page 1 still gets one.
            if (page.code.page == 1 || p == pupil.pages.front()) {
                QFont font = painter.font();
                font.setPixelSize(int(7 * kPagePixelsPerMm * scale));
                painter.setFont(font);
                painter.setPen(QColor(210, 20, 20));
                const QString who = pupil.seat.empty() ? QStringLiteral("学号未读出")
                                                       : QStringLiteral("学号 ") + q(pupil.seat);
                painter.drawText(
                    QRectF(paper.width() * 0.3, paper.height() * 0.055, paper.width() * 0.4,
                           10 * kPagePixelsPerMm * scale),
                    Qt::AlignCenter,
                    who + QStringLiteral("  ") + q(pupil.name) +
                        QStringLiteral("  得分 %1/%2").arg(pupil.score()).arg(pupil.answers.size()));
            }
        }
    }
    // An inactive painter here means no pupil had a page.
    if (painter.isActive())
        painter.end();
    else
        return {};
    return bytes.toStdString();
}

} // namespace pellumo::grading
