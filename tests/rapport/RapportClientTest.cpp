// The client report's layout on small text bases written here, and its files as poppler and LibreOffice
// read them.
#include "texts/RapportClient.h"

#include "calc/Cp1252.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "files/EtatAppli.h"
#include "files/Themes.h"
#include "platform/DialoguesSilencieux.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include "tests/rapport/Commande.h"
#include "tests/support/TempHome.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using num::RapportClient;
using num::SectionRapport;
using rapporttest::sortie;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A text base: each section one paragraph of RTF, given as is.
std::string base(const std::vector<std::pair<std::string, std::string>>& sections) {
    // Builds the header of a code-page 1252 RTF base with one font, followed by the _DEBUT marker.
    // Every line ends in CRLF.
    std::string s =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n\\pard\\plain _DEBUT\r\n";
    // Each section is a line "_KEY" followed by its text on the next line, in the order given. For
    // example, {"SEP", "x"} appends "_SEP\r\nx\r\n".
    for (const auto& [cle, texte] : sections)
        s += "_" + cle + "\r\n" + texte + "\r\n";
    // The _FIN marker closes the last section, and the final brace closes the RTF group opened in
    // the header.
    return s + "_FIN\r\n}\r\n";
}

std::string para(const std::string& texte) {
    // Makes a justified body paragraph in style 0. The text goes in as raw RTF, so accented
    // letters must already be escaped, as in "R\\'e9alisation".
    return "\\pard\\plain\\s0\\qj " + texte + "\\par";
}

std::string intertitre(const std::string& texte) {
    // Makes a bold paragraph in style 2 at outline level 1, kept with the next paragraph. The
    // first test expects such a paragraph to come out as a level-2 heading ("#2 ...").
    return "\\pard\\plain\\s2\\keepn\\outlinelevel1\\b " + texte + "\\par";
}

// The sample chart: Hélène Margot Bérard-Lemoine, 23 August 1974.
num::FicheTheme exemple() {
    num::FicheTheme f;
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function that yields a value.
    // If the read fails, the test carries on with whatever chart was filled in.
    EXPECT_TRUE(num::LitTheme(NUM_SOURCE_DIR "/data/dossier/Exemple.num", f));
    return f;
}

// A bench for one report: the application state with the sample chart, a section reader, and a
// fresh temporary directory used as the application folder. "complete" is the path of the base
// that the report's requests name.
struct Banc {
    num::EtatAppli etat;
    num::LecteurSections lecteur;
    // File names are appended straight to this string, with no separator added between them.
    std::string dossier = numtest::makeTempDir("rapport");
    // Relies on declaration order: dossier is declared above complete, so it is initialised first.
    std::string complete = dossier + "Numero.Rtf";

    Banc() {
        // The report looks for its bases under DossierAppli, so pointing it at the temporary
        // directory makes it read the bases written by ecrit.
        etat.DossierAppli = dossier;
        etat.ThemeCourant = exemple();
    }
    void ecrit(const std::string& nom, const std::string& texte) {
        // Binary mode writes the CRLF line ends unchanged. The temporary stream is flushed and
        // closed at the end of the statement, before any report reads the file.
        std::ofstream(dossier + nom, std::ios::binary) << texte;
    }
};

// Body paragraphs and headings of the document in order, headings marked with their level.
std::vector<std::string> lignes(const QTextDocument& d) {
    // Collects non-empty blocks in document order.
    std::vector<std::string> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().trimmed();
        // Emptiness is judged on the trimmed text. Blocks holding an object replacement character
        // are figures or pictures, so they are skipped.
        if (t.isEmpty() || b.text().contains(QChar::ObjectReplacementCharacter)) continue;
        const int n = b.blockFormat().headingLevel();
        // A heading gets its level as a prefix and body text gets none. For example, a level-2
        // block "Les cycles de vie" becomes "#2 Les cycles de vie".
        r.push_back((n ? "#" + std::to_string(n) + " " : std::string()) + t.toStdString());
    }
    return r;
}

// The same, non-breaking spaces read as blanks.
std::vector<std::string> lignesNettes(const QTextDocument& d) {
    std::vector<std::string> r;
    for (const std::string& l : lignes(d))
        r.push_back(QString::fromStdString(l).replace(QChar(0xa0), QLatin1Char(' ')).toStdString());
    return r;
}

TEST(RapportClient, HeadingsComeFromTheBaseAndARepeatedTextBecomesASentenceOfItsPeriod) {
    Banc b;
    // Written in UTF-8 here and converted to code page 1252 when written into the base, matching
    // the \ansicpg1252 its header declares.
    const std::string long1 =
        "Un cycle 3 ouvre une période de créativité, de contacts et d'expression joyeuse pour vous.";
    b.ecrit("Numero.Rtf",
            base({{"CYC VIE C1", intertitre("Les cycles de vie") + "\r\n" + para("Premier cycle : |22.")},
                  {"CYC VIE 03", para(num::utf8VersCp1252(long1))},
                  {"REA C1", intertitre("Les R\\'e9alisations") + "\r\n" + para("R\\'e9alisation |29.")},
                  {"SEP", para("---")}}));
    // The report reads the bench's state and uses its section reader for the base's texts.
    RapportClient r(b.etat, b.lecteur);
    const std::string f = b.complete;
    // Group 0 is the natal report. Each request gives a file, a key with optional "|code|value"
    // pairs, and a number. "CYC VIE 03" is asked twice, "SEP" is a separator, and "ABSENTE" has no
    // section in the base.
    r.setSections(0, f,
                  {{f, "CYC VIE C1|22|3", 1},
                   {f, "CYC VIE 03", 1},
                   {f, "REA C1|29|3", 1},
                   {f, "CYC VIE 03", 1},
                   {f, "SEP", 1},
                   {f, "ABSENTE", 1}});
    // Compose lays the document out. Everything read below comes from the composed document.
    r.Compose();
    const auto l = lignes(r.document());

    // The chapter, then each heading of the base as a heading, never as body text.
    const auto debut = std::find(l.begin(), l.end(), "#1 Les nombres cycliques");
    ASSERT_NE(debut, l.end());
    // Trace: the text "Premier cycle : |22." under the request "CYC VIE C1|22|3" comes out as
    // "Premier cycle : 3.", the value paired with 22. The second "CYC VIE 03" becomes the return
    // sentence instead of long1 again.
    EXPECT_EQ(
        std::vector<std::string>(debut, l.end()),
        (std::vector<std::string>{"#1 Les nombres cycliques", "#2 Les cycles de vie", "Premier cycle : 3.",
                                  long1, "#2 Les Réalisations", "Réalisation 3.",
                                  "Le 3 revient, comme au premier cycle\u00a0: il marque cette fois l'entrée dans "
                                  "la vie adulte, et ce qu'il vous a déjà appris y mûrit au lieu de recommencer."}))
        << "the separator and a key without text leave nothing; no reminder to the page being read";

    // The contents list every heading.
    std::vector<std::string> sommaire;
    // Each contents entry carries a level (niveau), a text (texte) and a page.
    for (const auto& t : r.titres())
        sommaire.push_back(std::to_string(t.niveau) + " " + t.texte.toStdString());
    // The first four chapters come from the report itself, ahead of the two headings taken from
    // the base.
    EXPECT_EQ(sommaire, (std::vector<std::string>{"1 Votre thème en un coup d'œil", "1 Le thème natal",
                                                  "1 La ligne de vie", "1 L'essentiel",
                                                  "1 Les nombres cycliques", "2 Les cycles de vie",
                                                  "2 Les Réalisations"}));
    // Pages 1 and 2 are the cover and the contents, so no heading can sit before page 3.
    for (const auto& t : r.titres())
        EXPECT_GE(t.page, 3) << t.texte.toStdString() << " : after the cover and the contents";
    EXPECT_GE(r.NbPages(), 5);
}

