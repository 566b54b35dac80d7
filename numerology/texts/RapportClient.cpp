/*
 * Lays out a client's numerology report as one text document cut into A4 text areas, then paints
 * it to PDF or hands it to the ODT writer. Compose records the figures once and rebuilds the
 * document with construit up to eight times, each pass printing the page numbers the previous one
 * measured. Between passes it chooses which headings and paragraphs start a page, in member sets
 * keyed by anchor or paragraph number, so every pass must make these in the same order. Texts come
 * through lue's cache; a body met twice in a pass becomes a reminder.
 */
#include "texts/RapportClient.h"

#include "calc/AnalyseNoms.h"
#include "calc/Cp1252.h"
#include "calc/DateNaissance.h"
#include "calc/DettesKarmiques.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "calc/Reductions.h"
#include "calc/Synthese.h"
#include "files/EtatAppli.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"
#include "pages/LigneDeVie.h"
#include "pages/Page.h"
#include "pages/Reperes.h"
#include "pages/SurfaceFigure.h"
#include "platform/DialoguesSilencieux.h"
#include "platform/composants/EcritureFichier.h"
#include "texts/ClesRapport.h"
#include "texts/DocumentRtf.h"
#include "texts/EcrivainOdt.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"
#include "texts/RapportTypographie.h"
#include "texts/PlanPrevision.h"

