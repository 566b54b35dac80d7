#pragma once

// RTF to and from QTextDocument.

#include <QTextDocument>
#include <QTextFormat>
#include <string>
#include <string_view>

namespace num {

// A block property: the paragraph stays on the same page as the start of the next one (a heading).
inline constexpr int ProprieteAvecSuivant = QTextFormat::UserProperty + 1;

// Replaces the document's content with the RTF text. Fonts, colours, character and paragraph
// formats, tables (as tab-separated rows) and PNG/JPEG pictures are kept.
void ChargeRtf(QTextDocument& document, std::string_view rtf);

// A complete RTF document of the characters from `debut` up to `fin` (excluded; -1 for the end):
// fonts, colours, bold, italic, underline, strike-out, sizes, paragraph formats, pictures.
std::string EcritRtf(const QTextDocument& document, int debut = 0, int fin = -1);

// Loads a file the way the rich-text box does: RTF when it starts with "{\rtf", otherwise plain text
// (UTF-8 when it is valid UTF-8, cp1252 otherwise). Returns false when the file cannot be read.
bool ChargeFichierTexte(QTextDocument& document, const QString& chemin);

} // namespace num
