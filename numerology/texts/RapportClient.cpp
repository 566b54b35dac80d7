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
#include "texts/ClesRapport.h"
#include "texts/DocumentRtf.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include <QAbstractTextDocumentLayout>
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
#include <set>
#include <utility>

namespace num {
namespace {

// A4 in layout pixels (96 per inch) and the margins of the text area.
constexpr double LargeurPapier = 210.0 / 25.4 * 96.0;
constexpr double HauteurPapier = 297.0 / 25.4 * 96.0;
constexpr double MargeGauche = 22.0 / 25.4 * 96.0;
constexpr double MargeDroite = 20.0 / 25.4 * 96.0;
constexpr double MargeHaut = 25.0 / 25.4 * 96.0;
constexpr double MargeBas = 23.0 / 25.4 * 96.0;
// The header's line and the footer's, from the paper's top edge.
constexpr double LigneEntete = 14.0 / 25.4 * 96.0;
constexpr double LigneBasDePage = 12.0 / 25.4 * 96.0; // from the paper's bottom edge

QSizeF feuille(bool paysage) {
    return paysage ? QSizeF(HauteurPapier, LargeurPapier) : QSizeF(LargeurPapier, HauteurPapier);
}

// The life line's page, drawn as the screen shows it.
constexpr int LargeurLigneDeVie = 1280;
constexpr int HauteurLigneDeVie = LargeurLigneDeVie * 5 / 8;
// The heading's bottom margin and room to spare under the heading of a landscape figure's page, so that the
// turned picture never slips to the next page.
constexpr double MargeSousTitreFigure = 40;

// A size scaled to fit a box, keeping its proportions.
QSizeF ajustee(QSizeF taille, QSizeF boite) {
    return taille.scaled(boite, Qt::KeepAspectRatio);
}

const QString NomFigure = QStringLiteral("rapport:figure");
const QColor CouleurTitres(28, 58, 110);

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString deCp(const std::string& s) {
    return QString::fromStdString(cp1252VersUtf8(s));
}

std::string versCp(const QString& s) {
    return utf8VersCp1252(s.toStdString());
}

std::string dd(int32_t n) {
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

QString dateFrancaise(int32_t jour, int32_t mois, int32_t annee) {
    const QLocale fr(QLocale::French, QLocale::France);
    return QString::number(jour) + QLatin1Char(' ') + fr.monthName(std::clamp(mois, 1, 12)) +
           QLatin1Char(' ') + QString::number(annee);
}

QString moisFrancais(int32_t mois, int32_t annee) {
    const QLocale fr(QLocale::French, QLocale::France);
    return fr.monthName(std::clamp(mois, 1, 12)) + QLatin1Char(' ') + QString::number(annee);
}

// Given names then surname, as a client reads their own name.
QString nomClient(const FicheTheme& f) {
    QStringList parties;
    for (std::size_t i = 1; i < f.Noms.size(); ++i) {
        const std::string n = NomRogne(f.Noms[i]);
        if (!n.empty()) parties << deCp(n);
    }
    const std::string nom = NomRogne(f.Noms[0]);
    if (!nom.empty()) parties << deCp(nom);
    return parties.join(QLatin1Char(' '));
}

QString prenom(const FicheTheme& f) {
    const std::string p = NomRogne(f.Noms[1]);
    return p.empty() ? deCp(NomRogne(f.Noms[0])) : deCp(p);
}

// "a", "a et b", "a, b et c".
QString enumere(const QStringList& l) {
    if (l.size() <= 1) return l.value(0);
    return QStringList(l.mid(0, l.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.back();
}

QTextCharFormat police(const QString& famille, double points, bool gras = false, bool italique = false,
                       QColor couleur = Qt::black) {
    QTextCharFormat f;
    f.setFontFamilies({famille});
    f.setFontPointSize(points);
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italique);
    f.setForeground(couleur);
    return f;
}

QTextCharFormat formatTitre(int niveau) {
    return police(QStringLiteral("Arial"), niveau == 1 ? 18 : 12.5, true, false, CouleurTitres);
}

QTextCharFormat corps() {
    return police(QStringLiteral("Times New Roman"), 11);
}

// The first sentence of a text; after a lead "Title : ..." only what follows the colon.
QString premierePhrase(QString t) {
    t = t.simplified();
    qsizetype fin = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?')) &&
            (i + 1 == t.size() || t[i + 1].isSpace())) {
            fin = i + 1;
            break;
        }
    }
    QString phrase = fin > 0 ? t.left(fin) : t;
    const qsizetype deuxPoints = phrase.indexOf(QStringLiteral(" :")) >= 0
                                     ? phrase.indexOf(QStringLiteral(" :"))
                                     : phrase.indexOf(QStringLiteral(" :"));
    if (deuxPoints > 0 && deuxPoints + 3 < phrase.size()) {
        phrase = phrase.mid(deuxPoints + 2).trimmed();
        if (!phrase.isEmpty()) phrase[0] = phrase[0].toUpper();
    }
    return phrase;
}

// A table over the text's width, with a header row and thin grey rules; widths in percent.
QTextTable* tableau(QTextCursor& c, int lignes, const std::vector<double>& largeurs) {
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setBorderBrush(QColor(160, 160, 160));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellSpacing(0);
    tf.setCellPadding(3);
    tf.setHeaderRowCount(1);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> colonnes;
    for (double l : largeurs)
        colonnes << QTextLength(QTextLength::PercentageLength, l);
    tf.setColumnWidthConstraints(colonnes);
    return c.insertTable(lignes, static_cast<int>(largeurs.size()), tf);
}

void cellule(QTextTable* t, int l, int c, const QString& texte, const QTextCharFormat& f, Qt::Alignment al) {
    QTextCursor cc = t->cellAt(l, c).firstCursorPosition();
    QTextBlockFormat b;
    b.setAlignment(al);
    cc.setBlockFormat(b);
    cc.insertText(texte, f);
}

} // namespace

// The state of one pass of the layout: where the cursor is and which anchors (headings, first readings
// of a text) stand in which block.
struct RapportClient::Construction {
    QTextCursor c;
    const std::map<int, int>& pages;
    const std::set<int>& repousses;
    int prochaineAncre = 0;
    std::map<int, int> blocs; // anchor -> block number
    std::vector<std::pair<Titre, int>> titres;
    QString titreCourant;
    bool premierBloc = true;