TEST(RapportClient, OnePlaneIsCalledDominantWhenTheEngineNamesATie) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"PLAN EXP", para("Les plans.")},
                                {"PLAN CER", para("Le plan mental domine.")},
                                {"PLAN EMO", para("Le plan \\'e9motionnel domine.")},
                                {"SEP", para("---")}}));
    RapportClient r(b.etat, b.lecteur);
    const std::string f = b.complete;
    // The values of codes 12 and 14 tie at 4. The expected lines show that only the first of the
    // two requested dominant texts is kept, and that the PLAN EMO after the separator starts a
    // fresh study with its own plane.
    r.setSections(0, f,
                  {{f, "PLAN EXP|12|4|13|2|14|4|15|1", 0},
                   {f, "PLAN CER", 0},
                   {f, "PLAN EMO", 0},
                   {f, "SEP", 0},
                   {f, "PLAN EMO", 0}});
    r.Compose();
    const auto l = lignes(r.document());
    // Reading starts at the study's first text, because the report's own chapters come before it.
    const auto debut = std::find(l.begin(), l.end(), "Les plans.");
    ASSERT_NE(debut, l.end());
    // A second study (after the ornament) has its own plane.
    EXPECT_EQ(
        std::vector<std::string>(debut, l.end()),
        (std::vector<std::string>{"Les plans.", "Le plan mental domine.", "Le plan émotionnel domine."}));
}

TEST(RapportClient, TheSynthesisAndTheKarmicDebtsComeInTheirOrder) {
    Banc b;
    // Each text shows its key and its values, so that the order and the values can be read back.
    std::vector<std::pair<std::string, std::string>> cles = {{"ESS INTRO", ""},
                                                             {"ESS DOM 00", ""},
                                                             {"ESS DOMMANQ", "|31 (|01)"},
                                                             {"ESS DOM2 M", "|31"},
                                                             {"ESS DOM2 MM", "|31 |32"},
                                                             {"ESS PERIODE", "|25 |22 |29 |44 |43"},
                                                             {"ESS MAN0", ""},
                                                             {"ESS MAN1", "|09"},
                                                             {"ESS MANX", "|09"},
                                                             {"ESS LIENS", "|39"},
                                                             {"ESS LIBRE 1", ""},
                                                             {"ESS LIBRE X", ""},
                                                             {"ESS DEFI2", "|39"},
                                                             {"DK INTRO", ""}};
    // Every number that can dominate, including 11 and 22, gets a DOM text and a QUAL text.
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "11", "22"}) {
        cles.push_back({std::string("ESS DOM ") + n, "|01"});
        cles.push_back({std::string("ESS QUAL ") + n, ""});
    }
    // Four variants per family: "=", "+", "-" and "0".
    for (const char* v : {"=", "+", "-", "0"}) {
        cles.push_back({std::string("ESS DOM2 ") + v, "|31 |32 (|01 ; |02)"});
        cles.push_back({std::string("ESS EXP ") + v, "|18/|03"});
        cles.push_back({std::string("ESS INT ") + v, "|18/|05"});
        cles.push_back({std::string("ESS IR ") + v, "|05/|07"});
        // The cosmic family has no "=" key: that variant is keyed "ESS COS M" instead.
        cles.push_back({std::string("ESS COS ") + (v[0] == '=' ? "M" : v), "|42"});
    }
    // Plane, AP and FIN keys for 0 to 9. The "0" prefix gives two digits, so 5 gives "ESS AP 05".
    for (int n = 0; n <= 9; ++n) {
        cles.push_back({"ESS PLAN " + std::to_string(n), ""});
        cles.push_back({"ESS AP 0" + std::to_string(n), ""});
        cles.push_back({"ESS FIN 0" + std::to_string(n), ""});
    }
    // The four debt numbers, each with its placement code |39.
    for (const char* n : {"13", "14", "16", "19"})
        cles.push_back({std::string("DK ") + n, "|39"});
    std::vector<std::pair<std::string, std::string>> s;
    for (const auto& [cle, codes] : cles)
        s.push_back({cle, para(cle + (codes.empty() ? "" : " " + codes) + ".")});
    b.ecrit("Numero.Rtf", base(s));

    // Builds a new report on each call, so changes made to b.etat below are picked up. The fixed
    // study date of 13 December 2026 keeps the period text from depending on today's date.
    auto essentiel = [&] {
        RapportClient r(b.etat, b.lecteur);
        r.setSections(0, b.complete, {});
        r.setDateEtude(13, 12, 2026);
        r.Compose();
        const auto l = lignes(r.document());
        // If the heading is missing, find returns end and the vector is empty, so the comparison
        // below fails instead of crashing.
        return std::vector<std::string>(std::find(l.begin(), l.end(), "#1 L'essentiel"), l.end());
    };
    // The sample chart: the 7 (Chemin de Vie, Réalisation) and the 4 (Actif, Héréditaire) tie, and the 7 is
    // its only missing number; no karmic debt.
    EXPECT_EQ(
        essentiel(),
        (std::vector<std::string>{
            "#1 L'essentiel", "ESS INTRO.",
            "ESS DOM2 + 7 4 (le Chemin de Vie et le Nombre de Réalisation ; le Nombre Actif et le Nombre "
            "Héréditaire).",
            "ESS QUAL 07.", "ESS QUAL 04.", "ESS DOM2 M 7.", "ESS EXP 0 7/8.", "ESS INT + 7/1.",
            "ESS IR + 1/7.", "ESS PLAN 2.", "ESS COS 0 15.", "ESS PERIODE deuxième 5 2 2026 5.", "ESS AP 05.",
            "ESS FIN 02."}));

    // Paul Martin, born 21 January 1950: a debt 19 in the Chemin de Vie, 14 in the Intime.
    b.etat.ThemeCourant.Noms[0] = "Martin";
    b.etat.ThemeCourant.Noms[1] = "Paul";
    // Clears every name after the first two, so the sample's other names no longer count toward
    // the numbers.
    for (std::size_t i = 2; i < b.etat.ThemeCourant.Noms.size(); ++i)
        b.etat.ThemeCourant.Noms[i].clear();
    b.etat.ThemeCourant.JourNaiss = 21;
    b.etat.ThemeCourant.MoisNaiss = 1;
    b.etat.ThemeCourant.AnneeNaiss = 1950;
    const auto l = essentiel();
    // The debts chapter appears for this chart only; the sample chart has none.
    const auto dettes = std::find(l.begin(), l.end(), "#1 Les dettes karmiques");
    ASSERT_NE(dettes, l.end());
    // The line just before the debts heading must be the synthesis's conclusion text.
    EXPECT_EQ(*(dettes - 1), "ESS FIN 07.") << "the synthesis ends on its conclusion";
    // "|39" expands to where each debt sits: "votre Chemin de Vie" for 19 and "votre Nombre
    // Intime" for 14.
    EXPECT_EQ(std::vector<std::string>(dettes, l.end()),
              (std::vector<std::string>{"#1 Les dettes karmiques", "DK INTRO.", "DK 19 votre Chemin de Vie.",
                                        "DK 14 votre Nombre Intime."}));
}

