/*
 * Builds a numerology study as one RTF text by picking keyed sections out of a text base and
 * joining them. CreeTexte first checks that at least one option is chosen and that the base can be
 * read, then calls ChoisitSections and then EcritTexte. ChoisitSections runs one Sections* method
 * for each chosen option; that method computes numbers from the current chart held in m_etat and
 * hands keys to ajoute under its option index. EcritTexte then walks the per-option lists
 * (m_nbCles, Cles, Fichiers) in option order, fetches each section through m_lecteur and writes
 * INTRO, a title section, the sections and END either to a file or to m_ecrivain. Keys embed their
 * values after two-digit tags between bars, and long studies append the "<CR>" suffix to many of
 * them.
 */
#include "texts/Interpret.h"

#include "calc/Accords.h"
#include "calc/AnalyseNoms.h"
#include "calc/Calendrier.h"
#include "calc/Cp1252.h"
#include "calc/DateNaissance.h"
#include "calc/NomComplet.h"
#include "calc/Reductions.h"
#include "calc/Transits.h"
#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "texts/LecteurSections.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace num {
namespace {

// Converts UTF-8 literals to cp1252, the encoding that chart values are in, so literal text and
// chart values can share one key.
std::string cp(std::string_view utf8) {
    return utf8VersCp1252(utf8);
}

// Plain decimal with no padding, used for the values written after the bar tags.
std::string nb(int64_t n) {
    return std::to_string(n);
}

// At least two digits, as the keys number their sections.
std::string dd(int32_t n) {
    // The sign goes before the padding, so -5 gives "-05" rather than "0-5".
    if (n < 0) return "-" + dd(-n);
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// A value taken from the chart (cp1252) as it may stand in a request and in RTF: a bar would end the
// value, and braces or a backslash would break the document.
std::string val(std::string_view s) {
    // Bars are dropped and the RTF specials are escaped: "A|B{c" becomes "AB\{c".
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (c == '|') continue;
        if (c == '\\' || c == '{' || c == '}') r += '\\';
        r += c;
    }
    return r;
}

// Day and year are not padded: 5, 3, 1990 gives "5 ", the month name from NomDuMois in cp1252,
// then " 1990".
std::string dateEcrite(int32_t jour, int32_t mois, int32_t annee) {
    return nb(jour) + " " + cp(NomDuMois(mois)) + " " + nb(annee);
}

// Turns a day number from NumeroJour back into written date text.
std::string dateDuNumero(int32_t n) {
    const DateCalc d = DateDuNumero(n);
    return dateEcrite(d.JourCalc, d.MoisCalc, d.AnneeCalc);
}

// When AgesDesCycles has no ages for this life path, a default-constructed AgesCycles is used, so
// the cycle ages and years then come from its default members.
AgesCycles ages(int32_t cv) {
    return AgesDesCycles(cv).value_or(AgesCycles{});
}

// Day-number sentinel for the open end of the last period. PeriodeCommune treats any t at or
// beyond it as outside every period, and shows "(fin de la vie)" when it ends a period.
constexpr int32_t FinDeLaVie = 9999999;

} // namespace

Interpret::Interpret(EtatAppli& etat, plat::Dialogues& dialogues, LecteurSections& lecteur)
    : m_etat(etat), m_dialogues(dialogues), m_lecteur(lecteur) {}

std::string Interpret::Sortie() const {
    // With no output path set, the text goes to Temp.RTF in the writing folder.
    return m_sortie.empty() ? DossierEcriture(m_etat) + "Temp.RTF" : m_sortie;
}

void Interpret::InitListes() {
    // Empties every key and file slot and sets every count to zero, so no list from an earlier
    // study survives.
    for (auto& o : m_fichiers)
        o.fill({});
    for (auto& o : m_cles)
        o.fill({});
    m_nbCles.fill(0);
}

void Interpret::AjouteSection(int option, const std::string& cle, const std::string& fichier) {
    // Slots are 1-based: the first key of an option goes to index 1 and slot 0 stays unused. An
    // option index out of range drops the key silently.
    if (option < 0 || option >= NbOptions) return;
    int16_t& nbCles = m_nbCles[idx(option)];
    // Once an option holds MaxCles keys, any further key for it is dropped without notice.
    if (nbCles >= MaxCles) return;
    const int n = nbCles + 1;
    m_fichiers[idx(option)][idx(n)] = fichier;
    m_cles[idx(option)][idx(n)] = cle;
    nbCles = static_cast<int16_t>(n);
}

void Interpret::banniere(const std::string& libelle, double fraction) {
    if (m_suivi) m_suivi->Banniere(libelle, fraction);
}

std::string Interpret::Titre() const {
    // The group label is upper-cased through QString so that accented letters are converted too;
    // toStdString gives the result back in UTF-8.
    return QString::fromUtf8(LibellesGroupes[idx(m_groupe)].data(),
                             static_cast<qsizetype>(LibellesGroupes[idx(m_groupe)].size()))
        .toUpper()
        .toStdString();
}