    int page(int ancre) const {
        auto it = pages.find(ancre);
        return it == pages.end() ? 0 : it->second;
    }
    // A new paragraph (the document's first one is already there).
    void paragraphe(const QTextBlockFormat& b, const QTextCharFormat& f) {
        if (premierBloc) {
            c.setBlockFormat(b);
            c.setBlockCharFormat(f);
            premierBloc = false;
        } else {
            c.insertBlock(b, f);
        }
        c.setCharFormat(f);
    }
    int ancre() {
        const int a = prochaineAncre++;
        blocs[a] = c.blockNumber();
        return a;
    }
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
        if (nouvellePage || repousses.count(prochaineAncre))
            b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        const QTextCharFormat f = formatTitre(niveau);
        paragraphe(b, f);
        c.insertText(t, f);
        const int a = ancre();
        titres.push_back({Titre{t, niveau, page(a), a}, a});
        titreCourant = t;
    }
};

RapportClient::RapportClient(const EtatAppli& etat, LecteurSections& lecteur)
    : m_etat(etat), m_lecteur(lecteur) {
    const QDate d = QDate::currentDate();
    setDateEtude(d.day(), d.month(), d.year());
    auto mesure = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32);
    mesure->setDotsPerMeterX(3780);
    mesure->setDotsPerMeterY(3780);
    m_mesure = std::move(mesure);
}

