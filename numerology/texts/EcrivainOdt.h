#pragma once

#include <QImage>
#include <QString>
#include <string>

class QTextDocument;
class QTextTable;

namespace num {

// What a word processor's copy of a laid-out document needs beyond its text.
struct SourceOdt {
    const QTextDocument* document = nullptr;
    QString titre;  // the document's title
    QString entete; // the header of every page after the first
    // The contents as laid out for print: replaced by an index of the headings that the word processor
    // updates, under the heading just before it.
    const QTextTable* sommaire = nullptr;
    QImage logo; // small at the header's right; none when null
    // Text area of a page in layout pixels (96 per inch) and its margins on A4.
    double margeGauche = 0, margeDroite = 0, margeHaut = 0, margeBas = 0;
};

// An OpenDocument text of the document, as its archive's bytes: headings with their outline levels, a
// first page without header or footer, then a header with the title line and a footer with the page
// number as a field, fonts and paragraphs as laid out, tables, and every picture at its size. Empty with
// erreur set (in French) when the archive could not be made.
std::string ArchiveOdt(const SourceOdt& source, std::string& erreur);

} // namespace num