std::string Interpret::BaseTextes() const {
    // EtudeCourte equal to 1 picks the short base; any other value picks Numero.Rtf.
    // ChoisitSections uses the same test to choose the key suffix.
    return m_etat.DossierAppli + (m_etat.EtudeCourte == 1 ? "Textes.Rtf" : "Numero.Rtf");
}

// A base that is no RTF text base would give a document of stray control words.
std::string Interpret::ErreurBase() const {
    const std::string base = BaseTextes();
    const std::string raison = m_lecteur.RaisonIllisible(base);
    // An empty reason means the base is readable; otherwise the message names the path and the
    // reader's reason.
    return raison.empty() ? std::string() : "Base de textes illisible : " + base + " (" + raison + ")";
}

Interpret::Resultat Interpret::CreeTexte(std::string choix) {
    // Only the first NbOptions characters count, and only '1' marks a chosen option. A shorter
    // string is padded with spaces, which count as not chosen.
    if (choix.size() < NbOptions) choix.resize(NbOptions, ' ');
    // With nothing chosen, Rien is returned before m_erreur or the missing count is touched.
    if (choix.substr(0, NbOptions).find('1') == std::string::npos) return Resultat::Rien;
    m_erreur.clear();
    m_sectionsManquantes = 0;
    m_fichierTextes = BaseTextes();
    m_erreur = ErreurBase();
    if (!m_erreur.empty()) return Resultat::BaseIllisible;
    // The cancel flag is cleared before the lists are built, so a cancel from an earlier job does
    // not stop this one.
    m_etat.AnnulationDemandee = 0;
    if (m_suivi) m_suivi->Debut();
    ChoisitSections(std::move(choix));
    banniere(std::to_string(m_nbTotal) + " paragraphes.", 0.2);
    // The lists must already be filled by ChoisitSections at this point; EcritTexte only reads
    // them.
    const bool ecrit = EcritTexte(m_groupe, m_nbTotal);
    if (m_suivi) m_suivi->Fin();
    return ecrit ? Resultat::Ecrit : Resultat::EchecEcriture;
}

int Interpret::CompteSectionsManquantes() const {
    // Runs the same lookup as EcritTexte without building any text. Blank keys are skipped and are
    // not counted as missing.
    int manquantes = 0;
    for (int i = 0; i < NbOptions; ++i)
        for (int n = 1; n <= m_nbCles[idx(i)]; ++n) {
            const std::string& cle = Cles(n, i);
            if (cle.find_first_not_of(' ') == std::string::npos) continue;
            bool trouve = false;
            m_lecteur.GetSection(Fichiers(n, i), cle, false, false, trouve);
            if (!trouve) ++manquantes;
        }
    return manquantes;
}

std::string Interpret::TexteSectionsManquantes(int manquantes) {
    // Zero or a negative count gives an empty string; the message wording depends on whether the
    // count is one or more.
    if (manquantes <= 0) return {};
    return manquantes == 1
               ? "1 section demandée manque dans les bases de textes ; sa place reste vide"
               : std::to_string(manquantes) +
                     " sections demandées manquent dans les bases de textes ; leur place reste vide";
}

void Interpret::ChoisitSections(std::string choix) {
    // Each pass finds the first remaining '1', handles that option and blanks it. Options are
    // therefore handled once each, in ascending index order, and any index from 5 up to NbOptions
    // - 1 goes to the agreement study.
    if (choix.size() < NbOptions) choix.resize(NbOptions, ' ');
    banniere("Création du texte...", 0.1);

    m_fichierTextes = BaseTextes();
    // The long study appends "<CR>" to many keys; the short study leaves them as they are.
    m_suffixeCle = m_etat.EtudeCourte == 1 ? "" : "<CR>";

    m_nbTotal = 0;
    int prev = -1;
    // Counts are reset here as well, so CreeTexte does not depend on InitListes having run.
    m_nbCles.fill(0);
    for (;;) {
        const auto un = choix.find('1');
        // Cancellation is checked once per option, so an option already started is finished before
        // the loop stops.
        if (un == std::string::npos || un >= NbOptions || m_etat.AnnulationDemandee) break;
        const int k = static_cast<int>(un);
        m_nbCles[idx(k)] = 0;
        switch (k) {
        case 0:
            SectionsPersonnalite();
            break;
        case 1:
            SectionsCycles();
            break;
        case 2:
            SectionsAnnee();
            break;
        case 3:
            SectionsMois();
            break;
        case 4:
            SectionsJour();
            break;
        default:
            SectionsEntente();
            break;
        }
        // m_groupe ends up as the group of the last option handled, so with several options the
        // title follows the highest chosen index.
        m_groupe = GroupeDe(k);
        choix[un] = ' ';
        m_nbTotal += m_nbCles[idx(k)];
        // The separator joins two studies that are both written (a year too far writes nothing); it
        // goes at the end of the previous study's list, after that list was counted.
        if (m_nbCles[idx(k)] > 0) {
            if (prev >= 0) AjouteSection(prev, "SEP" + m_suffixeCle, m_fichierTextes);
            prev = k;
        }
        banniere("Création du texte...", 0.1);
    }
}