TEST(RapportClient, AForecastTellsEachMonthForItsPersonalYearWithItsKeyDaysWrittenOut) {
    Banc b;
    // The reference date, 15 January 2027, fixes where the forecast starts.
    b.etat.ThemeCourant.JourRef = 15;
    b.etat.ThemeCourant.MoisRef = 1;
    b.etat.ThemeCourant.AnneeRef = 2027;
    // The text for the key days: "|52" expands to the month's key days written out.
    std::vector<std::pair<std::string, std::string>> s = {{"MOIS JOURS", para("Jours : |52.")}};
    // One text per personal year a and personal month m, keyed "MOIS 0a-0m", giving 81 texts.
    for (int a = 1; a <= 9; ++a)
        for (int m = 1; m <= 9; ++m)
            s.push_back({"MOIS 0" + std::to_string(a) + "-0" + std::to_string(m),
                         para("Mois " + std::to_string(m) + " en ann\\'e9e " + std::to_string(a) + ".")});
    // One return text per personal month, used when that month comes round a second time within
    // the year.
    for (int m = 1; m <= 9; ++m)
        s.push_back({"MOIS RET 0" + std::to_string(m), para("Retour du " + std::to_string(m) + " de |52.")});
    b.ecrit("Numero.Rtf", base(s));

    RapportClient r(b.etat, b.lecteur);
    // Group 1 is the forecast. The request list is empty because the report supplies the month
    // texts itself.
    r.setSections(1, b.complete, {});
    r.Compose();
    const QTextDocument& d = r.document();
    QTextTable* table = nullptr;
    // Takes the first table with 3 columns and more than one row; the loop stops as soon as it is
    // found.
    for (QTextBlock bl = d.begin(); bl.isValid() && !table; bl = bl.next())
        if (QTextTable* t = QTextCursor(bl).currentTable(); t && t->columns() == 3 && t->rows() > 1) table = t;
    ASSERT_NE(table, nullptr);
    // One header row plus twelve months: row 1 is January and row 12 is December.
    ASSERT_EQ(table->rows(), 13);
    auto cellule = [table](int l, int c) {
        // A cell's text is read from the first block of that cell.
        return table->cellAt(l, c).firstCursorPosition().block().text().toStdString();
    };
    EXPECT_EQ(cellule(0, 1), "Mois Personnel");
    EXPECT_EQ(cellule(1, 0), "janvier 2027");
    EXPECT_EQ(cellule(12, 0), "décembre 2027");

    // The month headings hold a non-breaking space before the colon, so the lines are read with
    // plain spaces instead.
    const auto l = lignesNettes(d);
    const auto debut = std::find(l.begin(), l.end(), "#1 Les douze mois");
    ASSERT_NE(debut, l.end());
    // The year study whose table gives each month's key days.
    const num::EtudeAnnee an = num::CalculeAnnee(b.etat.ThemeCourant, 2027);
    const QLocale fr(QLocale::French, QLocale::France);
    std::map<int, int> vus; // personal month -> first month told
    auto it = debut;
    // Each month of 2027, computed independently of the report, gives the heading and texts the
    // report must show.
    for (int m = 1; m <= 12; ++m) {
        const num::EtudeMois e = num::CalculeMois(b.etat.ThemeCourant, m, 2027);
        QString titre = fr.monthName(m) + " 2027";
        // Capitalises the month: "janvier 2027" becomes "Janvier 2027".
        titre[0] = titre[0].toUpper();
        const std::string attendu = "#2 " + titre.toStdString() + " : Mois Personnel " + std::to_string(e.MoisPersonnel);
        // The search resumes from the previous match, so the twelve headings must appear in month
        // order.
        it = std::find(it, l.end(), attendu);
        ASSERT_NE(it, l.end()) << attendu;
        // Within one year the same personal month comes back nine months later: told as a return.
        const std::string texte = *(it + 1);
        // For example, if personal month 3 was first told in January, its later occurrence must
        // read "Retour du 3 de janvier.".
        if (vus.count(e.MoisPersonnel))
            EXPECT_EQ(texte, "Retour du " + std::to_string(e.MoisPersonnel) + " de " +
                                 fr.monthName(vus[e.MoisPersonnel]).toStdString() + ".");
        else
            EXPECT_EQ(texte, "Mois " + std::to_string(e.MoisPersonnel) + " en année " +
                                 std::to_string(e.AnneePersoReduite) + ".");
        // emplace leaves an existing key alone, so the map keeps the first month each personal
        // month was told.
        vus.emplace(e.MoisPersonnel, m);
        // The key days of the year page's table, with their weekdays, in words.
        std::vector<std::string> jours;
        // Every key-day column of the year's table from AstroCycles through AstroCycles4. An empty
        // cell adds no day.
        for (int k = num::TableMensuelle::AstroCycles; k <= num::TableMensuelle::AstroCycles4; ++k) {
            const std::string c(an.Table(k, m).vue());
            if (c.empty()) continue;
            // The day of the month is the number after the cell's first space.
            const int j = std::stoi(c.substr(c.find(' ') + 1));
            // The weekday comes before the day, and day 1 takes "er", as in "le vendredi 1er".
            jours.push_back("le " + fr.dayName(QDate(2027, m, j).dayOfWeek()).toStdString() + " " +
                            std::to_string(j) + (j == 1 ? "er" : ""));
        }
        // Each month must have at least three key days.
        ASSERT_GE(jours.size(), 3u);
        std::string liste;
        for (std::size_t k = 0; k < jours.size(); ++k)
            liste += (k == 0 ? "" : k + 1 == jours.size() ? " et " : ", ") + jours[k];
        // The key-days paragraph follows the month's text, and the month name ends the list.
        EXPECT_EQ(*(it + 2), "Jours : " + liste + " " + fr.monthName(m).toStdString() + ".");
    }
}

// A report made from the shipped bases, as the program makes it.
struct Livre {
    // The application state, whose folder is set to the shipped program directory when compose
    // runs.
    num::EtatAppli etat;
    // Passed to the interpreter, which needs a dialogue interface.
    plat::DialoguesSilencieux dialogues;
    num::LecteurSections lecteur;

    // The engine's choice of studies; none for a forecast told by the report alone.
    std::vector<std::string> compose(const std::string& choix) {
        etat.DossierAppli = NUM_PROGRAM_DIR;
        RapportClient r(etat, lecteur);
        // An empty choice gives a forecast (group 1) with no requests, so the report tells the
        // months itself.
        if (choix.empty()) {
            r.setSections(1, etat.DossierAppli + "Numero.Rtf", {});
        } else {
            // Otherwise the interpreter initialises its lists, picks the sections for the choice
            // string, and the report takes its requests from it.
            num::Interpret moteur(etat, dialogues, lecteur);
            moteur.InitListes();
            moteur.ChoisitSections(choix);
            r.setSections(moteur);
        }
        r.Compose();
        return lignesNettes(r.document());
    }
};

int nbMots(const std::string& t) {
    // Splits on spaces and drops empty pieces. Only pieces holding a word character count, so ":"
    // does not: "Jours : le lundi 3." counts 4 words.
    const QStringList l = QString::fromStdString(t).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return static_cast<int>(
        std::count_if(l.begin(), l.end(), [](const QString& m) { return m.contains(QRegularExpression("\\w")); }));
}

// The words under a heading, to the next heading.
int motsSous(const std::vector<std::string>& l, std::vector<std::string>::const_iterator titre) {
    int n = 0;
    // Stops at the next line starting with "#", whatever the heading's level.
    for (auto it = titre + 1; it != l.end() && it->rfind("#", 0) != 0; ++it)
        n += nbMots(*it);
    return n;
}