#include <QAbstractTextDocumentLayout>
#include <limits>
#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace num {
namespace {

// A4 in layout pixels (96 per inch) and the margins of the text area.
constexpr double Mm = 96.0 / 25.4;
// 210 mm at 96 px per inch is about 793.7 px; with the margins below, the portrait text area is
// about 635 px wide and 941 px high, the landscape one about 964 by 612.
constexpr double LargeurPapier = 210.0 / 25.4 * 96.0;
constexpr double HauteurPapier = 297.0 / 25.4 * 96.0;
constexpr double MargeGauche = 22.0 / 25.4 * 96.0;
constexpr double MargeDroite = 20.0 / 25.4 * 96.0;
constexpr double MargeHaut = 25.0 / 25.4 * 96.0;
constexpr double MargeBas = 23.0 / 25.4 * 96.0;
// The header's line and the footer's, from the paper's top edge.
constexpr double LigneEntete = 14.0 / 25.4 * 96.0;
constexpr double LigneBasDePage = 12.0 / 25.4 * 96.0; // from the paper's bottom edge

// The landscape sheet is the portrait one with its sides swapped; Zone and EcritPdf both take
// their paper from here.
QSizeF feuille(bool paysage) {
    return paysage ? QSizeF(HauteurPapier, LargeurPapier) : QSizeF(LargeurPapier, HauteurPapier);
}

// The life line's page, drawn as the screen shows it.
constexpr int LargeurLigneDeVie = 1280;
// 1280 × 5 / 8 gives 800 px, the height a figure is drawn at when it is not cut to its content.
constexpr int HauteurLigneDeVie = LargeurLigneDeVie * 5 / 8;
// The heading's bottom margin and room to spare under the heading of a landscape figure's page, so that the
// turned picture never slips to the next page.
constexpr double MargeSousTitreFigure = 40;

// A size scaled to fit a box, keeping its proportions.
QSizeF ajustee(QSizeF taille, QSizeF boite) {
    // Scales up or down so that the whole size fits inside the box; e.g. 1280×800 into 635×500
    // becomes about 635×396.9, the width being the tighter side.
    return taille.scaled(boite, Qt::KeepAspectRatio);
}

// Each figure's image resource is this prefix followed by its index in m_figures, e.g.
// "rapport:figure0" for the first.
const QString NomFigure = QStringLiteral("rapport:figure");
// The colour of headings, cover titles, the large numbers and table headers.
const QColor CouleurTitres(28, 58, 110);

// Request fields and names are held as Windows-1252 bytes; this helper and versCp convert between
// them and Unicode strings through UTF-8.
QString deCp(const std::string& s) {
    return QString::fromStdString(cp1252VersUtf8(s));
}

std::string versCp(const QString& s) {
    return utf8VersCp1252(s.toStdString());
}

// The two-digit form used in request keys: 7 gives "07" and 0 gives "00", while 12 and any
// negative number are written as they are.
std::string dd(int32_t n) {
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

QString dateFrancaise(int32_t jour, int32_t mois, int32_t annee) {
    return typo::date(jour, mois, annee);
}

QString moisFrancais(int32_t mois, int32_t annee) {
    return typo::mois(mois, annee);
}

// The height of a line of body text, in layout pixels.
constexpr double LigneCorps = 17;
// The fewest lines the last page holds.
constexpr int MinLignesDernierePage = 6;
// The smallest type of a figure once fitted on its page, in points.
constexpr double TailleFigureMinimale = 7.3;

// Given names then surname, as a client reads their own name.
QString nomClient(const FicheTheme& f) {
    // Noms[0] is read as the surname and every later entry as a given name; entries blank after
    // trimming are left out, so no empty word is joined. Noms needs at least one entry.
    QStringList parties;
    for (std::size_t i = 1; i < f.Noms.size(); ++i) {
        const std::string n = NomRogne(f.Noms[i]);
        if (!n.empty()) parties << deCp(n);
    }
    const std::string nom = NomRogne(f.Noms[0]);
    if (!nom.empty()) parties << deCp(nom);
    return parties.join(QLatin1Char(' '));
}

// The first given name, or the surname when that one is blank; Noms needs at least two entries
// here.
QString prenom(const FicheTheme& f) {
    const std::string p = NomRogne(f.Noms[1]);
    return p.empty() ? deCp(NomRogne(f.Noms[0])) : deCp(p);
}

// "de Paul", "d'Hélène"; "que Paul", "qu'Hélène": a word that elides before a given name.
QString elide(const QString& mot, const QString& nom) {
    // Canonical decomposition splits an accented capital into its base letter and a combining
    // mark, so "Élise" is tested on 'e' and elides like "Anne"; a leading 'h' elides as well.
    const QString d = nom.normalized(QString::NormalizationForm_D);
    const QChar c = d.isEmpty() ? QChar() : d[0].toLower();
    // The word's last letter gives way to the apostrophe: "que" becomes "qu'" and "de" becomes
    // "d'". An empty name never elides.
    if (!c.isNull() && QStringLiteral("aeiouyh").contains(c)) return mot.left(mot.size() - 1) + QLatin1Char('\'') + nom;
    return mot + QLatin1Char(' ') + nom;
}

// "a", "a et b", "a, b et c".
QString enumere(const QStringList& l) {
    // An empty list gives an empty string through value(0), and a single item gives that item
    // alone.
    if (l.size() <= 1) return l.value(0);
    return QStringList(l.mid(0, l.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.back();
}

QTextCharFormat police(const QString& famille, double points, bool gras = false, bool italique = false,
                       QColor couleur = Qt::black) {
    // Weight, slant and colour are always set explicitly, so a run never takes them from the block
    // or text around it.
    QTextCharFormat f;
    f.setFontFamilies({famille});
    f.setFontPointSize(points);
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italique);
    f.setForeground(couleur);
    return f;
}

QTextCharFormat formatTitre(int niveau) {
    // Level 1 is a chapter at 18 pt, every other level a section heading at 12.5 pt; figure
    // headings are measured with the level-1 font, so its size also decides a figure's room.
    return police(QStringLiteral("Arial"), niveau == 1 ? 18 : 12.5, true, false, CouleurTitres);
}

QTextCharFormat corps() {
    return police(QStringLiteral("Times New Roman"), 11);
}

// A table over the text's width, with a header row and thin grey rules; widths in percent.
QTextTable* tableau(QTextCursor& c, int lignes, const std::vector<double>& largeurs) {
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setBorderBrush(QColor(160, 160, 160));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellSpacing(0);
    tf.setCellPadding(3);
    // The header row is repeated at the top of each page the table crosses.
    tf.setHeaderRowCount(1);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> colonnes;
    for (double l : largeurs)
        colonnes << QTextLength(QTextLength::PercentageLength, l);
    tf.setColumnWidthConstraints(colonnes);
    // insertTable leaves the cursor in the first cell; callers move it to the document's end once
    // the cells are filled.
    return c.insertTable(lignes, static_cast<int>(largeurs.size()), tf);
}

void cellule(QTextTable* t, int l, int c, const QString& texte, const QTextCharFormat& f, Qt::Alignment al) {
    // A cursor of the cell's own writes here, so the construction cursor stays where it is; the
    // alignment goes on the cell's block before the text.
    QTextCursor cc = t->cellAt(l, c).firstCursorPosition();
    QTextBlockFormat b;
    b.setAlignment(al);
    cc.setBlockFormat(b);
    cc.insertText(texte, f);
}

} // namespace

// The state of one pass of the layout: where the cursor is and which anchors (headings, first readings
// of a text) stand in which block.
// A life cycle or a Réalisation, while its texts are written.
struct RapportClient::Periode {
    // Set by interpretation when a cycle, Réalisation or défi request starts, and reset at each
    // chapter and at the requests that end a period.
    bool cycle = false;
    bool defi = false; // the défis: two of the halves of life and the Défi majeur
    // Rank within its kind, 1 to 4 for cycles and Réalisations and 1 to 3 for défis; nom() clamps
    // it in any case.
    int rang = 1;
    // The period's number as read from its request field; 0 when the field is missing.
    int32_t nombre = 0;
    bool rappel = false; // its one reminder is written
    bool phrase = false; // its own sentence is written

    // For a défi, rank 3 or more is the Défi majeur; otherwise the ordinal agrees in gender with
    // its noun, so rank 1 gives "premier cycle" but "première Réalisation".
    QString nom() const {
        static const char* rangs[4] = {"premier", "deuxième", "troisième", "quatrième"};
        static const char* rangsF[4] = {"première", "deuxième", "troisième", "quatrième"};
        const int i = std::clamp(rang, 1, 4) - 1;
        if (defi) return rang >= 3 ? QStringLiteral("Défi majeur") : QString::fromUtf8(rangs[i]) + QStringLiteral(" Défi");
        return cycle ? QString::fromUtf8(rangs[i]) + QStringLiteral(" cycle")
                     : QString::fromUtf8(rangsF[i]) + QStringLiteral(" Réalisation");
    }
    // "au premier cycle", "à la troisième Réalisation".
    bool masculin() const { return cycle || defi; }
    QString au() const { return (masculin() ? QStringLiteral("au ") : QStringLiteral("à la ")) + nom(); }
};

// Per-pass state of construit: the cursor writing the document and counters for anchors and
// paragraphs. The four references point at member containers that outlive the pass, so what one
// pass decided reaches the next through the same anchor or paragraph number.
struct RapportClient::Construction {
    QTextCursor c;
    // Anchor -> page measured by the previous pass; empty on the first pass.
    const std::map<int, int>& pages;
    // Heading anchors whose heading must start a page.
    const std::set<int>& repousses;
    // Paragraph numbers that must start a page.
    const std::set<int>& paragraphesRepousses;
    // Paragraph number -> extra top margin in layout pixels.
    const std::map<int, double>& marges;
    // Anchors are numbered in the order they are made, from 0 again in every pass.
    int prochaineAncre = 0;
    std::map<int, int> blocs; // anchor -> block number
    // Each heading with its anchor, in document order; it becomes the next pass's contents.
    std::vector<std::pair<Titre, int>> titres;
    // The last heading written, named by a reminder as where a text was first read.
    QString titreCourant;
    bool premierBloc = true;
    // Paragraphs made so far, which is also the next paragraph's number.
    int paragraphes = 0;
    std::map<int, int> blocsParagraphes; // paragraph -> block number
    // The period the texts now being written belong to, if any; revient words its sentences after
    // it.
    std::optional<Periode> periode;
    std::set<QString> rappels; // the reminders written, each once

    Construction(QTextCursor curseur, const std::map<int, int>& p, const std::set<int>& r,
                 const std::set<int>& pr, const std::map<int, double>& m)
        : c(std::move(curseur)), pages(p), repousses(r), paragraphesRepousses(pr), marges(m) {}

    // 0 stands for a page not known yet, as every anchor's is on the first pass; revient writes no
    // page reference then.
    int page(int ancre) const {
        auto it = pages.find(ancre);
        return it == pages.end() ? 0 : it->second;
    }
    // A new paragraph (the document's first one is already there).
    void paragraphe(const QTextBlockFormat& format, const QTextCharFormat& f) {
        QTextBlockFormat b = format;
        const int id = paragraphes++;
        // A paragraph the balancing pushed starts a page; its number must fall on the same text in
        // every pass for this to hold.
        if (paragraphesRepousses.count(id)) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // Margins add to the paragraph's own, e.g. a body block with no top margin and a stored 17
        // gets 17.
        if (auto m = marges.find(id); m != marges.end()) b.setTopMargin(b.topMargin() + m->second);
        // A fresh document already holds one empty block, so the first paragraph takes it over
        // instead of leaving it empty above.
        if (premierBloc) {
            c.setBlockFormat(b);
            c.setBlockCharFormat(f);
            premierBloc = false;
        } else {
            c.insertBlock(b, f);
        }
        // The cursor's char format is set too, so the text inserted next uses it.
        c.setCharFormat(f);
        // Recorded after the insertion so the number is the new block's.
        blocsParagraphes[id] = c.blockNumber();
    }
    // The anchor marks the block the cursor stands in now; called after a paragraph is made, it
    // ties the anchor to that paragraph.
    int ancre() {
        const int a = prochaineAncre++;
        blocs[a] = c.blockNumber();
        return a;
    }
    // Defaults: justified, no space before and 6 px after.
    void texte(const QString& t, const QTextCharFormat& f, Qt::Alignment al = Qt::AlignJustify,
               double avant = 0, double apres = 6) {
        QTextBlockFormat b;
        b.setAlignment(al);
        b.setTopMargin(avant);
        b.setBottomMargin(apres);
        paragraphe(b, f);
        c.insertText(t, f);
    }
    // A chapter starts a page; a heading keeps to its text by starting the page when it would end one.
    void titre(const QString& t, int niveau, bool nouvellePage) {
        QTextBlockFormat b;
        b.setHeadingLevel(niveau);
        b.setTopMargin(niveau == 1 ? 0 : 14);
        b.setBottomMargin(niveau == 1 ? 14 : 5);
        // The anchor this heading will get is prochaineAncre, since ancre() is called only after
        // its text; so a heading Compose pushed in an earlier pass is found again by that number.
        if (nouvellePage || repousses.count(prochaineAncre))
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        const QTextCharFormat f = formatTitre(niveau);
        paragraphe(b, f);
        c.insertText(t, f);
        const int a = ancre();
        // page(a) is the previous pass's page, which the next pass prints in the contents.
        titres.push_back({Titre{t, niveau, page(a), a}, a});
        titreCourant = t;
    }
};

RapportClient::RapportClient(const EtatAppli& etat, LecteurSections& lecteur)
    : m_etat(etat), m_lecteur(lecteur) {
    const QDate d = QDate::currentDate();
    // The study date is today until setDateEtude replaces it.
    setDateEtude(d.day(), d.month(), d.year());
    // A 1×1 image at 3780 dots per metre, that is 96 dpi, becomes the layout's paint device: fonts
    // are measured at a fixed resolution whatever the screen's.
    auto mesure = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32);
    mesure->setDotsPerMeterX(3780);
    mesure->setDotsPerMeterY(3780);
    m_mesure = std::move(mesure);
}

RapportClient::~RapportClient() = default;

// Turns the engine's requests into report sections, one per key for each option. The values of
// fields 39 and 40 from the latest "DEFI N1|" and "DEFI N2|" keys seen in the same option go to
// CleDuRapport with every key after them; both start empty in each option.
void RapportClient::setSections(const Interpret& moteur) {
    std::vector<SectionRapport> s;
    for (int o = 0; o < Interpret::NbOptions; ++o) {
        std::string defi1, defi2;
        for (int n = 1; n <= moteur.NbCles(o); ++n) {
            const std::string& cle = moteur.Cles(n, o);
            if (cle.rfind("DEFI N1|", 0) == 0) defi1 = ValeurDeCle(cle, "39");
            if (cle.rfind("DEFI N2|", 0) == 0) defi2 = ValeurDeCle(cle, "40");
            s.push_back({moteur.Fichiers(n, o), CleDuRapport(cle, defi1, defi2), o});
        }
    }
    setSections(moteur.Groupe(), moteur.FichierTextes(), std::move(s));
}

void RapportClient::setSections(int groupe, const std::string& fichierTextes,
                                std::vector<SectionRapport> sections) {
    // Group 0 is the natal study, 1 the year's forecast and 2 the union, as the cover's titles
    // show; other values are clamped into that range.
    m_groupe = std::clamp(groupe, 0, 2);
    m_fichierTextes = fichierTextes;
    m_sections = std::move(sections);
    // A new list drops the cached texts and the composed document, so the next export composes
    // again.
    m_sectionsLues.clear();
    m_doc.reset();
}

// Stored as given, without checks; it is a natal report's reference date and the date every report
// says it was made.
void RapportClient::setDateEtude(int32_t jour, int32_t mois, int32_t annee) {
    m_jour = jour;
    m_mois = mois;
    m_annee = annee;
}

// The text area for a sheet: the paper less both margins on each axis. The document is always laid
// out at the portrait size; the landscape one fits turned figures and clips their pages.
QSizeF RapportClient::Zone(bool paysage) {
    const QSizeF f = feuille(paysage);
    return {f.width() - MargeGauche - MargeDroite, f.height() - MargeHaut - MargeBas};
}

QRectF RapportClient::ZoneTexte(bool paysage) {
    return {QPointF(MargeGauche, MargeHaut), Zone(paysage)};
}

// A union names both people; this string is also the PDF's title and each page's header.
QString RapportClient::entete() const {
    const QString un = nomClient(m_etat.ThemeCourant);
    return m_groupe == 2 ? un + QStringLiteral(" et ") + nomClient(m_etat.ThemeSecond) : un;
}

// A natal report is dated by the study date; a forecast or a union by the current chart's
// reference date.
void RapportClient::dateDocument(int32_t& jour, int32_t& mois, int32_t& annee) const {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const bool natal = m_groupe == 0;
    jour = natal ? m_jour : tc.JourRef;
    mois = natal ? m_mois : tc.MoisRef;
    annee = natal ? m_annee : tc.AnneeRef;
}

namespace {

// The room a figure has on its page, under its heading.
QSizeF placeSousTitre(const QString& titre, const QPaintDevice* mesure, bool paysage) {
    // The heading's wrapped height at that orientation's text width, measured on the same 96 dpi
    // device as the layout.
    const double hauteur = QFontMetricsF(formatTitre(1).font(), mesure)
                               .boundingRect(QRectF(QPointF(0, 0), RapportClient::Zone(paysage)),
                                             Qt::TextWordWrap, titre)
                               .height();
    // Less the 14 px titre puts under a chapter heading and the spare margin, so a heading h px
    // high leaves the figure the text area's height less h + 54 px.
    return RapportClient::Zone(paysage) - QSizeF(0, hauteur + 14 + MargeSousTitreFigure);
}

// Captions drawn in the figures pass through the same client typography as the texts.
std::string legende(const std::string& texte) {
    return typo::client(QString::fromStdString(texte)).toStdString();
}

} // namespace

void RapportClient::dessineFigures() {
    // Figures are recorded once per object: later Compose calls keep the figures already drawn.
    if (m_figuresDessinees) return;
    m_figures.clear();
    int32_t jour = 0, mois = 0, annee = 0;
    dateDocument(jour, mois, annee);
    // The figures state the day the study was made, not the document's date.
    const QString faite = typo::dateAvecJour(m_jour, m_mois, m_annee);

    // A study page drawn for paper, on a landscape page of its own: the page's own drawing at a width
    // where its type stays at least TailleFigureMinimale once fitted, and when `coupe` cut under what it
    // draws so that it fills its page.
    auto dessine = [&](const EtatAppli& etat, void (*etude)(Page&), QString titre, int largeur, int hauteur,
                       bool coupe) {
        // A page taller than wide fills a portrait page better.
        const QSizeF places[2] = {placeSousTitre(titre, m_mesure.get(), false),
                                  placeSousTitre(titre, m_mesure.get(), true)};
        // The smallest type in drawing units, chosen so it comes to 7.3 pt once a drawing of width
        // largeur shrinks to the landscape room; e.g. 1280 px into about 964 px gives 7.3 × 1280 /
        // 964 ≈ 9.7.
        double minimale = TailleFigureMinimale * largeur / places[1].width();
        QPicture dessin;
        QSize taille;
        bool paysage = true;
        // Up to four attempts: when the chosen fit shrinks the drawing more than that, the
        // smallest type is raised and the page drawn again.
        for (int passe = 0; passe < 4; ++passe) {
            auto trace = [&](int h) {
                // Each drawing works on its own copy of the state, so the state passed in is left
                // as it is.
                EtatAppli e = etat;
                e.Sortie = 1; // the page as the screen shows it
                SurfaceFigure surface(largeur, h);
                surface.setLegendes(&legende);
                Reperes reperes;
                plat::DialoguesSilencieux dialogues;
                Page page(e, surface, reperes, dialogues);
                page.TailleMinimale = minimale;
                page.PourDocument = true;
                page.DateDuJour = faite.toStdString();
                etude(page);
                // The lowest point anything was drawn, used to cut the page just under its
                // content.
                const double bas = surface.basDuContenu();
                dessin = surface.figure();
                taille = surface.taille();
                return bas;
            };
            // A cut figure is first drawn twice as tall as wide so nothing is clipped, then again
            // at its content's height plus 24 px, never lower than a third of its usual height;
            // e.g. the natal page, 800 px high, is never cut under 266 px.
            const double bas = trace(coupe ? largeur * 2 : hauteur);
            if (coupe) trace(std::max(hauteur / 3, static_cast<int>(std::ceil(bas)) + 24));
            double f = 0;
            // The orientation with the larger scale wins; portrait is tried first and landscape
            // replaces it only when strictly larger.
            for (int o = 0; o < 2; ++o) {
                const double fo =
                    std::min(places[o].width() / taille.width(), places[o].height() / taille.height());
                if (fo > f) {
                    f = fo;
                    paysage = o == 1;
                }
            }
            // Done when the smallest type reaches 7.3 pt on the page, with 0.05 pt of tolerance;
            // otherwise the next attempt aims 0.05 pt above it, e.g. f = 0.6 gives 7.35 / 0.6 =
            // 12.25.
            if (minimale * f >= TailleFigureMinimale - 0.05) break;
            minimale = (TailleFigureMinimale + 0.05) / f;
        }
        // Not placed yet: bloc stays -1 until construit puts the figure in the document.
        m_figures.push_back({std::move(titre), dessin, taille, paysage, -1});
    };

    // The study page of the group. A natal report speaks of its study date everywhere.
    EtatAppli etat = m_etat;
    FicheTheme& tc = etat.ThemeCourant;
    // Both charts speak of the document's date (the union's year is the second chart's).
    for (FicheTheme* f : {&tc, &etat.ThemeSecond}) {
        f->JourRef = static_cast<int16_t>(jour);
        f->MoisRef = static_cast<int16_t>(mois);
        f->AnneeRef = static_cast<int16_t>(annee);
    }
    // The year's table and the union's two names fill more of their page drawn narrower, at the same
    // scale of type.
    const int largeur = 1280;
    constexpr int LargeurEtroite = 900;
    // Each group has one study page, always cut to its content; a forecast's heading names the
    // current chart's reference year.
    if (m_groupe == 0)
        dessine(etat, &EtudeNaissance, QStringLiteral("Le thème natal"), largeur, largeur * 5 / 8, true);
    else if (m_groupe == 1)
        dessine(etat, &NumeroCal::EtudeAnnee, QStringLiteral("L'année ") + QString::number(tc.AnneeRef),
                LargeurEtroite, LargeurEtroite * 3 / 4, true);
    else
        dessine(etat, &GraphiqueUnion, QStringLiteral("Le graphique de l'union"), LargeurEtroite,
                LargeurEtroite * 3 / 4, true);

    // The life line of each person of the report (a company has none): the span chosen for the current
    // chart, birth to 90 for the second one.
    const FicheTheme themes[2] = {tc, etat.ThemeSecond};
    // Only a union has a second person; the second chart's life line drops any span chosen for the
    // first.
    const int personnes = m_groupe == 2 ? 2 : 1;
    for (int i = 0; i < personnes; ++i) {
        const FicheTheme& f = themes[i];
        // A company or a chart without a full name gets no life line, so a report holds one to
        // three figures.
        if (f.Genre == GenreSociete || NomComplet(0, f).empty()) continue;
        EtatAppli e = etat;
        e.ThemeCourant = f;
        if (i > 0) e.PlageVieChoisie = {};
        dessine(e, &LigneDeVie,
                personnes == 1 ? QStringLiteral("La ligne de vie")
                               : QStringLiteral("La ligne de vie\u00a0: ") + nomClient(f),
                LargeurLigneDeVie, HauteurLigneDeVie, false);
    }
    m_figuresDessinees = true;
}

// Pages are counted in the single tall layout: every page is Zone().height() high, so a top at y
// is on page floor((y + 1) / height) + 1. The extra pixel puts a line starting just above a
// boundary on the next page; e.g. with a height of about 941.1, y = 940.5 gives page 2. A missing
// block gives 0.
int RapportClient::pageDuBloc(int bloc) const {
    const QTextBlock b = m_doc->findBlockByNumber(bloc);
    if (!b.isValid()) return 0;
    // A line that does not fit is moved to the next page inside its block: the first line tells where
    // the text starts.
    double haut = m_doc->documentLayout()->blockBoundingRect(b).top();
    if (b.layout() && b.layout()->lineCount() > 0)
        haut = b.layout()->position().y() + b.layout()->lineAt(0).y();
    return static_cast<int>(std::floor((haut + 1) / Zone().height())) + 1;
}

// The practitioner's logo above their block, at most 45 by 22 mm.
void RapportClient::logoCouverture(Construction& k) {
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    // The logo stands 190 px below the cover's text above it, and the practitioner's lines follow
    // it with no further gap.
    b.setTopMargin(190);
    b.setBottomMargin(8);
    k.paragraphe(b, corps());
    const QString nom = QStringLiteral("rapport:logo");
    // Stored as a document resource under a fixed name, which the image format below refers to.
    m_doc->addResource(QTextDocument::ImageResource, QUrl(nom), m_logo);
    // Fitted within 45 × 22 mm, about 170 × 83 px, keeping its shape.
    const QSizeF place = ajustee(QSizeF(m_logo.size()), QSizeF(45 * Mm, 22 * Mm));
    QTextImageFormat fi;
    fi.setName(nom);
    fi.setWidth(place.width());
    fi.setHeight(place.height());
    k.c.insertImage(fi);
}

// figureEnImage decides how construit fills a figure's place: a rendered picture for the word
// processor, or an empty placeholder the PDF paints over.
void RapportClient::Compose(bool figureEnImage) {
    dessineFigures();
    // Page numbers change the text (contents, reminders) that changes the pages: a few passes settle.
    std::map<int, int> pages;
    // Every placement decision starts afresh at each Compose.
    m_titres.clear();
    m_titresRepousses.clear();
    m_paragraphesRepousses.clear();
    m_marges.clear();
    m_laisses.clear();
    // At most eight passes; a pass that changes nothing is the last.
    for (int passe = 0; passe < 8; ++passe) {
        construit(pages, figureEnImage);
        std::map<int, int> nouvelles;
        // Each anchor's page in the layout just built, to compare with the pages this pass
        // printed.
        for (const auto& [a, bloc] : m_blocsAncres)
            nouvelles[a] = pageDuBloc(bloc);
        bool repousse = false;
        for (const auto& [a, bloc] : m_blocsTitres) {
            // A heading whose next block starts on a later page would stand alone at a page's
            // foot, so it is pushed to the next page.
            if (!m_titresRepousses.count(a) && pageDuBloc(bloc + 1) > pageDuBloc(bloc)) {
                m_titresRepousses.insert(a);
                repousse = true;
            } else if (m_titresRepousses.count(a) && !m_laisses.count(-1 - a) && placeAvant(bloc) > 100) {
                // Pushed when the text above was longer: it fits again where it stands.
                m_titresRepousses.erase(a);
                // m_laisses keys a heading as -1 - anchor (anchor 0 as -1, anchor 5 as -6), never
                // colliding with paragraph numbers, which start at 0; a heading is let back at
                // most once, and only when more than 100 px are free on the page above.
                m_laisses.insert(-1 - a);
                repousse = true;
            }
        }
        // Line balancing runs only in a pass where no heading moved.
        if (!repousse) repousse = equilibrePages();
        // Stops when the measured pages equal the ones this pass used and nothing was pushed or
        // let back; otherwise the next pass prints the new numbers.
        if (nouvelles == pages && !repousse) break;
        pages = std::move(nouvelles);
    }
    // With a page size set, pageCount counts the layout's pages; the report never claims fewer
    // than one.
    m_nbPages = std::max(1, m_doc->pageCount());
}

// A block's lines grouped into runs of (page, count) in order; e.g. five lines, three on page 3
// and two on page 4, give {(3,3),(4,2)}. Empty for a missing block or one with no layout.
std::vector<std::pair<int, int>> RapportClient::lignesParPage(int bloc) const {
    std::vector<std::pair<int, int>> l;
    const QTextBlock b = m_doc->findBlockByNumber(bloc);
    if (!b.isValid() || !b.layout()) return l;
    const QTextLayout* t = b.layout();
    for (int i = 0; i < t->lineCount(); ++i) {
        // The same rule as pageDuBloc, with its extra pixel, applied to each line.
        const int page = static_cast<int>(std::floor((t->position().y() + t->lineAt(i).y() + 1) / Zone().height())) + 1;
        if (!l.empty() && l.back().first == page)
            ++l.back().second;
        else
            l.emplace_back(page, 1);
    }
    return l;
}

double RapportClient::placeAvant(int bloc) const {
    // The room left at the foot of the page before the one a block starts.
    const QTextBlock b = m_doc->findBlockByNumber(bloc);
    const QTextBlock avant = b.previous();
    // 0 when either block is missing or the one above has no lines.
    if (!b.isValid() || !avant.isValid() || !avant.layout() || avant.layout()->lineCount() == 0) return 0;
    const int page = pageDuBloc(bloc);
    const QTextLine l = avant.layout()->lineAt(avant.layout()->lineCount() - 1);
    const double bas = avant.layout()->position().y() + l.y() + l.height();
    // The pixel taken off the bottom here, where pageDuBloc adds one to a top, keeps a block
    // ending exactly on a boundary on the page above.
    const int pageAvant = static_cast<int>(std::floor((bas - 1) / Zone().height())) + 1;
    // Only a block whose predecessor ends on the page just before has room there; any other gets
    // 0.
    if (pageAvant != page - 1) return 0;
    // e.g. a block on page 5 whose predecessor ends at y = 3700 leaves 4 × 941.1 − 3700 ≈ 64 px.
    return (page - 1) * Zone().height() - bas;
}

// Returns whether it pushed, let back or widened anything, which calls for another pass.
bool RapportClient::equilibrePages() {
    // A paragraph that leaves one line alone at a page's bottom or top starts the next page instead.
    bool repousse = false;
    int dernierePage = 0;
    // Paragraph numbers rise in document order, so the walk goes down the document.
    for (const auto& [id, bloc] : m_blocsParagraphes) {
        const auto l = lignesParPage(bloc);
        if (!l.empty()) dernierePage = std::max(dernierePage, l.back().first);
        // A paragraph pushed earlier goes back once when more than 60 px are now free above it, as
        // a heading does above 100 px.
        if (m_paragraphesRepousses.count(id) && !m_laisses.count(id) && placeAvant(bloc) > 60) {
            m_paragraphesRepousses.erase(id);
            m_laisses.insert(id);
            repousse = true;
            continue;
        }
        // Only paragraphs that cross a page and were neither moved nor let back are judged.
        if (l.size() < 2 || m_paragraphesRepousses.count(id) || m_laisses.count(id)) continue;
        // A single line at a page's foot, or a single line on the next page after at most three,
        // sends the whole paragraph over; e.g. runs {(4,1),(5,7)} and {(4,3),(5,1)} both push it.
        if (l.front().second == 1 || (l[1].second == 1 && l.front().second <= 3)) {
            m_paragraphesRepousses.insert(id);
            repousse = true;
        } else if (l[1].second == 1 && !m_marges.count(id)) {
            // One line more goes over with the last one; the page above ends a line short.
            m_marges[id] = LigneCorps;
            repousse = true;
        }
    }
    // Any pass that already changed something, and a document of two pages or fewer, stops here.
    if (repousse || dernierePage <= 2) return repousse;
    // A page that ends before a chapter's page break, like the last page, holds at least six lines.
    for (const auto& [id, bloc] : m_blocsParagraphes) {
        const QTextBlock b = m_doc->findBlockByNumber(bloc);
        // Only paragraphs that start a page by their own format count: a chapter heading or a
        // heading Compose pushed; paragraphs the balancing pushed are left out.
        if (m_paragraphesRepousses.count(id) || !b.isValid() ||
            !(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        // The page that ends just before that break.
        const int page = pageDuBloc(bloc) - 1;
        // A figure's page holds its figure alone.
        const bool figure = std::any_of(m_figures.begin(), m_figures.end(),
                                        [&](const Figure& f) { return f.bloc >= 0 && pageDuBloc(f.bloc) == page; });
        // The cover and the contents, pages 1 and 2, are left as they are; the first page filled
        // ends the pass.
        if (page > 2 && !figure && etoffePage(page, id)) return true;
    }
    // The last page is judged against every paragraph.
    return etoffePage(dernierePage, std::numeric_limits<int>::max());
}

// Tries to bring a page up to six lines by pushing one paragraph of the page before onto it;
// returns whether it did. Only paragraphs numbered below avant are looked at.
bool RapportClient::etoffePage(int page, int avant) {
    // Paragraphs of the page before move to it until it holds six lines. A table's rows count as lines.
    int lignes = 0;
    const double hauteurPage = Zone().height();
    const double haut = (page - 1) * hauteurPage, bas = page * hauteurPage;
    // Tables are frames of the root: every 18 px of one inside the page count as a line, e.g. 90
    // px of a table on the page count 5.
    for (QTextFrame* cadre : m_doc->rootFrame()->childFrames()) {
        const QRectF r = m_doc->documentLayout()->frameBoundingRect(cadre);
        const double dedans = std::min(r.bottom(), bas) - std::max(r.top(), haut);
        if (dedans > 0) lignes += static_cast<int>(dedans / 18);
    }
    // Walks back from the last paragraph numbered below avant to the first.
    const auto debut = std::make_reverse_iterator(m_blocsParagraphes.lower_bound(avant));
    for (auto it = debut; it != m_blocsParagraphes.rend(); ++it) {
        const auto l = lignesParPage(it->second);
        // Paragraphs that begin after the page are skipped.
        if (l.empty() || l.front().first > page) continue;
        // Once a paragraph ends before the page above, nothing nearer can move; the page stays as
        // it is.
        if (l.back().first < page - 1) return false;
        // A paragraph starting on the page adds its lines there; one starting earlier adds its
        // last run, the lines already on the page when it crosses into it, or those that would
        // come with it when it ends on the page above.
        lignes += l.front().first == page ? l.front().second : l.back().second;
        if (l.front().first == page) {
            const QTextBlock b = m_doc->findBlockByNumber(it->second);
            // The page started here on purpose (a chapter): nothing before it comes over.
            if (!m_paragraphesRepousses.count(it->first) &&
                (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                return false;
            // Six lines are already on the page: nothing moves.
            if (lignes >= MinLignesDernierePage) return false;
            continue;
        }
        // Still short: the paragraph above is taken in too, so several together can make up the
        // six.
        if (lignes < MinLignesDernierePage) continue;
        // A paragraph already pushed is not pushed again from here.
        if (m_paragraphesRepousses.count(it->first)) return false;
        // Pushing this paragraph carries it and everything after it onto the page; e.g. two lines
        // on the last page and five in the paragraph above make seven, so that paragraph starts
        // the last page.
        m_paragraphesRepousses.insert(it->first);
        return true;
    }
    return false;
}

void RapportClient::couverture(Construction& k, int32_t jour, int32_t mois, int32_t annee) {
    const FicheTheme& tc = m_etat.ThemeCourant;
    // Indexed by group, like the study kinds below.
    const QString titres[3] = {QStringLiteral("Étude numérologique"), QStringLiteral("Prévisions"),
                               QStringLiteral("Entente")};
    // 150 px above lowers the title on the cover; 40 px below part it from the names.
    k.texte(titres[m_groupe], police(QStringLiteral("Arial"), 28, true, false, CouleurTitres),
            Qt::AlignHCenter, 150, 40);
    auto personne = [&k](const FicheTheme& f) {
        k.texte(nomClient(f), police(QStringLiteral("Arial"), 20, true), Qt::AlignHCenter, 10, 6);
        k.texte(QStringLiteral("date de naissance\u00a0: ") + dateFrancaise(f.JourNaiss, f.MoisNaiss, f.AnneeNaiss),
                police(QStringLiteral("Times New Roman"), 13), Qt::AlignHCenter, 0, 12);
    };
    personne(tc);
    // Only a union names a second person.
    if (m_groupe == 2) personne(m_etat.ThemeSecond);

    // The study's kind and its one date.
    const bool courte = m_etat.EtudeCourte == 1;
    const QString sortes[3] = {
        courte ? QStringLiteral("Thème natal, étude abrégée") : QStringLiteral("Thème natal, étude complète"),
        QStringLiteral("Prévisions de l'année ") + QString::number(annee),
        QStringLiteral("Étude de l'entente entre deux personnes")};
    k.texte(sortes[m_groupe], police(QStringLiteral("Arial"), 13, false, false, CouleurTitres), Qt::AlignHCenter,
            30, 6);
    QString date = QStringLiteral("établi le ") + dateFrancaise(m_jour, m_mois, m_annee);
    // A forecast adds its year; a union adds the date its charts are read at, only when that
    // differs from the study date.
    if (m_groupe == 1)
        date += QStringLiteral(" — prévisions pour ") + QString::number(annee);
    else if (m_groupe == 2 && (jour != m_jour || mois != m_mois || annee != m_annee))
        date += QStringLiteral(" — situation au ") + dateFrancaise(jour, mois, annee);
    k.texte(date, police(QStringLiteral("Times New Roman"), 12, false, true), Qt::AlignHCenter, 0, 6);

    // The practitioner's block closes the cover.
    if (!m_praticien.vide()) {
        const QTextCharFormat f = police(QStringLiteral("Times New Roman"), 11);
        bool premier = true;
        if (!m_logo.isNull()) {
            logoCouverture(k);
            premier = false;
        }
        // Each non-empty field becomes one centred line; with no logo the first line starts 260 px
        // below the text above, and the italic signature stands 8 px apart.
        auto ligne = [&](const std::string& t, const QString& avant, bool gras, bool italique = false) {
            if (t.empty()) return;
            QTextCharFormat g = f;
            g.setFontWeight(gras ? QFont::Bold : QFont::Normal);
            g.setFontItalic(italique);
            const double espace = premier ? 260 : italique ? 8 : 0;
            k.texte(avant + QString::fromStdString(t), g, Qt::AlignHCenter, espace, 2);
            premier = false;
        };
        // The fields' order is the lines' order, the name in bold and the telephone with its
        // label.
        ligne(m_praticien.nom, {}, true);
        ligne(m_praticien.adresse, {}, false);
        ligne(m_praticien.telephone, QStringLiteral("Tél.\u00a0: "), false);
        ligne(m_praticien.courriel, {}, false);
        ligne(m_praticien.site, {}, false);
        ligne(m_praticien.signature, {}, false, true);
    }
}

// Builds the whole report into a new document: cover, contents, overview, figures, then the
// group's texts. pages holds the previous pass's anchor pages, read by the contents and the
// reminders.
void RapportClient::construit(const std::map<int, int>& pages, bool figureEnImage) {
    // Texts already written are recorded per pass, so each pass finds the same first readings.
    m_lus.clear();
    m_tableSommaire = nullptr;
    m_figureEnImage = figureEnImage;
    m_doc = std::make_unique<QTextDocument>();
    // On the 96 dpi measuring image with no document margin, layout coordinates are layout pixels.
    m_doc->documentLayout()->setPaintDevice(m_mesure.get());
    m_doc->setDocumentMargin(0);
    // The layout paginates at the text area's height, which pageDuBloc and the PDF's page slices
    // rely on.
    m_doc->setPageSize(Zone());
    QFont base(QStringLiteral("Times New Roman"));
    base.setPointSizeF(11);
    m_doc->setDefaultFont(base);
    m_doc->setMetaInformation(QTextDocument::DocumentTitle, entete());

    Construction k{QTextCursor(m_doc.get()), pages, m_titresRepousses, m_paragraphesRepousses, m_marges};
    // One edit: the layout is made once, when the pages are measured, not after each insertion.
    k.c.beginEditBlock();
    int32_t jour = 0, mois = 0, annee = 0;
    dateDocument(jour, mois, annee);
    couverture(k, jour, mois, annee);

    // Contents: the headings of the previous pass, at the pages that pass measured.
    k.titre(QStringLiteral("Sommaire"), 1, true);
    // The contents' own heading is dropped from the list, so the contents never list themselves.
    k.titres.clear();
    // On the first pass no headings are known and the table is left out; it appears from the
    // second pass, moving every page after it.
    if (!m_titres.empty()) {
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(2);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setColumnWidthConstraints(
            {QTextLength(QTextLength::PercentageLength, 88), QTextLength(QTextLength::PercentageLength, 12)});
        QTextTable* t = k.c.insertTable(static_cast<int>(m_titres.size()), 2, tf);
        m_tableSommaire = t;
        for (int i = 0; i < static_cast<int>(m_titres.size()); ++i) {
            const Titre& e = m_titres[static_cast<std::size_t>(i)];
            QTextCursor c1 = t->cellAt(i, 0).firstCursorPosition();
            QTextBlockFormat b1;
            // Section headings are indented 18 px under their chapter.
            b1.setLeftMargin(e.niveau == 1 ? 0 : 18);
            c1.setBlockFormat(b1);
            c1.insertText(e.texte,
                          police(QStringLiteral("Times New Roman"), e.niveau == 1 ? 12 : 11, e.niveau == 1));
            // The page is the one the previous pass measured for that heading's anchor.
            cellule(t, i, 1, QString::number(k.page(e.ancre)), corps(), Qt::AlignRight);
        }
        // Back out of the table, where insertTable left the cursor.
        k.c.movePosition(QTextCursor::End);
    }

    enUnCoupDOeil(k, jour, mois, annee);

    // The figures, each a chapter: a portrait one as wide as the text, a landscape one in the place its
    // page turned a quarter leaves (the PDF turns the page itself; a word processor shows the picture
    // turned).
    for (std::size_t i = 0; i < m_figures.size(); ++i) {
        Figure& fig = m_figures[i];
        // Each figure's heading is a chapter, so every figure starts a page.
        k.titre(fig.titre, 1, true);
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        // The centred paragraph that will hold the figure's image.
        k.paragraphe(b, corps());
        const QSizeF taille(fig.taille);
        // The page under its heading, however many lines a long name makes of it.
        const double titre = QFontMetricsF(formatTitre(1).font(), m_mesure.get())
                                 .boundingRect(QRectF(QPointF(0, 0), Zone()), Qt::TextWordWrap, fig.titre)
                                 .height();
        // A landscape figure's place is its turned size fitted into the portrait area under the
        // heading; e.g. 1280×800 becomes 800×1280, fitted into about 635 px wide by 941 less the
        // heading and 40 px.
        const QSizeF place = ajustee(fig.paysage ? taille.transposed() : taille,
                                     Zone() - QSizeF(0, titre + MargeSousTitreFigure));
        const QString nom = NomFigure + QString::number(i);
        // Passes with images reuse the picture the first of them made, since the recording stays
        // the same between passes.
        if (figureEnImage && !fig.image.isNull()) {
            // Drawn by an earlier pass.
            m_doc->addResource(QTextDocument::ImageResource, QUrl(nom), fig.image);
        } else if (figureEnImage) {
            // One and a half times the screen's resolution (about 280 dpi on the page): sharp enough in a
            // word processor, quick to make and to store.
            const QSize pixels = (fig.paysage ? fig.taille.transposed() : fig.taille) * 1.5;
            QImage image(pixels, QImage::Format_RGB32);
            // A picture replays scaled by the device's resolution over its own: painted at the screen's 96
            // dpi, then marked at 144 so that a word processor shows it at its size.
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            if (fig.paysage) {
                // A quarter turn to the left: the page is read turned clockwise, as books print tables.
                p.translate(0, pixels.height());
                p.rotate(-90);
            }
            p.scale(1.5, 1.5);
            p.drawPicture(0, 0, fig.dessin);
            p.end();
            // 5669 dots per metre is 144 dpi: 1.5 times the pixels at 1.5 times the resolution
            // keep the picture's printed size equal to the drawing's at 96 dpi.
            image.setDotsPerMeterX(5669);
            image.setDotsPerMeterY(5669);
            fig.image = image;
            m_doc->addResource(QTextDocument::ImageResource, QUrl(nom), image);
        } else {
            // The place is kept; the PDF draws the page itself there.
            QImage vide(1, 1, QImage::Format_ARGB32);
            vide.fill(Qt::transparent);
            m_doc->addResource(QTextDocument::ImageResource, QUrl(nom), vide);
        }
        QTextImageFormat fi;
        fi.setName(nom);
        fi.setWidth(place.width());
        fi.setHeight(place.height());
        k.c.insertImage(fi);
        // The block holding the image, from which the figure's page and position are found later.
        fig.bloc = k.c.blockNumber();
    }

    // Every group gets its interpretation; the forecast and the union add their own chapters after
    // it.
    if (m_groupe == 0) essentiel(k, jour, mois, annee);
    if (m_groupe == 1) essentielPrevision(k);
    if (m_groupe == 2) portraits(k);
    interpretation(k);
    if (m_groupe == 1) douzeMois(k);
    if (m_groupe == 2) deuxThemes(k);

    k.c.endEditBlock();
    // Block numbers are copied out for Compose's measures; m_blocsTitres maps each heading's
    // anchor to its block.
    m_blocsAncres = k.blocs;
    m_blocsParagraphes = k.blocsParagraphes;
    m_titres.clear();
    m_blocsTitres.clear();
    for (auto& [t, a] : k.titres) {
        m_titres.push_back(t);
        m_blocsTitres[a] = k.blocs[a];
    }
}

// Reads one section as a text document, cached per (file, key) until setSections clears it; a
// section not found or empty is cached as null, so it is not asked for again.
const QTextDocument* RapportClient::lue(const std::string& fichier, const std::string& cle) {
    const auto k = std::make_pair(fichier, cle);
    auto it = m_sectionsLues.find(k);
    if (it == m_sectionsLues.end()) {
        bool trouve = false;
        const std::string rtf = m_lecteur.GetSection(fichier, cle, true, true, trouve);
        std::unique_ptr<QTextDocument> d;
        if (trouve && !rtf.empty()) {
            d = std::make_unique<QTextDocument>();
            ChargeRtf(*d, rtf);
            // The engine's captions in the client's typography, once for all the passes.
            struct Morceau {
                int debut, longueur;
                QString texte;
                QTextCharFormat format;
            };
            // Replacements are gathered first and applied from the end backwards, so positions not
            // yet replaced stay valid while lengths change.
            std::vector<Morceau> morceaux;
            for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
                for (auto f = b.begin(); !f.atEnd(); ++f) {
                    const QTextFragment fr = f.fragment();
                    if (!fr.isValid() || fr.charFormat().isImageFormat()) continue;
                    const QString t = typo::client(fr.text());
                    // Only fragments the typography changes are rewritten, each keeping its char
                    // format.
                    if (t != fr.text()) morceaux.push_back({fr.position(), fr.length(), t, fr.charFormat()});
                }
            for (auto m = morceaux.rbegin(); m != morceaux.rend(); ++m) {
                QTextCursor c(d.get());
                c.setPosition(m->debut);
                c.setPosition(m->debut + m->longueur, QTextCursor::KeepAnchor);
                c.insertText(m->texte, m->format);
            }
        }
        it = m_sectionsLues.emplace(k, std::move(d)).first;
    }
    return it->second.get();
}

// The section's plain text with runs of whitespace collapsed; empty when it is missing.
QString RapportClient::texteSection(const std::string& fichier, const std::string& cle) {
    const QTextDocument* d = lue(fichier, cle);
    return d ? d->toPlainText().simplified() : QString();
}

namespace {

// The field after a code in a request ("CYC VIE C1|22|5|25|..." -> "5" for "22").
std::string champ(const std::string& cle, const std::string& code) {
    // The code is matched between bars, so "2" never matches inside "|22|"; with no bar after the
    // value, the rest of the key is returned.
    const std::string marque = "|" + code + "|";
    const auto p = cle.find(marque);
    if (p == std::string::npos) return {};
    const auto debut = p + marque.size();
    return cle.substr(debut, cle.find('|', debut) - debut);
}

// Where a section of the personality stands in the report: the Chemin de Vie first, then Expression,
// Intime and Réalisation, then the rest in the engine's order.
int rangPersonnalite(const std::string& cle) {
    // "VIE INTRO" counts anywhere in the key, the other introductions only at its start; every
    // other key ranks 4 and keeps its place through the stable sort.
    if (cle.find("VIE INTRO") != std::string::npos || cle.rfind("NB VIE", 0) == 0) return 0;
    if (cle.rfind("EXP INTRO", 0) == 0 || cle.rfind("NB EXP", 0) == 0) return 1;
    if (cle.rfind("INT INTRO", 0) == 0 || cle.rfind("NB INT", 0) == 0) return 2;
    if (cle.rfind("REA INTRO", 0) == 0 || cle.rfind("NB REA", 0) == 0) return 3;
    return 4;
}

// The first bold words of a text: the name of an agreement ("Pleine résonance").
QString premierGras(const QTextDocument& d) {
    // Bold means a weight of at least QFont::Bold; trailing dots, colons, commas and spaces are
    // cut and the first letter lowered, e.g. "Pleine résonance." gives "pleine résonance" for use
    // inside a sentence.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                QString t = it.fragment().text().simplified();
                while (!t.isEmpty() && (t.back() == QLatin1Char('.') || t.back() == QLatin1Char(':') ||
                                        t.back() == QLatin1Char(',') || t.back().isSpace()))
                    t.chop(1);
                if (!t.isEmpty()) t[0] = t[0].toLower();
                return t;
            }
    return {};
}

// A period's place in a life, said in a few words.
QString placeDansLaVie(bool cycle, bool defi, int rang) {
    // A défi reads ranks 1–3, a cycle 1–3 and a Réalisation 1–4; a rank out of range takes the
    // nearest end.
    if (defi) {
        static const char* d[3] = {"la première moitié de la vie", "la seconde moitié de la vie", "toute l'existence"};
        return QString::fromUtf8(d[std::clamp(rang, 1, 3) - 1]);
    }
    if (cycle) {
        static const char* c[3] = {"le temps de la formation", "les années de l'affirmation et des grands choix",
                                   "le temps de la récolte et de la transmission"};
        return QString::fromUtf8(c[std::clamp(rang, 1, 3) - 1]);
    }
    static const char* r[4] = {"l'entrée dans la vie adulte", "les années où vous consolidez vos choix",
                               "le plein de la maturité", "toute la dernière partie de la vie"};
    return QString::fromUtf8(r[std::clamp(rang, 1, 4) - 1]);
}

} // namespace

namespace {

// The request with its values written for the client: the base puts them into its sentences as they are.
std::string valeursEcrites(const std::string& cle) {
    std::string r;
    std::size_t debut = 0;
    bool valeur = false; // the fields alternate: code, value, code, value...
    // The key is split at each bar: the first field, the request's name, stays as it is; e.g. "DK
    // 13|39|votre Expression" keeps "DK 13" and "39" and rewrites only "votre Expression".
    for (std::size_t i = 0; i <= cle.size(); ++i) {
        if (i < cle.size() && cle[i] != '|') continue;
        const std::string champ = cle.substr(debut, i - debut);
        if (debut > 0) r += '|';
        // A value goes through Unicode for the typography and back to Windows-1252 for the key.
        r += valeur ? versCp(typo::valeur(deCp(champ))) : champ;
        // The first field does not flip the alternation, so the field after it is read as a code.
        if (debut > 0) valeur = !valeur;
        debut = i + 1;
    }
    return r;
}

} // namespace

// Writes one section read with its values typed; returns false only when its text cannot be read,
// so a caller can try another key. The text's headings become level-2 report headings, all of them
// before its body whatever their place in the source.
bool RapportClient::section(Construction& k, const std::string& fichier, const std::string& requete) {
    const std::string cle = valeursEcrites(requete);
    const QTextDocument* lu = lue(fichier, cle);
    if (!lu) return false;
    const QTextDocument& d = *lu;

    // The body (without its headings) is what a reader would find twice.
    QString corpsTexte;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 0) corpsTexte += b.text().simplified() + QLatin1Char('\n');
    corpsTexte = corpsTexte.trimmed();

    bool ecrit = false;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().isEmpty()) continue;
        if (b.blockFormat().headingLevel() > 0) {
            k.titre(b.text().simplified(), 2, false);
            ecrit = true;
        }
    }
    // A text of headings only reports whether a heading was written.
    if (corpsTexte.isEmpty()) return ecrit;

    // The same body already written in this pass, under any key, is not repeated: a short reminder
    // points to its first reading.
    auto deja = m_lus.find(corpsTexte);
    if (deja != m_lus.end()) {
        const Lu lu1 = deja->second;
        revient(k, cle, lu1.titre, lu1.ancre, lu1.periode);
        return true;
    }
    bool premier = true;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().isEmpty() || b.blockFormat().headingLevel() > 0) continue;
        QTextBlockFormat bf = b.blockFormat();
        // The source's page breaks are dropped, so only the report's own rules break pages.
        bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        k.paragraphe(bf, b.charFormat());
        if (premier) {
            // The first paragraph's anchor, with the heading and period current then, is what
            // later reminders name.
            m_lus.emplace(corpsTexte, Lu{k.titreCourant, k.ancre(), k.periode ? k.periode->au() : QString()});
            premier = false;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Fragments keep their char formats; images in a text are left out.
            if (fr.isValid() && !fr.charFormat().isImageFormat())
                k.c.insertText(fr.text(), fr.charFormat());
        }
    }
    return true;
}

