/*
 * Lays out numerology pages on a Surface that is either the screen or the printer, chosen by
 * Impression(). CadrePage(true) must open each page: it resets the abort flag, copies the colours,
 * picks the scale and margins, draws the frame and writes the header. CadrePage(false) closes it
 * once, adding the comments box and ending the document when printing. Between the two, the
 * writing helpers place text in fixed cells of width lc from XBloc, report each right edge to
 * atteint, and note screen positions in Reperes. EtapeImpression lets long print jobs stop when
 * SuiviImpression reports a cancel.
 */
#include "pages/Page.h"

#include "calc/Chaine.h"
#include "calc/Cp1252.h"
#include "calc/Lettres.h"
#include "calc/NomComplet.h"
#include "calc/Reductions.h"
#include "pages/SuiviImpression.h"
#include "platform/Dialogues.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace num {

namespace {

// Strips spaces only, not tabs, from both ends. A field whose first byte is NUL counts as empty,
// so "  abc " gives "abc" and "\0abc" gives "".
std::string trimme(const std::string& s) {
    if (!s.empty() && s[0] == '\0') return {};
    const auto debut = s.find_first_not_of(' ');
    if (debut == std::string::npos) return {};
    const auto fin = s.find_last_not_of(' ');
    return s.substr(debut, fin - debut + 1);
}

// Today's date in the French long format, read once when the page is built and kept in DateDuJour.
std::string dateLongue() {
    return QLocale(QLocale::French, QLocale::France)
        .toString(QDate::currentDate(), QLocale::LongFormat)
        .toStdString();
}

} // namespace

Page::Page(EtatAppli& etat, Surface& support, Reperes& reperes, plat::Dialogues& dialogues,
           SuiviImpression* suivi)
    : Etat(etat), Support(support), DateDuJour(dateLongue()), m_reperes(reperes), m_dialogues(dialogues),
      m_suivi(suivi) {}

// The body size is 9.5 points times Echelle, never below TailleMinimale; at Echelle 640/1024 that
// gives 5.94 unless the minimum is larger.
double Page::TailleCorps() const {
    return std::max(TailleMinimale, 9.5 * Echelle);
}

void Page::PoliceCorps() {
    // An empty font choice falls back to Arial.
    Support.FontName = Etat.Police.empty() ? std::string("Arial") : Etat.Police;
    Support.FontSize = TailleCorps();
}

void Page::PoliceCadre() {
    Support.FontName = "Arial";
    Support.FontSize = TailleCadre;
}

// Once aborted, it keeps returning true. On screen it returns m_abandon unchanged, which is false
// after CadrePage(true). On a cancel it kills the document and sets the flag, so CadrePage(false)
// then skips EndDoc.
bool Page::EtapeImpression() {
    if (m_abandon || !Impression()) return m_abandon;
    if (m_suivi && m_suivi->annule()) {
        Support.KillDoc();
        m_abandon = true;
    }
    return m_abandon;
}

void Page::MessageSansTheme() {
    Message("Introduire un Nouveau nom ou Ouvrir un thème numérologique");
}

void Page::Message(const std::string& texte) {
    m_dialogues.message(texte, plat::BtnOk, "");
}

void Page::Repere(int id, double x, double y, const std::string& valeur) {
    // Printing leaves the positions of the screen page as they are.
    if (!Impression()) m_reperes.note(id, int32_t(std::lround(x)), int32_t(std::lround(y)), valeur);
}

void Page::Zone(double x1, double y1, double x2, double y2, const std::string& nom) {
    if (!Impression()) m_reperes.zone(x1, y1, x2, y2, nom);
}