RapportClient::~RapportClient() = default;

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
    m_groupe = std::clamp(groupe, 0, 2);
    m_fichierTextes = fichierTextes;
    m_sections = std::move(sections);
    m_sectionsLues.clear();
    m_doc.reset();
}

void RapportClient::setDateEtude(int32_t jour, int32_t mois, int32_t annee) {
    m_jour = jour;
    m_mois = mois;
    m_annee = annee;
}

QSizeF RapportClient::Zone(bool paysage) {
    const QSizeF f = feuille(paysage);
    return {f.width() - MargeGauche - MargeDroite, f.height() - MargeHaut - MargeBas};
}

QRectF RapportClient::ZoneTexte(bool paysage) {
    return {QPointF(MargeGauche, MargeHaut), Zone(paysage)};
}

QString RapportClient::entete() const {
    const QString un = nomClient(m_etat.ThemeCourant);
    return m_groupe == 2 ? un + QStringLiteral(" et ") + nomClient(m_etat.ThemeSecond) : un;
}

void RapportClient::dessineFigures() {
    if (m_figuresDessinees) return;
    m_figures.clear();
    auto dessine = [this](EtatAppli e, void (*etude)(Page&), QString titre, int largeur, int hauteur,
                          bool paysage) {
        e.Sortie = 1; // the page as the screen shows it
        SurfaceFigure surface(largeur, hauteur);
        Reperes reperes;
        plat::DialoguesSilencieux dialogues;
        Page page(e, surface, reperes, dialogues);
        etude(page);
        m_figures.push_back({std::move(titre), surface.figure(), surface.taille(), paysage, -1});
    };

    // The study page of the group, as wide as the text.
    const FicheTheme& tc = m_etat.ThemeCourant;
    const int largeur = 1280;
    if (m_groupe == 0)
        dessine(m_etat, &EtudeNaissance, QStringLiteral("Le thème natal"), largeur, largeur * 5 / 8, false);
    else if (m_groupe == 1)
        dessine(m_etat, &NumeroCal::EtudeAnnee, QStringLiteral("L'année ") + QString::number(tc.AnneeRef),
                largeur, largeur * 3 / 4, false);
    else
        dessine(m_etat, &GraphiqueUnion, QStringLiteral("Le graphique de l'union"), largeur, largeur * 3 / 4,
                false);

    // The life line of each person of the report (a company has none), on a page of its own: the span
    // chosen for the current chart, birth to 90 for the second one.
    const FicheTheme* themes[2] = {&tc, &m_etat.ThemeSecond};
    const int personnes = m_groupe == 2 ? 2 : 1;
    for (int i = 0; i < personnes; ++i) {
        const FicheTheme& f = *themes[i];
        if (f.Genre == GenreSociete || NomComplet(0, f).empty()) continue;
        EtatAppli e = m_etat;
        e.ThemeCourant = f;
        if (i > 0) e.PlageVieChoisie = {};
        dessine(e, &LigneDeVie,
                personnes == 1 ? QStringLiteral("La ligne de vie")
                               : QStringLiteral("La ligne de vie\u00a0: ") + nomClient(f),
                LargeurLigneDeVie, HauteurLigneDeVie, true);
    }
    m_figuresDessinees = true;
}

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

void RapportClient::Compose(bool figureEnImage) {
    dessineFigures();
    // Page numbers change the text (contents, reminders) that changes the pages: a few passes settle.
    std::map<int, int> pages;
    m_titres.clear();
    m_titresRepousses.clear();
    for (int passe = 0; passe < 6; ++passe) {
        construit(pages, figureEnImage);
        std::map<int, int> nouvelles;
        for (const auto& [a, bloc] : m_blocsAncres)
            nouvelles[a] = pageDuBloc(bloc);
        bool repousse = false;
        for (const auto& [a, bloc] : m_blocsTitres)
            if (!m_titresRepousses.count(a) && pageDuBloc(bloc + 1) > pageDuBloc(bloc)) {
                m_titresRepousses.insert(a);
                repousse = true;
            }
        if (nouvelles == pages && !repousse) break;
        pages = std::move(nouvelles);
    }
    m_nbPages = std::max(1, m_doc->pageCount());
}