// Writes the short paragraph that stands for a body already written, worded for the period it
// falls in, with an italic page reference when the first reading is on another page. ou is the
// first reading's period phrase, e.g. "au premier cycle".
void RapportClient::revient(Construction& k, const std::string& cle, const QString& titre, int ancre,
                            const QString& ou) {
    QTextCharFormat f = corps();
    // The current chart's Chemin de Vie, named by the agreement sentences.
    const int32_t cv = CheminDeVie(m_etat.ThemeCourant).cv;
    QString phrase;
    bool rappel = true;
    if (k.periode) {
        Periode& p = *k.periode;
        const QString n = QString::number(p.nombre);
        const QString depuis = ou.isEmpty() ? QString() : QStringLiteral(", comme ") + ou;
        // Each sentence names its period: two periods on one number never read the same.
        const QString de = (p.masculin() ? QStringLiteral(" de ce ") : QStringLiteral(" de cette ")) + p.nom();
        // Keys starting "CY=MANQ" or "CY=PERSO" get a fixed sentence and no page reference.
        if (cle.rfind("CY=MANQ", 0) == 0) {
            // A note that holds for any number: said again in a few words, with nothing to point to.
            phrase = QStringLiteral("Le ") + n + de + QStringLiteral(" manque aussi à votre nom : ") +
                     QStringLiteral("cette période vous fait, elle aussi, exercer une qualité que vos lettres ne "
                                    "vous donnent pas d'emblée.");
            rappel = false;
        } else if (cle.rfind("CY=PERSO", 0) == 0) {
            phrase = QStringLiteral("Le ") + n + de +
                     QStringLiteral(" compte aussi parmi les grands nombres de votre nom : vous y retrouvez un "
                                    "terrain familier.");
            rappel = false;
        } else if (cle.rfind("ACC ", 0) == 0) {
            // The agreement's name is the first bold words of the same key's text in the main text
            // file.
            const QTextDocument* acc = lue(m_fichierTextes, cle);
            const QString nomAccord = acc ? premierGras(*acc) : QString();
            const QString nomCite =
                nomAccord.isEmpty() ? QString() : QStringLiteral(" (« ") + nomAccord + QStringLiteral(" »)");
            // Once the period's own sentence is written, the agreement is only said to stay the
            // same; before that it gets the fuller sentence, with where it came from.
            if (p.phrase)
                phrase = QStringLiteral("Son accord avec votre Chemin de Vie ") + QString::number(cv) +
                         QStringLiteral(" reste le même") + nomCite + QStringLiteral(" pendant ce") +
                         (p.masculin() ? QString() : QStringLiteral("tte")) + QLatin1Char(' ') + p.nom() +
                         QLatin1Char('.');
            else
                phrase = QStringLiteral("Avec votre Chemin de Vie ") + QString::number(cv) + QStringLiteral(", le ") +
                         n + (p.cycle ? QStringLiteral(" de ce cycle") : QStringLiteral(" de cette Réalisation")) +
                         QStringLiteral(" s'accorde de la même façon") + depuis + nomCite + QLatin1Char('.');
        } else {
            phrase = QStringLiteral("Le ") + n + QStringLiteral(" revient") + depuis + QStringLiteral(" : ") +
                     QStringLiteral("il marque cette fois ") + placeDansLaVie(p.cycle, p.defi, p.rang) +
                     QStringLiteral(", et ce qu'il vous a déjà appris y mûrit au lieu de recommencer.");
            // Marks the period's own sentence as written, which changes how a later agreement in
            // it is worded.
            p.phrase = true;
        }
        // A period carries at most one page reference.
        if (p.rappel) rappel = false;
    } else {
        // Outside a period the sentence is generic.
        phrase = QStringLiteral("Ce nombre vient d'être rencontré, et ce qui en est dit vaut aussi ici.");
    }

    // Spaces before a colon and inside guillemets become non-breaking, as French typography sets
    // them.
    phrase.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    phrase.replace(QStringLiteral("« "), QStringLiteral("«\u00a0"));
    phrase.replace(QStringLiteral(" »"), QStringLiteral("\u00a0»"));

    QTextBlockFormat b;
    b.setAlignment(Qt::AlignJustify);
    b.setBottomMargin(6);
    k.paragraphe(b, f);
    // Both pages come from the previous pass, so on the first one they are 0 and no reference is
    // written.
    const int ici = k.page(k.ancre());
    const int la = k.page(ancre);
    QString lien;
    // A reference is written only when the first reading's page is known and differs from this
    // one, and the same reference text at most once a pass.
    if (rappel && la > 0 && ici != la) {
        lien = QStringLiteral("Le texte complet est page ") + QString::number(la) +
               QStringLiteral(", sous «\u00a0") + titre + QStringLiteral("\u00a0».");
        if (k.rappels.count(lien))
            lien.clear();
        else
            k.rappels.insert(lien);
    }
    k.c.insertText(phrase, f);
    if (!lien.isEmpty()) {
        QTextCharFormat g = f;
        g.setFontItalic(true);
        k.c.insertText(QStringLiteral(" ") + lien, g);
        if (k.periode) k.periode->rappel = true;
    }
}


