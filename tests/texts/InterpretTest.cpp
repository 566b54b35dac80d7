/*
 * The tests drive num::Interpret against a throwaway text base written into a temporary
 * application folder. Each test sets a chart in EtatAppli, empties the request lists with
 * InitListes, and calls CreeTexte with a choice string whose position k, when set to '1', selects
 * option k. The requests are read back through NbCles and Cles and compared with values recomputed
 * by the calc functions. The written Temp.RTF is read back as CR LF lines. DialoguesScriptes
 * answers and records messages, Suivi records progress banners and can trigger a cancel, and the
 * engine's static tables and date helpers are called directly.
 */
#include "texts/Interpret.h"

#include "calc/AnalyseNoms.h"
#include "calc/Calendrier.h"
#include "calc/DateNaissance.h"
#include "calc/Reductions.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "texts/LecteurSections.h"

#include "tests/support/TempHome.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using num::Interpret;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A small text base: one RTF line per section, "[KEY]" followed by the given text.
std::string base(const std::vector<std::pair<std::string, std::string>>& sections) {
    // Each section is one line, "[KEY]" followed by its text, so every line of the document shows
    // which section it came from. The ";" between place-holders keeps substituted values apart,
    // even empty ones.
    std::string s = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n";
    for (const auto& [cle, texte] : sections)
        s += "_" + cle + "\r\n[" + cle + "]" + texte + "\\par\r\n";
    return s + "_FIN\r\n}\r\n";
}

// Only these keys exist in the base, so every other request writes an empty line.
const std::vector<std::pair<std::string, std::string>> Sections = {
    {"INTRO", ""},
    {"NATAL", " |LE;|AA;|T1;|T2;|NE;|JJ"},
    {"PREVISION", " |LE;|AA;|T1;|T2;|NE;|JJ"},
    {"COMPAR", " |LE;|AA;|T1;|T2;|NE;|JJ"},
    {"SEP", ""},
    {"END", ""},
    {"AUT INTRO", ""},
    {"MP INTRO", " |52 / |53"},
};

