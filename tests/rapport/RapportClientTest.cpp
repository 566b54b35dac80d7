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
#include <QImage>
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
    std::string s =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\r\n\\pard\\plain _DEBUT\r\n";
    for (const auto& [cle, texte] : sections)
        s += "_" + cle + "\r\n" + texte + "\r\n";
    return s + "_FIN\r\n}\r\n";
}

std::string para(const std::string& texte) {
    return "\\pard\\plain\\s0\\qj " + texte + "\\par";
}

std::string intertitre(const std::string& texte) {
    return "\\pard\\plain\\s2\\keepn\\outlinelevel1\\b " + texte + "\\par";
}

// The sample chart: Hélène Margot Bérard-Lemoine, 23 August 1974.
num::FicheTheme exemple() {
    num::FicheTheme f;
    EXPECT_TRUE(num::LitTheme(NUM_SOURCE_DIR "/data/dossier/Exemple.num", f));
    return f;
}

struct Banc {
    num::EtatAppli etat;
    num::LecteurSections lecteur;
    std::string dossier = numtest::makeTempDir("rapport");
    std::string complete = dossier + "Numero.Rtf";

    Banc() {
        etat.DossierAppli = dossier;
        etat.ThemeCourant = exemple();
    }
    void ecrit(const std::string& nom, const std::string& texte) {
        std::ofstream(dossier + nom, std::ios::binary) << texte;
    }
};

// Body paragraphs and headings of the document in order, headings marked with their level.
std::vector<std::string> lignes(const QTextDocument& d) {
    std::vector<std::string> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().trimmed();
        if (t.isEmpty() || b.text().contains(QChar::ObjectReplacementCharacter)) continue;
        const int n = b.blockFormat().headingLevel();
        r.push_back((n ? "#" + std::to_string(n) + " " : std::string()) + t.toStdString());
    }
    return r;
}

TEST(RapportClient, HeadingsComeFromTheBaseAndARepeatedTextBecomesAReminder) {
    Banc b;
    const std::string long1 =
        "Un cycle 3 ouvre une période de créativité, de contacts et d'expression joyeuse pour vous.";
    b.ecrit("Numero.Rtf",
            base({{"CYC VIE C1", intertitre("Les cycles de vie") + "\r\n" + para("Premier cycle : |22.")},
                  {"CYC VIE 03", para(num::utf8VersCp1252(long1))},
                  {"REA C1", intertitre("Les R\\'e9alisations") + "\r\n" + para("R\\'e9alisation |29.")},
                  {"SEP", para("---")}}));
    RapportClient r(b.etat, b.lecteur);
    const std::string f = b.complete;
    r.setSections(0, f,
                  {{f, "CYC VIE C1|22|3", 1},
                   {f, "CYC VIE 03", 1},
                   {f, "REA C1|29|3", 1},
                   {f, "CYC VIE 03", 1},
                   {f, "SEP", 1},
                   {f, "ABSENTE", 1}});
    r.Compose();
    const auto l = lignes(r.document());

    // The chapter, then each heading of the base as a heading, never as body text.
    const auto debut = std::find(l.begin(), l.end(), "#1 Les nombres cycliques");
    ASSERT_NE(debut, l.end());
    EXPECT_EQ(
        std::vector<std::string>(debut, l.end()),
        (std::vector<std::string>{"#1 Les nombres cycliques", "#2 Les cycles de vie", "Premier cycle : 3.",
                                  long1, "#2 Les Réalisations", "Réalisation 3.",
                                  "Ce nombre revient\u00a0: voir «\u00a0Les cycles de vie\u00a0», page " +
                                      std::to_string(r.titres()[3].page) + "."}))
        << "the separator and a key without text leave nothing";

    // The reminder points to the page where the text was read, and the contents list every heading.
    std::vector<std::string> sommaire;
    for (const auto& t : r.titres())
        sommaire.push_back(std::to_string(t.niveau) + " " + t.texte.toStdString());
    EXPECT_EQ(sommaire, (std::vector<std::string>{"1 Le thème natal", "1 La ligne de vie", "1 L'essentiel",
                                                  "1 Les nombres cycliques", "2 Les cycles de vie",
                                                  "2 Les Réalisations"}));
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
    r.setSections(0, f,
                  {{f, "PLAN EXP|12|4|13|2|14|4|15|1", 0},
                   {f, "PLAN CER", 0},
                   {f, "PLAN EMO", 0},
                   {f, "SEP", 0},
                   {f, "PLAN EMO", 0}});
    r.Compose();
    const auto l = lignes(r.document());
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
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "11", "22"}) {
        cles.push_back({std::string("ESS DOM ") + n, "|01"});
        cles.push_back({std::string("ESS QUAL ") + n, ""});
    }
    for (const char* v : {"=", "+", "-", "0"}) {
        cles.push_back({std::string("ESS DOM2 ") + v, "|31 |32 (|01 ; |02)"});
        cles.push_back({std::string("ESS EXP ") + v, "|18/|03"});
        cles.push_back({std::string("ESS INT ") + v, "|18/|05"});
        cles.push_back({std::string("ESS IR ") + v, "|05/|07"});
        cles.push_back({std::string("ESS COS ") + (v[0] == '=' ? "M" : v), "|42"});
    }
    for (int n = 0; n <= 9; ++n) {
        cles.push_back({"ESS PLAN " + std::to_string(n), ""});
        cles.push_back({"ESS AP 0" + std::to_string(n), ""});
        cles.push_back({"ESS FIN 0" + std::to_string(n), ""});
    }
    for (const char* n : {"13", "14", "16", "19"})
        cles.push_back({std::string("DK ") + n, "|39"});
    std::vector<std::pair<std::string, std::string>> s;
    for (const auto& [cle, codes] : cles)
        s.push_back({cle, para(cle + (codes.empty() ? "" : " " + codes) + ".")});
    b.ecrit("Numero.Rtf", base(s));

    auto essentiel = [&] {
        RapportClient r(b.etat, b.lecteur);
        r.setSections(0, b.complete, {});
        r.setDateEtude(13, 12, 2026);
        r.Compose();
        const auto l = lignes(r.document());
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
    for (std::size_t i = 2; i < b.etat.ThemeCourant.Noms.size(); ++i)
        b.etat.ThemeCourant.Noms[i].clear();
    b.etat.ThemeCourant.JourNaiss = 21;
    b.etat.ThemeCourant.MoisNaiss = 1;
    b.etat.ThemeCourant.AnneeNaiss = 1950;
    const auto l = essentiel();
    const auto dettes = std::find(l.begin(), l.end(), "#1 Les dettes karmiques");
    ASSERT_NE(dettes, l.end());
    EXPECT_EQ(*(dettes - 1), "ESS FIN 07.") << "the synthesis ends on its conclusion";
    EXPECT_EQ(std::vector<std::string>(dettes, l.end()),
              (std::vector<std::string>{"#1 Les dettes karmiques", "DK INTRO.", "DK 19 votre Chemin de Vie.",
                                        "DK 14 votre Nombre Intime."}));
}