void RapportClient::construit(const std::map<int, int>& pages, bool figureEnImage) {
    m_lus.clear();
    m_figureEnImage = figureEnImage;
    m_doc = std::make_unique<QTextDocument>();
    m_doc->documentLayout()->setPaintDevice(m_mesure.get());
    m_doc->setDocumentMargin(0);
    m_doc->setPageSize(Zone());
    QFont base(QStringLiteral("Times New Roman"));
    base.setPointSizeF(11);
    m_doc->setDefaultFont(base);
    m_doc->setMetaInformation(QTextDocument::DocumentTitle, entete());

    Construction k{QTextCursor(m_doc.get()), pages, m_titresRepousses, 0, {}, {}, {}, true};
    const FicheTheme& tc = m_etat.ThemeCourant;
    const FicheTheme& ts = m_etat.ThemeSecond;
    const bool prevision = m_groupe == 1;
    const int32_t jour = prevision ? tc.JourRef : m_jour;
    const int32_t mois = prevision ? tc.MoisRef : m_mois;
    const int32_t annee = prevision ? tc.AnneeRef : m_annee;

    // Cover.
    const QString titres[3] = {QStringLiteral("Étude numérologique"), QStringLiteral("Prévisions"),
                               QStringLiteral("Entente")};
    k.texte(titres[m_groupe], police(QStringLiteral("Arial"), 28, true, false, CouleurTitres),
            Qt::AlignHCenter, 170, 40);
    auto personne = [&k](const FicheTheme& f) {
        k.texte(nomClient(f), police(QStringLiteral("Arial"), 20, true), Qt::AlignHCenter, 10, 6);
        k.texte(QStringLiteral("date de naissance : ") +
                    dateFrancaise(f.JourNaiss, f.MoisNaiss, f.AnneeNaiss),
                police(QStringLiteral("Times New Roman"), 13), Qt::AlignHCenter, 0, 12);
    };
    personne(tc);
    if (m_groupe == 2) personne(ts);
    k.texte(QStringLiteral("date de l'étude : ") + dateFrancaise(jour, mois, annee),
            police(QStringLiteral("Times New Roman"), 12, false, true), Qt::AlignHCenter, 30, 6);
    if (!m_praticien.vide()) {
        const QTextCharFormat f = police(QStringLiteral("Times New Roman"), 11);
        bool premier = true;
        auto ligne = [&](const std::string& t, const QString& avant, bool gras) {
            if (t.empty()) return;
            QTextCharFormat g = f;
            g.setFontWeight(gras ? QFont::Bold : QFont::Normal);
            k.texte(avant + QString::fromStdString(t), g, Qt::AlignHCenter, premier ? 260 : 0, 2);
            premier = false;
        };
        ligne(m_praticien.nom, {}, true);
        ligne(m_praticien.adresse, {}, false);
        ligne(m_praticien.telephone, QStringLiteral("Tél. : "), false);
        ligne(m_praticien.courriel, {}, false);
        ligne(m_praticien.site, {}, false);
    }

    // Contents: the headings of the previous pass, at the pages that pass measured.
    k.titre(QStringLiteral("Sommaire"), 1, true);
    k.titres.clear();
    if (!m_titres.empty()) {
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(2);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setColumnWidthConstraints(
            {QTextLength(QTextLength::PercentageLength, 88), QTextLength(QTextLength::PercentageLength, 12)});
        QTextTable* t = k.c.insertTable(static_cast<int>(m_titres.size()), 2, tf);
        for (int i = 0; i < static_cast<int>(m_titres.size()); ++i) {
            const Titre& e = m_titres[static_cast<std::size_t>(i)];
            QTextCursor c1 = t->cellAt(i, 0).firstCursorPosition();
            QTextBlockFormat b1;
            b1.setLeftMargin(e.niveau == 1 ? 0 : 18);
            c1.setBlockFormat(b1);
            c1.insertText(e.texte,
                          police(QStringLiteral("Times New Roman"), e.niveau == 1 ? 12 : 11, e.niveau == 1));
            cellule(t, i, 1, QString::number(k.page(e.ancre)), corps(), Qt::AlignRight);
        }
        k.c.movePosition(QTextCursor::End);
    }

    // The figures, each a chapter: a portrait one as wide as the text, a landscape one in the place its
    // page turned a quarter leaves (the PDF turns the page itself; a word processor shows the picture
    // turned).
    for (std::size_t i = 0; i < m_figures.size(); ++i) {
        Figure& fig = m_figures[i];
        k.titre(fig.titre, 1, true);
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        k.paragraphe(b, corps());
        const QSizeF taille(fig.taille);
        QSizeF place = ajustee(taille, Zone());
        if (fig.paysage) {
            // The page under its heading, however many lines a long name makes of it.
            const double titre = QFontMetricsF(formatTitre(1).font(), m_mesure.get())
                                     .boundingRect(QRectF(QPointF(0, 0), Zone()), Qt::TextWordWrap, fig.titre)
                                     .height();
            place = ajustee(taille.transposed(), Zone() - QSizeF(0, titre + MargeSousTitreFigure));
        }
        const QString nom = NomFigure + QString::number(i);
        if (figureEnImage) {
            // Twice the screen's resolution: sharp enough in a word processor, still small.
            const QSize pixels = (fig.paysage ? fig.taille.transposed() : fig.taille) * 2;
            QImage image(pixels, QImage::Format_RGB32);
            // A picture replays scaled by the device's resolution over its own: painted at the screen's 96
            // dpi, then marked at 192 so that a word processor shows it at its size.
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
            p.scale(2, 2);
            p.drawPicture(0, 0, fig.dessin);
            p.end();
            image.setDotsPerMeterX(7559);
            image.setDotsPerMeterY(7559);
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
        fig.bloc = k.c.blockNumber();
    }

    if (m_groupe < 2) essentiel(k, jour, mois, annee);
    interpretation(k);
    if (m_groupe == 1) douzeMois(k);
    if (m_groupe == 2) deuxThemes(k);

    m_blocsAncres = k.blocs;
    m_titres.clear();
    m_blocsTitres.clear();
    for (auto& [t, a] : k.titres) {
        m_titres.push_back(t);
        m_blocsTitres[a] = k.blocs[a];
    }
}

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
        }
        it = m_sectionsLues.emplace(k, std::move(d)).first;
    }
    return it->second.get();
}

