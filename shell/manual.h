#pragma once
// The user manual of the program folder ("Инструкция к программе").
//
// Its text is kept as plain UTF-8: a line "# Title" or "## Section" is a heading, a line "- …" an
// item of a list, other lines run on into their paragraph, and blank lines part paragraphs.
// WriteInstruct lays it out page by page as the .docx that the program folder delivers.
#include <QString>

namespace shell {

// Writes the manual of `textFile` as the document `docxFile`. Throws core::Error when the text
// cannot be read or the document not written.
void WriteInstruct(const QString& textFile, const QString& docxFile);

// The manual file that stands for `path` (the program folder's "Instruct.doc"): the file itself,
// else the same stem with the real format's extension .docx, found case-insensitively; empty when
// neither exists.
QString FindInstruct(const QString& path);
// The path a missing manual is reported under: where the delivered .docx belongs.
QString InstructShownPath(const QString& path);

// The menu's "Инструкция к программе": opens the manual, or says where it is missing.
void OpenInstruct(const QString& path);

}  // namespace shell