TEST(RapportClient, AForecastEndsWithTheTwelveMonthsAndTheKeyDays) {
    Banc b;
    b.etat.ThemeCourant.JourRef = 15;
    b.etat.ThemeCourant.MoisRef = 11;
    b.etat.ThemeCourant.AnneeRef = 2026;
    std::vector<std::pair<std::string, std::string>> courts;
    for (int n = 1; n <= 9; ++n)
        courts.push_back(
            {"MP 0" + std::to_string(n), para("\\b Mois Personnel " + std::to_string(n) + " : le climat " +
                                              std::to_string(n) + ".\\b0  La suite ne compte pas.")});
    b.ecrit("Textes.Rtf", base(courts));
    b.ecrit("Numero.Rtf", base({{"MP INTRO", para("Le mois.")}}));

    RapportClient r(b.etat, b.lecteur);
    r.setSections(1, b.complete, {{b.complete, "MP INTRO", 3}});
    r.Compose();
    const QTextDocument& d = r.document();
    QTextTable* table = nullptr;
    for (QTextBlock bl = d.begin(); bl.isValid() && !table; bl = bl.next())
        if (QTextTable* t = QTextCursor(bl).currentTable(); t && t->columns() == 4) table = t;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 13);
    auto cellule = [table](int l, int c) {
        return table->cellAt(l, c).firstCursorPosition().block().text().toStdString();
    };
    EXPECT_EQ(cellule(0, 1), "Mois Personnel");
    EXPECT_EQ(cellule(1, 0), "novembre 2026");
    EXPECT_EQ(cellule(3, 0), "janvier 2027");
    EXPECT_EQ(cellule(12, 0), "octobre 2027");
    for (int i = 1; i <= 12; ++i) {
        const int m = (11 - 1 + i - 1) % 12 + 1, a = 2026 + (11 - 1 + i - 1) / 12;
        const num::EtudeMois e = num::CalculeMois(b.etat.ThemeCourant, m, a);
        EXPECT_EQ(cellule(i, 1), std::to_string(e.MoisPersonnel)) << i;
        EXPECT_EQ(cellule(i, 2), std::to_string(e.EssenceMensuelle)) << i;
        EXPECT_EQ(cellule(i, 3), "Le climat " + std::to_string(e.MoisPersonnel) + ".") << i;
    }
    // The key days are those of the year page's table for the study month.
    const num::EtudeAnnee an = num::CalculeAnnee(b.etat.ThemeCourant, 2026);
    const std::string premier(an.Table(num::TableMensuelle::AstroCycles, 11).vue());
    ASSERT_FALSE(premier.empty());
    EXPECT_THAT(d.toPlainText().toStdString(), HasSubstr("Les jours clés de novembre 2026 : " + premier));
}