namespace {

// A cycle or Réalisation text told for its place in a life. The request of a period ("CYC VIE C2…",
// "REA C4…") gives its rank; the number's text that follows it is then asked in the family of that stage
// ("CYC2 05", "REA3 05"). "" when the request is not such a text.
std::string clePeriodeRangee(const std::string& cle, std::string& periode) {
    // "REA C2" and "REA C3" share the family "REA2 ".
    static const std::map<std::string, std::string> etapes = {{"CYC VIE C1", "CYC1 "}, {"CYC VIE C2", "CYC2 "},
                                                              {"CYC VIE C3", "CYC3 "}, {"REA C1", "REA1 "},
                                                              {"REA C2", "REA2 "},     {"REA C3", "REA2 "},
                                                              {"REA C4", "REA3 "}};
    // A period's own request, followed by nothing, a bar or '<', arms its family and is itself
    // read unchanged.
    for (const auto& [debut, famille] : etapes)
        if (cle.rfind(debut, 0) == 0 && (cle.size() == debut.size() || cle[debut.size()] == '|' ||
                                         cle[debut.size()] == '<')) {
            periode = famille;
            return {};
        }
    for (const char* groupe : {"CYC VIE ", "CYC REA "}) {
        const std::string g(groupe);
        // Only a "CYC VIE " or "CYC REA " key, with a family armed and two characters after the
        // prefix, is rewritten.
        if (periode.empty() || cle.rfind(g, 0) != 0 || cle.size() < g.size() + 2) continue;
        const std::string n = cle.substr(g.size(), 2);
        // Only 01 to 09 are rewritten; any other number returns "" and leaves the family armed for
        // the next key.
        if (n < "01" || n > "09" || n[0] != '0') return {};
        // A life-cycle number needs a cycle family and a Réalisation number a REA one; otherwise
        // "" and the family stays armed.
        if ((g[4] == 'V') != (periode[0] == 'C')) return {};
        // e.g. after "CYC VIE C2", "CYC VIE 05|…" becomes "CYC2 05|…".
        std::string r = periode + n + cle.substr(g.size() + 2);
        periode.clear(); // one number's text a period; "CYC REA 11" and "22" keep their own
        return r;
    }
    return {};
}

} // namespace