QString RapportClient::texteSection(const std::string& fichier, const std::string& cle) {
    const QTextDocument* d = lue(fichier, cle);
    return d ? d->toPlainText().simplified() : QString();
}

bool RapportClient::section(Construction& k, const std::string& fichier, const std::string& cle) {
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
    if (corpsTexte.isEmpty()) return ecrit;

    auto deja = m_lus.find(corpsTexte);
    if (deja != m_lus.end()) {
        const auto& [titre, ancre] = deja->second;
        QTextCharFormat f = corps();
        f.setFontItalic(true);
        k.texte(QStringLiteral("Ce nombre revient : voir « ") + titre + QStringLiteral(" », page ") +
                    QString::number(k.page(ancre)) + QLatin1Char('.'),
                f, Qt::AlignLeft, 0, 6);
        return true;
    }
    bool premier = true;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().isEmpty() || b.blockFormat().headingLevel() > 0) continue;
        QTextBlockFormat bf = b.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        k.paragraphe(bf, b.charFormat());
        if (premier) {
            m_lus.emplace(corpsTexte, std::make_pair(k.titreCourant, k.ancre()));
            premier = false;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.isValid() && !fr.charFormat().isImageFormat()) k.c.insertText(fr.text(), fr.charFormat());
        }
    }
    return true;
}