TEST(RapportClient, AnAgreementShowsBothChartsAndTheMissingNumbersTheOtherCarries) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"ENT INTRO", para("Entente.")}}));
    num::FicheTheme& s = b.etat.ThemeSecond;
    s.Noms[0] = "MARTIN";
    s.Noms[1] = "JEAN";
    s.JourNaiss = 5;
    s.MoisNaiss = 5;
    s.AnneeNaiss = 1985;
    RapportClient r(b.etat, b.lecteur);
    r.setSections(2, b.complete, {});
    r.Compose();
    const std::string t = r.document().toPlainText().toStdString();
    EXPECT_THAT(t, HasSubstr("Entente"));
    EXPECT_THAT(t, HasSubstr("JEAN MARTIN"));
    EXPECT_THAT(t, HasSubstr("Les deux thèmes côte à côte"));
    // "JEAN MARTIN" lacks 3, 6, 7 and 8; Hélène's name lacks only the 7.
    EXPECT_THAT(t, HasSubstr("Les nombres manquants de Hélène que JEAN porte : aucun."));
    EXPECT_THAT(t, HasSubstr("Les nombres manquants de JEAN que Hélène porte : 3, 6 et 8."));
    EXPECT_THAT(t, Not(HasSubstr("L'essentiel"))); // (plain text: its non-breaking spaces read as blanks)
    EXPECT_EQ(r.entete().toStdString(), "Hélène Margot Bérard-Lemoine et JEAN MARTIN");
}