// Writes the engine's sections chapter by chapter, keeping track of the current period so that
// repeated texts are worded for it.
void RapportClient::interpretation(Construction& k) {
    const FicheTheme& tc = m_etat.ThemeCourant;
    // One chapter name per option, in option order; the year, month and day chapters take the
    // current chart's reference date.
    const QString chapitres[Interpret::NbOptions] = {
        QStringLiteral("Les nombres de la personnalité"),
        QStringLiteral("Les nombres cycliques"),
        QStringLiteral("L'année ") + QString::number(tc.AnneeRef),
        QStringLiteral("Le mois de ") + moisFrancais(tc.MoisRef, tc.AnneeRef),
        QStringLiteral("Le jour du ") + typo::dateAvecJour(tc.JourRef, tc.MoisRef, tc.AnneeRef),
        QStringLiteral("L'entente")};
    // The report's own order; the engine's list stays as it is.
    std::vector<SectionRapport> ordre = m_sections;
    // Sections sort by option, and within option 0 by personality rank; the sort being stable,
    // equal ranks and the other options keep the engine's order.
    std::stable_sort(ordre.begin(), ordre.end(), [](const SectionRapport& a, const SectionRapport& b) {
        if (a.option != b.option) return a.option < b.option;
        return a.option == 0 && rangPersonnalite(a.cle) < rangPersonnalite(b.cle);
    });
    int option = -1;
    k.periode.reset();
    std::string periode;
    bool planDit = false;
    for (const SectionRapport& s : ordre) {
        // The ornament between studies: chapters part them here.
        if (s.cle.rfind("SEP", 0) == 0) {
            // Resets planDit: after a SEP the next PLAN key other than PLAN EXP is written, and
            // the later ones up to the next SEP are skipped, std::exchange setting the flag and
            // returning its old value.
            planDit = false;
            continue;
        }
        // The engine names every plane of a tie; the report calls one dominant, the first, as the synthesis.
        if (s.cle.rfind("PLAN ", 0) == 0 && s.cle.rfind("PLAN EXP", 0) != 0 && std::exchange(planDit, true))
            continue;
        // A new option opens its chapter and ends any period.
        if (s.option != option) {
            option = std::clamp(s.option, 0, Interpret::NbOptions - 1);
            k.titre(chapitres[option], 1, true);
            k.periode.reset();
        }
        // A life cycle or a Réalisation begins: the texts that follow speak of it.
        const bool cycle = s.cle.rfind("CYC VIE C", 0) == 0;
        if (cycle || s.cle.rfind("REA C", 0) == 0) {
            Periode p;
            p.cycle = cycle;
            // The rank is the digit right after "CYC VIE C" (index 9) or "REA C" (index 5); 1 when
            // it is not 1–4.
            const char r = s.cle[cycle ? 9 : 5];
            p.rang = r >= '1' && r <= '4' ? r - '0' : 1;
            static const char* codes[7] = {"22", "23", "24", "29", "30", "31", "32"};
            // The number is the field after the period's code, 22–24 for cycles 1–3 and 29–32 for
            // Réalisations 1–4; e.g. "CYC VIE C2|22|5|23|7" reads field 23 and gives 7. A missing
            // field gives 0.
            p.nombre = std::atoi(champ(s.cle, codes[(cycle ? 0 : 3) + p.rang - 1]).c_str());
            k.periode = p;
        } else if (s.cle.rfind("DEFI N", 0) == 0) {
            Periode p;
            p.defi = true;
            // The digit after "DEFI N" is the rank, clamped to 1–3; fields 39–41 give the numbers.
            p.rang = std::clamp(s.cle.size() > 6 ? s.cle[6] - '0' : 1, 1, 3);
            static const char* codes[3] = {"39", "40", "41"};
            p.nombre = std::atoi(champ(s.cle, codes[p.rang - 1]).c_str());
            k.periode = p;
        } else if (s.cle.rfind("DEFI INTRO", 0) == 0 || s.cle.rfind("DEFI X", 0) == 0 ||
                   s.cle.rfind("UNI", 0) == 0) {
            // These requests end the current period, so their texts get generic reminders.
            k.periode.reset();
        }
        const std::string rangee = clePeriodeRangee(s.cle, periode);
        // The period-ranked key is tried first; when there is none or its text is missing, the
        // engine's own key is read.
        if (rangee.empty() || !section(k, s.fichier, rangee)) section(k, s.fichier, s.cle);
    }
}