bool Interpret::EcritTexte(int groupe, int total) {
    // Sortie is forced to 3 while sections are read and is restored once the write has been tried,
    // whether it succeeded or not.
    const int ancienneSortie = m_etat.Sortie;
    m_etat.Sortie = 3;
    std::string doc = m_lecteur.GetSection(m_fichierTextes, "INTRO", true, false) + "\r\n";

    const FicheTheme& tc = m_etat.ThemeCourant;
    std::string dateDuJour = m_dateDuJour;
    if (dateDuJour.empty())
        dateDuJour = QLocale(QLocale::French, QLocale::France)
                         .toString(QDate::currentDate(), QLocale::LongFormat)
                         .toStdString();
    // Group 0 is natal, group 1 is forecast, and any other group gets the comparison title.
    std::string titre = groupe == 0 ? "NATAL" : groupe == 1 ? "PREVISION" : "COMPAR";
    // The title key carries tagged fields LE, AA, T1, T2, NE and JJ; a field that does not apply
    // to the group is left empty but keeps its tag.
    titre += "|LE|" + val(cp("le " + dateDuJour));
    titre += "|AA|";
    if (tc.Genre == GenreSimplifie)
        titre += cp("Saisie simplifiée");
    else if (tc.Genre == GenreSociete)
        titre += cp("Société");
    titre += "|T1|" + val(NomComplet(0, tc));
    titre += "|T2|";
    if (groupe == 2) titre += val(NomComplet(0, m_etat.ThemeSecond));
    titre += "|NE|";
    // The birth date appears only for groups 0 and 1, the reference date only for group 1, and the
    // second chart's name only for group 2.
    if (groupe <= 1) titre += cp("né(e) le ") + dateEcrite(tc.JourNaiss, tc.MoisNaiss, tc.AnneeNaiss);
    titre += "|JJ|";
    if (groupe == 1) titre += "pour le " + dateEcrite(tc.JourRef, tc.MoisRef, tc.AnneeRef);
    doc += m_lecteur.GetSection(m_fichierTextes, titre, false, false) + "\r\n";

    int k = 0;
    // Lists are read in option order, so the text follows the order ChoisitSections handled the
    // options in, with each separator placed at the end of its study.
    for (int i = 0; i < NbOptions && !m_etat.AnnulationDemandee; ++i) {
        for (int n = 1; n <= m_nbCles[idx(i)]; ++n) {
            if (m_etat.AnnulationDemandee) break;
            ++k;
            // Progress runs from 0.15 towards 0.95 across the keys. With total 10 and k = 6 it is
            // 0.5 * 0.8 + 0.15 = 0.55; a total of zero shows 0.
            banniere("Interprétation", total == 0 ? 0.0 : (double(k - 1) / total) * 0.8 + 0.15);
            const std::string& cle = Cles(n, i);
            // A blank key adds no line at all and is not counted as missing.
            if (cle.find_first_not_of(' ') != std::string::npos) {
                bool trouve = false;
                doc += m_lecteur.GetSection(Fichiers(n, i), cle, false, false, trouve) + "\r\n";
                // The missing count is reset only in CreeTexte, so here it adds up over the whole
                // document.
                if (!trouve) ++m_sectionsManquantes;
            }
        }
    }
    doc += m_lecteur.GetSection(m_fichierTextes, "END", false, true) + "\r\n";

    std::string raison;
    // When a writer callback is set, it receives the document instead of the file; either way
    // fills raison on failure.
    const bool ecrit = m_ecrivain ? m_ecrivain(doc, raison) : RemplaceFichier(Sortie(), doc, raison);
    if (!ecrit) m_erreur = "Impossible d'écrire le fichier " + Sortie() + " (" + raison + ")";
    banniere("Interprétation", 1.0);
    m_etat.Sortie = static_cast<int16_t>(ancienneSortie);
    return ecrit;
}