// debut true starts a page and debut false ends it. m_enCours makes the ending run only once per
// started page.
void Page::CadrePage(bool debut) {
    if (debut) {
        m_abandon = false;
        m_enCours = true;
        for (int i = 0; i < 4; ++i)
            Couleur[i] = Etat.Couleur[i];
        if (Impression()) {
            if (m_suivi) m_suivi->debut("Données envoyées à l'imprimante...");
            // Printed frames and lines always use black, whatever the first screen colour is.
            Couleur[0] = 0x000000;
        } else {
            // On screen the old repères and drawing are cleared before redrawing, so clicks never
            // hit stale positions.
            m_reperes.efface();
            Support.Cls();
        }

        LargeurPage = Support.ScaleWidth();
        HauteurPage = Support.ScaleHeight();
        if (Impression()) {
            Echelle = 1;
            // On paper the margins are fractions of the printable size and Echelle stays 1.
            MargeGauche = 0.07 * LargeurPage;
            MargeDroite = 0.04 * LargeurPage;
            MargeHaut = 0.05 * HauteurPage;
            MargeBas = 0.05 * HauteurPage;
        } else {
            // The width in pixels picks the nearest standard screen width. For example, 800 pixels
            // falls in the "<= 810" case, so Echelle is 800/1024 = 0.78125 and the left margin is
            // 150 × 0.78125 ≈ 117.
            const double pixels = LargeurPage / Support.TwipsPerPixelX();
            if (pixels <= 650)
                Echelle = 640.0 / 1024.0;
            else if (pixels <= 810)
                Echelle = 800.0 / 1024.0;
            else if (pixels <= 1034)
                Echelle = 1;
            else if (pixels <= 1162)
                Echelle = 1152.0 / 1024.0;
            else
                Echelle = 1280.0 / 1024.0;
            MargeGauche = 150 * Echelle;
            MargeDroite = 250 * Echelle;
            MargeHaut = 150 * Echelle;
            MargeBas = 150 * Echelle;
        }

        // The frame font is 10/9 of the body size: 9.5 × 10/9 ≈ 10.56 at Echelle 1.
        TailleCadre = std::max(TailleMinimale, (9.5 * 10.0 / 9.0) * Echelle);
        PoliceCadre();
        Support.FillStyle = 1;
        Support.FontBold = false;
        Support.FontItalic = false;
        Support.FontUnderline = false;
        Support.FontTransparent = true;
        Support.ForeColor = Couleur[1];
        Support.DrawWidth = 1;

        // The frame sits 100 × Echelle outside the margins. Each LineVers continues from the last
        // point, closing the rectangle.
        const double d = 100 * Echelle;
        CadreGauche = MargeGauche - d;
        CadreHaut = MargeHaut - d;
        CadreDroite = LargeurPage - MargeDroite + d;
        CadreBas = HauteurPage - MargeBas + d;
        Support.Line(CadreGauche, CadreHaut, CadreDroite, CadreHaut, Couleur[0]);
        Support.LineVers(CadreDroite, CadreBas, Couleur[0]);
        Support.LineVers(CadreGauche, CadreBas, Couleur[0]);
        Support.LineVers(CadreGauche, CadreHaut, Couleur[0]);

        // The birth date is copied before EntetePage, which prints it from JourN, MoisN and
        // AnneeN.
        JourN = Etat.ThemeCourant.JourNaiss;
        MoisN = Etat.ThemeCourant.MoisNaiss;
        AnneeN = Etat.ThemeCourant.AnneeNaiss;
        EntetePage();

        // MargeHaut may have just been moved below the header by EntetePage, so this line
        // separates the header from the union chart.
        if (Impression() && Etat.EtudeCourante == 5)
            Support.Line(CadreGauche, MargeHaut, CadreDroite, MargeHaut, Couleur[0]);
        return;
    }

    if (!m_enCours) return;
    m_enCours = false;
    // The screen needs nothing more at the end; only printing adds the box and ends the document.
    if (!Impression()) return;
    if (!m_abandon) {
        const int e = Etat.EtudeCourante;
        // For studies 1, 2 and 5 it draws a rule two text lines under the last output, prints
        // "Commentaires :" below it and boxes the label with one lc of padding on each side.
        if (e == 1 || e == 2 || e == 5) {
            PoliceCadre();
            Support.FontBold = false;
            Support.FontItalic = false;
            Support.FontUnderline = false;
            const double hc = Hc(), lc = Lc();
            const double y = Support.CurrentY + 2 * hc;
            Support.Line(CadreGauche, y, CadreDroite, y, Couleur[0]);
            Support.CurrentX = CadreGauche + lc;
            Support.CurrentY = y + 0.25 * hc;
            Support.Print("Commentaires :", true);
            const double y2 = y + 1.5 * hc;
            const double x2 = CadreGauche + lc + Support.TextWidth("Commentaires :") + lc;
            Support.Line(CadreGauche, y2, x2, y2, Couleur[0]);
            Support.LineVers(x2, y, Couleur[0]);
        }
        Support.EndDoc();
    }
    // The progress display is closed even after a cancel.
    if (m_suivi) m_suivi->fin();
}