void RapportClient::interpretation(Construction& k) {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const QString chapitres[Interpret::NbOptions] = {
        QStringLiteral("Les nombres de la personnalité"),
        QStringLiteral("Les nombres cycliques"),
        QStringLiteral("L'année ") + QString::number(tc.AnneeRef),
        QStringLiteral("Le mois de ") + moisFrancais(tc.MoisRef, tc.AnneeRef),
        QStringLiteral("Le jour du ") + dateFrancaise(tc.JourRef, tc.MoisRef, tc.AnneeRef),
        QStringLiteral("L'entente")};
    int option = -1;
    bool planDit = false;
    for (const SectionRapport& s : m_sections) {
        // The ornament between studies: chapters part them here.
        if (s.cle.rfind("SEP", 0) == 0) {
            planDit = false;
            continue;
        }
        // The engine names every plane of a tie; the report calls one dominant, the first, as the synthesis.
        if (s.cle.rfind("PLAN ", 0) == 0 && s.cle.rfind("PLAN EXP", 0) != 0 && std::exchange(planDit, true))
            continue;
        if (s.option != option) {
            option = std::clamp(s.option, 0, Interpret::NbOptions - 1);
            k.titre(chapitres[option], 1, true);
        }
        section(k, s.fichier, s.cle);
    }
}

void RapportClient::essentiel(Construction& k, int32_t jour, int32_t mois, int32_t annee) {
    k.titre(QStringLiteral("L'essentiel"), 1, true);
    const EtudeNatale natal = CalculeNatal(m_etat.ThemeCourant);
    for (const Enonce& e : Synthese(natal, jour, mois, annee))
        section(k, m_fichierTextes, utf8VersCp1252(e.requete()));

    // The karmic debts: one text a number, naming every place it weighs on, in the order of the places.
    std::vector<std::pair<int32_t, QStringList>> dettes;
    const QString lieux[] = {QStringLiteral("votre Chemin de Vie"), QStringLiteral("votre Expression"),
                             QStringLiteral("votre Nombre Intime"),
                             QStringLiteral("votre Nombre de Réalisation"),
                             QStringLiteral("votre jour de naissance")};
    for (const DetteKarmique& d : DettesKarmiques(natal)) {
        auto it =
            std::find_if(dettes.begin(), dettes.end(), [&](const auto& x) { return x.first == d.nombre; });
        if (it == dettes.end()) it = dettes.insert(dettes.end(), {d.nombre, {}});
        it->second << lieux[static_cast<int>(d.source)];
    }
    if (dettes.empty()) return;
    k.titre(QStringLiteral("Les dettes karmiques"), 1, true);
    section(k, m_fichierTextes, "DK INTRO");
    for (const auto& [n, l] : dettes)
        section(k, m_fichierTextes, "DK " + std::to_string(n) + "|39|" + versCp(enumere(l)));
}