void Interpret::SectionsPersonnalite() {
    // Names are analysed into expression, first-name and surname totals, vowel, consonant and
    // initial values, each reduced with ReduitMaitre. Keys carry both the reduced and the raw
    // numbers, with the life path compared against three of them.
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string& s = m_suffixeCle;
    AnalyseNoms an;
    an.AnalyseTheme(tc);
    an.Initiales(tc);
    const int32_t cv = CheminDeVie(tc).cv;
    const int32_t E = ReduitMaitre(an.Expression);
    const int32_t A = ReduitMaitre(an.total(PorteePrenom));
    const int32_t H = ReduitMaitre(an.total(PorteeNom));
    const int32_t I = ReduitMaitre(an.voyelles(PorteeNomEntier));
    const int32_t R = ReduitMaitre(an.consonnes(PorteeNomEntier));
    const int32_t N = ReduitMaitre(an.ValInitiales);
    const int o = 0;

    ajoute(o, "EXP INTRO|03|" + nb(E) + "|04|" + nb(an.Expression) + "|01|" + nb(an.total(PorteePrenom)) +
                  "|02|" + nb(an.total(PorteeNom)));
    ajoute(o, "NB EXP " + dd(E) + s);
    ajoute(o, "ACT INTRO|03|" + nb(E) + "|01|" + nb(A) + "|02|" + nb(H));
    ajoute(o, "NB ACT " + dd(A));
    ajoute(o, "NB HER " + dd(H) + s);
    ajoute(o, "INT INTRO|05|" + nb(I) + "|06|" + nb(an.voyelles(PorteeNomEntier)));
    ajoute(o, "NB INT " + dd(I) + s);
    ajoute(o, "REA INTRO|07|" + nb(R) + "|08|" + nb(an.consonnes(PorteeNomEntier)));
    // The realisation key takes the suffix twice.
    ajoute(o, "NB REA " + dd(R) + s + s);

    // Collects the digits 1 to 9 reported as missing. With 3 and 7 missing this gives "MAN
    // INTROX|09|3, 7", then "NB MAN 03" and "NB MAN 07", and only the last one gets the suffix.
    std::vector<int32_t> manquants;
    for (int32_t d = 1; d <= 9; ++d)
        if (an.EstManquant(d)) manquants.push_back(d);
    std::string liste;
    for (int32_t d : manquants)
        liste += (liste.empty() ? "" : ", ") + nb(d);
    if (manquants.empty())
        ajoute(o, "MAN INTRO0" + s);
    else
        ajoute(o, std::string(manquants.size() == 1 ? "MAN INTRO1" : "MAN INTROX") + "|09|" + liste);
    for (std::size_t i = 0; i < manquants.size(); ++i)
        ajoute(o, "NB MAN " + dd(manquants[i]) + (i + 1 == manquants.size() ? s : ""));

    ajoute(o, "AUT INTRO");
    ajoute(o, "INI INTRO|10|" + val(an.LettresInitiales) + "|11|" + nb(N) + s);
    ajoute(o, "NB INI " + dd(N) + s);
    const auto& P = an.Plans;
    // Plan totals are read from column 4 of rows 1 to 4.
    ajoute(o, "PLAN EXP|12|" + nb(P[1][4]) + "|13|" + nb(P[2][4]) + "|14|" + nb(P[3][4]) + "|15|" +
                  nb(P[4][4]) + s);
    // Every plan equal to the highest total gets its key, so a tie gives several plan keys.
    const int32_t plus = std::max({P[1][4], P[2][4], P[3][4], P[4][4]});
    const char* plans[5] = {"", "PLAN CER", "PLAN PHY", "PLAN EMO", "PLAN INT"};
    for (int k = 1; k <= 4; ++k)
        if (P[idx(k)][4] == plus) ajoute(o, plans[k] + s);

    ajoute(o, "VOY INTRO|16|" + val(an.LettrePremVoyPrenom) + "|17|" + val(an.LettrePremVoyNom));
    ajoute(o, "NB VOY " + an.LettrePremVoyPrenom);
    // The surname vowel key is added only when its letter differs from the first-name one, so the
    // same letter is never read twice.
    if (an.LettrePremVoyNom != an.LettrePremVoyPrenom) ajoute(o, "NB VOY " + an.LettrePremVoyNom);
    // Here the suffix goes in front of the key rather than after it.
    ajoute(o, s + "VIE INTRO|18|" + nb(cv));
    ajoute(o, "NB VIE " + dd(cv) + s);
    std::string signe;
    // The sign returned through signe is not used here; the same string is overwritten by each
    // call.
    ajoute(o, "VIE / EXP|18|" + nb(cv) + "|03|" + nb(E) + "|19|" + cp(AccordPhrase(cv, E, signe)));
    ajoute(o, "VIE / INT|18|" + nb(cv) + "|05|" + nb(I) + "|20|" + cp(AccordPhrase(cv, I, signe)));
    ajoute(o, "VIE / REA|18|" + nb(cv) + "|07|" + nb(R) + "|21|" + cp(AccordPhrase(cv, R, signe)));
    if (an.EstManquant(cv)) ajoute(o, "CV=MANQ" + s);
}