// Right-aligns on the right margin and moves y down by one text height. xMin keeps the leftmost
// start so far, which gives the header's left edge.
void Page::EcritADroite(const std::string& texte, double& xMin, double& y) {
    const double x = LargeurPage - MargeDroite - Support.TextWidth(texte);
    Support.CurrentX = x;
    Support.CurrentY = y;
    Support.Print(texte);
    xMin = std::min(xMin, x);
    y += Support.TextHeight(texte);
}

// Study 6 and unknown numbers give an empty title here; TitreTravail supplies the month title for
// 6.
std::string Page::TitreEtude(const EtatAppli& etat) {
    const bool societe = etat.ThemeCourant.Genre == GenreSociete;
    switch (etat.EtudeCourante) {
    case 1:
        return societe ? "Etude générale" : "Etude de la Naissance";
    case 2:
        return "Etude de l'année";
    case 3:
        return societe ? "Cycles annuels" : "Cycles de lettres";
    case 4:
        return "Etude par année";
    case 5:
        return "Graphique union ou association";
    case 7:
        return "Ligne de vie";
    default:
        return {};
    }
}

// An empty study title becomes "Numérologie". The second chart's name is joined only for the union
// study (5).
std::string Page::TitreTravail(const EtatAppli& etat) {
    const std::string etude = etat.EtudeCourante == 6 ? std::string("Etude du mois") : TitreEtude(etat);
    return TitreTravail(etude.empty() ? "Numérologie" : etude, etat.ThemeCourant,
                        etat.EtudeCourante == 5 ? &etat.ThemeSecond : nullptr);
}

// Names are stored in CP1252 and converted to UTF-8. A second chart with no name adds nothing, and
// with no names at all only the study title is returned.
std::string Page::TitreTravail(const std::string& etude, const FicheTheme& theme, const FicheTheme* second) {
    std::string noms = cp1252VersUtf8(NomUsuel(theme));
    if (second && !NomUsuel(*second).empty()) noms += " & " + cp1252VersUtf8(NomUsuel(*second));
    return noms.empty() ? etude : etude + " - " + noms;
}

