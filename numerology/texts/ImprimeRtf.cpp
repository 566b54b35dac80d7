#include "texts/ImprimeRtf.h"

#include "texts/DocumentRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace num {

namespace {

// The heading sits in the top margin, at the printable area's offset below its top; on a device that
// prints to the paper's edge (a PDF file) it is kept this far from the edge all the same.
constexpr double DecalageTitreMin = 360; // twips
// A text area is never narrower or shorter than this, whatever the margins.
constexpr double ZoneMin = 720; // twips

// Lines of a paragraph that stay with the heading above them.
constexpr int LignesAvecTitre = 2;

bool avecSuivant(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    return f.boolProperty(ProprieteAvecSuivant) || f.headingLevel() > 0;
}

// A heading left at the foot of a page, its text on the next one, starts that page instead; so does a
// run of headings above the text. A heading that already starts a page, or that could not share one page
// with its lines, stays where it is.
void gardeTitresAvecTexte(QTextDocument& doc, double hauteurPage) {
    QAbstractTextDocumentLayout* mise = doc.documentLayout();
    auto page = [hauteurPage](double y) { return static_cast<long>(std::floor(y / hauteurPage)); };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlock suivant = b.next();
        if (!avecSuivant(b) || !suivant.isValid()) continue;
        mise->blockBoundingRect(suivant); // lays the blocks out up to there
        QTextBlock debut = b;
        while (debut.previous().isValid() && avecSuivant(debut.previous()))
            debut = debut.previous();
        const QTextLayout* titre = debut.layout();
        const QTextLayout* texte = suivant.layout();
        if (titre->lineCount() == 0 || texte->lineCount() == 0) continue;
        const double haut = titre->position().y() + titre->lineAt(0).y();
        const QTextLine derniere = texte->lineAt(std::min(LignesAvecTitre, texte->lineCount()) - 1);
        const double bas = texte->position().y() + derniere.y() + derniere.height();
        const bool enHautDePage = haut - static_cast<double>(page(haut)) * hauteurPage < 1;
        if (page(haut) == page(bas - 0.5) || enHautDePage || bas - haut > hauteurPage) continue;
        QTextBlockFormat saut;
        saut.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(debut).mergeBlockFormat(saut);
    }
}

} // namespace

bool ImprimeRtf(const QTextDocument& document, QPrinter& imprimante, int margeGauche, double margeHaut,
                double margeDroite, double margeBas, const QString& titre, bool numeroter,
                const std::function<bool()>& annulation, const std::function<void(QPainter&)>& premierePage) {
    imprimante.setFullPage(true); // coordinates from the paper's corner, as the margins are
    QPageLayout miseEnPage = imprimante.pageLayout();
    miseEnPage.setUnits(QPageLayout::Point);
    const QRectF papier = miseEnPage.fullRect(QPageLayout::Point);
    const QMarginsF minimum = miseEnPage.minimumMargins();
    const double largeurPapier = papier.width() * 20; // twips
    const double hauteurPapier = papier.height() * 20;
    const double decalageY = minimum.top() * 20;

    QPainter p;
    if (!p.begin(&imprimante)) return false;
    const double echelleX = p.device()->logicalDpiX() / 1440.0; // device pixels per twip
    const double echelleY = p.device()->logicalDpiY() / 1440.0;

    // Text area, in twips from the paper's corner.
    const double gauche = std::max(0.0, static_cast<double>(margeGauche));
    const double haut = std::max(0.0, margeHaut);
    const double droite = std::max(gauche + ZoneMin, largeurPapier - std::max(0.0, margeDroite));
    const double bas = std::max(haut + ZoneMin, hauteurPapier - std::max(0.0, margeBas));
    const QRectF zone(gauche * echelleX, haut * echelleY, (droite - gauche) * echelleX,
                      (bas - haut) * echelleY);

    // The document is laid out as on screen, in pixels of 96 dots per inch (its margins, indents, tab
    // stops and pictures are in those units), then drawn scaled to the printer's resolution.
    QImage mesure96(1, 1, QImage::Format_ARGB32);
    mesure96.setDotsPerMeterX(3780);
    mesure96.setDotsPerMeterY(3780);
    const double sx = p.device()->logicalDpiX() / 96.0;
    const double sy = p.device()->logicalDpiY() / 96.0;
    std::unique_ptr<QTextDocument> doc(document.clone());
    doc->setDefaultFont(document.defaultFont());
    doc->documentLayout()->setPaintDevice(&mesure96);
    doc->setDocumentMargin(0);
    const QSizeF pageDoc(zone.width() / sx, zone.height() / sy);
    doc->setPageSize(pageDoc);
    gardeTitresAvecTexte(*doc, pageDoc.height());
    const int pages = std::max(1, doc->pageCount());

    QFont policeTitre(QStringLiteral("Times New Roman"));
    policeTitre.setPointSizeF(10);
    policeTitre.setBold(false);
    policeTitre.setUnderline(false);
    const QFontMetricsF mesure(policeTitre, p.device());
    const double yTitre =
        std::max(2 * decalageY, DecalageTitreMin) * echelleY + mesure.height() / 2; // top of the heading line

    for (int page = 0; page < pages; ++page) {
        if (annulation && annulation()) {
            imprimante.abort();
            if (p.isActive()) p.end();
            return false;
        }
        if (page > 0 && !imprimante.newPage()) {
            p.end();
            return false;
        }

        if (page == 0 && premierePage) {
            p.save();
            premierePage(p);
            p.restore();
        }
        p.save();
        const QRectF tranche(0, page * pageDoc.height(), pageDoc.width(), pageDoc.height());
        p.translate(zone.left(), zone.top());
        p.scale(sx, sy);
        p.translate(0, -tranche.top());
        p.setClipRect(tranche);
        QAbstractTextDocumentLayout::PaintContext contexte;
        // Lines that touch the page's edges belong to the neighbouring page: the layout draws lines that
        // merely touch its clip, and their hidden copies would remain in the printed file.
        contexte.clip = tranche.adjusted(0, 0.5, 0, -0.5);
        contexte.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&p, contexte);
        p.restore();

        if (!titre.isEmpty()) {
            p.save();
            p.setFont(policeTitre);
            p.setPen(Qt::black);
            const double ligne = yTitre + mesure.ascent();
            p.drawText(QPointF(zone.left(), ligne), titre);
            if (numeroter) {
                const QString numero = QStringLiteral("Page ") + QString::number(page + 1);
                p.drawText(QPointF(zone.right() - mesure.horizontalAdvance(numero), ligne), numero);
            }
            p.restore();
        }
    }
    return p.end();
}

} // namespace num