void Interpret::SectionsCycles() {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string& s = m_suffixeCle;
    // Three life cycles come from the birth month, day and year reduced to 9, and four realisation
    // cycles from sums of them. The ages from AgesCycles plus the birth year give the years that
    // bound each cycle.
    const DateNaissance nais = DateNaissance::de(tc);
    const int32_t M = Reduit(nais.MoisN, 9), D = Reduit(nais.JourN, 9), Y = Reduit(nais.AnneeN, 9);
    AnalyseNoms an;
    an.AnalyseTheme(tc);
    const int32_t cv = CheminDeVie(tc).cv;
    const int32_t E = ReduitMaitre(an.Expression);
    const int32_t I = ReduitMaitre(an.voyelles(PorteeNomEntier));
    const int32_t R = ReduitMaitre(an.consonnes(PorteeNomEntier));
    const AgesCycles a = ages(cv);
    // Sum of three single-digit reductions folded with Reduit(…, 22).
    const int32_t U =
        Reduit(Reduit(an.total(PorteeNom), 9) + Reduit(an.total(PorteePrenom), 9) + Reduit(cv, 9), 22);
    const int32_t Z1 = a.c1 + nais.AnneeN, Z2 = a.c2 + nais.AnneeN, Z3 = a.r1 + nais.AnneeN,
                  Z4 = a.r2 + nais.AnneeN, Z5 = a.r3 + nais.AnneeN;
    const int o = 1;

    // Kept from step 4 because step 6 builds on it.
    int32_t C4 = 0;
    // Steps 1 to 3 are the life cycles and steps 4 to 7 the realisation cycles; each step adds its
    // intro key, its digit key, an "ACC cycle-path" key such as "ACC 03-07", and flags.
    for (int k = 1; k <= 7; ++k) {
        int32_t v = 0;
        std::string cle;
        switch (k) {
        case 1:
            v = M;
            cle = "CYC VIE C1|22|" + nb(Reduit(v, 9)) + "|25|" + nb(a.c1) + "|26|" + nb(Z1);
            break;
        case 2:
            v = D;
            cle = "CYC VIE C2|23|" + nb(Reduit(v, 9)) + "|25|" + nb(a.c1) + "|26|" + nb(Z1) + "|27|" +
                  nb(a.c2) + "|28|" + nb(Z2);
            break;
        case 3:
            v = Y;
            cle = "CYC VIE C3|24|" + nb(Reduit(v, 9)) + "|27|" + nb(a.c2) + "|28|" + nb(Z2);
            break;
        case 4:
            v = Reduit(nais.MoisN + nais.JourN, 9);
            C4 = Reduit(v, 9);
            cle = "REA C1|29|" + nb(C4) + "|33|" + nb(a.r1) + "|34|" + nb(Z3);
            break;
        case 5:
            v = ReduitMaitre(static_cast<int64_t>(nais.JourN) + nais.AnneeN);
            cle = "REA C2|30|" + nb(Reduit(v, 9)) + "|33|" + nb(a.r1) + "|34|" + nb(Z3) + "|35|" + nb(a.r2) +
                  "|36|" + nb(Z4);
            break;
        case 6:
            v = ReduitMaitre(C4 + Reduit(ReduitMaitre(static_cast<int64_t>(nais.JourN) + nais.AnneeN), 9));
            cle = "REA C3|31|" + nb(Reduit(v, 9)) + "|35|" + nb(a.r2) + "|36|" + nb(Z4) + "|37|" + nb(a.r3) +
                  "|38|" + nb(Z5);
            break;
        default:
            v = ReduitMaitre(static_cast<int64_t>(nais.MoisN) + nais.AnneeN);
            cle = "REA C4|32|" + nb(Reduit(v, 9)) + "|37|" + nb(a.r3) + "|38|" + nb(Z5);
            break;
        }
        // v may hold values that Reduit(v, 9) folds, so the 11 and 22 checks test v itself. Only
        // steps 5 to 7 can add the 11 key, and only steps 6 and 7 the 22 key.
        const int32_t C = Reduit(v, 9);
        ajoute(o, cle);
        ajoute(o, (k <= 3 ? "CYC VIE " : "CYC REA ") + dd(C) + s);
        if (k >= 5 && v == 11) ajoute(o, "CYC REA 11" + s);
        if (k >= 6 && v == 22) ajoute(o, "CYC REA 22" + s);
        ajoute(o, "ACC " + dd(C) + "-" + dd(cv) + s);
        if (an.EstManquant(C)) ajoute(o, "CY=MANQ" + s);
        if (C == E || C == I || C == R) ajoute(o, "CY=PERSO" + s);
    }

    // Challenges: with M = 5, D = 3, Y = 9, X1 = 2, X2 = 6 and X3 = 4.
    const int32_t X1 = std::abs(M - D), X2 = std::abs(D - Y), X3 = std::abs(X1 - X2);
    ajoute(o, "DEFI INTRO" + s);
    // A zero first or second challenge gets its own key in place of a number.
    if (X1 == 0) {
        ajoute(o, "DEFI X1" + s);
    } else {
        ajoute(o, "DEFI N1|39|" + nb(X1) + s);
        ajoute(o, "DEFI " + dd(X1) + s);
    }
    if (X2 == 0) {
        ajoute(o, "DEFI X2" + s);
    } else {
        ajoute(o, "DEFI N2|40|" + nb(X2) + s);
        ajoute(o, "DEFI " + dd(X2) + s);
    }
    // The third challenge always gets number and digit keys, so a zero gives "DEFI 00".
    ajoute(o, "DEFI N3|41|" + nb(X3) + s);
    ajoute(o, "DEFI " + dd(X3) + s);
    if (an.EstManquant(X3)) ajoute(o, "DEFI MANQ|41|" + nb(X3) + s);
    if (X3 == E || X3 == I || X3 == R) ajoute(o, "DEFI CLEF|41|" + nb(X3) + s);
    ajoute(o, "UNI INTRO|42|" + nb(U));
    ajoute(o, "UNI " + dd(U) + s);
}