void Page::EntetePage() {
    const FicheTheme& theme = Etat.ThemeCourant;
    const FicheTheme& second = Etat.ThemeSecond;
    const int etude = Etat.EtudeCourante;
    // The label uses the second chart's kind in study 5, but the birth or creation wording depends
    // only on the first chart.
    const int16_t genre = etude == 5 ? second.Genre : theme.Genre;
    const bool societe = theme.Genre == GenreSociete;

    // The header is stacked at the top right, from MargeHaut downward, one line per item.
    double y = MargeHaut;
    double xMin = LargeurPage;
    PoliceCadre();

    const std::string titre = TitreEtude(Etat);
    const char* genreTexte = genre == GenreSimplifie ? "Saisie simplifiée"
                             : genre == GenreSociete ? "Société"
                                                     : "";

    Support.FontBold = false;
    if (*genreTexte) EcritADroite(genreTexte, xMin, y);
    Support.FontBold = true;
    EcritADroite(titre, xMin, y);
    Support.FontBold = false;
    EcritADroite("le " + DateDuJour, xMin, y);

    if (etude == 2) {
        Support.FontBold = true;
        EcritADroite("Pour l'année " + std::to_string(theme.AnneeRef), xMin, y);
        Support.FontBold = false;
        EcritADroite("(Age : " + std::to_string(int32_t(theme.AnneeRef) - AnneeN) + " ans)", xMin, y);
    }

    // How many name fields are shown: 1 for a company, 2 for a simplified entry, 7 otherwise;
    // blank fields take no line.
    int nombreNoms = genre == GenreSociete ? 1 : genre == GenreSimplifie ? 2 : 7;
    for (int i = 0; i < nombreNoms; ++i) {
        const std::string nom = trimme(theme.Noms[size_t(i)]);
        if (!nom.empty()) EcritADroite(cp1252VersUtf8(nom), xMin, y);
    }

    if (etude == 5) {
        // In study 5 the "& " line is written even when the second chart's first field is blank.
        EcritADroite("& " + cp1252VersUtf8(trimme(second.Noms[0])), xMin, y);
        const std::string prenom = trimme(second.Noms[1]);
        if (!prenom.empty()) EcritADroite(cp1252VersUtf8(prenom), xMin, y);
    } else {
        EcritADroite(std::string(societe ? "Création le " : "né(e) le ") + std::to_string(JourN) + " / " +
                         std::to_string(MoisN) + " / " + std::to_string(AnneeN),
                     xMin, y);
    }

    // One blank line follows the header. YEntete and XEntete then hold its bottom and left edge
    // for the page body.
    const double ligne = Hc();
    y += ligne;
    YEntete = y;
    XEntete = xMin;
    // When printing, if the study is 5 or the first name field is longer than 30 characters, the
    // top margin moves below the header. Studies 1, 2 and 5 get an extra line of gap; studies 3
    // and 4 get none.
    if (Impression() && (etude == 5 || trimme(theme.Noms[0]).size() > 30)) {
        if (etude == 1 || etude == 2 || etude == 5)
            MargeHaut = y + ligne;
        else if (etude == 3 || etude == 4)
            MargeHaut = y;
    }
}

// The lead byte gives the sequence length (≥0xF0 is 4 bytes, ≥0xE0 is 3, ≥0xC0 is 2), so "é" as C3
// A9 takes one cell. Any other byte counts as one. A space prints nothing but still takes its cell
// and advances cellule.
void Page::EcritCaracteres(double y, double lc, const std::string& texte, int& cellule, double x) {
    // One cell per character: UTF-8 sequences stay together.
    size_t i = 0;
    int k = 0;
    while (i < texte.size()) {
        size_t n = 1;
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        const std::string car = texte.substr(i, n);
        const double xc = XBloc + x + k * lc;
        if (car != " ") {
            Support.CurrentX = xc;
            Support.CurrentY = y;
            Support.Print(car);
        }
        atteint(xc + lc);
        ++cellule;
        ++k;
        i += n;
    }
    Support.CurrentY = y;
}

// The label is printed in the proportional font, then converted to whole cells by rounding. A
// label 7.4 lc wide advances cellules by 7.
void Page::EcritLibelle(double y, double lc, const std::string& texte, int& cellules) {
    Support.CurrentX = XBloc;
    Support.CurrentY = y;
    const double l = Support.TextWidth(texte);
    Support.Print(texte);
    atteint(XBloc + l);
    cellules += int(std::floor(l / lc + 0.5));
    Support.CurrentY = y;
}

std::string Page::Chiffres(int64_t valeur) {
    return std::to_string(valeur);
}

// The length in characters of the chain as EcritChaine would write it: each value counts with the
// separator printed before it.
int Page::LongueurChaine(int64_t valeur, int limite) {
    int n = 0;
    const Chaine c = ChaineReduction(valeur, limite);
    for (const auto& v : c.valeurs)
        n += int(c.separateur.size() + Chiffres(v.valeur).size());
    return n;
}

