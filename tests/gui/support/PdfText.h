#pragma once
// The text of a PDF file as pdftotext reads it, for checking what the pages hold.

#include <QString>

namespace pellumo::test {

// pdftotext's text of the file (reading order, lines kept), with the radicals that it reads for
// some ideographs drawn by the CJK fonts ("⻚" for 页, "⽇" for 日) turned back into those
// ideographs. Empty when pdftotext is missing or fails.
QString pdfText(const QString& path);

} // namespace pellumo::test