void Interpret::SectionsAnnee() {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string& s = m_suffixeCle;
    const DateNaissance nais = DateNaissance::de(tc);
    const int32_t y = tc.AnneeRef;
    AnalyseNoms an;
    an.AnalyseTheme(tc);
    const int32_t cv = CheminDeVie(tc).cv;
    const int32_t M = Reduit(nais.MoisN, 9), D = Reduit(nais.JourN, 9), Y = Reduit(nais.AnneeN, 9);
    const int32_t X3 = std::abs(std::abs(M - D) - std::abs(D - Y));
    // The age is in whole calendar years; the check below needs age + 1 within the transits
    // because the after-birthday part reads tr(age + 1).
    const int32_t age = y - nais.AnneeN;
    if (age + 1 > Transits::Derniere) {
        m_dialogues.message(
            "L'année d'Etude est trop éloignée de l'Année de naissance\n Modifiez l'année d'Etude",
            plat::BtnOk, "");
        // Returning adds no key, so this option's list stays empty and ChoisitSections joins no
        // separator to it.
        return;
    }
    // Before the birth there is no year of life to read.
    if (age < 0) {
        m_dialogues.message("L'année d'Etude précède l'Année de naissance\n Modifiez l'année d'Etude",
                            plat::BtnOk, "");
        return;
    }
    const int32_t ap = Reduit(AnneePerso(nais, y), 9);
    const Transits tr = CalculeTransits(tc, GenreSimplifie);
    const MaisonsAnnee maisons = MaisonsDeLAnnee(nais, y);
    // In the birth year itself there is no year before the birthday, so av is -1 and the
    // before-birthday part is skipped.
    const int32_t av = y == nais.AnneeN ? -1 : Reduit(CycleAnniversaire(nais.AnneeN, y - 1), 9);
    const int32_t ap2 = Reduit(CycleAnniversaire(nais.AnneeN, y), 9);
    // The birth month with the reference year, written as in "3/2024".
    const std::string A = nb(nais.MoisN) + "/" + nb(y);
    const int o = 2;

    // Adds one key per capital letter A to Z; other characters are skipped, and a letter repeated
    // in the transit gives a repeated key.
    auto lettres = [&](std::string_view l) {
        for (char c : l)
            if (c >= 'A' && c <= 'Z') ajoute(o, std::string("LET PAS ") + c + s);
    };

    ajoute(o, "AP INTRO|43|" + nb(ap) + "|44|" + nb(y));
    ajoute(o, "NB AP " + dd(ap) + s);
    if (an.EstManquant(ap)) ajoute(o, "AP MANQ|43|" + nb(ap) + s);
    if (ap == cv) ajoute(o, "AP VIE" + s);
    if (ap == X3) ajoute(o, "AP DEFI" + s);
    if (av > 0) {
        ajoute(o, "AV ANNIV" + s);
        ajoute(o, "SEC12 INT1|45|" + A + "|46|" + maisons.r1 + s);
        ajoute(o, "NB SEC " + dd(maisons.m1) + s);
        ajoute(o, "CYC9 INT1|45|" + A + "|48|" + nb(av) + s);
        ajoute(o, "NB CYC " + dd(av) + s);
        ajoute(o, "LET INT1|45|" + A + "|50|" + std::string(tr(age).vue()) + s);
        lettres(tr(age));
    }
    ajoute(o, "AP ANNIV" + s);
    ajoute(o, "SEC12 INT2|45|" + A + "|47|" + maisons.r2 + s);
    ajoute(o, "NB SEC " + dd(maisons.m2) + s);
    ajoute(o, "CYC9 INT2|45|" + A + "|49|" + nb(ap2) + s);
    ajoute(o, "NB CYC " + dd(ap2) + s);
    ajoute(o, "LET INT2|45|" + A + "|51|" + std::string(tr(age + 1).vue()) + s);
    lettres(tr(age + 1));
}

void Interpret::SectionsMois() {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string& s = m_suffixeCle;
    const DateNaissance nais = DateNaissance::de(tc);
    const int32_t y = tc.AnneeRef, m = tc.MoisRef;
    // Personal month is the personal year plus the month number, and its essence is the personal
    // year plus that month, each reduced to 9.
    const int32_t pa = Reduit(AnneePerso(nais, y), 9);
    const int32_t pm = Reduit(pa + m, 9);
    const int32_t em = Reduit(pa + pm, 9);
    const int o = 3;
    ajoute(o, "MP INTRO|52|" + cp(NomDuMois(m)) + " " + nb(y) + "|53|" + nb(pm) + s);
    ajoute(o, "MP " + dd(pm) + s);
    ajoute(o, "MP ES INT|53|" + nb(pm) + "|54|" + nb(em) + s);
    ajoute(o, "ES " + dd(em) + s);
}

void Interpret::SectionsJour() {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const std::string& s = m_suffixeCle;
    const DateNaissance nais = DateNaissance::de(tc);
    const int32_t y = tc.AnneeRef, m = tc.MoisRef, d = tc.JourRef;
    // Personal day adds the day to the personal month; the essence sums year, month and day
    // values, each reduced to 9.
    const int32_t pa = Reduit(AnneePerso(nais, y), 9);
    const int32_t pm = Reduit(pa + m, 9);
    const int32_t pj = Reduit(pm + d, 9);
    const int32_t ej = Reduit(pa + pm + pj, 9);
    const int o = 4;
    ajoute(o, "JP INTRO|55|" + dateEcrite(d, m, y) + "|56|" + nb(pj) + s);
    ajoute(o, "JP " + dd(pj) + s);
    ajoute(o, "JP ES INT|56|" + nb(pj) + "|57|" + nb(ej) + s);
    ajoute(o, "ES " + dd(ej) + s);
}