// Writes the chain of values from ChaineReduction, each value preceded by the separator, in the
// bold and underline that value asks for. Suppose cellule is 10 with " = " and three values of 2,
// 2 and 1 digits. The cells run as separator 10–12, value 13–14, separator 15–17, value 18–19,
// separator 20–22, then one skipped cell, so the last value sits at 24.
void Page::EcritChaine(int id, double taille, double lc, double hc, int& cellule, int64_t valeur, int limite,
                       int forme) {
    const double y = Support.CurrentY;
    // Union pages use the shorter " =" separator.
    const Chaine chaine =
        ChaineReduction(valeur, limite, id == 25 || id == 26, Etat.EtudeCourante == 5 ? " =" : " = ");
    int debutFinal = cellule;
    std::string texteFinal;
    for (size_t i = 0; i < chaine.valeurs.size(); ++i) {
        const ValeurChaine& v = chaine.valeurs[i];
        EcritCaracteres(y, lc, chaine.separateur, cellule, cellule * lc);
        Support.FontUnderline = v.souligne;
        Support.FontBold = v.gras;
        if (i + 1 == chaine.valeurs.size()) ++cellule;
        debutFinal = cellule;
        texteFinal = Chiffres(v.valeur);
        EcritCaracteres(y, lc, texteFinal, cellule, cellule * lc);
        Support.FontUnderline = false;
        Support.FontBold = false;
    }

    // The mark and the repère are centred on the last value. In the trace above, cx = XBloc + 24.5
    // lc.
    const double cx = XBloc + debutFinal * lc + (double(texteFinal.size()) / 2.0) * lc;
    const double cy = y + hc / 2;
    Repere(id, cx, cy, texteFinal);

    const double r = taille * 20;
    dessineMarque(forme, cx, cy, r);

    // When printing, numbers in a square or circle are printed again in bold, centred over the
    // mark drawn just before.
    if (Impression() && (forme == MarqueCarre || forme == MarqueCercle)) {
        Support.FontBold = true;
        Support.CurrentX = cx - Support.TextWidth(texteFinal) / 2;
        Support.CurrentY = y;
        Support.Print(texteFinal);
        Support.FontBold = false;
    }
    // Leaves the cursor just after the chain so the next output follows on the same line.
    Support.CurrentX = XBloc + cellule * lc;
    Support.CurrentY = y;
}

// The triangle has its apex r above the centre and a base 3r wide, r/2 below. Half circles are
// arcs from 0 to π and from π to 2π in Couleur[3]. Any unknown shape, such as SansMarque, draws
// nothing.
void Page::dessineMarque(int forme, double cx, double cy, double r) {
    const double pi = std::numbers::pi;
    switch (forme) {
    case MarqueTriangle:
        Support.Line(cx, cy - r, cx + 1.5 * r, cy + r / 2, Couleur[2]);
        Support.LineVers(cx - 1.5 * r, cy + r / 2, Couleur[2]);
        Support.LineVers(cx, cy - r, Couleur[2]);
        break;
    case MarqueCarre:
        Support.Line(cx - r, cy - r, cx + r, cy + r, Couleur[2], true);
        break;
    case MarqueDemiCercleHaut:
        Support.Circle(cx, cy, r, Couleur[3], 0, pi);
        break;
    case MarqueDemiCercleBas:
        Support.Circle(cx, cy, r, Couleur[3], pi, 2 * pi);
        break;
    case MarqueCercle: {
        // The circle is drawn with FillStyle 1, and the caller's fill style is put back
        // afterwards.
        const int fill = Support.FillStyle;
        Support.FillStyle = 1;
        Support.Circle(cx, cy, r, Couleur[2]);
        Support.FillStyle = fill;
        break;
    }
    default:
        break;
    }
}

// The label comes first, then the chain in the following cells. A negative limite writes only the
// label. CurrentY is restored so the caller decides when to change line.
void Page::EcritNombre(int id, const std::string& libelle, int64_t valeur, int limite, int forme) {
    PoliceCorps();
    const double lc = Lc(), hc = Hc();
    int cellules = 0;
    const double y = Support.CurrentY;
    EcritLibelle(y, lc, libelle, cellules);
    if (limite >= 0) EcritChaine(id, TailleCorps(), lc, hc, cellules, valeur, limite, forme);
    Support.CurrentY = y;
}

// largeur > 0 centres the text in that width from XBloc, 0 puts it at XBloc, and a negative value
// keeps CurrentX. saut 0 stays on the line, 1 ends it, and 2 also adds a blank line. id > 0 notes
// a repère at the text's centre.
void Page::EcritPosition(int id, double largeur, bool gras, const std::string& texte, int saut) {
    Support.FontBold = gras;
    const double l = Support.TextWidth(texte);
    double x = Support.CurrentX;
    if (largeur > 0)
        x = XBloc + (largeur - l) / 2;
    else if (largeur == 0)
        x = XBloc;
    const double y = Support.CurrentY;
    if (id > 0) Repere(id, x + l / 2, y + Support.TextHeight(texte) / 2, texte);
    Support.CurrentX = x;
    Support.Print(texte, saut > 0);
    atteint(x + l);
    if (saut == 2) Support.Print("", true);
}