TEST(RapportClient, ThePdfIsA4WithEmbeddedFontsAndNumberedPagesAndIsWrittenWholeOrNotAtAll) {
    Banc b;
    b.ecrit("Numero.Rtf",
            base({{"VIE INTRO", intertitre("Le Chemin de Vie") + "\r\n" + para("Chemin |18.")}}));
    RapportClient r(b.etat, b.lecteur);
    r.setSections(0, b.complete, {{b.complete, "VIE INTRO|18|7", 0}});
    num::Praticien p;
    p.nom = "Camille Roux";
    p.telephone = "01 02 03 04 05";
    r.setPraticien(p);
    const std::string pdf = b.dossier + "Rapport.pdf";
    ASSERT_TRUE(r.EcritPdf(pdf));

    const std::string info = sortie("pdfinfo '" + pdf + "'");
    EXPECT_THAT(info, HasSubstr("Pages:           " + std::to_string(r.NbPages())));
    EXPECT_THAT(info, HasSubstr("595 x 842 pts (A4)"));
    const std::string polices = sortie("pdffonts '" + pdf + "'");
    std::istringstream lp(polices);
    std::string ligne;
    int n = 0;
    while (std::getline(lp, ligne))
        if (++n > 2) {
            EXPECT_THAT(ligne, HasSubstr(" yes ")) << "police non incorporée : " << ligne;
        }
    EXPECT_GT(n, 2);
    const std::string texte = sortie("pdftotext '" + pdf + "' -");
    EXPECT_THAT(texte, HasSubstr("date de naissance : 23 août 1974"));
    EXPECT_THAT(texte, HasSubstr("Camille Roux"));
    EXPECT_THAT(texte, HasSubstr("Tél. : 01 02 03 04 05"));
    EXPECT_THAT(texte, HasSubstr("Page 2 / " + std::to_string(r.NbPages())));
    EXPECT_THAT(texte, HasSubstr("Chemin 7."));
    // The chart's page is drawn, not pictured: its texts are in the PDF.
    EXPECT_THAT(texte, HasSubstr("Etude de la Naissance"));
    // Page 1 has no header; page 2 has the chart's name.
    const std::string page1 = sortie("pdftotext -f 1 -l 1 '" + pdf + "' -");
    EXPECT_EQ(page1.find("Bérard-Lemoine"), page1.rfind("Bérard-Lemoine")) << "the cover's name only";
    EXPECT_THAT(sortie("pdftotext -f 2 -l 2 '" + pdf + "' -"), HasSubstr("Hélène Margot Bérard-Lemoine"));

    // Where it cannot be written, nothing is, and a file in place is kept.
    EXPECT_FALSE(r.EcritPdf(b.dossier + "absent/Rapport.pdf"));
    std::filesystem::create_directory(b.dossier + "Dossier.pdf");
    EXPECT_FALSE(r.EcritPdf(b.dossier + "Dossier.pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(b.dossier + "Dossier.pdf"));
}

TEST(RapportClient, TheOdtOpensInLibreOfficeWithTheSameHeadings) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice absent";
    Banc b;
    b.ecrit("Numero.Rtf",
            base({{"VIE INTRO", intertitre("Le Chemin de Vie") + "\r\n" + para("Chemin |18.")}}));
    RapportClient r(b.etat, b.lecteur);
    r.setSections(0, b.complete, {{b.complete, "VIE INTRO|18|7", 0}});
    const std::string odt = b.dossier + "Rapport.odt";
    ASSERT_TRUE(r.EcritOdt(odt));
    const std::string profil = numtest::makeTempDir("lo");
    sortie("cd '" + b.dossier + "' && soffice --headless --norestore -env:UserInstallation=file://" + profil +
           " --convert-to pdf --outdir '" + b.dossier + "lo' Rapport.odt 2>&1");
    const std::string texte = sortie("pdftotext '" + b.dossier + "lo/Rapport.pdf' -");
    for (const auto& t : r.titres())
        EXPECT_THAT(texte, HasSubstr(t.texte.toStdString()));
    EXPECT_THAT(texte, HasSubstr("Étude numérologique"));
    EXPECT_THAT(texte, HasSubstr("Chemin 7."));
}

// The pictures of an OpenDocument file: the names of its archive's central directory under Pictures/.
std::vector<std::string> photos(const std::string& zip) {
    std::vector<std::string> noms;
    auto u16 = [&](std::size_t i) {
        return std::size_t(uint8_t(zip[i])) | std::size_t(uint8_t(zip[i + 1])) << 8;
    };
    for (std::size_t i = zip.find("PK\x01\x02"); i != std::string::npos && i + 46 <= zip.size();
         i = zip.find("PK\x01\x02", i + 4)) {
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
        b.etat.ThemeCourant.Genre = c.genre;
        b.etat.ThemeCourant.AnneeRef = 2026;
        num::FicheTheme& s = b.etat.ThemeSecond;
        for (std::size_t i = 0; i < c.second.size(); ++i)
            s.Noms[i] = c.second[i];
        s.JourNaiss = 5;
        s.MoisNaiss = 5;
        s.AnneeNaiss = 1985;
        RapportClient r(b.etat, b.lecteur);
        r.setSections(c.groupe, b.complete, {{b.complete, "INTRO", c.groupe == 2 ? 5 : c.groupe * 2}});
        r.Compose();
        const auto places = r.placesFigures();
        std::vector<std::string> titres;
        for (const auto& p : places)
            titres.push_back(p.titre.toStdString());
        ASSERT_EQ(titres, c.figures);

        const QTextDocument& d = r.document();
        const double hauteurPage = RapportClient::Zone().height();
        for (const auto& p : places) {
            SCOPED_TRACE(p.titre.toStdString());
            const bool vie = p.titre.startsWith(QStringLiteral("La ligne de vie"));
            EXPECT_EQ(p.paysage, vie);
            // Inside the text area of its page, and under its own heading on that page.
            const QRectF zone = RapportClient::ZoneTexte(p.paysage);
            EXPECT_TRUE(zone.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.rect));
            EXPECT_GT(p.rect.width(), 0.8 * zone.width() * (vie ? 0.9 : 1));
            const auto titre = std::find_if(r.titres().begin(), r.titres().end(),
                                            [&](const auto& t) { return t.texte == p.titre; });
            ASSERT_NE(titre, r.titres().end());
            EXPECT_EQ(titre->page, p.page);
            // A life line's page holds nothing else: the next chapter starts on the next page.
            if (vie && titre + 1 != r.titres().end()) {
                EXPECT_EQ((titre + 1)->page, p.page + 1);
            }

            // No line of text on that page crosses the figure; its heading stands above it.
            int lignesSurLaPage = 0;
            for (QTextBlock bl = d.begin(); bl.isValid(); bl = bl.next()) {
                if (bl.text().contains(QChar::ObjectReplacementCharacter) || !bl.layout()) continue;
                const QRectF bloc = d.documentLayout()->blockBoundingRect(bl);
                const QPointF decalage = bloc.topLeft() - bl.layout()->boundingRect().topLeft();
                for (int i = 0; i < bl.layout()->lineCount(); ++i) {
                    const QRectF l = bl.layout()->lineAt(i).rect().translated(decalage);
                    if (std::floor(l.top() / hauteurPage) + 1 != p.page) continue;
                    ++lignesSurLaPage;
                    const QRectF surPapier =
                        l.translated(zone.topLeft() - QPointF(0, (p.page - 1) * hauteurPage));
                    EXPECT_FALSE(surPapier.intersects(p.rect)) << bl.text().toStdString();
                    if (bl.text() == p.titre) {
                        EXPECT_LE(surPapier.bottom(), p.rect.top());
                    }
                }
            }
            EXPECT_GE(lignesSurLaPage, 1) << "the heading";
        }
    }
}