void RapportClient::douzeMois(Construction& k) {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string courte = m_etat.DossierAppli + "Textes.Rtf";
    k.titre(QStringLiteral("Les douze mois"), 1, true);
    k.texte(QStringLiteral("Le Mois Personnel et l'essence de chaque mois, de ") +
                moisFrancais(tc.MoisRef, tc.AnneeRef) + QStringLiteral(" à ") +
                moisFrancais((tc.MoisRef + 10) % 12 + 1, tc.AnneeRef + (tc.MoisRef + 10) / 12) +
                QLatin1Char('.'),
            corps(), Qt::AlignLeft, 0, 10);

    QTextTable* t = tableau(k.c, 13, {20, 10, 10, 60});
    const QTextCharFormat entete = police(QStringLiteral("Arial"), 9.5, true, false, CouleurTitres);
    cellule(t, 0, 0, QStringLiteral("Mois"), entete, Qt::AlignLeft);
    cellule(t, 0, 1, QStringLiteral("Mois Personnel"), entete, Qt::AlignHCenter);
    cellule(t, 0, 2, QStringLiteral("Essence"), entete, Qt::AlignHCenter);
    cellule(t, 0, 3, QStringLiteral("Le climat du mois"), entete, Qt::AlignLeft);
    const QTextCharFormat f = police(QStringLiteral("Times New Roman"), 10.5);
    for (int i = 0; i < 12; ++i) {
        const int32_t m = (tc.MoisRef - 1 + i) % 12 + 1;
        const int32_t a = tc.AnneeRef + (tc.MoisRef - 1 + i) / 12;
        const EtudeMois e = CalculeMois(tc, m, a);
        cellule(t, i + 1, 0, moisFrancais(m, a), f, Qt::AlignLeft);
        cellule(t, i + 1, 1, QString::number(e.MoisPersonnel), f, Qt::AlignHCenter);
        cellule(t, i + 1, 2, QString::number(e.EssenceMensuelle), f, Qt::AlignHCenter);
        cellule(t, i + 1, 3, premierePhrase(texteSection(courte, "MP " + dd(e.MoisPersonnel))), f,
                Qt::AlignLeft);
    }
    k.c.movePosition(QTextCursor::End);

    const EtudeAnnee an = CalculeAnnee(tc, tc.AnneeRef);
    QStringList jours;
    for (int l = TableMensuelle::AstroCycles; l <= TableMensuelle::AstroCycles4; ++l) {
        const QString j = qs(an.Table(l, std::clamp<int>(tc.MoisRef, 1, 12)).vue()).trimmed();
        if (!j.isEmpty()) jours << j;
    }
    if (!jours.isEmpty())
        k.texte(QStringLiteral("Les jours clés de ") + moisFrancais(tc.MoisRef, tc.AnneeRef) +
                    QStringLiteral(" : ") + enumere(jours) + QLatin1Char('.'),
                corps(), Qt::AlignLeft, 12, 6);
}

void RapportClient::deuxThemes(Construction& k) {
    const FicheTheme* themes[2] = {&m_etat.ThemeCourant, &m_etat.ThemeSecond};
    k.titre(QStringLiteral("Les deux thèmes côte à côte"), 1, true);
    struct Nombres {
        int32_t cv, E, I, R, A, H, ap;
        QStringList manquants;
        std::set<int32_t> presents;
    };
    Nombres n[2];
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
            cellule(t, l + 1, i + 1,
                    l < 7 ? QString::number(v[l])
                          : (x.manquants.isEmpty() ? QStringLiteral("aucun")
                                                   : x.manquants.join(QStringLiteral(", "))),
                    f, Qt::AlignHCenter);
        }
    }
    k.c.movePosition(QTextCursor::End);
    for (int i = 0; i < 2; ++i) {
        const int j = 1 - i;
        QStringList portes;
        for (const QString& m : n[i].manquants)
            if (n[j].presents.count(m.toInt())) portes << m;
        k.texte(QStringLiteral("Les nombres manquants de ") + prenom(*themes[i]) + QStringLiteral(" que ") +
                    prenom(*themes[j]) + QStringLiteral(" porte : ") +
                    (portes.isEmpty() ? QStringLiteral("aucun") : enumere(portes)) + QLatin1Char('.'),
                corps(), Qt::AlignLeft, i == 0 ? 12 : 0, 6);
    }
}