std::string lis(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The helper gives two digits: 7 gives "07" and 11 gives "11".
std::string dd(int32_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    // Lines are split on CR LF. A final CR LF adds no empty element, while empty lines in between
    // are kept.
    for (std::size_t p; (p = texte.find("\r\n", debut)) != std::string::npos; debut = p + 2)
        r.push_back(texte.substr(debut, p - debut));
    if (debut < texte.size()) r.push_back(texte.substr(debut));
    return r;
}

num::FicheTheme fiche(int16_t genre, const std::string& nom, const std::string& prenom, int16_t j, int16_t m,
                      int16_t a) {
    num::FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = nom;
    f.Noms[1] = prenom;
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    f.JourRef = 15;
    f.MoisRef = 6;
    f.AnneeRef = 2024;
    return f;
}

// Suivi records each banner label, and surBanniere lets a test act at a given stage of the
// writing.
class Suivi : public num::SuiviInterpret {
public:
    std::vector<std::string> libelles;
    std::function<void(const std::string&)> surBanniere;
    void Banniere(const std::string& libelle, double) override {
        libelles.push_back(libelle);
        if (surBanniere) surBanniere(libelle);
    }
};

class InterpretTest : public ::testing::Test {
protected:
    void SetUp() override {
        etat.DossierAppli = numtest::makeTempDir("interp");
        // Both bases have the same content, so the short and full studies differ only in the
        // requests and the file chosen.
        std::ofstream(etat.DossierAppli + "Numero.Rtf", std::ios::binary) << base(Sections);
        std::ofstream(etat.DossierAppli + "Textes.Rtf", std::ios::binary) << base(Sections);
        etat.ThemeCourant = fiche(num::GenrePersonne, "MARTIN", "JEAN", 5, 5, 1985);
        // The date is fixed, so the title line can be compared exactly.
        moteur.setDateDuJour("vendredi 1 mars 2024");
        moteur.setSuivi(&suivi);
        moteur.InitListes();
    }

    // The lines of Temp.RTF after the first line of the base's header.
    std::vector<std::string> document() const {
        auto l = lignes(lis(etat.DossierAppli + "Temp.RTF"));
        EXPECT_TRUE(!l.empty() && l[0].starts_with("{\\rtf1"));
        if (!l.empty()) l.erase(l.begin());
        return l;
    }

    // The requests of one option, in order.
    std::vector<std::string> cles(int option) const {
        std::vector<std::string> r;
        // Cles is indexed from 1 to NbCles.
        for (int n = 1; n <= moteur.NbCles(option); ++n)
            r.push_back(moteur.Cles(n, option));
        return r;
    }
    bool demande(int option, const std::string& cle) const {
        const auto c = cles(option);
        return std::find(c.begin(), c.end(), cle) != c.end();
    }
    std::vector<std::string> commencantPar(int option, const std::string& debut) const {
        std::vector<std::string> r;
        for (const auto& c : cles(option))
            if (c.starts_with(debut)) r.push_back(c);
        return r;
    }
    // Builds one option alone, with the given suffix.
    void construit(int option, bool courte = false) {
        etat.EtudeCourte = courte ? 1 : 0;
        std::string choix(6, ' ');
        choix[static_cast<std::size_t>(option)] = '1';
        ASSERT_EQ(moteur.CreeTexte(choix), Interpret::Resultat::Ecrit);
    }

    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
    num::LecteurSections lecteur;
    Suivi suivi;
    Interpret moteur{etat, dialogues, lecteur};
};

TEST_F(InterpretTest, TwoStudiesOfOneGroupMakeOneDocumentJoinedBySeparator) {
    etat.EtudeCourte = 0;
    ASSERT_EQ(moteur.CreeTexte("11    "), Interpret::Resultat::Ecrit);
    // The separator closes the first list but is not counted.
    ASSERT_GT(moteur.NbCles(0), 1);
    // Option 0's list ends with "SEP<CR>", which joins it to option 1.
    EXPECT_EQ(moteur.Cles(moteur.NbCles(0), 0), "SEP<CR>");
    EXPECT_EQ(moteur.NbTotal(), moteur.NbCles(0) - 1 + moteur.NbCles(1));
    EXPECT_THAT(suivi.libelles, ::testing::Contains(std::to_string(moteur.NbTotal()) + " paragraphes."));
    EXPECT_EQ(moteur.Groupe(), 0);
    EXPECT_EQ(moteur.Titre(), "THÈME NATAL ");

    // INTRO with the base's header, the title, one line per request, END closing the rich text.
    const std::string doc = lis(etat.DossierAppli + "Temp.RTF");
    const auto l = document();
    // The document holds INTRO, the single title of the group, one line per request of both lists
    // (SEP included), and END.
    ASSERT_EQ(l.size(), std::size_t(2 + moteur.NbCles(0) + moteur.NbCles(1) + 1));
    EXPECT_EQ(l[0], "\\pard\\plain [INTRO]\\par");
    // The title line holds the date of the day, an empty AA, the first name before the name, an
    // empty T2, the birth text in cp1252, and an empty JJ.
    EXPECT_EQ(l[1], "[NATAL] le vendredi 1 mars 2024;;JEAN * MARTIN;;n\xE9(e) le 5 Mai 1985;\\par");
    EXPECT_EQ(l[2 + moteur.NbCles(0) - 1], "[SEP]\\par\\par");
    EXPECT_EQ(l.back(), "[END]\\par\\pard\\lang1033\\f1\\par}");
    EXPECT_TRUE(doc.ends_with("}\r\n"));
    // Sections the base lacks are empty lines; AUT INTRO is there.
    EXPECT_THAT(l, ::testing::Contains("[AUT INTRO]\\par"));
    EXPECT_THAT(l, ::testing::Contains(""));
}

TEST_F(InterpretTest, ShortStudyUsesTheShortBaseWithoutSuffix) {
    construit(0, true);
    EXPECT_EQ(moteur.FichierTextes(), etat.DossierAppli + "Textes.Rtf");
    for (const auto& c : cles(0))
        EXPECT_THAT(c, Not(HasSubstr("<CR>")));
    EXPECT_EQ(moteur.Fichiers(1, 0), etat.DossierAppli + "Textes.Rtf");

    moteur.InitListes();
    construit(0, false);
    EXPECT_EQ(moteur.FichierTextes(), etat.DossierAppli + "Numero.Rtf");
    const auto c = cles(0);
    // E is the Expression number reduced with master numbers kept. 5 gives "NB EXP 05<CR>" and 11
    // gives "NB EXP 11<CR>".
    const int32_t E = num::ReduitMaitre([&] {
        num::AnalyseNoms an;
        an.AnalyseTheme(etat.ThemeCourant);
        return an.Expression;
    }());
    EXPECT_EQ(c[1], "NB EXP " + std::string(E < 10 ? "0" : "") + std::to_string(E) + "<CR>");
    // Request 8 is NB REA, which carries the suffix twice.
    EXPECT_TRUE(c[8].ends_with("<CR><CR>")) << c[8]; // NB REA: the suffix twice
    EXPECT_TRUE(c[3].starts_with("NB ACT ") && !c[3].ends_with("<CR>")) << c[3];
    EXPECT_EQ(commencantPar(0, "<CR>VIE INTRO").size(), 1u); // the suffix in front
}

TEST_F(InterpretTest, MissingDigitsAndVowels) {
    struct Cas {
        std::string nom, prenom;
        std::vector<std::string> manquants; // the MAN and NB MAN requests
        std::vector<std::string> voyelles;  // the NB VOY requests
    };
    const Cas cas[] = {
        // Every digit present; the same first vowel in both names.
        {"ABCDEFGHI", "ANNE", {"MAN INTRO0<CR>"}, {"NB VOY A"}},
        // Only 2 and 7 missing; different vowels.
        {"ACDEFHI", "ODA", {"MAN INTROX|09|2, 7", "NB MAN 02", "NB MAN 07<CR>"}, {"NB VOY O", "NB VOY A"}},
        // One digit missing (9 is I, R, Z).
        {"ABCDEFGH", "ABE", {"MAN INTRO1|09|9", "NB MAN 09<CR>"}, {"NB VOY A"}},
    };
    // No missing digit gives "MAN INTRO0". One missing gives "MAN INTRO1" with its digit, and
    // several give "MAN INTROX" with the list. Only the last NB MAN carries "<CR>". For the
    // vowels, the first name's vowel comes first, and a vowel shared by both names is asked once.
    for (const Cas& c : cas) {
        etat.ThemeCourant = fiche(num::GenrePersonne, c.nom, c.prenom, 5, 5, 1985);
        moteur.InitListes();
        construit(0);
        auto man = commencantPar(0, "MAN INTRO");
        const auto nbMan = commencantPar(0, "NB MAN");
        man.insert(man.end(), nbMan.begin(), nbMan.end());
        EXPECT_EQ(man, c.manquants) << c.nom;
        EXPECT_EQ(commencantPar(0, "NB VOY"), c.voyelles) << c.nom;
    }
}

TEST_F(InterpretTest, StrongestPlanesInTheirOrder) {
    // Counts the planes of a few names; each must list exactly its strongest planes, in order.
    const char* const Plans[] = {"PLAN CER<CR>", "PLAN PHY<CR>", "PLAN EMO<CR>", "PLAN INT<CR>"};
    bool egalite = false;
    for (const char* nom : {"MARTIN", "DUPONT", "ABCDEFGHI", "KUVQ", "WEDM"}) {
        etat.ThemeCourant = fiche(num::GenrePersonne, nom, "ELO", 5, 5, 1985);
        num::AnalyseNoms an;
        an.AnalyseTheme(etat.ThemeCourant);
        const auto& P = an.Plans;
        // The strongest plane is the largest P[k][4] for k from 1 to 4. These are the values PLAN
        // EXP carries as codes 12 to 15, and a tie lists every tied plane in that order.
        const int32_t plus = std::max({P[1][4], P[2][4], P[3][4], P[4][4]});
        std::vector<std::string> attendu;
        for (int k = 1; k <= 4; ++k)
            if (P[static_cast<std::size_t>(k)][4] == plus) attendu.push_back(Plans[k - 1]);
        egalite = egalite || attendu.size() > 1;
        moteur.InitListes();
        construit(0);
        std::vector<std::string> vus;
        for (const auto& c : cles(0))
            if (c.starts_with("PLAN ") && !c.starts_with("PLAN EXP")) vus.push_back(c);
        EXPECT_EQ(vus, attendu) << nom;
        EXPECT_EQ(commencantPar(0, "PLAN EXP").at(0),
                  "PLAN EXP|12|" + std::to_string(P[1][4]) + "|13|" + std::to_string(P[2][4]) + "|14|" +
                      std::to_string(P[3][4]) + "|15|" + std::to_string(P[4][4]) + "<CR>");
    }
    // The check proves that the name list really exercises a tie.
    EXPECT_TRUE(egalite) << "no name of the list ties two planes";
}

TEST_F(InterpretTest, ChallengesOfZero) {
    // 5/5/1985: M = D = Y = 5, so every challenge is 0.
    construit(1);
    // With challenges of zero, the X forms replace "DEFI N1" and "DEFI N2", while N3 keeps its
    // code 41 and the value 0.
    EXPECT_TRUE(demande(1, "DEFI X1<CR>"));
    EXPECT_TRUE(commencantPar(1, "DEFI N1").empty());
    EXPECT_TRUE(demande(1, "DEFI X2<CR>"));
    EXPECT_TRUE(demande(1, "DEFI N3|41|0<CR>"));
    EXPECT_TRUE(demande(1, "DEFI 00<CR>"));
    // 0 is never a missing number.
    EXPECT_TRUE(commencantPar(1, "DEFI MANQ").empty());

    // 3/8/1970: M = 8, D = 3, Y = 8: challenges 5, 5 and 0.
    etat.ThemeCourant = fiche(num::GenrePersonne, "MARTIN", "JEAN", 3, 8, 1970);
    moteur.InitListes();
    construit(1);
    EXPECT_TRUE(demande(1, "DEFI N1|39|5<CR>"));
    EXPECT_TRUE(demande(1, "DEFI 05<CR>"));
    EXPECT_TRUE(demande(1, "DEFI N2|40|5<CR>"));
    EXPECT_TRUE(demande(1, "DEFI N3|41|0<CR>"));
    EXPECT_TRUE(commencantPar(1, "DEFI X").empty());
}

TEST_F(InterpretTest, CyclePeriodsCarryTheirAgesAndYears) {
    construit(1);
    const auto c = cles(1);
    const auto cv = num::CheminDeVie(etat.ThemeCourant).cv;
    const auto ages = num::AgesDesCycles(cv).value();
    // The first cycle request carries codes 22, 25 and 26: its value, the age at which it ends,
    // and that age added to the birth year.
    EXPECT_EQ(c[0],
              "CYC VIE C1|22|5|25|" + std::to_string(ages.c1) + "|26|" + std::to_string(1985 + ages.c1));
    EXPECT_EQ(c[1], "CYC VIE 05<CR>");
    EXPECT_EQ(c[2], "ACC 05-" + dd(cv) + "<CR>");
    // Réalisations: 5 + 5 = 10 -> 1, 5 + 1985 = 1990 -> 1, 1 + 1 = 2, 5 + 1985 -> 1.
    EXPECT_EQ(commencantPar(1, "REA C1").at(0),
              "REA C1|29|1|33|" + std::to_string(ages.r1) + "|34|" + std::to_string(1985 + ages.r1));
    EXPECT_TRUE(commencantPar(1, "REA C3").at(0).starts_with("REA C3|31|2|35|"));
    EXPECT_TRUE(demande(1, "CYC REA 02<CR>"));
    num::AnalyseNoms an;
    an.AnalyseTheme(etat.ThemeCourant);
    // U is recomputed from both name totals and the life path, each reduced first, so the last two
    // requests must carry that same number.
    const int32_t U =
        num::Reduit(num::Reduit(an.total(0), 9) + num::Reduit(an.total(1), 9) + num::Reduit(cv, 9), 22);
    EXPECT_EQ(c[c.size() - 2], "UNI INTRO|42|" + std::to_string(U));
    EXPECT_EQ(c.back(), "UNI " + dd(U) + "<CR>");
}

TEST_F(InterpretTest, YearStudyAroundTheBirthYear) {
    // In the birth year nothing before the birthday is listed.
    etat.ThemeCourant.AnneeRef = 1985;
    construit(2);
    EXPECT_FALSE(demande(2, "AV ANNIV<CR>"));
    EXPECT_TRUE(demande(2, "AP ANNIV<CR>"));
    // In the birth year, the study opens with AP INTRO: code 43 is the reduced personal year and
    // code 44 is the year.
    EXPECT_EQ(cles(2).at(0), "AP INTRO|43|" +
                                 std::to_string(num::Reduit(
                                     num::AnneePerso(num::DateNaissance::de(etat.ThemeCourant), 1985), 9)) +
                                 "|44|1985");
    EXPECT_TRUE(commencantPar(2, "SEC12 INT1").empty());
    // The year after: both halves, with the month and year of the birthday and the letters of each year.
    moteur.InitListes();
    etat.ThemeCourant.AnneeRef = 1986;
    construit(2);
    EXPECT_TRUE(demande(2, "AV ANNIV<CR>"));
    // Code 45 carries the birthday's month and the study year, "5/1986".
    EXPECT_THAT(commencantPar(2, "SEC12 INT1").at(0), HasSubstr("|45|5/1986|46|"));
    const auto let = commencantPar(2, "LET INT2");
    ASSERT_EQ(let.size(), 1u);
    EXPECT_THAT(let[0], HasSubstr("|51|"));
    EXPECT_FALSE(commencantPar(2, "LET PAS ").empty());
    // A year inside the table raises no dialogue.
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(InterpretTest, YearStudyOutsideTheLettersTableListsNothing) {
    for (int16_t annee : {int16_t(1984), int16_t(1985 + 121)}) {
        etat.ThemeCourant.AnneeRef = annee;
        // One OK answer is queued for each year, since each refused year shows one message and
        // lists nothing.
        dialogues.repondMessage(plat::RepOk);
        moteur.InitListes();
        construit(2);
        EXPECT_EQ(moteur.NbCles(2), 0) << annee;
    }
    EXPECT_THAT(
        dialogues.messages(),
        ElementsAre(HasSubstr("précède l'Année de naissance"),
                    "L'année d'Etude est trop éloignée de l'Année de naissance\n Modifiez l'année d'Etude"));
    // The last year the table still covers is written.
    etat.ThemeCourant.AnneeRef = 1985 + 120;
    moteur.InitListes();
    construit(2);
    EXPECT_GT(moteur.NbCles(2), 0);
}

TEST_F(InterpretTest, ASeparatorOnlyJoinsTwoStudiesThatAreWritten) {
    // The year is refused as too far: the month's text opens the document, the day's follows a separator.
    etat.ThemeCourant.AnneeRef = 1985 + 121;
    dialogues.repondMessage(plat::RepOk);
    // With options 2, 3 and 4 chosen and the year refused, only the month list ends with SEP. The
    // document's third line, after INTRO and the title, is the month's first request.
    ASSERT_EQ(moteur.CreeTexte("  111 "), Interpret::Resultat::Ecrit);
    EXPECT_EQ(moteur.NbCles(2), 0);
    EXPECT_EQ(cles(3).back(), "SEP<CR>");
    EXPECT_THAT(cles(4), Not(::testing::Contains("SEP<CR>")));
    EXPECT_EQ(moteur.Cles(1, 3).substr(0, 8), "MP INTRO");
    const auto l = document();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[2].substr(0, 10), "[MP INTRO]");
    // Refused alone with the month: no separator at all.
    moteur.InitListes();
    dialogues.repondMessage(plat::RepOk);
    ASSERT_EQ(moteur.CreeTexte("  11  "), Interpret::Resultat::Ecrit);
    EXPECT_THAT(cles(3), Not(::testing::Contains("SEP<CR>")));
}

TEST_F(InterpretTest, MonthAndDayStudies) {
    construit(3);
    // 2024 for 5/5: AnneePerso = FormeAnnee(2034) = 20 + 7 = 27 -> 9; June: pm = 6, em = 6.
    EXPECT_THAT(cles(3), ElementsAre("MP INTRO|52|Juin 2024|53|6<CR>", "MP 06<CR>", "MP ES INT|53|6|54|6<CR>",
                                     "ES 06<CR>"));
    moteur.InitListes();
    construit(4);
    // pj = Reduit(6 + 15) = 3; ej = Reduit(9 + 6 + 3) = 9.
    EXPECT_THAT(cles(4), ElementsAre("JP INTRO|55|15 Juin 2024|56|3<CR>", "JP 03<CR>",
                                     "JP ES INT|56|3|57|9<CR>", "ES 09<CR>"));
    // The title of a forecast names the study date; a simplified entry says so.
    etat.ThemeCourant.Genre = num::GenreSimplifie;
    etat.ThemeCourant.MoisRef = 8; // Août: cp1252 in the document
    moteur.InitListes();
    construit(3);
    const auto l = document();
    // A simplified entry adds "Saisie simplifiée", and a forecast ends its title with "pour le"
    // and the study date.
    EXPECT_EQ(l[1], "[PREVISION] le vendredi 1 mars 2024;Saisie simplifi\xE9"
                    "e;JEAN * MARTIN;;n\xE9(e) le 5 Mai "
                    "1985;pour le 15 Ao\xFBt 2024\\par");
    // The "<CR>" suffix of the full study shows as the second \par.
    EXPECT_EQ(l[2], "[MP INTRO] Ao\xFBt 2024 / 8\\par\\par");
}

TEST_F(InterpretTest, AgreementTables) {
    // For numbers 1 to 9, Accord9 gives a sentence or a sign. An input of 0 gives an empty text.
    EXPECT_EQ(Interpret::Accord9(2, 4),
              "il y a accord sur le plan matériel et désaccord au niveau des relations humaines.");
    EXPECT_EQ(Interpret::Accord9(11, 22), Interpret::Accord9(2, 4)); // reduced to one digit first
    EXPECT_EQ(Interpret::Accord9(3, 7), "la relation est neutre.");
    EXPECT_EQ(Interpret::Accord9(8, 9), "il y a accord et désaccord.");
    EXPECT_EQ(Interpret::Accord9(1, 3), "+");
    EXPECT_EQ(Interpret::Accord9(0, 3), "");
    std::string signe = "x";
    // AccordPhrase also fills its third argument, here with " " for a neutral relation.
    EXPECT_EQ(Interpret::AccordPhrase(3, 4, signe), "la relation est neutre.");
    EXPECT_EQ(signe, " ");
    EXPECT_EQ(Interpret::AccordPhrase(1, 1, signe), "il y a accord.");
    EXPECT_EQ(Interpret::AccordPhrase(2, 5, signe), "il y a désaccord.");
    EXPECT_EQ(Interpret::AccordPhrase(22, 11, signe), "il y a accord.");
    EXPECT_EQ(Interpret::AccordPhrase(10, 1, signe), "la relation est neutre."); // no row: a blank cell
    EXPECT_EQ(Interpret::AccordPhrase(1, 10, signe), "");                        // no column
    // AccordSigne gives "-" or "+", or the neutral sentence, and an empty text for 0.
    EXPECT_EQ(Interpret::AccordSigne(1, 1), "-");
    EXPECT_EQ(Interpret::AccordSigne(22, 22), "-");
    EXPECT_EQ(Interpret::AccordSigne(4, 2), "+");
    EXPECT_EQ(Interpret::AccordSigne(4, 5), "la relation est neutre.");
    EXPECT_EQ(Interpret::AccordSigne(0, 5), "");
}

TEST_F(InterpretTest, CommonPeriodBounds) {
    const int32_t a = num::NumeroJour(1, 1, 2000), b = num::NumeroJour(1, 1, 2010),
                  c = num::NumeroJour(1, 1, 2020);
    const std::array<int32_t, 8> dates = {c, a, b, c + 1, c + 2, c + 3, c + 4, 9999999};
    // A day before every date or after all of them gives no period. A day on or after a start
    // gives that period and its end, and the last period ends with "(fin de la vie)".
    EXPECT_EQ(Interpret::PeriodeCommune(a - 1, dates).debut, "");
    EXPECT_EQ(Interpret::PeriodeCommune(a - 1, dates).fin, "");
    EXPECT_EQ(Interpret::PeriodeCommune(9999999, dates).debut, "");
    // On the earliest date: the period that starts there.
    EXPECT_EQ(Interpret::PeriodeCommune(a, dates).debut, "1 Janvier 2000");
    EXPECT_EQ(Interpret::PeriodeCommune(a, dates).fin, "1 Janvier 2010");
    EXPECT_EQ(Interpret::PeriodeCommune(b + 5, dates).debut, "1 Janvier 2010");
    EXPECT_EQ(Interpret::PeriodeCommune(c + 10, dates).fin, "(fin de la vie)");
}

TEST_F(InterpretTest, AgreementOfTwoPersons) {
    // Life paths 2 (4/1/1950) and 4 (1/1/2000).
    etat.ThemeCourant = fiche(num::GenrePersonne, "MARTIN", "JEAN", 4, 1, 1950);
    etat.ThemeSecond = fiche(num::GenrePersonne, "DURAND", "ZOE", 1, 1, 2000);
    ASSERT_EQ(num::CheminDeVie(etat.ThemeCourant).cv, 2);
    ASSERT_EQ(num::CheminDeVie(etat.ThemeSecond).cv, 4);
    construit(5);
    // Every ENT request ends with the two first names in codes 61 and 62, followed by "<CR>".
    const std::string noms = "|61|JEAN|62|ZOE<CR>";
    const auto vie = commencantPar(5, "ENT VIE");
    ASSERT_EQ(vie.size(), 1u);
    EXPECT_EQ(vie[0],
              "ENT VIE 000|18|2|63|4|69|il y a accord sur le plan mat\xE9riel et d\xE9saccord au niveau des "
              "relations humaines." +
                  noms);
    ASSERT_EQ(commencantPar(5, "ENT INT 000").size(), 1u);
    EXPECT_THAT(commencantPar(5, "ENT AP.").at(0), HasSubstr("|44|2024|43|"));
    EXPECT_THAT(cles(5), ::testing::Each(::testing::EndsWith(noms)));
    // 15/6/2024: from the first person's last change to the second person's first one.
    const auto a1 = num::AgesDesCycles(2).value(), a2 = num::AgesDesCycles(4).value();
    ASSERT_LT(1950 + a1.r3, 2024);
    ASSERT_GT(2000 + a2.r1, 2024);
    const auto rv = commencantPar(5, "ENT RV.");
    ASSERT_EQ(rv.size(), 1u);
    EXPECT_THAT(rv[0], HasSubstr("|67|4 Janvier " + std::to_string(1950 + a1.r3) + "|65|"));
    EXPECT_THAT(rv[0], HasSubstr("|68|1 Janvier " + std::to_string(2000 + a2.r1) + "|66|"));

    // The study on the second person's birth date, the earliest of the dates: the period that starts that
    // day.
    etat.ThemeCourant = fiche(num::GenrePersonne, "MARTIN", "JEAN", 1, 1, 1990);
    etat.ThemeCourant.JourRef = 1;
    etat.ThemeCourant.MoisRef = 1;
    etat.ThemeCourant.AnneeRef = 2000;
    moteur.InitListes();
    construit(5);
    EXPECT_THAT(commencantPar(5, "ENT RV.").at(0), HasSubstr("|67|1 Janvier 2000|65|"));
    // Before the second person's birth there is no Réalisation to compare.
    etat.ThemeCourant.AnneeRef = 1999;
    moteur.InitListes();
    construit(5);
    EXPECT_TRUE(commencantPar(5, "ENT RV.").empty());
    // The title of a comparison names both persons and no date.
    const auto l = document();
    EXPECT_EQ(l[1], "[COMPAR] le vendredi 1 mars 2024;;JEAN * MARTIN;ZOE * DURAND;;\\par");
}

TEST_F(InterpretTest, RealisationAtADate) {
    const num::FicheTheme f = fiche(num::GenrePersonne, "MARTIN", "JEAN", 5, 5, 1985);
    const int32_t cv = num::CheminDeVie(f).cv;
    const auto ages = num::AgesDesCycles(cv).value();
    const int32_t q1 = num::Reduit(5 + 5, 9), q2 = num::Reduit(5 + 1985, 9);
    // The result is -1 before birth. The first Réalisation lasts until the birthday in the year of
    // r1, the second then starts, and r2 and r3 bring the sum and then 5 + 1985 again.
    EXPECT_EQ(Interpret::RealisationALaDate(1, 1, 1984, f, cv), -1);
    EXPECT_EQ(Interpret::RealisationALaDate(5, 5, 1985, f, cv), q1);
    // The birthday of the year of the first change counts as after.
    EXPECT_EQ(Interpret::RealisationALaDate(4, 5, 1985 + ages.r1, f, cv), q1);
    EXPECT_EQ(Interpret::RealisationALaDate(5, 5, 1985 + ages.r1, f, cv), q2);
    EXPECT_EQ(Interpret::RealisationALaDate(5, 5, 1985 + ages.r2, f, cv), num::Reduit(q1 + q2, 9));
    EXPECT_EQ(Interpret::RealisationALaDate(5, 5, 1985 + ages.r3, f, cv), num::Reduit(5 + 1985, 9));
}

TEST_F(InterpretTest, RequestCapCancelAndValues) {
    // Only the first 100 requests of an option are kept, so the 101st, "K100", is dropped.
    for (int i = 0; i < 101; ++i)
        moteur.AjouteSection(3, "K" + std::to_string(i), "f");
    EXPECT_EQ(moteur.NbCles(3), 100);
    EXPECT_EQ(moteur.Cles(100, 3), "K99");

    // A cancel during the writing stops after the section under way; END still closes the document.
    moteur.InitListes();
    suivi.surBanniere = [&](const std::string& l) {
        if (l == "Interprétation") etat.AnnulationDemandee = -1;
    };
    construit(3);
    auto l = document();
    // After a cancel, the document holds INTRO, the title, the section under way, and END.
    EXPECT_EQ(l.size(), 4u);
    EXPECT_EQ(l.back(), "[END]\\par\\pard\\lang1033\\f1\\par}");

    // A cancel while the lists are built takes no further option.
    suivi.surBanniere = [&](const std::string& l) {
        if (l == "Création du texte...") etat.AnnulationDemandee = -1;
    };
    moteur.InitListes();
    etat.EtudeCourte = 1;
    ASSERT_EQ(moteur.CreeTexte("11"), Interpret::Resultat::Ecrit);
    // A cancel while the lists are built still returns Ecrit, but with empty lists.
    EXPECT_EQ(moteur.NbCles(0), 0);
    EXPECT_EQ(moteur.NbCles(1), 0);

    // Chart names never break a request or the document.
    suivi.surBanniere = {};
    etat.ThemeCourant = fiche(num::GenrePersonne, "MAR{TIN}\\", "JE|AN", 5, 5, 1985);
    moteur.InitListes();
    construit(0);
    l = document();
    // Braces and backslashes in the name are escaped, and the "|" is removed from the first name.
    EXPECT_THAT(l[1], HasSubstr(";JEAN * MAR\\{TIN\\}\\\\;"));

    // Nothing chosen: nothing written.
    EXPECT_EQ(moteur.CreeTexte("      "), Interpret::Resultat::Rien);
    // The document cannot be written.
    moteur.setSortie(etat.DossierAppli + "absent/Temp.RTF");
    // The output path is left in an absent folder, so writing fails.
    EXPECT_EQ(moteur.CreeTexte("1"), Interpret::Resultat::EchecEcriture);
}

TEST_F(InterpretTest, StudyDateStepsAndCaptions) {
    struct Cas {
        int16_t j, m, a;
        int pas;
        int16_t jApres, mApres, aApres;
    };
    // A day away runs through the calendar; a month or a year away keeps the day, or takes the last day
    // of a shorter month.
    const Cas cas[] = {
        {31, 12, 2024, 1, 1, 1, 2025},  {1, 1, 2025, 2, 31, 12, 2024},  {31, 12, 2024, 5, 30, 11, 2024},
        {31, 1, 2025, 4, 28, 2, 2025},  {31, 1, 2024, 4, 29, 2, 2024},  {31, 3, 2024, 5, 29, 2, 2024},
        {15, 12, 2024, 4, 15, 1, 2025}, {15, 1, 2025, 5, 15, 12, 2024}, {29, 2, 2024, 7, 28, 2, 2025},
        {29, 2, 2024, 8, 28, 2, 2023},  {29, 2, 2024, 7, 28, 2, 2025},  {10, 6, 2024, 8, 10, 6, 2023},
        {31, 5, 2024, 4, 30, 6, 2024},  {32, 1, 2025, 5, 1, 1, 2025},   {31, 12, 2024, 3, 31, 12, 2024},
    };
    for (const Cas& c : cas) {
        num::FicheTheme f = etat.ThemeCourant;
        f.JourRef = c.j;
        f.MoisRef = c.m;
        f.AnneeRef = c.a;
        // Steps 1 and 2 move one day forward and back, 4 and 5 one month, and 7 and 8 one year.
        // Step 3 leaves the date as it is.
        Interpret::DecaleDate(f, c.pas);
        EXPECT_EQ(std::tuple(f.JourRef, f.MoisRef, f.AnneeRef), std::tuple(c.jApres, c.mApres, c.aApres))
            << c.j << "/" << c.m << "/" << c.a << " step " << c.pas;
    }
    num::FicheTheme f = etat.ThemeCourant;
    f.JourRef = 3;
    f.MoisRef = 2;
    f.AnneeRef = 2024;
    // One caption is given for each of the year, the month and the day of the study date.
    EXPECT_THAT(Interpret::LibellesDates(f),
                ElementsAre("Etude de l'année 2024", "Etude du mois : Février", "Etude du jour 3"));
}

} // namespace