// The natal report's summary chapter, followed by a karmic debts chapter when there are debts.
void RapportClient::essentiel(Construction& k, int32_t jour, int32_t mois, int32_t annee) {
    k.titre(QStringLiteral("L'essentiel"), 1, true);
    const EtudeNatale natal = CalculeNatal(m_etat.ThemeCourant);
    // Each statement of the synthesis is read from the main text file, its request turned into
    // Windows-1252.
    for (const Enonce& e : Synthese(natal, jour, mois, annee))
        section(k, m_fichierTextes, utf8VersCp1252(e.requete()));

    // The karmic debts: one text a number, naming every place it weighs on, in the order of the places.
    std::vector<std::pair<int32_t, QStringList>> dettes;
    const QString lieux[] = {QStringLiteral("votre Chemin de Vie"), QStringLiteral("votre Expression"),
                             QStringLiteral("votre Nombre Intime"),
                             QStringLiteral("votre Nombre de Réalisation"),
                             QStringLiteral("votre jour de naissance")};
    // Debts are grouped by number in the order first met, each place appended; e.g. 13 on the
    // Chemin de Vie and on the Expression make one request "DK 13|39|votre Chemin de Vie et votre
    // Expression".
    for (const DetteKarmique& d : DettesKarmiques(natal)) {
        auto it =
            std::find_if(dettes.begin(), dettes.end(), [&](const auto& x) { return x.first == d.nombre; });
        if (it == dettes.end()) it = dettes.insert(dettes.end(), {d.nombre, {}});
        // The debt's source indexes the five places above.
        it->second << lieux[static_cast<int>(d.source)];
    }
    if (dettes.empty()) return;
    k.titre(QStringLiteral("Les dettes karmiques"), 1, true);
    section(k, m_fichierTextes, "DK INTRO");
    for (const auto& [n, l] : dettes)
        section(k, m_fichierTextes, "DK " + std::to_string(n) + "|39|" + versCp(enumere(l)));
}

namespace {

// A few words for a number, as the summary shows them under it.
QString motsCles(int32_t n) {
    // Numbers 1–9, 11 and 22 have words; any other number leaves that line empty.
    switch (n) {
    case 1: return QStringLiteral("autonomie, initiative, courage");
    case 2: return QStringLiteral("écoute, tact, coopération");
    case 3: return QStringLiteral("expression, créativité, joie de vivre");
    case 4: return QStringLiteral("méthode, effort, stabilité");
    case 5: return QStringLiteral("liberté, mouvement, curiosité");
    case 6: return QStringLiteral("harmonie, responsabilité, foyer");
    case 7: return QStringLiteral("réflexion, analyse, vie intérieure");
    case 8: return QStringLiteral("ambition, efficacité, réalisations");
    case 9: return QStringLiteral("générosité, idéal, ouverture");
    case 11: return QStringLiteral("intuition, inspiration, idéal");
    case 22: return QStringLiteral("grands projets, vision, construction");
    default: return {};
    }
}

struct NombreCle {
    QString nom;
    int32_t valeur;
};

// One row of numbers set large, each with its name and its words.
void rangeeDeNombres(QTextCursor& c, const std::vector<NombreCle>& nombres) {
    // Written straight through the cursor, so its cells are not report paragraphs: the balancing
    // counts the table only by its height.
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setBorderBrush(QColor(190, 200, 215));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellSpacing(6);
    tf.setCellPadding(6);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> colonnes;
    for (std::size_t i = 0; i < nombres.size(); ++i)
        colonnes << QTextLength(QTextLength::PercentageLength, 100.0 / static_cast<double>(nombres.size()));
    tf.setColumnWidthConstraints(colonnes);
    QTextTable* t = c.insertTable(1, static_cast<int>(nombres.size()), tf);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        QTextCursor cc = t->cellAt(0, static_cast<int>(i)).firstCursorPosition();
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        cc.setBlockFormat(b);
        cc.insertText(QString::number(nombres[i].valeur), police(QStringLiteral("Arial"), 30, true, false, CouleurTitres));
        cc.insertBlock(b);
        cc.insertText(nombres[i].nom, police(QStringLiteral("Arial"), 10.5, true));
        cc.insertBlock(b);
        cc.insertText(motsCles(nombres[i].valeur), police(QStringLiteral("Times New Roman"), 10.5, false, true));
    }
    // Back out of the table to write after it.
    c.movePosition(QTextCursor::End);
}

} // namespace