TEST(RapportClient, EveryShippedMonthTextFitsItsPageAndNoneIsToldTwice) {
    // Nine years in a row run through the nine personal years, each with its nine personal months.
    std::set<std::string> annees;
    // Nine consecutive years, each with a January reference, so every report covers one calendar
    // year.
    for (int annee = 2020; annee <= 2028; ++annee) {
        Livre livre;
        livre.etat.ThemeCourant = exemple();
        livre.etat.ThemeCourant.MoisRef = 1;
        livre.etat.ThemeCourant.AnneeRef = int16_t(annee);
        const auto l = livre.compose("");
        std::map<std::string, int> vus;
        int mois = 0;
        for (auto it = l.begin(); it != l.end(); ++it) {
            // A paragraph of more than 12 words may appear only once in each report.
            if (nbMots(*it) > 12) {
                EXPECT_EQ(++vus[*it], 1) << annee << ": " << *it;
            }
            // Only month headings count: level 2 and containing " : Mois Personnel ".
            if (it->rfind("#2 ", 0) != 0 || it->find(" : Mois Personnel ") == std::string::npos) continue;
            ++mois;
            // Counts the words from the heading down to the next heading, which must be between 60
            // and 100.
            const int n = motsSous(l, it);
            EXPECT_GE(n, 60) << *it;
            EXPECT_LE(n, 100) << *it;
            // A 7 month is not told the same way in every year.
            EXPECT_TRUE(annees.insert(*(it + 1)).second) << *it;
        }
        // Each forecast must hold twelve month headings.
        EXPECT_EQ(mois, 12) << annee;
    }
}

TEST(RapportClient, AForecastMadeInTheLastQuarterCoversTheComingYear) {
    // The reference month, the months chapter expected, and the heading of the last month told.
    const struct {
        int mois;
        const char* chapitre;
        const char* dernier;
    } cas[] = {{9, "#1 Les douze mois", "Août 2027"},
               {10, "#1 Les quinze mois", "Décembre 2027"},
               {12, "#1 Les treize mois", "Décembre 2027"}};
    for (const auto& c : cas) {
        Livre livre;
        livre.etat.ThemeCourant = exemple();
        livre.etat.ThemeCourant.JourRef = 12;
        livre.etat.ThemeCourant.MoisRef = int16_t(c.mois);
        livre.etat.ThemeCourant.AnneeRef = 2026;
        // The forecast is chosen through the interpreter with this choice string.
        const auto l = livre.compose("001000");
        // From October on, the coming year gets its own chapter and its own summary lines.
        const bool suivante = c.mois >= 10;
        // True if any line begins with the given prefix.
        auto contient = [&](const std::string& debut) {
            return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(debut, 0) == 0; });
        };
        EXPECT_TRUE(contient(c.chapitre)) << c.mois;
        EXPECT_TRUE(contient(std::string("#2 ") + c.dernier)) << c.mois;
        EXPECT_EQ(contient("#1 L'année 2027"), suivante) << c.mois;
        // Its summary names the coming year and its personal year.
        EXPECT_EQ(contient("Et déjà 2027."), suivante) << c.mois;
        EXPECT_EQ(contient("2027, Année Personnelle"), suivante) << c.mois;
        // The current year's summary, the house, the birthday cycle and the current month appear
        // whatever the month.
        EXPECT_TRUE(contient("2026, Année Personnelle")) << c.mois;
        EXPECT_TRUE(contient("La maison de l'année.")) << c.mois;
        EXPECT_TRUE(contient("Le cycle d'anniversaire.")) << c.mois;
        EXPECT_TRUE(contient("Le mois en cours.")) << c.mois;
    }
}

TEST(RapportClient, APeriodsRankChoosesTheTextForItsStageOfLife) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"CYC VIE C1", para("Premier cycle.")},
                                {"CYC VIE C2", para("Deuxi\\'e8me cycle.")},
                                {"CYC VIE 09", para("Cycle 9 sans \\'e2ge.")},
                                {"CYC1 09", para("Cycle 9 de formation.")},
                                {"CYC2 09", para("Cycle 9 des ann\\'e9es actives.")},
                                {"REA C3", para("Troisi\\'e8me R\\'e9alisation.")},
                                {"REA C4", para("Quatri\\'e8me R\\'e9alisation.")},
                                {"CYC REA 02", para("R\\'e9alisation 2 sans \\'e2ge.")},
                                {"CYC REA 11", para("R\\'e9alisation 11.")},
                                {"REA2 02", para("R\\'e9alisation 2 au milieu de la vie.")},
                                {"REA3 02", para("R\\'e9alisation 2 de la r\\'e9colte.")}}));
    RapportClient r(b.etat, b.lecteur);
    const std::string f = b.complete;
    // Trace: cycle 1 with 9 picks "CYC1 09", and cycle 2 picks "CYC2 09". Réalisation 3 with 2
    // picks "REA2 02", and Réalisation 4 picks "REA3 02". "CYC REA 11" is kept as it is. The last
    // "CYC VIE 09" comes after no period and keeps the ageless text.
    r.setSections(0, f,
                  {{f, "CYC VIE C1|22|9<CR>", 1},
                   {f, "CYC VIE 09<CR>", 1},
                   {f, "CYC VIE C2|23|9", 1},
                   {f, "CYC VIE 09", 1},
                   {f, "REA C3|31|2", 1},
                   {f, "CYC REA 02", 1},
                   {f, "CYC REA 11", 1},
                   {f, "REA C4|32|2", 1},
                   {f, "CYC REA 02", 1},
                   {f, "CYC VIE 09", 1}});
    r.Compose();
    const auto l = lignes(r.document());
    // Starts at the first cycle text, after the report's own chapters.
    const auto debut = std::find(l.begin(), l.end(), "Premier cycle.");
    ASSERT_NE(debut, l.end());
    // A stage with no text of its own keeps the number's text; a master number's text stays as it is; a
    // number's text outside a period's request is not ranked.
    EXPECT_EQ(std::vector<std::string>(debut, l.end()),
              (std::vector<std::string>{"Premier cycle.", "Cycle 9 de formation.", "Deuxième cycle.",
                                        "Cycle 9 des années actives.", "Troisième Réalisation.",
                                        "Réalisation 2 au milieu de la vie.", "Réalisation 11.",
                                        "Quatrième Réalisation.", "Réalisation 2 de la récolte.",
                                        "Cycle 9 sans âge."}));
}

TEST(RapportClient, AnAgreementShowsBothChartsAndTheMissingNumbersTheOtherCarries) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"ENT INTRO", para("Entente.")}}));
    // The second chart fills the other half of the agreement. Every other field keeps its default.
    num::FicheTheme& s = b.etat.ThemeSecond;
    s.Noms[0] = "MARTIN";
    s.Noms[1] = "JEAN";
    s.JourNaiss = 5;
    s.MoisNaiss = 5;
    s.AnneeNaiss = 1985;
    RapportClient r(b.etat, b.lecteur);
    // Group 2 is the agreement report.
    r.setSections(2, b.complete, {});
    r.Compose();
    const std::string t = r.document().toPlainText().toStdString();
    EXPECT_THAT(t, HasSubstr("Entente"));
    EXPECT_THAT(t, HasSubstr("JEAN MARTIN"));
    EXPECT_THAT(t, HasSubstr("Les deux thèmes côte à côte"));
    // "JEAN MARTIN" lacks 3, 6, 7 and 8; Hélène's name lacks only the 7.
    EXPECT_THAT(t, HasSubstr("Les nombres manquants d'Hélène que JEAN porte : aucun."));
    EXPECT_THAT(t, HasSubstr("Les nombres manquants de JEAN qu'Hélène porte : le 3, le 6 et le 8."));
    EXPECT_THAT(t, Not(HasSubstr("L'essentiel"))); // (plain text: its non-breaking spaces read as blanks)
    // The page header joins both charts' names with "et".
    EXPECT_EQ(r.entete().toStdString(), "Hélène Margot Bérard-Lemoine et JEAN MARTIN");
}