// Draws only the requested sides of the box. With taille 0 the font shrinks one point at a time,
// at most 6 times and never below TailleMinimale, until the text fits in l; a 12-point text stops
// at 6 points at the latest.
void Page::EcritCase(double taille, const std::string& texte, double x, double y, double l, double h,
                     double lc, double hc, bool gauche, bool droite, bool haut, bool bas, bool maitres) {
    (void)lc;
    if (gauche) Support.Line(x, y, x, y + h, Couleur[0]);
    if (droite) Support.Line(x + l, y, x + l, y + h, Couleur[0]);
    if (haut) Support.Line(x, y, x + l, y, Couleur[0]);
    if (bas) Support.Line(x + l, y + h, x, y + h, Couleur[0]);

    const double tailleAvant = Support.FontSize;
    if (taille != 0) {
        Support.FontSize = taille;
    } else {
        int pas = 0;
        while (Support.TextWidth(texte) > l && Support.FontSize > TailleMinimale && pas < 6) {
            Support.FontSize = std::max(TailleMinimale, Support.FontSize - 1);
            ++pas;
        }
    }

    // Centring uses the whole text, but the loop prints single spaces between words, so runs of
    // spaces shorten the printed line.
    Support.CurrentX = x + (l - Support.TextWidth(texte)) / 2;
    Support.CurrentY = y + (h - hc) * 0.55;
    const double ligne = Support.CurrentY;
    // Word by word, so that a master number alone can be underlined.
    size_t i = 0;
    bool premier = true;
    while (i < texte.size()) {
        const size_t debut = texte.find_first_not_of(' ', i);
        if (debut == std::string::npos) break;
        size_t fin = texte.find(' ', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string mot = texte.substr(debut, fin - debut);
        if (!premier) Support.Print(" ");
        premier = false;
        const bool souligne = Support.FontUnderline;
        if (maitres && (mot == "11" || mot == "22")) Support.FontUnderline = true;
        Support.Print(mot);
        Support.FontUnderline = souligne;
        i = fin;
    }
    Support.CurrentY = ligne;
    // The caller's font size is put back whatever size was used.
    Support.FontSize = tailleAvant;
}

// Draws the pyramid. m, j and a form the top row at c−d, c and c+d, with d = 0.4 × largeur. p1 and
// p2 sit one line lower at c ∓ d/2, and p3 sits under them at c, joined by short slanting strokes.
// p4 = −1 leaves out the fourth row and its long diagonals. Bold and line width are restored at
// the end.
void Page::Pyramide(double hc, double largeur, int32_t m, int32_t j, int32_t a, int32_t p1, int32_t p2,
                    int32_t p3, int32_t p4) {
    const bool gras = Support.FontBold;
    const int epaisseur = Support.DrawWidth;
    Support.FontBold = true;
    Support.DrawWidth = 1;
    const double c = XBloc + largeur / 2;
    const double d = 0.4 * largeur;
    double y = Support.CurrentY;

    // 11 and 22 are underlined. Each number starts 0.4 of its width left of x, so it sits roughly
    // centred on its stroke.
    auto valeur = [&](int32_t v, double x, double yy) {
        const std::string t = Chiffres(v);
        const double l = Support.TextWidth(t);
        Support.FontUnderline = v == 11 || v == 22;
        Support.CurrentX = x - 0.4 * l;
        Support.CurrentY = yy;
        Support.Print(t);
        Support.FontUnderline = false;
        atteint(x - 0.4 * l + l);
    };
    auto trait = [&](double x1, double y1, double x2, double y2) {
        Support.Line(x1, y1, x2, y2, Couleur[0]);
    };

    // Row of three.
    valeur(m, c - d, y);
    valeur(j, c, y);
    valeur(a, c + d, y);
    double bas = y + hc;
    trait(c - d, bas, c - d + hc / 2, bas + hc / 2);
    trait(c + d, bas, c + d - hc / 2, bas + hc / 2);
    trait(c, bas, c - hc / 2, bas + hc / 2);
    trait(c, bas, c + hc / 2, bas + hc / 2);
    // With a fourth row, the outer top values get a vertical stroke and then a diagonal running
    // 1.5 lines further in and down toward p4's row.
    if (p4 != -1) {
        trait(c - d, bas, c - d, bas + hc);
        Support.LineVers(c - d + 1.5 * hc, bas + hc + 1.5 * hc, Couleur[0]);
        trait(c + d, bas, c + d, bas + hc);
        Support.LineVers(c + d - 1.5 * hc, bas + hc + 1.5 * hc, Couleur[0]);
    }

    // Row of two.
    y += hc;
    valeur(p1, c - d / 2, y);
    valeur(p2, c + d / 2, y);
    bas = y + hc;
    trait(c - d / 2, bas, c - d / 2 + hc / 2, bas + hc / 2);
    trait(c + d / 2, bas, c + d / 2 - hc / 2, bas + hc / 2);

    y += hc;
    valeur(p3, c, y);
    if (p4 != -1) {
        y += hc;
        valeur(p4, c, y);
        // For a company, the sum of the four values, reduced by Reduit with limit 22, is written
        // 1.5 lines below in a square and noted as repère 24.
        if (Etat.ThemeCourant.Genre == GenreSociete) {
            y += 1.5 * hc;
            const int32_t total = Reduit(p1 + p2 + p3 + p4, 22);
            valeur(total, c, y);
            const double cy = y + hc / 2;
            const double r = hc * 0.75;
            Support.Line(c - r, cy - r, c + r, cy + r, Couleur[2], true);
            Repere(24, c, cy, Chiffres(total));
            y += 0.5 * hc;
        }
    }
    // The cursor is left at XBloc, one line under the last row drawn.
    Support.CurrentX = XBloc;
    Support.CurrentY = y + hc;
    Support.FontBold = gras;
    Support.DrawWidth = epaisseur;
}

// Writes a name as rows of cells 1.25 lc wide. Bold letters are optional. Under each letter comes
// its digit: all letters for axe 0, vowels for axe 1, consonants for axe 2. The reduction chain of
// the sum follows after the name. Partial chains for the given name and the surname are added when
// the name has a '*' and axe is 1 or 2, except for companies. For vowels, the partials row lies
// above the values; for consonants, below.
void Page::AnalyseNom(const AnalyseNoms& a, int mode, int scope, int axe, bool lettresAussi,
                      const std::string& texte) {
    if (Rogne(texte).empty()) return;
    const bool union_ = Etat.EtudeCourante == 5;
    const bool societe = Etat.ThemeCourant.Genre == GenreSociete;
    // One cell per letter counted: a ligature (Æ, Œ) counts as two letters, so it takes two cells and
    // the letters row stays above its digits. Every place below is measured in cells.
    std::string cellules;
    for (const char c : texte)
        cellules += Ligature(c) ? std::string(Ligature(c)) : std::string(1, c);
    const int longueur = int(cellules.size());
    PoliceCorps();
    double taille = TailleCorps();
    // A name of 38 cells or more drops to 90% of the body size, but never below the minimum.
    if (longueur >= 38) taille = std::max(TailleMinimale, taille * 0.9);
    Support.FontSize = taille;
    const double lc = Lc(), hc = Hc();
    const double pas = 1.25 * lc;

    const double y0 = Support.CurrentY;
    const bool partielles = !societe && (axe == 1 || axe == 2) && cellules.find('*') != std::string::npos;
    const double yValeurs = axe == 1 ? y0 + 2 * hc : y0 + hc;
    const double yPartielles = axe == 1 ? y0 + hc : y0 + 2 * hc;

    // Digits under their letters: the k-th letter of the normalised name is in the k-th cell.
    const std::string s = NormaliseNom(texte);
    // Digits are shifted right by the leading spaces of the name. Spaces and '*' get no digit but
    // keep their cell.
    const size_t debut = cellules.find_first_not_of(' ');
    for (size_t k = 0; k < s.size(); ++k) {
        const char c = s[k];
        if (!EstLettre(c)) continue;
        const bool voyelle = EstVoyelle(c);
        if (axe == 0 || (axe == 1 && voyelle) || (axe == 2 && !voyelle)) {
            const std::string chiffre = std::to_string(ValeurLettre(c));
            Support.CurrentX = XBloc + (double(k + debut) + 0.5) * pas - Support.TextWidth(chiffre) / 2;
            Support.CurrentY = yValeurs;
            Support.Print(chiffre);
        }
    }
    if (lettresAussi) {
        Support.FontBold = true;
        size_t cellule = 0;
        for (size_t k = 0; k < texte.size(); ++k) {
            // A ligature spans two cells, and its glyph is centred across both.
            const double largeur = Ligature(texte[k]) ? 2 : 1;
            if (texte[k] != ' ') {
                const std::string car = cp1252VersUtf8(texte.substr(k, 1));
                Support.CurrentX = XBloc + (double(cellule) + largeur / 2) * pas - Support.TextWidth(car) / 2;
                Support.CurrentY = y0;
                Support.Print(car);
            }
            cellule += size_t(largeur);
        }
        Support.FontBold = false;
    }
    atteint(XBloc + longueur * pas);

    // −1 asks for the vowels or consonants of the whole name; axe 0 totals over scope.
    const int32_t somme = axe == 0 ? a.total(scope) : axe == 1 ? a.voyelles(-1) : a.consonnes(-1);
    // Circle for totals and vowels, square for consonants, triangle for mode 3, and no mark at all
    // in the union study.
    int forme = axe == 2 ? MarqueCarre : MarqueCercle;
    if (mode == 3) forme = MarqueTriangle;
    if (union_) forme = SansMarque;
    // The chain starts just after the name, with letter cells converted to chain cells: a
    // 12-letter name gives round(15.0) = 15.
    int cellule = int(std::floor(longueur * 1.25 + 0.5));
    Support.CurrentY = yValeurs;
    EcritChaine(mode, taille, lc, hc, cellule, somme, 9, forme);

    double dernier = yValeurs;
    if (partielles) {
        const int demi = axe == 1 ? MarqueDemiCercleHaut : MarqueDemiCercleBas;
        const int32_t prenom = axe == 1 ? a.voyelles(1) : a.consonnes(1);
        const int32_t nom = axe == 1 ? a.voyelles(0) : a.consonnes(0);
        // For example, with '*' at cell 8: p = 9 and e = 8.75. A given-name chain 7 long starts at
        // lround(1.75) = 2. The surname's chain starts at floor(8.75 × 1.25 + 1.5) = 12, plus half
        // the room left under a 6-letter surname for a 5-long chain, (7.5 − 5)/2 = 1.25 → 1, so at
        // 13.
        const size_t etoile = cellules.find('*');
        const int p = std::max(5, int(etoile) + 1);
        const double e = (p - 2) * 1.25;
        const double longueurNom = double(Rogne(std::string_view(cellules).substr(etoile + 1)).size());
        Support.CurrentY = yPartielles;
        int c1 = std::max(0, int(std::lround(e - LongueurChaine(prenom, 9))));
        EcritChaine(0, taille, lc, hc, c1, prenom, 9, union_ ? SansMarque : demi);
        int c2 = int(std::floor(e * 1.25 + 1.5)) +
                 int(std::lround(std::max(0.0, (1.25 * longueurNom - LongueurChaine(nom, 9)) / 2)));
        // Short names: the surname's chain would start where the given name's ends.
        c2 = std::max(c2, c1 + 1);
        Support.CurrentY = yPartielles;
        EcritChaine(0, taille, lc, hc, c2, nom, 9, union_ ? SansMarque : demi);
        dernier = std::max(dernier, yPartielles);
    }
    Support.FontSize = TailleCorps();
    Support.CurrentX = XBloc;
    // The cursor moves one line below the lowest row; for the vowels of a company in a union
    // study, only half a line.
    Support.CurrentY = dernier + hc;
    if (union_ && societe && axe == 1) Support.CurrentY = dernier + hc / 2;
}

} // namespace num