std::vector<RapportClient::PlaceFigure> RapportClient::placesFigures() const {
    std::vector<PlaceFigure> places;
    if (!m_doc) return places;
    for (const Figure& fig : m_figures) {
        const QTextBlock b = m_doc->findBlockByNumber(fig.bloc);
        if (fig.bloc < 0 || !b.isValid() || !b.layout() || b.layout()->lineCount() == 0) {
            places.push_back({fig.titre, 0, {}, fig.paysage}); // one place a figure, even unlaid
            continue;
        }
        const QPointF o = b.layout()->position() + b.layout()->lineAt(0).position();
        const int page = pageDuBloc(fig.bloc);
        const double haut = o.y() - (page - 1) * Zone().height();
        // A landscape figure takes its turned page's text area under the heading; a portrait one, the text's
        // width. Either is centred.
        const QRectF zone = ZoneTexte(fig.paysage).adjusted(0, haut, 0, 0);
        const QSizeF t = ajustee(QSizeF(fig.taille), zone.size());
        const QRectF rect(zone.left() + (zone.width() - t.width()) / 2, zone.top(), t.width(), t.height());
        places.push_back({fig.titre, page, rect, fig.paysage});
    }
    return places;
}

bool RapportClient::EcritPdf(const std::string& chemin) {
    if (!m_doc || m_figureEnImage) Compose(false);
    const std::vector<PlaceFigure> places = placesFigures();
    std::set<int> paysages;
    for (const PlaceFigure& f : places)
        if (f.paysage) paysages.insert(f.page);
    auto miseEnPage = [](bool paysage) {
        return QPageLayout(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter pdf(&fichier);
        // Layout pixels: the document and the figures' recordings are all measured at 96 dpi.
        pdf.setResolution(96);
        pdf.setPageLayout(miseEnPage(paysages.count(1) > 0));
        pdf.setTitle(entete());
        pdf.setCreator(QStringLiteral("Numérologie"));
        QPainter p;
        if (!p.begin(&pdf)) {
            fichier.cancelWriting();
            return false;
        }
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
            const QRectF tranche(0, page * zone.height(), zone.width(), zone.height());
            p.setClipRect(QRectF(QPointF(0, 0), Zone(paysage)));
            p.translate(0, -tranche.top());
            QAbstractTextDocumentLayout::PaintContext contexte;
            contexte.clip = tranche.adjusted(0, 0.5, 0, -0.5);
            contexte.palette.setColor(QPalette::Text, Qt::black);
            m_doc->documentLayout()->draw(&p, contexte);
            p.restore();
            for (std::size_t i = 0; i < places.size(); ++i) {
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
            if (page > 0) {
                const QRectF r(gauche, 0, droite - gauche, LigneEntete * s);
                p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, nom);
                p.setPen(QPen(QColor(160, 160, 160), 0.5 * s));
                p.drawLine(QPointF(gauche, (LigneEntete + 3) * s), QPointF(droite, (LigneEntete + 3) * s));
                p.setPen(QColor(90, 90, 90));
            }
            const double bas = (papier.height() - LigneBasDePage) * s;
            p.drawText(QRectF(gauche, bas - 20 * s, droite - gauche, 20 * s),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("Page %1 / %2").arg(page + 1).arg(m_nbPages));
            p.restore();
        }
        if (!p.end()) {
            fichier.cancelWriting();
            return false;
        }
    }
    return fichier.commit();
}

bool RapportClient::EcritOdt(const std::string& chemin) {
    Compose(true);
    // The ODF writer closes its device when done, which a QSaveFile forbids: the archive is made in
    // memory first.
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    QTextDocumentWriter ecrivain(&archive, "odf");
    const bool fait = ecrivain.write(m_doc.get());
    QSaveFile fichier(QString::fromStdString(chemin));
    if (!fait || !fichier.open(QIODevice::WriteOnly)) return false;
    if (fichier.write(archive.data()) != archive.data().size()) {
        fichier.cancelWriting();
        return false;
    }
    const bool ok = fichier.commit();
    m_doc.reset(); // the next PDF needs the place of the figure, not its picture
    return ok;
}

} // namespace num