// The overview chapter: for each person, the Chemin de Vie and three name numbers in one row, then
// the numbers of the year at the document's date.
void RapportClient::enUnCoupDOeil(Construction& k, int32_t jour, int32_t mois, int32_t annee) {
    k.titre(QStringLiteral("Votre thème en un coup d'œil"), 1, true);
    const FicheTheme* themes[2] = {&m_etat.ThemeCourant, &m_etat.ThemeSecond};
    const int personnes = m_groupe == 2 ? 2 : 1;
    k.texte(personnes == 1
                ? QStringLiteral("Les nombres qui comptent le plus dans votre thème, avant la lecture détaillée. "
                                 "Chacun est développé dans les pages qui suivent.")
                : QStringLiteral("Les grands nombres de chacun, avant la lecture détaillée de votre entente."),
            corps(), Qt::AlignLeft, 0, 12);
    for (int i = 0; i < personnes; ++i) {
        const FicheTheme& f = *themes[i];
        AnalyseNoms an;
        an.AnalyseTheme(f);
        const int32_t cv = CheminDeVie(f).cv;
        if (personnes == 2)
            k.texte(nomClient(f), police(QStringLiteral("Arial"), 12.5, true, false, CouleurTitres), Qt::AlignLeft,
                    i == 0 ? 0 : 18, 4);
        else
            k.texte(QStringLiteral("Votre personnalité"), police(QStringLiteral("Arial"), 12.5, true, false, CouleurTitres),
                    Qt::AlignLeft, 0, 4);
        rangeeDeNombres(k.c, {{QStringLiteral("Chemin de Vie"), cv},
                              {QStringLiteral("Expression"), ReduitMaitre(an.Expression)},
                              {QStringLiteral("Nombre Intime"), ReduitMaitre(an.voyelles(PorteeNomEntier))},
                              {QStringLiteral("Réalisation"), ReduitMaitre(an.consonnes(PorteeNomEntier))}});
        const DateNaissance nais = DateNaissance::de(f);
        const EtudeNatale natal = CalculeNatal(f);
        // The age at the document's date decides which cycle runs.
        const int32_t age = AgeAu(nais, jour, mois, annee);
        const int32_t ap = Reduit(AnneePerso(nais, annee), 9);
        std::vector<NombreCle> periode{{QStringLiteral("Année Personnelle ") + QString::number(annee), ap}};
        const int32_t rv = Interpret::RealisationALaDate(jour, mois, annee, f, cv);
        // The cycle and the Réalisation are shown only when the age is not negative, the natal
        // study has its cycle ages and a Réalisation is found; otherwise only the personal year.
        if (age >= 0 && natal.Ages && rv > 0) {
            // Ages below c1 fall in the first cycle, below c2 in the second, and from c2 on in the
            // third; the cycle numbers are CycleMois, CycleJour and CycleAnnee in that order.
            const int rang = age < natal.Ages->c1 ? 0 : age < natal.Ages->c2 ? 1 : 2;
            const int32_t cycles[3] = {natal.CycleMois, natal.CycleJour, natal.CycleAnnee};
            const char* noms[3] = {"Premier cycle", "Deuxième cycle", "Troisième cycle"};
            periode.push_back({QString::fromUtf8(noms[rang]), Reduit(cycles[rang], 9)});
            periode.push_back({QStringLiteral("Réalisation en cours"), rv});
        }
        k.texte(personnes == 1 ? QStringLiteral("Votre période, en ") + QString::number(annee)
                               : QStringLiteral("En ") + QString::number(annee),
                police(QStringLiteral("Arial"), personnes == 1 ? 12.5 : 10.5, true, false, CouleurTitres),
                Qt::AlignLeft, personnes == 1 ? 16 : 6, 4);
        rangeeDeNombres(k.c, periode);
    }
}

// The forecast's summary: the year's texts, the changes of house and cycle around the birthday,
// the letters, the current month and, when the plan says so, the next year.
void RapportClient::essentielPrevision(Construction& k) {
    const PlanPrevision p = PlanifiePrevision(m_etat.ThemeCourant);
    const std::string& f = m_fichierTextes;
    const std::string anniv = versCp(dateFrancaise(p.jourAnniv, p.moisAnniv, p.anneeAnniv));
    k.titre(QStringLiteral("L'essentiel"), 1, true);
    section(k, f, "PREV INTRO");
    // A year's personal number with its year in field 44, and a master number's text when maitre
    // is not 0.
    auto annee = [&](int32_t a, int32_t ap, int32_t maitre) {
        section(k, f, "PREV AP " + dd(ap) + "|44|" + std::to_string(a));
        if (maitre) section(k, f, "PREV MAI " + dd(maitre));
    };
    annee(p.annee, p.anneePerso, p.maitre);
    // Houses are written in Roman numerals, before and after the birthday given in field 45.
    section(k, f,
            "PREV SEC|45|" + anniv + "|46|" + Romain(p.maisonAvant) + "|47|" + Romain(p.maisonApres));
    section(k, f, "PREV SEC " + dd(p.maisonAvant));
    section(k, f,
            "PREV CYC|45|" + anniv + "|48|" + std::to_string(p.cycleAvant) + "|49|" +
                std::to_string(p.cycleApres));
    section(k, f, "PREV CYC " + dd(p.cycleAvant));
    // Letters are told only when both the former and the new ones are known.
    if (!p.lettresAvant.empty() && !p.lettresApres.empty())
        section(k, f, "PREV LET|50|" + p.lettresAvant + "|51|" + p.lettresApres);
    section(k, f,
            "PREV MOIS|52|" + versCp(moisFrancais(p.mois, p.annee)) + "|53|" + std::to_string(p.moisPersoCourant));
    if (p.anneeSuivante) {
        section(k, f,
                "PREV SUIV|44|" + std::to_string(p.annee + 1) + "|43|" + std::to_string(p.anneePersoSuivante));
        annee(p.annee + 1, p.anneePersoSuivante, p.maitreSuivant);
    }
}

// The forecast's month chapters: the coming year when the plan includes it, a table of every
// month's personal month and essence, then one section per month.
void RapportClient::douzeMois(Construction& k) {
    const PlanPrevision p = PlanifiePrevision(m_etat.ThemeCourant);
    const std::string& base = m_fichierTextes;
    // French names for months and days, whatever the system's locale.
    const QLocale fr(QLocale::French, QLocale::France);

    // Late in the year the coming year is told too: its personal year first, then its months.
    if (p.anneeSuivante) {
        const std::string suivante = std::to_string(p.annee + 1);
        k.titre(QStringLiteral("L'année ") + QString::fromStdString(suivante), 1, true);
        section(k, base, "AP INTRO|43|" + std::to_string(p.anneePersoSuivante) + "|44|" + suivante);
        section(k, base, "NB AP " + dd(p.anneePersoSuivante));
    }

    const QString nombres[] = {QStringLiteral("douze"), QStringLiteral("treize"), QStringLiteral("quatorze"),
                               QStringLiteral("quinze")};
    // lesMois must hold at least one month, the last one closing the range.
    const auto nb = static_cast<int>(p.lesMois.size());
    const MoisPrevision& dernier = p.lesMois.back();
    // 12 to 15 months are named; fewer than 12 still read "douze" and more than 15 "quinze".
    k.titre(QStringLiteral("Les ") + nombres[std::clamp(nb - 12, 0, 3)] + QStringLiteral(" mois"), 1, true);
    k.texte(QStringLiteral("Le Mois Personnel et l'essence de chaque mois, de ") + moisFrancais(p.mois, p.annee) +
                QStringLiteral(" à ") + moisFrancais(dernier.mois, dernier.annee) + QLatin1Char('.'),
            corps(), Qt::AlignLeft, 0, 10);

    // A header row plus one row per month.
    QTextTable* t = tableau(k.c, nb + 1, {50, 25, 25});
    const QTextCharFormat entete = police(QStringLiteral("Arial"), 9.5, true, false, CouleurTitres);
    cellule(t, 0, 0, QStringLiteral("Mois"), entete, Qt::AlignLeft);
    cellule(t, 0, 1, QStringLiteral("Mois Personnel"), entete, Qt::AlignHCenter);
    cellule(t, 0, 2, QStringLiteral("Essence"), entete, Qt::AlignHCenter);
    const QTextCharFormat f = police(QStringLiteral("Times New Roman"), 10.5);
    for (int i = 0; i < nb; ++i) {
        const MoisPrevision& m = p.lesMois[static_cast<std::size_t>(i)];
        cellule(t, i + 1, 0, moisFrancais(m.mois, m.annee), f, Qt::AlignLeft);
        cellule(t, i + 1, 1, QString::number(m.moisPerso), f, Qt::AlignHCenter);
        cellule(t, i + 1, 2, QString::number(m.essence), f, Qt::AlignHCenter);
    }
    k.c.movePosition(QTextCursor::End);

    for (const MoisPrevision& m : p.lesMois) {
        QString titre = moisFrancais(m.mois, m.annee);
        // The month's first letter is capitalised for the heading.
        titre[0] = titre[0].toUpper();
        k.titre(titre + QStringLiteral(" : Mois Personnel ") + QString::number(m.moisPerso), 2, false);
        // A month that returns to an earlier one reads "MOIS RET" with that month's name;
        // otherwise the text of its personal year and month, e.g. "MOIS 05-03".
        if (m.repriseDe)
            section(k, base, "MOIS RET " + dd(m.moisPerso) + "|52|" + versCp(fr.monthName(m.repriseDe)));
        else
            section(k, base, "MOIS " + dd(m.anneePerso) + "-" + dd(m.moisPerso));
        QStringList jours;
        // Each key day reads "le", its weekday and its number, "er" after the first of the month,
        // and all are joined with the month's name, as in "le lundi 1er et le jeudi 11 <month>".
        for (int32_t j : m.joursCles)
            jours << QStringLiteral("le ") + fr.dayName(QDate(m.annee, m.mois, j).dayOfWeek()) +
                         QLatin1Char(' ') + QString::number(j) + (j == 1 ? QStringLiteral("er") : QString());
        if (!jours.isEmpty())
            section(k, base,
                    "MOIS JOURS|52|" + versCp(enumere(jours) + QLatin1Char(' ') + fr.monthName(m.mois)));
    }
}