// The report as the client gets it: the life line on a landscape page of the PDF, over the years chosen,
// and a turned picture of it in the word processor's document.
TEST(RapportClient, ThePdfTurnsTheLifeLinePageAndTheOdtHoldsItsPicture) {
    Banc b;
    b.ecrit("Numero.Rtf", base({{"INTRO", para("Introduction.")}}));
    auto pageVie = [](const RapportClient& r) {
        for (const auto& p : r.placesFigures())
            if (p.paysage) return p.page;
        return 0;
    };
    RapportClient r(b.etat, b.lecteur);
    r.setSections(0, b.complete, {{b.complete, "INTRO", 0}});
    const std::string pdf = b.dossier + "Rapport.pdf";
    ASSERT_TRUE(r.EcritPdf(pdf));
    const int page = pageVie(r);
    ASSERT_GT(page, 1);
    for (int i = 1; i <= r.NbPages(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_THAT(sortie("pdfinfo -f " + n + " -l " + n + " '" + pdf + "'"),
                    HasSubstr(i == page ? "842 x 595 pts" : "595 x 842 pts"))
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
    // page's frame runs along its four sides), the life line turned to stand on the portrait page.
    r.Compose(true);
    std::vector<QImage> images;
    for (QTextBlock bl = r.document().begin(); bl.isValid(); bl = bl.next())
        for (auto it = bl.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.push_back(r.document()
                                     .resource(QTextDocument::ImageResource,
                                               QUrl(it.fragment().charFormat().toImageFormat().name()))
                                     .value<QImage>());
    ASSERT_EQ(images.size(), 2u);
    EXPECT_GT(images[0].width(), images[0].height());
    EXPECT_GT(images[1].height(), images[1].width());
    for (const QImage& im : images) {
        auto encre = [&](int x, int y) { return qGray(im.pixel(x, y)) < 200; };
        auto trait = [&](bool ligne, int de, int a) {
            // A row (or column) in [de, a) dark over most of its length.
            const int longueur = ligne ? im.width() : im.height();
            for (int k = de; k < a; ++k) {
                int n = 0;
                for (int j = 0; j < longueur; ++j)
                    n += ligne ? encre(j, k) : encre(k, j);
                if (n > 0.8 * longueur) return true;
            }
            return false;
        };
        const int bh = im.height() / 20, bw = im.width() / 20;
        EXPECT_TRUE(trait(true, 0, bh));
        EXPECT_TRUE(trait(true, im.height() - bh, im.height()));
        EXPECT_TRUE(trait(false, 0, bw));
        EXPECT_TRUE(trait(false, im.width() - bw, im.width()));
    }
    const std::string odt = b.dossier + "Rapport.odt";
    ASSERT_TRUE(r.EcritOdt(odt));
    std::stringstream contenu;
    contenu << std::ifstream(odt, std::ios::binary).rdbuf();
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
    moteur.ChoisitSections("11    ");
    RapportClient r(etat, lecteur);
    r.setSections(moteur);
    r.Compose();
    std::map<QString, int> vus;
    int rappels = 0;
    for (QTextBlock b = r.document().begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().simplified();
        if (t.startsWith(QStringLiteral("Ce nombre revient"))) ++rappels;
        const QStringList l = t.split(QLatin1Char(' '));
        const auto mots = std::count_if(
            l.begin(), l.end(), [](const QString& m) { return m.contains(QRegularExpression("\\w")); });
        if (mots > 12) {
            EXPECT_EQ(++vus[t], 1) << t.toStdString();
        }
    }
    EXPECT_GT(rappels, 0) << "the sample chart repeats some of its cycle texts";
    EXPECT_GT(vus.size(), 100u);
}

} // namespace