TEST(RapportClient, AUnionStudyPortraysEachPartnerAndTellsWhatEachBringsTheOther) {
    Livre livre;
    livre.etat.ThemeCourant = exemple();
    num::FicheTheme& s = livre.etat.ThemeSecond;
    // Starts from a copy of the sample chart so the other fields are filled, then replaces the
    // names and the birth date.
    s = exemple();
    s.Noms = {};
    s.Noms[0] = "MARTIN";
    s.Noms[1] = "JEAN";
    s.JourNaiss = 5;
    s.MoisNaiss = 5;
    s.AnneeNaiss = 1985;
    // The union study is chosen through the interpreter with this choice string.
    const std::vector<std::string> l = livre.compose("000001");
    const auto debut = std::find(l.begin(), l.end(), "#1 Deux portraits");
    ASSERT_NE(debut, l.end());
    int mots = 0;
    // Counts the words of every non-heading line from "Deux portraits" to the end; the total must
    // stay between 1800 and 2500.
    for (auto it = debut; it != l.end(); ++it)
        if (it->rfind("#", 0) != 0) mots += nbMots(*it);
    EXPECT_GE(mots, 1800);
    EXPECT_LE(mots, 2500);

    // Each partner: life path then Expression, under their name.
    const auto helene = std::find(debut, l.end(), "#2 Hélène Margot Bérard-Lemoine");
    ASSERT_NE(helene, l.end());
    // Fixed offsets under the partner's heading: +1 is the life path, +3 the Expression and +4 the
    // Nombre Intime. The line at +2 is not checked.
    EXPECT_EQ((helene + 1)->rfind("Chemin de Vie 7. Chez Hélène,", 0), 0u) << *(helene + 1);
    EXPECT_EQ((helene + 3)->rfind("Expression 8. Au quotidien, Hélène", 0), 0u) << *(helene + 3);
    EXPECT_EQ((helene + 4)->rfind("Nombre Intime 1. Au fond de la relation, Hélène attend", 0), 0u) << *(helene + 4);
    ASSERT_NE(std::find(debut, l.end(), "#2 JEAN MARTIN"), l.end());

    // What each carries of the other's missing numbers, each number told.
    const auto apporte = std::find(debut, l.end(), "#2 Ce qu'Hélène apporte à JEAN");
    ASSERT_NE(apporte, l.end());
    EXPECT_EQ(*(apporte + 1), "Les nombres manquants de JEAN qu'Hélène porte : le 3, le 6 et le 8.");
    // "368"[i] yields '3', '6' and '8', so the expected prefixes read "Le 3, porté par ...", "Le
    // 6, ..." and "Le 8, ...".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((apporte + 2 + i)->rfind(std::string("Le ") + "368"[i] + ", porté par Hélène.", 0), 0u)
            << *(apporte + 2 + i);
    const auto rien = std::find(debut, l.end(), "#2 Ce que JEAN apporte à Hélène");
    ASSERT_NE(rien, l.end());
    // +1 is the summary line, so the sentence saying that nothing is carried comes second.
    EXPECT_EQ((rien + 2)->rfind("Aucun des nombres qui manquent à Hélène ne se trouve chez JEAN", 0), 0u)
        << *(rien + 2);
    // The two life paths as a pair, and no verdict that hedges both ways.
    const auto chemins = std::find_if(debut, l.end(), [](const std::string& x) { return x.rfind("#2 Vos deux chemins", 0) == 0; });
    ASSERT_NE(chemins, l.end());
    EXPECT_GT(nbMots(*(chemins + 1)), 40);
    // Neither name carries the 7: the couple's blind spot is told.
    EXPECT_NE(std::find_if(chemins, l.end(), [](const std::string& x) { return x.rfind("Le 7 vous manque à tous deux.", 0) == 0; }),
              l.end());
    // No line anywhere in the report may contain "ou bien".
    for (const std::string& x : l)
        EXPECT_EQ(x.find("ou bien"), std::string::npos) << x;
}

