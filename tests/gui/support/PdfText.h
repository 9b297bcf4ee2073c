#pragma once
// The text of a PDF file as pdftotext reads it, for checking what the pages hold.

#include <QString>

namespace pellumo::test {

// pdftotext's text of the file (reading order, lines kept), exactly as the file maps its glyphs
// back to characters. Empty when pdftotext is missing or fails.
QString pdfText(const QString& path);

} // namespace pellumo::test