// The union's side-by-side chapter: a table of both charts' numbers, what each brings the other,
// the pair of life paths and the numbers both lack.
void RapportClient::deuxThemes(Construction& k) {
    const FicheTheme* themes[2] = {&m_etat.ThemeCourant, &m_etat.ThemeSecond};
    k.titre(QStringLiteral("Les deux thèmes côte à côte"), 1, true);
    struct Nombres {
        int32_t cv, E, I, R, A, H, ap;
        QStringList manquants;
        std::set<int32_t> presents;
    };
    Nombres n[2];
    // Both personal years are taken at the current chart's reference year.
    const int32_t annee = m_etat.ThemeCourant.AnneeRef;
    for (int i = 0; i < 2; ++i) {
        AnalyseNoms an;
        an.AnalyseTheme(*themes[i]);
        n[i].cv = CheminDeVie(*themes[i]).cv;
        n[i].E = ReduitMaitre(an.Expression);
        n[i].I = ReduitMaitre(an.voyelles(PorteeNomEntier));
        n[i].R = ReduitMaitre(an.consonnes(PorteeNomEntier));
        n[i].A = ReduitMaitre(an.total(PorteePrenom));
        n[i].H = ReduitMaitre(an.total(PorteeNom));
        n[i].ap = Reduit(AnneePerso(DateNaissance::de(*themes[i]), annee), 9);
        // Digits 1–9 the name lacks are listed as missing and all the others as present, so each
        // digit is in exactly one of the two.
        for (int32_t d = 1; d <= 9; ++d) {
            if (an.EstManquant(d))
                n[i].manquants << QString::number(d);
            else
                n[i].presents.insert(d);
        }
    }
    const QString lignes[8] = {QStringLiteral("Chemin de Vie"),
                               QStringLiteral("Expression"),
                               QStringLiteral("Nombre Intime"),
                               QStringLiteral("Nombre de Réalisation"),
                               QStringLiteral("Nombre Actif"),
                               QStringLiteral("Nombre Héréditaire"),
                               QStringLiteral("Année Personnelle ") + QString::number(annee),
                               QStringLiteral("Nombres manquants")};
    // Nine rows, the header with both names then eight numbers; three columns, the labels then
    // each person.
    QTextTable* t = tableau(k.c, 9, {40, 30, 30});
    const QTextCharFormat entete = police(QStringLiteral("Arial"), 9.5, true, false, CouleurTitres);
    const QTextCharFormat f = police(QStringLiteral("Times New Roman"), 10.5);
    for (int i = 0; i < 2; ++i)
        cellule(t, 0, i + 1, nomClient(*themes[i]), entete, Qt::AlignHCenter);
    for (int l = 0; l < 8; ++l) {
        cellule(t, l + 1, 0, lignes[l], f, Qt::AlignLeft);
        for (int i = 0; i < 2; ++i) {
            const Nombres& x = n[i];
            const int32_t v[7] = {x.cv, x.E, x.I, x.R, x.A, x.H, x.ap};
            // The first seven rows print a number, the eighth the missing digits or "aucun".
            cellule(t, l + 1, i + 1,
                    l < 7 ? QString::number(v[l])
                          : (x.manquants.isEmpty() ? QStringLiteral("aucun")
                                                   : x.manquants.join(QStringLiteral(", "))),
                    f, Qt::AlignHCenter);
        }
    }
    k.c.movePosition(QTextCursor::End);

    const std::string& base = m_fichierTextes;
    section(k, base, "COU TAB");

    // What each brings the other: the numbers one name lacks that the other carries, each told.
    for (int i = 0; i < 2; ++i) {
        const int j = 1 - i;
        const QString pi = prenom(*themes[i]), pj = prenom(*themes[j]);
        QStringList portes;
        std::vector<int32_t> nombres;
        // Only missing digits the other person carries count.
        for (const QString& m : n[i].manquants)
            if (n[j].presents.count(m.toInt())) {
                portes << QStringLiteral("le ") + m;
                nombres.push_back(m.toInt());
            }
        // Headed "Ce que <other> apporte à <this one>": the giver is the other person.
        k.titre(QStringLiteral("Ce ") + elide(QStringLiteral("que"), pj) + QStringLiteral(" apporte à ") + pi, 2,
                false);
        k.texte(QStringLiteral("Les nombres manquants ") + elide(QStringLiteral("de"), pi) + QLatin1Char(' ') +
                    elide(QStringLiteral("que"), pj) +
                    QStringLiteral(" porte : ") + (portes.isEmpty() ? QStringLiteral("aucun") : enumere(portes)) +
                    QLatin1Char('.'),
                corps(), Qt::AlignLeft, 0, 6);
        // Fields 61 and 62 carry the receiver's and the giver's given names into the texts.
        const std::string noms = "|61|" + versCp(pi) + "|62|" + versCp(pj);
        // With nothing brought, the 00 text is read instead.
        if (nombres.empty()) section(k, base, "COU APP 00" + noms);
        for (int32_t d : nombres)
            section(k, base, "COU APP " + dd(d) + noms);
    }

    // The two life paths as a pair, written for the pair and true to the agreement's verdict on them.
    const int32_t a = Reduit(n[0].cv, 9), b = Reduit(n[1].cv, 9);
    k.titre(QStringLiteral("Vos deux chemins : ") + QString::number(n[0].cv) + QStringLiteral(" et ") +
                QString::number(n[1].cv),
            2, false);
    section(k, base, "PAIRE " + dd(std::min(a, b)) + "-" + dd(std::max(a, b)));

    // The numbers neither name carries: the couple's shared blind spots.
    std::vector<int32_t> communs;
    for (int32_t d = 1; d <= 9; ++d)
        if (!n[0].presents.count(d) && !n[1].presents.count(d)) communs.push_back(d);
    // With no shared gap, the 00 text is read instead.
    if (communs.empty()) section(k, base, "COU COM 00");
    for (int32_t d : communs)
        section(k, base, "COU COM " + dd(d));
    section(k, base, "COU FIN");
}

// Two portraits: for each chart a heading with the name, then its Chemin de Vie, Expression and
// Nombre Intime texts, each with the given name in field 61.
void RapportClient::portraits(Construction& k) {
    const FicheTheme* themes[2] = {&m_etat.ThemeCourant, &m_etat.ThemeSecond};
    const std::string& f = m_fichierTextes;
    k.titre(QStringLiteral("Deux portraits"), 1, true);
    section(k, f, "COU INTRO");
    for (const FicheTheme* t : themes) {
        AnalyseNoms an;
        an.AnalyseTheme(*t);
        const std::string nom = "|61|" + versCp(prenom(*t));
        k.titre(nomClient(*t), 2, false);
        section(k, f, "COU CV " + dd(CheminDeVie(*t).cv) + nom);
        section(k, f, "COU EXP " + dd(ReduitMaitre(an.Expression)) + nom);
        section(k, f, "COU INT " + dd(ReduitMaitre(an.voyelles(PorteeNomEntier))) + nom);
    }
}

// Where each figure is painted on its PDF page, one entry per figure in m_figures order, so
// EcritPdf pairs them by index.
std::vector<RapportClient::PlaceFigure> RapportClient::placesFigures() const {
    std::vector<PlaceFigure> places;
    if (!m_doc) return places;
    for (const Figure& fig : m_figures) {
        const QTextBlock b = m_doc->findBlockByNumber(fig.bloc);
        // A figure not laid out gets page 0, which matches no page.
        if (fig.bloc < 0 || !b.isValid() || !b.layout() || b.layout()->lineCount() == 0) {
            places.push_back({fig.titre, 0, {}, fig.paysage}); // one place a figure, even unlaid
            continue;
        }
        // The image line's position in the layout gives the top of its place.
        const QPointF o = b.layout()->position() + b.layout()->lineAt(0).position();
        const int page = pageDuBloc(fig.bloc);
        // Its offset from the top of its page in the portrait layout.
        const double haut = o.y() - (page - 1) * Zone().height();
        // A landscape figure takes its turned page's text area under the heading; a portrait one, the text's
        // width. Either is centred.
        const QRectF zone = ZoneTexte(fig.paysage).adjusted(0, haut, 0, 0);
        // The figure's own, untransposed size fits the zone, since a landscape page is painted
        // turned.
        const QSizeF t = ajustee(QSizeF(fig.taille), zone.size());
        const QRectF rect(zone.left() + (zone.width() - t.width()) / 2, zone.top(), t.width(), t.height());
        places.push_back({fig.titre, page, rect, fig.paysage});
    }
    return places;
}

// Writes the report to a PDF, page by page, from the placeholder layout; returns false when the
// file cannot be opened, painted or saved, and any existing file is then left as it was.
bool RapportClient::EcritPdf(const std::string& chemin) {
    // A missing document, or one built with figure images, is composed again with placeholders.
    if (!m_doc || m_figureEnImage) Compose(false);
    const std::vector<PlaceFigure> places = placesFigures();
    std::set<int> paysages;
    for (const PlaceFigure& f : places)
        if (f.paysage) paysages.insert(f.page);
    auto miseEnPage = [](bool paysage) {
        return QPageLayout(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    // QSaveFile writes to a temporary file and replaces the target only on commit; every failure
    // below cancels it.
    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter pdf(&fichier);
        // Layout pixels: the document and the figures' recordings are all measured at 96 dpi.
        pdf.setResolution(96);
        // The first page's orientation is set before painting starts; later pages change theirs
        // before newPage.
        pdf.setPageLayout(miseEnPage(paysages.count(1) > 0));
        pdf.setTitle(entete());
        pdf.setCreator(QStringLiteral("Numérologie"));
        QPainter p;
        if (!p.begin(&pdf)) {
            fichier.cancelWriting();
            return false;
        }
        // 1 when the writer keeps 96 dpi; it scales layout pixels to the writer's resolution.
        const double s = pdf.resolution() / 96.0;
        QFont petite(QStringLiteral("Arial"));
        petite.setPointSizeF(8.5);
        const QString nom = entete();
        for (int page = 0; page < m_nbPages; ++page) {
            const bool paysage = paysages.count(page + 1) > 0;
            if (page > 0 && !(pdf.setPageLayout(miseEnPage(paysage)) && pdf.newPage())) {
                p.end();
                fichier.cancelWriting();
                return false;
            }
            // The layout's slice of this page; a landscape page holds only its heading and its figure.
            p.save();
            p.scale(s, s);
            p.translate(MargeGauche, MargeHaut);
            const QSizeF zone = Zone();
            // Page n shows the layout from n × text height; the paint clip keeps that slice, 0.5
            // px off each edge so a neighbouring page's line does not show.
            const QRectF tranche(0, page * zone.height(), zone.width(), zone.height());
            // On a landscape page the clip is the landscape text area, so only the slice's top 612
            // px or so show.
            p.setClipRect(QRectF(QPointF(0, 0), Zone(paysage)));
            p.translate(0, -tranche.top());
            QAbstractTextDocumentLayout::PaintContext contexte;
            contexte.clip = tranche.adjusted(0, 0.5, 0, -0.5);
            // Text without its own colour is painted black.
            contexte.palette.setColor(QPalette::Text, Qt::black);
            m_doc->documentLayout()->draw(&p, contexte);
            p.restore();
            for (std::size_t i = 0; i < places.size(); ++i) {
                // Figures whose page this is are painted from their recordings, scaled from their
                // drawn size to their place.
                if (places[i].page != page + 1 || i >= m_figures.size()) continue;
                const QRectF& r = places[i].rect;
                const Figure& fig = m_figures[i];
                p.save();
                p.scale(s, s);
                p.translate(r.topLeft());
                p.scale(r.width() / fig.taille.width(), r.height() / fig.taille.height());
                p.drawPicture(0, 0, fig.dessin);
                p.restore();
            }

            p.save();
            p.setFont(petite);
            p.setPen(QColor(90, 90, 90));
            const QSizeF papier = feuille(paysage);
            const double gauche = MargeGauche * s, droite = (papier.width() - MargeDroite) * s;
            // Every page but the cover has a header: the report's names at the left down to the
            // header line, the logo, within 40 × 7 mm, at its right 1 mm above that line, and a
            // grey rule 3 px below it.
            if (page > 0) {
                const QRectF r(gauche, 0, droite - gauche, LigneEntete * s);
                p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, nom);
                if (!m_logo.isNull()) {
                    // Small, at the right end of the header's line.
                    const QSizeF t = ajustee(QSizeF(m_logo.size()), QSizeF(40 * Mm, 7 * Mm)) * s;
                    p.drawImage(
                        QRectF(QPointF(droite - t.width(), (LigneEntete - 1 * Mm) * s - t.height()), t),
                        m_logo);
                }
                p.setPen(QPen(QColor(160, 160, 160), 0.5 * s));
                p.drawLine(QPointF(gauche, (LigneEntete + 3) * s), QPointF(droite, (LigneEntete + 3) * s));
                p.setPen(QColor(90, 90, 90));
            }
            // The cover has no number.
            const double bas = (papier.height() - LigneBasDePage) * s;
            if (page > 0)
                p.drawText(QRectF(gauche, bas - 20 * s, droite - gauche, 20 * s),
                           Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("Page %1 / %2").arg(page + 1).arg(m_nbPages));
            p.restore();
        }
        // Ending the painter finishes the PDF; only then is the file committed.
        if (!p.end()) {
            fichier.cancelWriting();
            return false;
        }
    }
    return fichier.commit();
}

// Writes the report as an ODT archive from a layout holding figure images; the header text, the
// contents table, the logo and the margins go with it.
bool RapportClient::EcritOdt(const std::string& chemin) {
    Compose(true);
    SourceOdt source;
    source.document = m_doc.get();
    source.titre = source.entete = entete();
    source.sommaire = m_tableSommaire;
    source.logo = m_logo;
    source.margeGauche = MargeGauche;
    source.margeDroite = MargeDroite;
    source.margeHaut = MargeHaut;
    source.margeBas = MargeBas;
    std::string erreur;
    const std::string archive = ArchiveOdt(source, erreur);
    // Nothing is written when the archive comes back empty.
    const bool ok = !archive.empty() && comp::RemplaceFichier(chemin, archive, erreur);
    m_doc.reset(); // the next PDF needs the place of the figure, not its picture
    return ok;
}

} // namespace num