TEST(RapportClient, ThePdfIsA4WithEmbeddedFontsAndNumberedPagesAndIsWrittenWholeOrNotAtAll) {
    Banc b;
    b.ecrit("Numero.Rtf",
            base({{"VIE INTRO", intertitre("Le Chemin de Vie") + "\r\n" + para("Chemin |18.")}}));
    RapportClient r(b.etat, b.lecteur);
    // A single request in which code 18 carries 7, so its text reads "Chemin 7.".
    r.setSections(0, b.complete, {{b.complete, "VIE INTRO|18|7", 0}});
    num::Praticien p;
    p.nom = "Camille Roux";
    p.telephone = "01 02 03 04 05";
    r.setPraticien(p);
    const std::string pdf = b.dossier + "Rapport.pdf";
    ASSERT_TRUE(r.EcritPdf(pdf));

    // Runs the poppler tool on the written file. The path is single-quoted for the shell.
    const std::string info = sortie("pdfinfo '" + pdf + "'");
    // The page count in the PDF must equal the report's own count.
    EXPECT_THAT(info, HasSubstr("Pages:           " + std::to_string(r.NbPages())));
    EXPECT_THAT(info, HasSubstr("595 x 842 pts (A4)"));
    const std::string polices = sortie("pdffonts '" + pdf + "'");
    std::istringstream lp(polices);
    std::string ligne;
    // pdffonts prints two header lines; on every line after them the embedded column must read
    // "yes".
    int n = 0;
    while (std::getline(lp, ligne))
        if (++n > 2) {
            EXPECT_THAT(ligne, HasSubstr(" yes ")) << "police non incorporée : " << ligne;
        }
    // More than two lines means at least one font is listed.
    EXPECT_GT(n, 2);
    const std::string texte = sortie("pdftotext '" + pdf + "' -");
    EXPECT_THAT(texte, HasSubstr("date de naissance : 23 août 1974"));
    EXPECT_THAT(texte, HasSubstr("Camille Roux"));
    EXPECT_THAT(texte, HasSubstr("Tél. : 01 02 03 04 05"));
    // The footer from page 2 on reads "Page n / total".
    EXPECT_THAT(texte, HasSubstr("Page 2 / " + std::to_string(r.NbPages())));
    EXPECT_THAT(texte, HasSubstr("Chemin 7."));
    // The chart's page is drawn, not pictured: its texts are in the PDF.
    EXPECT_THAT(texte, HasSubstr("Étude de la naissance"));
    // Page 1 has no header; page 2 has the chart's name.
    const std::string page1 = sortie("pdftotext -f 1 -l 1 '" + pdf + "' -");
    // find equals rfind only when the name occurs at most once, namely on the cover itself.
    EXPECT_EQ(page1.find("Bérard-Lemoine"), page1.rfind("Bérard-Lemoine")) << "the cover's name only";
    EXPECT_THAT(sortie("pdftotext -f 2 -l 2 '" + pdf + "' -"), HasSubstr("Hélène Margot Bérard-Lemoine"));

    // Where it cannot be written, nothing is, and a file in place is kept.
    EXPECT_FALSE(r.EcritPdf(b.dossier + "absent/Rapport.pdf"));
    // A directory occupies the target path: the write must fail and leave the directory in place.
    std::filesystem::create_directory(b.dossier + "Dossier.pdf");
    EXPECT_FALSE(r.EcritPdf(b.dossier + "Dossier.pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(b.dossier + "Dossier.pdf"));
}

// The word processor's document as LibreOffice reads it: the archive's type first and stored, the headings
// in the outline, the client's name in the header and the page number as a field from the second page on,
// the contents numbered by the word processor, the PDF's fonts, the practitioner's logo on the cover and in
// the header.
TEST(RapportClient, TheOdtOpensInLibreOfficeWithItsOutlineHeaderAndFooter) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice absent";
    Banc b;
    std::string longue;
    // Forty long paragraphs spread the text over several pages, so headers and page numbers can be
    // checked beyond the cover and the contents.
    for (int i = 0; i < 40; ++i)
        longue += para("Le Chemin de Vie |18 demande de la patience, de la m\\'e9thode et du courage.");
    b.ecrit("Numero.Rtf", base({{"VIE INTRO", intertitre("Le Chemin de Vie") + "\r\n" + para("Chemin |18.")},
                                {"VIE LONG", intertitre("Le Chemin au quotidien") + "\r\n" + longue}}));
    RapportClient r(b.etat, b.lecteur);
    r.setSections(0, b.complete, {{b.complete, "VIE INTRO|18|7", 0}, {b.complete, "VIE LONG|18|7", 0}});
    // A plain red logo, so its picture can be counted in the PDF.
    QImage logo(160, 80, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    num::Praticien praticien;
    praticien.nom = "Camille Roux";
    praticien.signature = "Numérologue depuis 2004";
    r.setPraticien(praticien, logo);
    const std::string odt = b.dossier + "Rapport.odt";
    ASSERT_TRUE(r.EcritOdt(odt));

    std::stringstream lu;
    lu << std::ifstream(odt, std::ios::binary).rdbuf();
    const std::string zip = lu.str();
    ASSERT_GT(zip.size(), 100u);
    // A ZIP local file header opens the archive.
    EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
    // Bytes 8 and 9 hold the compression method, and 0 means stored. The or of the two bytes is
    // zero only when both are.
    EXPECT_EQ(zip[8] | zip[9], 0) << "stored, not compressed";
    // The fixed part of a local header is 30 bytes long, so the first entry's name begins at
    // offset 30.
    EXPECT_EQ(zip.substr(30, 8), "mimetype");
    // The mimetype content sits at 38 only if its name takes 8 bytes and no extra field follows
    // it.
    EXPECT_EQ(zip.substr(38, 39), "application/vnd.oasis.opendocument.text");

    // LibreOffice's own copy: its headings and their levels, its header and footer.
    const std::string profil = numtest::makeTempDir("lo");
    // Changes into the bench's directory first, so the relative name Rapport.odt resolves.
    const std::string lo = "cd '" + b.dossier +
                           "' && soffice --headless --norestore -env:UserInstallation=file://" + profil +
                           " --convert-to ";
    // LibreOffice re-saves the document as ODT, then as PDF, both into lo/.
    sortie(lo + "odt --outdir '" + b.dossier + "lo' Rapport.odt 2>&1");
    sortie(lo + "pdf --outdir '" + b.dossier + "lo' Rapport.odt 2>&1");
    // The script prints each heading with its outline level. For each master page it prints the
    // header's text and image count, and the footer's count of page-number fields.
    b.ecrit("lit.py", R"(import sys, zipfile, xml.etree.ElementTree as ET
T = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
S = "{urn:oasis:names:tc:opendocument:xmlns:style:1.0}"
D = "{urn:oasis:names:tc:opendocument:xmlns:drawing:1.0}"
z = zipfile.ZipFile(sys.argv[1])
for h in ET.fromstring(z.read("content.xml")).iter(T + "h"):
    print("h%s %s" % (h.get(T + "outline-level"), "".join(h.itertext()).strip()))
st = ET.fromstring(z.read("styles.xml"))
for m in st.iter(S + "master-page"):
    for e in m.iter(S + "header"):
        print("entete %s %s|%d" % (m.get(S + "name"), "".join(e.itertext()).strip(), len(list(e.iter(D + "image")))))
    for e in m.iter(S + "footer"):
        print("pied %s %d" % (m.get(S + "name"), len(list(e.iter(T + "page-number")))))
)");
    // Reads LibreOffice's re-saved copy, not the report's own file.
    const std::string relu =
        sortie("/usr/bin/python3 '" + b.dossier + "lit.py' '" + b.dossier + "lo/Rapport.odt'");
    // Each contents entry must reappear as a heading of the same level.
    for (const auto& t : r.titres())
        EXPECT_THAT(relu, HasSubstr("h" + std::to_string(t.niveau) + " " + t.texte.toStdString() + "\n"));
    EXPECT_THAT(relu, HasSubstr("h1 Le thème natal\n"));
    EXPECT_THAT(relu, HasSubstr("h2 Le Chemin de Vie\n"));
    // The Standard master page's header holds the report's header text and one image.
    EXPECT_THAT(relu, HasSubstr("entete Standard " + r.entete().toStdString() + "|1\n"));
    // The footer holds one page-number field.
    EXPECT_THAT(relu, HasSubstr("pied Standard 1\n"));

    // Its pages: the cover without header or page number, then each page numbered; the contents give the
    // page where LibreOffice laid each chapter out.
    const std::string pdf = b.dossier + "lo/Rapport.pdf";
    const std::string couverture = sortie("pdftotext -f 1 -l 1 '" + pdf + "' -");
    EXPECT_THAT(couverture, HasSubstr("Étude numérologique"));
    EXPECT_THAT(couverture, HasSubstr("Numérologue depuis 2004"));
    EXPECT_THAT(couverture, Not(HasSubstr("Page")));
    // The page count is taken from pdfinfo's "Pages:" line.
    const int pages = std::atoi(sortie("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'").c_str());
    ASSERT_GT(pages, 4);
    // Every page from 2 on carries the header and "Page i / total".
    for (int i = 2; i <= pages; ++i) {
        const std::string n = std::to_string(i);
        const std::string page = sortie("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -");
        EXPECT_THAT(page, HasSubstr(r.entete().toStdString())) << "page " << i;
        EXPECT_THAT(page, HasSubstr("Page " + n + " / " + std::to_string(pages))) << "page " << i;
    }
    // -layout keeps each title and its page number on one line.
    const std::string sommaire = sortie("pdftotext -layout -f 2 -l 2 '" + pdf + "' -");
    for (const auto& t : r.titres()) {
        if (t.niveau != 1) continue;
        std::smatch m;
        const std::string titre = t.texte.toStdString();
        // Takes 200 characters from the title onward, enough to reach the end of its line.
        const std::string ligne = sommaire.substr(sommaire.find(titre), 200);
        // The lazy match ends at a run of spaces or dots before the line's final number. For
        // example, "Le thème natal ..... 4\n" captures 4.
        ASSERT_TRUE(std::regex_search(ligne, m, std::regex("^[^\\n]*?[ .]+([0-9]+)\\n"))) << ligne;
        const std::string n = m[1].str();
        // The page the contents name must actually show the chapter's title.
        EXPECT_THAT(sortie("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -"), HasSubstr(titre)) << titre;
    }
    // The outline the Navigator shows becomes the PDF's bookmarks; the same faces as the report's PDF.
    EXPECT_EQ(sortie("grep -ac /Outlines '" + pdf + "'"), "1\n");
    ASSERT_TRUE(r.EcritPdf(b.dossier + "Rapport.pdf"));
    auto polices = [&](const std::string& f) {
        std::set<std::string> l;
        std::istringstream in(
            sortie("pdffonts '" + f + "' | tail -n +3 | awk '{print $1}' | sed 's/^[A-Z]*+//'"));
        for (std::string n; std::getline(in, n);)
            if (n.find("Liberation") != std::string::npos) l.insert(n);
        return l;
    };
    const auto nos = polices(b.dossier + "Rapport.pdf"), siennes = polices(pdf);
    // LibreOffice's PDF must use the same Liberation faces as the report's own PDF.
    EXPECT_EQ(siennes, nos);
    EXPECT_TRUE(nos.count("LiberationSerif")) << "the body";
    // The logo: on the cover and in the header of the other pages.
    EXPECT_EQ(sortie("pdfimages -list -f 1 -l 2 '" + b.dossier +
                     "Rapport.pdf' | tail -n +3 | awk '{print $1}' | uniq"),
              "1\n2\n");
}

// The pictures of an OpenDocument file: the names of its archive's central directory under Pictures/.
std::vector<std::string> photos(const std::string& zip) {
    std::vector<std::string> noms;
    auto u16 = [&](std::size_t i) {
        // Reads a little-endian 16-bit field, the byte order ZIP uses.
        return std::size_t(uint8_t(zip[i])) | std::size_t(uint8_t(zip[i + 1])) << 8;
    };
    // Scans every central directory header. The bound i + 46 keeps the name's start inside the
    // string.
    for (std::size_t i = zip.find("PK\x01\x02"); i != std::string::npos && i + 46 <= zip.size();
         i = zip.find("PK\x01\x02", i + 4)) {
        // The name's length sits at offset 28 of the header, and the name itself starts at 46.
        const std::string nom = zip.substr(i + 46, u16(i + 28));
        if (nom.rfind("Pictures/", 0) == 0) noms.push_back(nom);
    }
    return noms;
}

// The figures of every kind of report: their chapters, their pages, and the text kept clear of them.
TEST(RapportClient, EachPersonGetsALifeLinePageOfItsOwnAndNoFigureCoversText) {
    const std::string lignes1 = "La ligne de vie";
    const struct {
        const char* cas;
        int groupe;
        int16_t genre;
        std::vector<std::string> figures;
        // The default second chart. The long-name case overrides it with six names.
        std::vector<std::string> second = {"MARTIN", "JEAN"};
    } cas[] = {
        {"natal", 0, num::GenrePersonne, {"Le thème natal", lignes1}},
        {"saisie simplifiée", 0, num::GenreSimplifie, {"Le thème natal", lignes1}},
        {"société", 0, num::GenreSociete, {"Le thème natal"}},
        {"prévisions", 1, num::GenrePersonne, {"L'année 2026", lignes1}},
        {"entente",
         2,
         num::GenrePersonne,
         {"Le graphique de l'union", "La ligne de vie\u00a0: Hélène Margot Bérard-Lemoine",
          "La ligne de vie\u00a0: JEAN MARTIN"}},
        // A name long enough to make its heading three lines still leaves the life line on its page.
        {"entente, nom long",
         2,
         num::GenrePersonne,
         {"Le graphique de l'union", "La ligne de vie\u00a0: Hélène Margot Bérard-Lemoine",
          "La ligne de vie\u00a0: MARIE-CHRISTINE ANNE-SOPHIE GENEVIEVE BERNADETTE "
          "MAXIMILIENNE DE LA TOUR D'AUVERGNE-LAURAGUAIS-VILLENEUVE"},
         {"DE LA TOUR D'AUVERGNE-LAURAGUAIS-VILLENEUVE", "MARIE-CHRISTINE", "ANNE-SOPHIE", "GENEVIEVE",
          "BERNADETTE", "MAXIMILIENNE"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Banc b;
        b.ecrit("Numero.Rtf", base({{"INTRO", para("Introduction.")}}));
        // The chart's kind changes which figures the report draws: the société case has no life
        // line.
        b.etat.ThemeCourant.Genre = c.genre;
        b.etat.ThemeCourant.AnneeRef = 2026;
        num::FicheTheme& s = b.etat.ThemeSecond;
        for (std::size_t i = 0; i < c.second.size(); ++i)
            s.Noms[i] = c.second[i];
        s.JourNaiss = 5;
        s.MoisNaiss = 5;
        s.AnneeNaiss = 1985;
        RapportClient r(b.etat, b.lecteur);
        // The request's number is 5 for group 2, and otherwise groupe × 2: 0 for natal and 2 for
        // the forecast.
        r.setSections(c.groupe, b.complete, {{b.complete, "INTRO", c.groupe == 2 ? 5 : c.groupe * 2}});
        r.Compose();
        // Each placed figure carries a title, a page, a rectangle on paper and whether its page is
        // landscape.
        const auto places = r.placesFigures();
        std::vector<std::string> titres;
        for (const auto& p : places)
            titres.push_back(p.titre.toStdString());
        // The figure titles, in order, must match exactly; a missing or extra figure stops this
        // case.
        ASSERT_EQ(titres, c.figures);

        const QTextDocument& d = r.document();
        // The document's page height, used to map each layout line to its page.
        const double hauteurPage = RapportClient::Zone().height();
        for (const auto& p : places) {
            SCOPED_TRACE(p.titre.toStdString());
            const bool vie = p.titre.startsWith(QStringLiteral("La ligne de vie"));
            if (vie) {
                EXPECT_TRUE(p.paysage);
            }
            // Inside the text area of its page, and under its own heading on that page.
            const QRectF zone = RapportClient::ZoneTexte(p.paysage);
            EXPECT_TRUE(zone.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.rect));
            // A figure must span over 80% of the text width; a life line over 72% (0.8 × 0.9).
            EXPECT_GT(p.rect.width(), 0.8 * zone.width() * (vie ? 0.9 : 1));
            const auto titre = std::find_if(r.titres().begin(), r.titres().end(),
                                            [&](const auto& t) { return t.texte == p.titre; });
            ASSERT_NE(titre, r.titres().end());
            // The figure sits on the same page as its own heading.
            EXPECT_EQ(titre->page, p.page);
            // A life line's page holds nothing else: the next chapter starts on the next page.
            if (vie && titre + 1 != r.titres().end()) {
                EXPECT_EQ((titre + 1)->page, p.page + 1);
            }

            // No line of text on that page crosses the figure; its heading stands above it.
            int lignesSurLaPage = 0;
            for (QTextBlock bl = d.begin(); bl.isValid(); bl = bl.next()) {
                // Skips figure blocks and blocks that have not been laid out.
                if (bl.text().contains(QChar::ObjectReplacementCharacter) || !bl.layout()) continue;
                const QRectF bloc = d.documentLayout()->blockBoundingRect(bl);
                // Shifts the line rectangles from the block layout's own coordinates to the
                // document's.
                const QPointF decalage = bloc.topLeft() - bl.layout()->boundingRect().topLeft();
                for (int i = 0; i < bl.layout()->lineCount(); ++i) {
                    const QRectF l = bl.layout()->lineAt(i).rect().translated(decalage);
                    // The page of a line is floor(top / page height) + 1. For example, a top at
                    // 1.5 page heights lands on page 2.
                    if (std::floor(l.top() / hauteurPage) + 1 != p.page) continue;
                    ++lignesSurLaPage;
                    // Converts to paper coordinates: removes the height of the earlier pages and
                    // adds the text area's top-left corner.
                    const QRectF surPapier =
                        l.translated(zone.topLeft() - QPointF(0, (p.page - 1) * hauteurPage));
                    EXPECT_FALSE(surPapier.intersects(p.rect)) << bl.text().toStdString();
                    if (bl.text() == p.titre) {
                        // The heading's line must end above the figure's top edge.
                        EXPECT_LE(surPapier.bottom(), p.rect.top());
                    }
                }
            }
            // At least one line must lie on the figure's page: its heading.
            EXPECT_GE(lignesSurLaPage, 1) << "the heading";
        }
    }
}

// The report as the client gets it: the life line on a landscape page of the PDF, over the years chosen,
// and a turned picture of it in the word processor's document.
TEST(RapportClient, ThePdfTurnsTheLifeLinePageAndTheOdtHoldsItsPicture) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"INTRO", para("Introduction.")}}));
    // Returns the page of the life line figure, or 0 if there is none.
    auto pageVie = [](const RapportClient& r) {
        for (const auto& p : r.placesFigures())
            if (p.titre == QStringLiteral("La ligne de vie")) return p.page;
        return 0;
    };
    RapportClient r(b.etat, b.lecteur);
    r.setSections(0, b.complete, {{b.complete, "INTRO", 0}});
    const std::string pdf = b.dossier + "Rapport.pdf";
    ASSERT_TRUE(r.EcritPdf(pdf));
    // EcritPdf has laid the report out, so placesFigures is filled.
    const int page = pageVie(r);
    ASSERT_GT(page, 1);
    std::set<int> paysages;
    // The pages of every landscape figure.
    for (const auto& p : r.placesFigures())
        if (p.paysage) paysages.insert(p.page);
    EXPECT_TRUE(paysages.count(page));
    // Landscape pages must measure 842 × 595 points and every other page 595 × 842.
    for (int i = 1; i <= r.NbPages(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_THAT(sortie("pdfinfo -f " + n + " -l " + n + " '" + pdf + "'"),
                    HasSubstr(paysages.count(i) ? "842 x 595 pts" : "595 x 842 pts"))
            << "page " << i;
    }
    const std::string n = std::to_string(page);
    const std::string vie = sortie("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -");
    for (const std::string& t :
         std::vector<std::string>{"La ligne de vie", "Cycles", "Réalisations", "Défis", "Premier Cycle",
                                  "Âge", "Hélène Margot Bérard-Lemoine", "Page " + n + " / "})
        EXPECT_THAT(vie, HasSubstr(t));
    // Birth to 90 by default: the years of the ages 10 and 90 under the axis.
    EXPECT_THAT(vie, HasSubstr("1984"));
    EXPECT_THAT(vie, HasSubstr("2064"));

    // The years chosen for this chart.
    b.etat.PlageVieChoisie = {2000, 2030, 1974};
    RapportClient choisie(b.etat, b.lecteur);
    choisie.setSections(0, b.complete, {{b.complete, "INTRO", 0}});
    ASSERT_TRUE(choisie.EcritPdf(pdf));
    const std::string m = std::to_string(pageVie(choisie));
    const std::string plage = sortie("pdftotext -f " + m + " -l " + m + " '" + pdf + "' -");
    EXPECT_THAT(plage, HasSubstr("2004"));
    EXPECT_THAT(plage, Not(HasSubstr("1984")));
    EXPECT_THAT(plage, Not(HasSubstr("2064")));

    // The word processor's document: the chart and the life line as pictures, each one whole (the
    // page's frame runs along its four sides).
    r.Compose(true);
    std::vector<QImage> images;
    for (QTextBlock bl = r.document().begin(); bl.isValid(); bl = bl.next())
        for (auto it = bl.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.push_back(r.document()
                                     .resource(QTextDocument::ImageResource,
                                               QUrl(it.fragment().charFormat().toImageFormat().name()))
                                     .value<QImage>());
    // Exactly two pictures: the chart and the life line.
    ASSERT_EQ(images.size(), 2u);
    // Both are wider than high: each stands turned on its portrait page.
    EXPECT_GT(images[0].height(), images[0].width());
    EXPECT_GT(images[1].height(), images[1].width());
    for (const QImage& im : images) {
        // A pixel counts as ink when its gray level is under 200.
        auto encre = [&](int x, int y) { return qGray(im.pixel(x, y)) < 200; };
        auto trait = [&](bool ligne, int de, int a) {
            // A row (or column) in [de, a) dark over most of its length.
            const int longueur = ligne ? im.width() : im.height();
            for (int k = de; k < a; ++k) {
                int n = 0;
                for (int j = 0; j < longueur; ++j)
                    n += ligne ? encre(j, k) : encre(k, j);
                // A row or column is a stroke when over 80% of its pixels are ink.
                if (n > 0.8 * longueur) return true;
            }
            return false;
        };
        // Each edge is searched within a band one twentieth of the image's size.
        const int bh = im.height() / 20, bw = im.width() / 20;
        // The frame must run along the top, the bottom, the left and the right.
        EXPECT_TRUE(trait(true, 0, bh));
        EXPECT_TRUE(trait(true, im.height() - bh, im.height()));
        EXPECT_TRUE(trait(false, 0, bw));
        EXPECT_TRUE(trait(false, im.width() - bw, im.width()));
    }
    const std::string odt = b.dossier + "Rapport.odt";
    ASSERT_TRUE(r.EcritOdt(odt));
    std::stringstream contenu;
    contenu << std::ifstream(odt, std::ios::binary).rdbuf();
    // The ODT archive must hold the same two pictures under Pictures/.
    EXPECT_EQ(photos(contenu.str()).size(), 2u);
}

TEST(RapportClient, TheShippedBasesGiveNoLongParagraphTwice) {
    num::EtatAppli etat;
    etat.DossierAppli = NUM_PROGRAM_DIR;
    etat.ThemeCourant = exemple();
    plat::DialoguesSilencieux dialogues;
    num::LecteurSections lecteur;
    num::Interpret moteur(etat, dialogues, lecteur);
    moteur.InitListes();
    // The engine picks its sections from this choice string, and the report takes them.
    moteur.ChoisitSections("11    ");
    RapportClient r(etat, lecteur);
    r.setSections(moteur);
    r.Compose();
    std::map<QString, int> vus;
    int rappels = 0;
    // Matches the sentences that tell a repeated number in its own words.
    const QRegularExpression propre(QStringLiteral("^(Le \\d+ revient|Avec votre Chemin de Vie \\d+, le \\d+ de ce)"));
    for (QTextBlock b = r.document().begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().simplified();
        // No paragraph may open with the bare "Ce nombre revient".
        EXPECT_FALSE(t.startsWith(QStringLiteral("Ce nombre revient"))) << "never a bare pointer";
        if (propre.match(t).hasMatch()) ++rappels;
        // Splits on single spaces. Empty pieces hold no word character, so they are not counted.
        const QStringList l = t.split(QLatin1Char(' '));
        const auto mots = std::count_if(
            l.begin(), l.end(), [](const QString& m) { return m.contains(QRegularExpression("\\w")); });
        // A paragraph of more than 12 words may appear only once.
        if (mots > 12) {
            EXPECT_EQ(++vus[t], 1) << t.toStdString();
        }
    }
    EXPECT_GT(rappels, 0) << "the sample chart repeats some of its cycle texts";
    // More than 100 distinct long paragraphs, so the check above covers a real report.
    EXPECT_GT(vus.size(), 100u);
}

} // namespace