Interpret::Periode Interpret::PeriodeCommune(int32_t t, std::array<int32_t, 8> dates) {
    // The dates are a copy, so sorting does not change the caller's array.
    std::sort(dates.begin(), dates.end());
    // A t before the earliest date or at or beyond FinDeLaVie gives an empty Periode.
    if (t < dates[0] || t >= FinDeLaVie) return {};
    // The period that holds t: it starts at the last date before t, or on t itself when t is the
    // earliest date (no date lies before it then).
    std::size_t j = 0;
    // With dates 100, 100, 200 and t = 100, j moves to the second 100, so the period is 100 to 200
    // and not 100 to 100.
    if (t == dates[0]) {
        while (j + 1 < dates.size() && dates[j + 1] == t)
            ++j;
    } else {
        // With dates 100, 200, 300 and t = 200, j stops at 100, so a period includes its end date.
        // dates[j + 1] stays inside the array only when the largest date is not below t, which
        // SectionsEntente ensures with FinDeLaVie.
        for (std::size_t i = 0; i < dates.size(); ++i)
            if (dates[i] < t) j = i;
    }
    Periode p;
    p.debut = dateDuNumero(dates[j]);
    p.fin = dates[j + 1] >= FinDeLaVie ? std::string("(fin de la vie)") : dateDuNumero(dates[j + 1]);
    return p;
}

void Interpret::SectionsEntente() {
    const FicheTheme& tc = m_etat.ThemeCourant;
    const FicheTheme& ts = m_etat.ThemeSecond;
    const std::string& s = m_suffixeCle;
    const int32_t d = tc.JourRef, m = tc.MoisRef, y = tc.AnneeRef;
    const int32_t t = NumeroJour(d, m, y);
    const int o = 5;

    struct Chiffres {
        int32_t I, E, R, cv, rv, ap;
    };
    // Slot 0 holds the second chart's birth day, slots 1 to 3 and 4 to 6 the start days of the
    // three realisation cycles of the second and current charts, and slot 7 the sentinel.
    std::array<int32_t, 8> dates{};
    // Besides returning the numbers, the lambda writes three realisation cycle dates into dates
    // starting at premiere, so both calls must run before PeriodeCommune.
    auto chiffres = [&](const FicheTheme& f, std::size_t premiere) {
        AnalyseNoms an;
        an.AnalyseTheme(f);
        Chiffres c{};
        c.I = ReduitMaitre(an.voyelles(PorteeNomEntier));
        c.E = ReduitMaitre(an.Expression);
        c.R = ReduitMaitre(an.consonnes(PorteeNomEntier));
        c.cv = CheminDeVie(f).cv;
        c.rv = RealisationALaDate(d, m, y, f, c.cv);
        const AgesCycles a = ages(c.cv);
        const DateNaissance n = DateNaissance::de(f);
        const int32_t r[3] = {a.r1, a.r2, a.r3};
        for (std::size_t i = 0; i < 3; ++i)
            dates[premiere + i] = NumeroJour(n.JourN, n.MoisN, n.AnneeN + r[i]);
        c.ap = Reduit(FormeAnnee(static_cast<int64_t>(y) + n.MoisN + n.JourN), 9);
        return c;
    };
    const Chiffres c2 = chiffres(ts, 1);
    dates[0] = NumeroJour(ts.JourNaiss, ts.MoisNaiss, ts.AnneeNaiss);
    const Chiffres c1 = chiffres(tc, 4);
    dates[7] = FinDeLaVie;
    const Periode periode = PeriodeCommune(t, dates);

    // Both names come from Noms[1], trimmed by NomRogne and cleaned by val; they are appended to
    // every agreement key.
    const std::string noms = "|61|" + val(NomRogne(tc.Noms[1])) + "|62|" + val(NomRogne(ts.Noms[1]));

    auto compare = [&](const char* libelle, const std::string& avant1, int32_t a1, const std::string& avant2,
                       int32_t a2, const std::string& verdict) {
        // A negative value on either side leaves out that comparison entirely.
        if (a1 < 0 || a2 < 0) return;
        // A verdict starting with '+' or '-' becomes " +++" or " ---". Anything else, including an
        // empty verdict, becomes " 000" and its text goes into tag 69.
        const std::string signe = verdict.starts_with('+')   ? " +++"
                                  : verdict.starts_with('-') ? " ---"
                                                             : " 000";
        std::string cle = std::string("ENT ") + libelle + signe + avant1 + nb(a1) + avant2 + nb(a2);
        if (signe == " 000") cle += "|69|" + cp(verdict);
        ajoute(o, cle + noms + s);
    };
    std::string signe;
    compare("INT", "|05|", c1.I, "|59|", c2.I, AccordPhrase(c1.I, c2.I, signe));
    compare("EXP", "|03|", c1.E, "|58|", c2.E, AccordSigne(c1.E, c2.E));
    compare("REA", "|07|", c1.R, "|60|", c2.R, AccordSigne(c1.R, c2.R));
    compare("VIE", "|18|", c1.cv, "|63|", c2.cv, Accord9(c1.cv, c2.cv));
    // The realisation comparison also carries the start and end of the period that holds the
    // reference day.
    compare("RV.", "|67|" + periode.debut + "|65|", c1.rv, "|68|" + periode.fin + "|66|", c2.rv,
            Accord9(c1.rv, c2.rv));
    compare("AP.", "|44|" + nb(y) + "|43|", c1.ap, "|64|", c2.ap, Accord9(c1.ap, c2.ap));
}

