/*
 * Maps requested Chinese font families that are not installed to installed fonts that can draw in
 * their place. It works either for the whole program, through Qt's substitution table, or for one
 * name at a time through displayFamily. Both paths read one static table of name groups, each with
 * an ordered candidate list. isInstalled caches the font database's family list on its first call,
 * so a QGuiApplication must exist before any of these functions runs.
 */
#include "pages/FontLookup.h"

#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace pellumo::gui {

namespace {

bool isInstalled(const QString& family) {
    // The list is read once, on the first call, and never refreshed, so a font installed later
    // still counts as missing.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

// Windows Chinese fonts and the installed fonts that stand in for them on screen. Song and Kai
// style fonts draw ASCII at half the width of a Chinese character, and worksheets line their
// columns up on that, so a monospaced CJK font is their best stand-in.
struct Substitute {
    QStringList names;
    QStringList candidates;
};

const QList<Substitute>& substitutes() {
    static const QList<Substitute> list = {
        {{QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("SimSun"),
          QStringLiteral("NSimSun"), QStringLiteral("仿宋"), QStringLiteral("仿宋_GB2312"),
          QStringLiteral("FangSong"), QStringLiteral("楷体"), QStringLiteral("楷体_GB2312"),
          QStringLiteral("KaiTi")},
         {QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei Mono"),
          QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")}},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"),
          QStringLiteral("Microsoft YaHei"), QStringLiteral("等线"), QStringLiteral("DengXian")},
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Droid Sans Fallback")}},
    };
    return list;
}

// Collects the installed candidates of every group that lists the name, matched
// case-insensitively, and keeps table order. The result is empty when the name is in no group or
// none of its candidates is installed.
QStringList installedCandidates(const QString& family) {
    QStringList found;
    for (const Substitute& substitute : substitutes()) {
        if (!substitute.names.contains(family, Qt::CaseInsensitive))
            continue;
        for (const QString& candidate : substitute.candidates)
            if (isInstalled(candidate))
                found.append(candidate);
    }
    return found;
}

} // namespace

void installDisplaySubstitutes() {
    // Initialising a static local with the lambda fills the substitution table on the first call
    // only; every later call does nothing.
    static const bool installed = [] {
        for (const Substitute& substitute : substitutes()) {
            for (const QString& name : substitute.names) {
                // A requested font that is installed draws as itself, so no substitution is
                // registered for it.
                if (isInstalled(name))
                    continue;
                const QStringList candidates = installedCandidates(name);
                if (!candidates.isEmpty())
                    QFont::insertSubstitutions(name, candidates);
            }
        }
        return true;
    }();
    (void)installed;
}

// An empty name is returned as given and is never looked up in the table.
QString displayFamily(const QString& family) {
    if (family.isEmpty() || isInstalled(family))
        return family;
    const QStringList candidates = installedCandidates(family);
    // Takes the first installed candidate in table order. For example, if "SimSun" is missing and
    // only the second candidate of its group is installed, that second candidate is returned.
    return candidates.isEmpty() ? family : candidates.first();
}

} // namespace pellumo::gui