int32_t Interpret::RealisationALaDate(int32_t jour, int32_t mois, int32_t annee, const FicheTheme& fiche,
                                      int32_t cv) {
    // Wraps the free function and keeps only its number.
    return num::RealisationALaDate(DateNaissance::de(fiche), cv, jour, mois, annee).nombre;
}

std::string Interpret::Accord9(int32_t a, int32_t b) {
    // Row by reduced a, column by reduced b. '+' and '-' return bare signs, 'N', '1' and '2'
    // return fixed phrases, and any other character returns the mixed phrase.
    static constexpr const char* Lignes[9] = {"--+-+-+++", "--+1-21+-", "++--++NN+", "-1---++--", "+-+-+-+++",
                                              "+2++--N1+", "-1N++NN--", "-+N--1--3", "+-+++++3-"};
    const int32_t ra = Reduit(a, 9), rb = Reduit(b, 9);
    // A reduction outside 1 to 9, for example 0, gives an empty verdict, which compare writes as "
    // 000" with no text.
    if (ra < 1 || ra > 9 || rb < 1 || rb > 9) return {};
    switch (Lignes[ra - 1][rb - 1]) {
    case '+':
        return "+";
    case '-':
        return "-";
    case 'N':
        return "la relation est neutre.";
    case '1':
        return "il y a accord sur le plan matériel et désaccord au niveau des relations humaines.";
    case '2':
        return "il y a accord au niveau des relations humaines et désaccord sur le plan matériel.";
    default:
        return "il y a accord et désaccord.";
    }
}

std::string Interpret::AccordPhrase(int32_t a, int32_t b, std::string& signe) {
    const Verdict v = AccordChemin(a, b);
    if (v == Verdict::Aucun) {
        signe.clear();
        return {};
    }
    // The sign is "+", "-" or a single space for neutral, and it is cleared when there is no
    // verdict.
    signe = v == Verdict::Accord ? "+" : v == Verdict::Desaccord ? "-" : " ";
    return v == Verdict::Accord      ? "il y a accord."
           : v == Verdict::Desaccord ? "il y a désaccord."
                                     : "la relation est neutre.";
}

std::string Interpret::AccordSigne(int32_t a, int32_t b) {
    const Verdict v = AccordEntente(a, b);
    if (v == Verdict::Aucun) return {};
    // Only the neutral case returns a phrase, so compare puts it under tag 69 while accord and
    // disagreement stay bare signs.
    return v == Verdict::Accord ? "+" : v == Verdict::Desaccord ? "-" : "la relation est neutre.";
}

std::array<std::string, 3> Interpret::LibellesDates(const FicheTheme& fiche) {
    // Captions for the year, month and day of the reference date.
    return {"Etude de l'année " + nb(fiche.AnneeRef), "Etude du mois : " + NomDuMois(fiche.MoisRef),
            "Etude du jour " + nb(fiche.JourRef)};
}

void Interpret::DecaleDate(FicheTheme& fiche, int i) {
    // Codes 1 and 2 move by one day, 4 and 5 by one month, and 7 and 8 by one year, each pair
    // forward then back. Any other code returns before the fields are written, leaving them as
    // they were.
    int32_t j = fiche.JourRef, m = fiche.MoisRef, a = fiche.AnneeRef;
    // A date that does not hold together (a month outside 1..12) is first made real, so that the steps
    // start from the date the captions show.
    const DateCalc depart = DateDuNumero(NumeroJour(j, m, a));
    j = depart.JourCalc;
    m = depart.MoisCalc;
    a = depart.AnneeCalc;
    switch (i) {
    case 1:
    case 2: {
        const DateCalc d = DateDuNumero(NumeroJour(j, m, a) + (i == 1 ? 1 : -1));
        j = d.JourCalc;
        m = d.MoisCalc;
        a = d.AnneeCalc;
        break;
    }
    case 4:
    case 5:
    case 7:
    case 8: {
        // A month or a year away keeps the day, or takes the last day of a shorter month: 31 December
        // less a month is 30 November, not 1 December.
        int32_t mois = m - 1 + (i == 4 ? 1 : i == 5 ? -1 : 0);
        a += (i == 7 ? 1 : i == 8 ? -1 : 0) + (mois < 0 ? -1 : mois > 11 ? 1 : 0);
        m = (mois + 12) % 12 + 1;
        // The day is clamped to JoursDuMois of the new month and year, so a year step from a 29
        // February also lands on a real day.
        j = std::min(j, JoursDuMois(m, a));
        break;
    }
    default:
        return;
    }
    // The result is written back into the 16-bit fields of the chart.
    fiche.JourRef = static_cast<int16_t>(j);
    fiche.MoisRef = static_cast<int16_t>(m);
    fiche.AnneeRef = static_cast<int16_t>(a);
}

} // namespace num
